#pragma once

// The Win32 API as the platform uses it: Windows 10's, Unicode, and without
// the macros that clash with the scene's own names.
#ifndef WINVER
#define WINVER 0x0A00
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// The scene's key codes first: windows.h names them as macros of the same values.
#include "scene/keys.h"

#include <windows.h>

// Canvas::DrawText is the scene's, not user32's DrawTextW.
#undef DrawText

namespace vipsor {

// A pointer that Windows carries as a number: in a message's LPARAM, or in a
// window's user data.
template <class T>
T* PointerFrom(LONG_PTR value) {
  return reinterpret_cast<T*>(value);  // NOLINT(performance-no-int-to-ptr): Windows' own way
}

}  // namespace vipsor
