// Prints the SHA-256 of the game window's pixels in fixed states, one line
// each, to be compared before and after a change that must not move a pixel:
//   frame_hashes [--save DIR]                    every state
//   frame_hashes [--save DIR] --scale-factor N   the start state under QT_SCALE_FACTOR=N only
// --save also writes each frame as DIR/<state>.png, to see what a changed
// hash changed. Always on Qt's offscreen platform, with the settings that
// change pixels pinned, so that the table depends on the code alone.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>

#include "frame_line.h"
#include "states.h"

using namespace vipsor::frame_hashes;

namespace {

struct Options {
  std::optional<QString> saveTo;
  std::optional<QByteArray> scaleFactor;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--save") == 0 && !options.saveTo) {
      options.saveTo = QString::fromLocal8Bit(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--scale-factor") == 0 && !options.scaleFactor) {
      options.scaleFactor = QByteArray(argv[i + 1]);
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0) return std::nullopt;
  return options;
}

// Before the application is made: Qt reads these once, then.
void PinEnvironment(const std::optional<QByteArray>& scaleFactor) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                           "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"}) {
    qunsetenv(name);
  }
  if (scaleFactor) qputenv("QT_SCALE_FACTOR", *scaleFactor);
}

QByteArray SampleMap() {
  QFile file(QStringLiteral(VIPSOR_SAMPLE_MAP));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " VIPSOR_SAMPLE_MAP);
  return file.readAll();
}

void Print(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fflush(stdout);
}

void Emit(const Options& options, const QString& state, const QImage& frame) {
  Print(FrameLine(state, frame) + QLatin1Char('\n'));
  if (options.saveTo && !frame.save(QDir(*options.saveTo).filePath(state + QStringLiteral(".png")))) {
    throw std::runtime_error("cannot save the frame of " + state.toStdString());
  }
}

void EmitScaledStart(const Options& options, const QByteArray& factor) {
  const QImage frame = StartFrame(SampleMap());
  if (frame.devicePixelRatio() != factor.toDouble())
    throw std::runtime_error("the scale factor did not apply");
  Emit(options, QStringLiteral("scale-factor-") + QString::fromLatin1(factor), frame);
}

// The scale factor holds for a whole process: its line comes from another.
void EmitFromScaledProcess(const Options& options, const QByteArray& factor) {
  QStringList arguments{QStringLiteral("--scale-factor"), QString::fromLatin1(factor)};
  if (options.saveTo) arguments << QStringLiteral("--save") << *options.saveTo;
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), arguments);
  // Not finished in time, it is killed as `child` goes.
  if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    throw std::runtime_error("the scaled run failed");
  }
  Print(QString::fromUtf8(child.readAllStandardOutput()));
}

void EmitTable(const Options& options) {
  const QByteArray map = SampleMap();
  Emit(options, QStringLiteral("start"), StartFrame(map));
  Emit(options, QStringLiteral("moves"), MovesFrame(map));
  Emit(options, QStringLiteral("mid-fall"), MidFallFrame(map));
  Emit(options, QStringLiteral("error-box"), MissingMapFrame());
  Emit(options, QStringLiteral("fullscreen-2x"), StartFrame(map, QSize(1920, 1080)));
  Emit(options, QStringLiteral("shrunk-640x400"), StartFrame(map, QSize(640, 400)));
  EmitFromScaledProcess(options, "2");
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs("usage: frame_hashes [--save DIR] [--scale-factor N]\n", stderr);
    return 2;
  }
  PinEnvironment(options->scaleFactor);
  const QApplication application(argc, argv);
  try {
    if (options->scaleFactor) {
      EmitScaledStart(*options, *options->scaleFactor);
    } else {
      EmitTable(*options);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "frame_hashes: %s\n", error.what());
    return 1;
  }
  return 0;
}
