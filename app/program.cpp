#include "program.h"

#include <cxxabi.h>
#include <QApplication>
#include <QFileInfo>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>

#include "compositor_sizes.h"
#include "display_check.h"
#include "error_box.h"
#include "game/form1.h"
#include "gamepad/gamepads_on_demand.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "program_title.h"
#include "session_end.h"
#include "shell.h"
#include "shell_as_gamepad_host.h"
#include "window_icon.h"

namespace vipsor {
namespace {

QString ExecutableName(const char* argv0) {
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  const QString path = self.exists() ? self.canonicalFilePath() : QString::fromLocal8Bit(argv0);
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

void ReportToStandardError(const QString& report) {
  std::fputs(report.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

// Qt ends the process on a fatal problem of its own (no platform plugin, say);
// report it the way the program reports its own fatal errors, exit code 1
// and no core dump.
void FatalMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return;
  }
  ReportToStandardError(
      ApplicationErrorText(QStringLiteral("EQtFatal"), ExecutableName("vipsor"), nullptr, message));
  std::_Exit(1);
}

QString KindOf(const std::type_info& kind) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status),
                                              std::free);
  return QString::fromLatin1(status == 0 && name ? name.get() : kind.name());
}

// An error while the window is built ends the program, reported in a box
// captioned for the whole application, not with the program title.
int ReportFatalError(const QString& kind, const QString& module, const QString& message) {
  ShowErrorBox(QStringLiteral("Application Error"),
               ApplicationErrorText(kind, module, reinterpret_cast<const void*>(&RunProgram), message));
  return 1;
}

}  // namespace

int RunProgram(int argc, char** argv, const PadFinder& anyPad) {
  const QString module = ExecutableName(argc > 0 ? argv[0] : "vipsor");
  if (const std::optional<QString> problem = ChooseDisplay()) {
    ReportToStandardError(ApplicationErrorText(QStringLiteral("EOSError"), module, nullptr, *problem));
    return 1;
  }
  qInstallMessageHandler(FatalMessageHandler);

  QApplication application(argc, argv);
  // The Wayland app id, by which the desktop finds the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.vipsor.Vipsor"));

  return RunGame(
      module, [](GameHost& host, Platform& platform) { return std::make_unique<TForm1>(host, platform); },
      anyPad);
}

int RunGame(const QString& module, const WindowMaker& makeWindow, const PadFinder& anyPad) {
  // The error boxes are windows too; only the game decides when the program ends.
  QApplication::setQuitOnLastWindowClosed(false);
  QtPlatform platform;
  Shell shell(ProgramTitle(module));
  std::optional<SessionEnd> sessionEnd;
  std::unique_ptr<TForm> form;
  try {
    sessionEnd.emplace([&shell] { shell.EndSession(); });
    form = makeWindow(shell, platform);
  } catch (const std::exception& error) {
    return ReportFatalError(KindOf(typeid(error)), module, QString::fromUtf8(error.what()));
  } catch (...) {
    return ReportFatalError(QStringLiteral("unknown"), module, QString());
  }
  shell.Attach(*form);
  if (QWidget* widget = WidgetOf(form->Window()))
    AcceptCompositorSizes(*widget, QGuiApplication::platformName());
  shell.ShowMainWindow();
  // The first tick may already have closed the window while it was mapped.
  if (shell.QuitRequested()) return 0;
  // Only now: reading the icon and loading SDL would hold the window back.
  SetProgramIcon();
  ShellAsGamepadHost gamepadHost(shell);
  GamepadsOnDemand gamepads(gamepadHost, anyPad);
  return QApplication::exec();
}

}  // namespace vipsor
