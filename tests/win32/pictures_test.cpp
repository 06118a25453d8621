// The pictures the layout names, as the exe holds them: each found by the
// scene's own name and loaded at its size.
#include <doctest/doctest.h>

#include <string>
#include <variant>

#include "platform/win32/built_in.h"
#include "scene/layout_table.h"
#include "scene/picture.h"

using namespace vipsor;

TEST_CASE("every picture of the layout is built into the exe") {
  struct Row {
    const char* box;
    Size size;
  };
  const Row rows[] = {{"Ptica", {110, 53}}, {"Image1", {368, 368}}, {"Govno", {14, 13}}};
  int pictures = 0;
  for (const ObjectEntry& object : GameLayout().objects) {
    // An object of another kind gives a null pointer here and is skipped before it is counted.
    const auto* image = std::get_if<ImageEntry>(&object.kind);
    if (image == nullptr) continue;
    ++pictures;
    CAPTURE(object.name);
    const std::optional<HeldData> data = ResourceData(GetModuleHandleW(nullptr), image->pictureData);
    REQUIRE(data.has_value());
    const std::shared_ptr<TGIFImage> picture = LoadPictureData(data->bytes, data->keep);
    REQUIRE(picture != nullptr);
    // A picture whose name matches no row only has its loading checked, so one added to the layout
    // needs a row here as well as a new count below.
    for (const Row& row : rows) {
      if (std::string(row.box) == object.name) CHECK(picture->GetSize() == row.size);
    }
  }
  CHECK(pictures == 3);
}

TEST_CASE("a name that is not built in gives no data") {
  // The slash and the dot both become underscores and the letters upper case; the lookup below
  // goes through the same call as the pictures above, with a name that must fail.
  CHECK(ResourceNameOf("pictures/ptica.decoded") == "PICTURES_PTICA_DECODED");
  CHECK_FALSE(ResourceData(GetModuleHandleW(nullptr), "pictures/none.decoded").has_value());
}
