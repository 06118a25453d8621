// The game window's layout.
#include "layout_table.h"

namespace vipsor {
namespace {

// The game window, fixed in size, with the handlers of the game.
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
    // Voda: the water strip along the bottom, where a fallen ball sinks.
    {"Voda", "", {0, 418, 890, 77}, true, ShapeEntry{.brushColor = kWaterColour, .penStyle = psClear}},
    // Ptica: the bird, sweeping to and fro in the sky.
    {"Ptica", "", {600, 112, 105, 65}, true,
     ImageEntry{.pictureData = "pictures/ptica.decoded", .transparent = true}},
    // Label1: the ball's cell, written every tick, never shown.
    {"Label1", "", {16, 16, 32, 13}, false, LabelEntry{.caption = "Label1", .fontColor = clBlack}},
    // Label2: "buć!", the splash under the sunk ball after a fall.
    {"Label2", "", {160, 449, 23, 13}, true,
     LabelEntry{.caption = "bu\u0107!", .fontName = "Tahoma", .fontStyle = fsBold, .transparent = true}},
    // Label3: "LIVES: n", bottom left.
    {"Label3", "", {5, 464, 79, 29}, true,
     LabelEntry{.caption = "Label3", .fontName = "Tahoma", .fontHeight = -24, .fontStyle = fsBold,
                .transparent = true}},
    // Image1: the sun, a decoration.
    {"Image1", "", {136, 16, 121, 105}, true,
     ImageEntry{.pictureData = "pictures/sunce.decoded", .transparent = true, .proportional = true}},
    // Label4: "Vreme: n", the time left, bottom right.
    {"Label4", "", {533, 466, 104, 29}, true,
     LabelEntry{.caption = "Po\u010Detak!", .fontName = "Tahoma", .fontHeight = -24, .fontStyle = fsBold,
                .transparent = true}},
    // Label5: the bird's call, while the bird flies over a stretch of the sky.
    {"Label5", "", {176, 184, 45, 26}, false,
     LabelEntry{.caption = "Gra gra!\r\n  Pe\u010De", .fontName = "Tahoma", .fontStyle = fsBold}},
    // Govno: the enemy, running along the track from right to left.
    {"Govno", "", {780, 386, 15, 15}, true,
     ImageEntry{.pictureData = "pictures/govno.decoded", .transparent = true}},
    // Label6: "Mrtav sam!!!", above the ball after a hit.
    {"Label6", "", {40, 328, 70, 13}, false,
     LabelEntry{.caption = "Mrtav sam!!!", .fontName = "Tahoma", .fontStyle = fsBold, .fontColor = clRed}},
    // Loptica: the ball: its panel's Left and Top are the ball's place.
    {"Loptica", "", {1, 370, 30, 30}, true, PanelEntry{.color = clMoneyGreen, .bevelOuter = bvNone}},
    // Loptica1: the ball's green body, red after a fall, yellow after a hit.
    {"Loptica1", "Loptica", {0, 0, 30, 30}, true,
     ShapeEntry{.shape = stCircle, .brushColor = clGreen, .penColor = clGreen}},
    // Oko: the ball's eye.
    {"Oko", "Loptica", {17, 3, 10, 17}, true, ShapeEntry{.shape = stCircle, .brushColor = clBlack}},
    // Shape1: the blue bar along the ball's top edge.
    {"Shape1", "Loptica", {0, 0, 33, 4}, true,
     ShapeEntry{.shape = stRoundRect, .brushColor = clBlue, .penColor = clBlue, .penWidth = 0,
                .penStyle = psDash}},
    // Timer1: the game tick, every 100 ms.
    {"Timer1", "", {216, 128, 0, 0}, true, TimerEntry{.interval = 100, .onTimer = "Timer1Timer"}},
    // Vreme: the countdown, every second.
    {"Vreme", "", {528, 88, 0, 0}, true, TimerEntry{.onTimer = "VremeTimer"}},
};
// clang-format on

const Layout kLayout{kWindow, kObjects};

}  // namespace

const Layout& GameLayout() {
  return kLayout;
}

}  // namespace vipsor
