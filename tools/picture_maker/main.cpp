// picture_maker: draws the game's pictures and icon from code, so they can be
// redrawn byte for byte. Usage: picture_maker <assets-dir>
// Writes <dir>/pictures/{ptica,sunce,govno}.gif, <dir>/icons/vipsor.ico and
// <dir>/icons/hicolor/<n>x<n>/apps/vipsor.png.

#include "drawings.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace vipsor {
namespace {

// Prints the outcome of one output file and passes it on as a bool, so that main can collect it.
// An empty error means success.
bool Report(const std::string& error, const QString& path) {
  if (error.empty()) {
    std::printf("wrote %s\n", qPrintable(QDir::cleanPath(path)));
    return true;
  }
  std::fprintf(stderr, "picture_maker: %s: %s\n", qPrintable(path), error.c_str());
  return false;
}

}  // namespace
}  // namespace vipsor

// Exits with 0 when every file was written, 1 when a folder or file failed, and 2 on wrong usage.
int main(int argc, char** argv) {
  using namespace vipsor;
  // Drawing only; no window system needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform plugin here, so the variable must be set before. Qt also removes the
  // options it recognises from argc, which is why the count is tested afterwards.
  QGuiApplication app(argc, argv);

  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_maker <assets-dir>\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  const QString pictures = root.filePath("pictures");
  const QString icons = root.filePath("icons");
  // mkpath also succeeds when the folder already exists, so repeated runs work.
  if (!QDir().mkpath(pictures) || !QDir().mkpath(icons)) {
    std::fprintf(stderr, "picture_maker: cannot create folders under %s\n", argv[1]);
    return 1;
  }

  bool ok = true;
  const struct {
    const char* name;
    GifPicture (*draw)();
  } gifs[] = {{"ptica.gif", DrawBird}, {"sunce.gif", DrawSun}, {"govno.gif", DrawEnemy}};
  for (const auto& g : gifs) {
    const QString path = QDir(pictures).filePath(g.name);
    // Report stands left of && so that it runs even after an earlier failure; one bad picture does
    // not stop the rest.
    ok = Report(WriteGif(g.draw(), path.toStdString()), path) && ok;
  }

  const IconSet icon = DrawIcon();
  const QString ico = QDir(icons).filePath("vipsor.ico");
  ok = Report(WriteIco(icon.ico, ico.toStdString()), ico) && ok;
  for (const QImage& png : icon.png) {
    const QString size = QString::number(png.width());
    const QString dir = QDir(icons).filePath("hicolor/" + size + "x" + size + "/apps");
    const QString path = QDir(dir).filePath("vipsor.png");
    // A 16-pixel image goes to hicolor/16x16/apps. If the folder cannot be made, save is skipped
    // and the same error is reported.
    const bool saved = QDir().mkpath(dir) && png.save(path, "PNG");
    ok = Report(saved ? std::string() : "cannot write PNG", path) && ok;
  }
  return ok ? 0 : 1;
}
