/*
 * Writes each drawing call as one line of text and appends it to a list, so a test can compare a
 * whole drawing with expected strings. The Written overloads build on one another, a box being its
 * corner and then its size, and printing of failed checks can share them.
 */
#include "recording_canvas.h"

#include <cstdio>
#include <sstream>

namespace vipsor::testing {
namespace {

// A transform's numbers as short as they are: "2", "2.5".
std::string Number(double value) {
  // A stream drops trailing zeros, where std::to_string would give "2.000000" for 2.
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

std::string Written(Point point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::string Written(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string Written(const Rect& box) {
  return Written(box.TopLeft()) + " " + Written(box.GetSize());
}

std::string Written(Rgb colour) {
  // Room for the # sign, six hex digits and the closing zero.
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return hex;
}

void RecordingCanvas::FillRect(const Rect& box, Rgb colour) {
  calls.push_back("fill " + Written(box) + " " + Written(colour));
}

void RecordingCanvas::DrawBitmap(Point corner, const Bitmap& bitmap) {
  // The size alone is noted, so two bitmaps of equal size leave the same line.
  calls.push_back("bitmap " + Written(corner) + " " + Written(bitmap.GetSize()));
}

void RecordingCanvas::DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) {
  calls.push_back("bitmap " + Written(target) + " from " + Written(bitmap.GetSize()));
}

// The face is left out of the line, so a change of font alone does not show in the record.
void RecordingCanvas::DrawText(Point baseline, TextView line, const TypeFace&, Rgb colour) {
  calls.push_back("text " + Written(baseline) + " \"" + ToUtf8(line) + "\" " + Written(colour));
}

void RecordingCanvas::Translate(double dx, double dy) {
  calls.push_back("translate " + Number(dx) + "," + Number(dy));
}

void RecordingCanvas::Scale(double by) {
  calls.push_back("scale " + Number(by));
}

void RecordingCanvas::Clip(const Rect& box) {
  calls.push_back("clip " + Written(box));
}

void RecordingCanvas::Save() {
  calls.emplace_back("save");
}

void RecordingCanvas::Restore() {
  calls.emplace_back("restore");
}

}  // namespace vipsor::testing
