#include "game/form1.h"
#include "platform/win32/windows_api.h"
#include "program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  return vipsor::RunProgram(instance, show, [](vipsor::GameHost& host, vipsor::Platform& platform) {
    return std::make_unique<vipsor::TForm1>(host, platform);
  });
}
