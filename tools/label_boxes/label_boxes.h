// The game window's labels as a platform's fonts size them, one line each:
//   NAME <tab> FONT <tab> LEFT TOP WIDTH HEIGHT <tab> CAPTION
// where FONT is "Tahoma bold 24" and a caption's line breaks are written \n.
// First every label of the layout with the caption the layout gives it,
// then each caption asked for, in the label named with it.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "game/form1.h"

namespace vipsor::label_boxes {

using Caption = std::pair<std::string, Text>;  // a label's name, and a caption for it

// UTF-8.
std::string LabelBoxes(TForm1& form, std::span<const Caption> captions);

}  // namespace vipsor::label_boxes
