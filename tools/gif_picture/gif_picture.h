#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "scene/picture.h"

namespace vipsor {

// Decodes a GIF stream's first frame, with the frame's transparent colour,
// and walks the rest of the stream to its trailer, so that data cut short
// anywhere is an error, not a partial picture. Throws with a clear message.
std::shared_ptr<TGIFImage> DecodeGif(std::span<const std::uint8_t> gif);

// A picture box's stored data of either kind: a GIF stream ("TGIFImage"),
// decoded here, or a decoded picture. An unknown kind gives no picture.
std::shared_ptr<TGIFImage> LoadAnyPictureData(std::span<const std::uint8_t> data);

}  // namespace vipsor
