#pragma once

#include "gif_writer.h"
#include "ico_writer.h"

#include <QImage>

#include <vector>

GifPicture drawBird();   // ptica.gif: the player's seagull, six wing-beat frames
GifPicture drawSun();    // sunce.gif
GifPicture drawEnemy();  // govno.gif

struct IconSet {
  std::vector<IcoImage> ico;
  std::vector<QImage> png;  // full colour, one per hicolor size
};
IconSet drawIcon();
