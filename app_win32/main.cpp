#include "game/form1.h"
#include "platform/win32/windows_api.h"
#include "program.h"

// The parameters' names are those windows.h declares.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/, int nShowCmd) {
  return vipsor::RunProgram(hInstance, nShowCmd, [](vipsor::GameHost& host, vipsor::Platform& platform) {
    return std::make_unique<vipsor::TForm1>(host, platform);
  });
}
