#pragma once

#include <QFont>
#include <QString>

#include "scene/platform.h"

namespace vipsor {

// Makes the Windows-metric fonts of Debian's fonts-wine known to Qt when they
// are installed; fontconfig does not index their folder.
void RegisterWindowsFonts();

// The font for a family name, a Windows font height (negative: the character
// height without internal leading) and boldness; the nearest sans-serif
// stands in for a family that is not installed.
QFont MakeFont(const QString& family, int height, bool bold);

// Line height and baseline as Windows lays text out: from the font's
// usWinAscent and usWinDescent, not Qt's own ascent and descent.
LineMetrics MeasureLine(const QFont& font);

}  // namespace vipsor
