#pragma once

#include <SDL.h>
#include <QString>
#include <memory>

namespace vipsor {

// The functions of SDL2 that the gamepads need, from libSDL2-2.0.so.0 loaded
// at run time: linking it would cost every start some milliseconds before
// main, and the game runs without it.
class SdlLibrary {
 public:
  // Empty, with the reason in `problem`, when the library or one of its
  // functions is missing.
  static std::unique_ptr<SdlLibrary> Load(QString& problem);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  decltype(&::SDL_SetHint) SetHint = nullptr;
  decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&::SDL_Quit) Quit = nullptr;
  decltype(&::SDL_GetError) GetError = nullptr;
  decltype(&::SDL_PollEvent) PollEvent = nullptr;
  decltype(&::SDL_GameControllerOpen) GameControllerOpen = nullptr;
  decltype(&::SDL_GameControllerClose) GameControllerClose = nullptr;
  decltype(&::SDL_GameControllerName) GameControllerName = nullptr;
  decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick = nullptr;
  decltype(&::SDL_JoystickInstanceID) JoystickInstanceID = nullptr;

 private:
  explicit SdlLibrary(void* handle) : handle_(handle) {}
  void* const handle_;
};

}  // namespace vipsor
