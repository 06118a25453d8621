// Makes one call, named by the build, on the game window and a scene object.
#include "scene/form.h"
#include "scene/shape.h"

void Probe([[maybe_unused]] vipsor::TForm* form, [[maybe_unused]] vipsor::TShape* block) {
  PROBE_CALL;
}
