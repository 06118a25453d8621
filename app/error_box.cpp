#include "error_box.h"

#include <QMessageBox>

#include "platform/qt/qt_text.h"
#include "scene/application.h"
#include "window_icon.h"

namespace vipsor {

QString ErrorBoxText(const QString& message) {
  return QtString(ErrorBoxText(FromQt(message)));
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
  return QtString(ApplicationErrorText(FromQt(kind), FromQt(module), address, FromQt(message)));
}

}  // namespace vipsor
