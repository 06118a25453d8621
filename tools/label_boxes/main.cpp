// Prints the game window's label boxes as Qt sizes them (see label_boxes.h),
// on Qt's offscreen platform:
//   label_boxes [NAME CAPTION]...
#include <QApplication>
#include <cstdio>
#include <exception>
#include <vector>

#include "label_boxes.h"
#include "support/game_fixture.h"

using namespace vipsor;

int main(int argc, char** argv) {
  if (argc % 2 == 0) {
    std::fputs("usage: label_boxes [NAME CAPTION]...\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  try {
    std::vector<label_boxes::Caption> captions;
    for (int i = 1; i + 1 < argc; i += 2) captions.emplace_back(argv[i], FromUtf8(argv[i + 1]));
    testing::Game game(testing::Game::WindowOnly{});
    std::fputs(label_boxes::LabelBoxes(*game.form, captions).c_str(), stdout);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "label_boxes: %s\n", error.what());
    return 1;
  }
  return 0;
}
