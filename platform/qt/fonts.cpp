/*
 * Gives text on Qt the fonts and line measures that Windows would use. RegisterWindowsFonts adds
 * the font files to the application; it has to run before MakeFont, which looks the family up
 * among the fonts Qt knows. MeasureLine then reads the finished font's own tables and falls back
 * to Qt's metrics when they give nothing usable.
 */
#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <cmath>
#include <mutex>

namespace vipsor {
namespace {

constexpr const char* kWineFontFolder = "/usr/share/wine/fonts/";
constexpr const char* kWineFonts[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};

// A missing or short table gives 0, which MeasureLine takes as no data. The casts to quint8 keep a
// byte above 127 from being sign-extended: 0x01 0xF4 gives 500.
quint16 BigEndian16(const QByteArray& table, int offset) {
  if (table.size() < offset + 2) return 0;
  return static_cast<quint16>((static_cast<quint8>(table[offset]) << 8) |
                              static_cast<quint8>(table[offset + 1]));
}

}  // namespace

void RegisterWindowsFonts() {
  // Registering twice would list each family twice.
  static std::once_flag registered;
  std::call_once(registered, [] {
    for (const char* file : kWineFonts) {
      const QString path = QString::fromLatin1(kWineFontFolder) + QString::fromLatin1(file);
      if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
  });
}

QFont MakeFont(const QString& family, int height, bool bold) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  if (!QFontDatabase::families().contains(family)) font.setFamilies({family, QStringLiteral("DejaVu Sans")});
  // The sign is dropped, so -13 and 13 both give 13 pixels; 0 becomes 1 because Qt refuses a pixel
  // size of zero.
  font.setPixelSize(std::max(1, std::abs(height)));
  font.setBold(bold);
  font.setKerning(false);
  return font;
}

LineMetrics MeasureLine(const QFont& font) {
  const QFontMetrics metrics(font);
  const LineMetrics qtLine{metrics.height(), metrics.ascent()};
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray head = raw.fontTable("head");
  const int unitsPerEm = BigEndian16(head, 18);
  const int winAscent = BigEndian16(os2, 74);
  const int winDescent = BigEndian16(os2, 76);
  if (unitsPerEm <= 0 || winAscent <= 0) return qtLine;
  const double em = font.pixelSize();
  // With em 16, 2048 units and a winAscent of 1900, 14.84 rounds to 15.
  const int ascent = static_cast<int>(std::lround(em * winAscent / unitsPerEm));
  const int descent = static_cast<int>(std::lround(em * winDescent / unitsPerEm));
  // Some converted bitmap fonts (MS Sans Serif) declare less than their
  // glyphs need; Qt's own line is right for those.
  if (ascent + descent < qtLine.height) return qtLine;
  return {ascent + descent, ascent};
}

}  // namespace vipsor
