/*
 * Loads SDL2 with dlopen and fills a table of function pointers, all of them or none: the caller
 * gets a complete SdlLibrary, or null with a reason. The object owns the library handle, so its
 * pointers are valid only while it lives.
 */
#include "sdl_library.h"

#include <dlfcn.h>

namespace vipsor {
namespace {

// Function is deduced from the member passed in, which gives dlsym's untyped address the signature
// SDL's header declares.
template <class Function>
bool Resolve(void* handle, const char* name, Function& function, QString& problem) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) problem = QStringLiteral("libSDL2-2.0.so.0 has no %1").arg(QLatin1String(name));
  return function != nullptr;
}

}  // namespace

std::unique_ptr<SdlLibrary> SdlLibrary::Load(QString& problem) {
  void* const handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    problem = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }
  // Owns the handle from here on, so the early return below also closes the library.
  std::unique_ptr<SdlLibrary> sdl(new SdlLibrary(handle));
  // The chain stops at the first missing function, which is the one `problem` names.
  const bool complete =
      Resolve(handle, "SDL_SetHint", sdl->SetHint, problem) &&
      Resolve(handle, "SDL_InitSubSystem", sdl->InitSubSystem, problem) &&
      Resolve(handle, "SDL_Quit", sdl->Quit, problem) &&
      Resolve(handle, "SDL_GetError", sdl->GetError, problem) &&
      Resolve(handle, "SDL_PollEvent", sdl->PollEvent, problem) &&
      Resolve(handle, "SDL_GameControllerOpen", sdl->GameControllerOpen, problem) &&
      Resolve(handle, "SDL_GameControllerClose", sdl->GameControllerClose, problem) &&
      Resolve(handle, "SDL_GameControllerName", sdl->GameControllerName, problem) &&
      Resolve(handle, "SDL_GameControllerGetJoystick", sdl->GameControllerGetJoystick, problem) &&
      Resolve(handle, "SDL_JoystickInstanceID", sdl->JoystickInstanceID, problem);
  if (!complete) return nullptr;
  return sdl;
}

SdlLibrary::~SdlLibrary() {
  dlclose(handle_);
}

}  // namespace vipsor
