// The game window's layout.
#include "layout_table.h"

namespace vipsor {
namespace {

const FormEntry kWindow{
    .left = 307,
    .top = 159,
    .clientWidth = 803,
    .clientHeight = 495,
    .borderStyle = bsSingle,
    .caption = "Vipsor!!!",
    .color = clMoneyGreen,
    .onCreate = "FormCreate",
    .onKeyDown = "FormKeyDown",
};

// One object a row, in creation order.
// clang-format off
const ObjectEntry kObjects[] = {
    {"Voda", "", {0, 418, 890, 77}, true, ShapeEntry{.brushColor = kWaterColour, .penStyle = psClear}},
    {"Ptica", "", {600, 112, 105, 65}, true,
     ImageEntry{.pictureData = ":/pictures/ptica.pic", .transparent = true}},
    {"Label1", "", {16, 16, 32, 13}, false, LabelEntry{.caption = "Label1", .fontColor = clBlack}},
    {"Label2", "", {160, 449, 23, 13}, true,
     LabelEntry{.caption = "bu\u0107!", .fontName = "Tahoma", .fontStyle = fsBold, .transparent = true}},
    {"Label3", "", {5, 464, 79, 29}, true,
     LabelEntry{.caption = "Label3", .fontName = "Tahoma", .fontHeight = -24, .fontStyle = fsBold,
                .transparent = true}},
    {"Image1", "", {136, 16, 121, 105}, true,
     ImageEntry{.pictureData = ":/pictures/sunce.pic", .transparent = true, .proportional = true}},
    {"Label4", "", {533, 466, 104, 29}, true,
     LabelEntry{.caption = "Po\u010Detak!", .fontName = "Tahoma", .fontHeight = -24, .fontStyle = fsBold,
                .transparent = true}},
    {"Label5", "", {176, 184, 45, 26}, false,
     LabelEntry{.caption = "Gra gra!\r\n  Pe\u010De", .fontName = "Tahoma", .fontStyle = fsBold}},
    {"Govno", "", {780, 386, 15, 15}, true,
     ImageEntry{.pictureData = ":/pictures/govno.pic", .transparent = true}},
    {"Label6", "", {40, 328, 70, 13}, false,
     LabelEntry{.caption = "Mrtav sam!!!", .fontName = "Tahoma", .fontStyle = fsBold, .fontColor = clRed}},
    {"Loptica", "", {1, 370, 30, 30}, true, PanelEntry{.color = clMoneyGreen, .bevelOuter = bvNone}},
    {"Loptica1", "Loptica", {0, 0, 30, 30}, true,
     ShapeEntry{.shape = stCircle, .brushColor = clGreen, .penColor = clGreen}},
    {"Oko", "Loptica", {17, 3, 10, 17}, true, ShapeEntry{.shape = stCircle, .brushColor = clBlack}},
    {"Shape1", "Loptica", {0, 0, 33, 4}, true,
     ShapeEntry{.shape = stRoundRect, .brushColor = clBlue, .penColor = clBlue, .penWidth = 0,
                .penStyle = psDash}},
    {"Timer1", "", {216, 128, 0, 0}, true, TimerEntry{.interval = 100, .onTimer = "Timer1Timer"}},
    {"Vreme", "", {528, 88, 0, 0}, true, TimerEntry{.onTimer = "VremeTimer"}},
};
// clang-format on

const Layout kLayout{kWindow, kObjects};

}  // namespace

const Layout& GameLayout() {
  return kLayout;
}

}  // namespace vipsor
