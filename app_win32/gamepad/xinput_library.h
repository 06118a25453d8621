#pragma once

#include <memory>
#include <optional>

#include "platform/win32/windows_api.h"
// After windows.h, which it needs.
#include <xinput.h>

namespace vipsor {

// XInput, loaded as the game runs so that it starts where there is none:
// xinput1_4.dll (Windows 8 and later), or else xinput9_1_0.dll.
class XInputLibrary {
 public:
  // None when neither loads.
  static std::unique_ptr<XInputLibrary> Load();
  ~XInputLibrary();
  XInputLibrary(const XInputLibrary&) = delete;
  XInputLibrary& operator=(const XInputLibrary&) = delete;

  // The pad in `slot` (0 to 3); none while no pad is there.
  std::optional<XINPUT_GAMEPAD> Read(DWORD slot) const;

 private:
  using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
  XInputLibrary(HMODULE module, GetState getState) : module_(module), getState_(getState) {}

  HMODULE module_;
  GetState getState_;
};

}  // namespace vipsor
