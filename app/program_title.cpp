/*
 * Cuts the executable's path down to its file name and passes that on with a lower-casing function
 * built on Qt.
 */
#include "program_title.h"

#include "platform/qt/qt_text.h"
#include "scene/application.h"

namespace vipsor {

QString ProgramTitle(const QString& executablePath) {
  // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole string.
  const QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
  const Text title = ProgramTitle(FromQt(name), [](TextView text) { return FromQt(QtView(text).toLower()); });
  return QtString(title);
}

}  // namespace vipsor
