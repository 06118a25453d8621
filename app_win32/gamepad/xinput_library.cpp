/*
 * Looks up XInputGetState at run time and keeps its module loaded for the object's lifetime,
 * because reads call through the pointer into it.
 */
#include "xinput_library.h"

namespace vipsor {

std::unique_ptr<XInputLibrary> XInputLibrary::Load() {
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
    // From the system's folder only, never the game's.
    const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) continue;
    const auto getState =
        reinterpret_cast<GetState>(reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
    if (getState != nullptr) return std::unique_ptr<XInputLibrary>(new XInputLibrary(module, getState));
    // A library without the function is released before the next name is tried.
    FreeLibrary(module);
  }
  return nullptr;
}

XInputLibrary::~XInputLibrary() {
  FreeLibrary(module_);
}

std::optional<XINPUT_GAMEPAD> XInputLibrary::Read(DWORD slot) const {
  XINPUT_STATE state{};
  // Every status but success counts as no pad.
  if (getState_(slot, &state) != ERROR_SUCCESS) return std::nullopt;
  return state.Gamepad;
}

}  // namespace vipsor
