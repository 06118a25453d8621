#include "program.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "display_check.h"
#include "error_box.h"
#include "program_title.h"
#include "shell.h"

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
  ReportToStandardError(ApplicationErrorText(QStringLiteral("EQtFatal"), ExecutableName("vipsor"), nullptr, message));
  std::_Exit(1);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  const QString module = ExecutableName(argc > 0 ? argv[0] : "vipsor");
  if (const std::optional<QString> problem = DisplayProblem()) {
    ReportToStandardError(ApplicationErrorText(QStringLiteral("EOSError"), module, nullptr, *problem));
    return 1;
  }
  qInstallMessageHandler(FatalMessageHandler);

  QApplication application(argc, argv);
  // The error boxes are windows too; only the game decides when the program ends.
  application.setQuitOnLastWindowClosed(false);
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/vipsor.ico")));

  Shell shell(ProgramTitle(module));
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(shell);
  } catch (const std::exception& error) {
    const QString report = ApplicationErrorText(QString::fromLatin1(typeid(error).name()), module,
                                                reinterpret_cast<const void*>(&RunProgram), QString::fromUtf8(error.what()));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), report, QMessageBox::Ok);
    box.exec();
    return 1;
  }
  shell.Attach(*form);
  for (const QString& problem : form->LayoutProblems()) shell.ReportError(problem);
  shell.Deliver(EventKind::Create, [&form] { form->FormCreate(); });
  shell.BecomeMainWindow();
  form->show();
  form->activateWindow();
  form->setFocus();
  return application.exec();
}

}  // namespace vipsor
