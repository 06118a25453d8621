// Linked with the game's resources, checks what Windows makes of them and
// prints each finding; exits 1 when one is not what the resources ask for:
//   icon WIDTHxHEIGHT              MAINICON, loaded at the system's icon size
//   version A.B.C.D NAME           VERSIONINFO's file version and product name
//   dpi monitor                    the manifest's per-monitor awareness (Wine 8
//                                  gives it to every program, manifest or not,
//                                  so only Windows itself can fail this one)
//   windows 10.0                   the manifest's supportedOS: without it,
//                                  Windows 10 says it is 6.2 (Windows 8)
//   comctl32 side-by-side          the manifest's common controls 6, which
//                                  come from WinSxS, not System32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string Icon() {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  ICONINFO info{};
  BITMAP mask{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return "icon none";
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  // A monochrome icon's mask holds its picture below the mask itself.
  const int height = info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2;
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return Format("icon %ldx%d", mask.bmWidth, height);
}

std::string Version() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
  std::vector<char> block(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  wchar_t* name = nullptr;
  UINT length = 0;
  if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data()) ||
      !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      !VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                      reinterpret_cast<void**>(&name), &length)) {
    return "version none";
  }
  return Format("version %u.%u.%u.%u %ls", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS), name);
}

std::string DpiAwareness() {
  switch (GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext())) {
    case DPI_AWARENESS_UNAWARE:
      return "dpi unaware";
    case DPI_AWARENESS_SYSTEM_AWARE:
      return "dpi system";
    case DPI_AWARENESS_PER_MONITOR_AWARE:
      return "dpi monitor";
    default:
      return "dpi invalid";
  }
}

std::string WindowsVersion() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  // Deprecated because it answers what the manifest allows, which is the question.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(&version);
#pragma GCC diagnostic pop
  return Format("windows %lu.%lu", version.dwMajorVersion, version.dwMinorVersion);
}

std::string CommonControls() {
  const HMODULE library = LoadLibraryW(L"comctl32.dll");
  if (library == nullptr) return "comctl32 none";
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(library, path, MAX_PATH);
  CharLowerW(path);
  return std::wcsstr(path, L"\\winsxs\\") != nullptr ? "comctl32 side-by-side" : "comctl32 system";
}

}  // namespace

int main() {
  const std::string icon = Format("icon %dx%d", GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  const std::pair<std::string, std::string> findings[] = {
      {Icon(), icon},
      {Version(), "version " VIPSOR_WINDOWS_VERSION " Vipsor!!!"},
      {DpiAwareness(), "dpi monitor"},
      {WindowsVersion(), "windows 10.0"},
      {CommonControls(), "comctl32 side-by-side"},
  };
  int status = 0;
  for (const auto& [found, wanted] : findings) {
    if (found == wanted) {
      std::printf("%s\n", found.c_str());
    } else {
      std::printf("%s, not %s\n", found.c_str(), wanted.c_str());
      status = 1;
    }
  }
  return status;
}
