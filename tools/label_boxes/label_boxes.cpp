/*
 * Builds one tab-separated line per label, first for the layout's label rows, then for each
 * requested caption, reading every box from the live form.
 */
#include "label_boxes.h"

#include <cstdlib>
#include <variant>

namespace vipsor::label_boxes {
namespace {

std::string FontOf(const TFont& font) {
  const bool bold = (font.Style() & fsBold) != 0;
  // The height's sign is dropped, so -24 and 24 both print as 24.
  return ToUtf8(font.Name()) + (bold ? " bold " : " ") + std::to_string(std::abs(font.Height()));
}

std::string OneLine(TextView caption) {
  std::string line;
  for (const Text& part : SplitLines(caption)) line += (line.empty() ? "" : "\\n") + ToUtf8(part);
  return line;
}

std::string BoxLine(const TLabel& label) {
  return label.Name() + '\t' + FontOf(label.Font()) + '\t' + std::to_string(label.Left()) + ' ' +
         std::to_string(label.Top()) + ' ' + std::to_string(label.Width()) + ' ' +
         std::to_string(label.Height()) + '\t' + OneLine(label.Caption()) + '\n';
}

}  // namespace

std::string LabelBoxes(TForm1& form, std::span<const Caption> captions) {
  std::string lines;
  for (const ObjectEntry& row : GameLayout().objects) {
    if (std::holds_alternative<LabelEntry>(row.kind)) lines += BoxLine(*form.Require<TLabel>(row.name));
  }
  // Must follow the layout pass, since SetCaption replaces captions on the form itself and nothing
  // restores them; a name given twice yields two lines.
  for (const auto& [name, caption] : captions) {
    TLabel& label = *form.Require<TLabel>(name);
    label.SetCaption(caption);
    lines += BoxLine(label);
  }
  return lines;
}

}  // namespace vipsor::label_boxes
