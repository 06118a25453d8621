// The game driven into fixed states by calling its handlers, one frame each.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace vipsor::frame_hashes {

// The start screen after the set-up on `map`, in a window of `window`'s
// size, or of the scene's own.
QImage StartFrame(const QByteArray& map, std::optional<QSize> window = std::nullopt);

// After three steps right and a jump, once the ball has landed.
QImage MovesFrame(const QByteArray& map);

// The frame held through the pause of the first fall, the ball stepping
// right until it drops into a hole.
QImage MidFallFrame(const QByteArray& map);

// The window as it is shown after a set-up that found no map.
QImage MissingMapFrame();

}  // namespace vipsor::frame_hashes
