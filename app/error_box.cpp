#include "error_box.h"

#include <QMessageBox>

#include "window_icon.h"

namespace vipsor {

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + QLatin1Char('.');
  return message;
}

void ShowErrorBox(const QString& title, const QString& message) {
  // A box before the game window's first frame bears the icon all the same.
  SetProgramIcon();
  QMessageBox box(QMessageBox::Critical, title, ErrorBoxText(message), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

QString ApplicationErrorText(const QString& kind, const QString& module, const void* address,
                             const QString& message) {
  const QString end =
      !message.isEmpty() && !message.endsWith(QLatin1Char('.')) ? QStringLiteral(".") : QString();
  const QString where =
      QStringLiteral("%1").arg(reinterpret_cast<quintptr>(address), 16, 16, QLatin1Char('0')).toUpper();
  return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4%5\r\n")
      .arg(kind, module, where, message, end);
}

}  // namespace vipsor
