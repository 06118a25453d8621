#pragma once

#include "gif_writer.h"
#include "ico_writer.h"

#include <QImage>

#include <vector>

namespace vipsor {

GifPicture DrawBird();   // ptica.gif: the player's seagull, six wing-beat frames
GifPicture DrawSun();    // sunce.gif
GifPicture DrawEnemy();  // govno.gif

struct IconSet {
  std::vector<IcoImage> ico;
  std::vector<QImage> png;  // full colour, one per hicolor size
};
IconSet DrawIcon();

}  // namespace vipsor
