#pragma once

#include <QRgb>

#include <vector>

namespace vipsor {

// Median cut: at most `maxColours` colours that represent `pixels` (alpha is
// ignored). Deterministic: ties are broken by colour value.
std::vector<QRgb> MedianCut(const std::vector<QRgb>& pixels, int maxColours);

// Index of the palette entry closest to `colour`; entry `skip` is never chosen
// (it is the transparent one).
int NearestIndex(const std::vector<QRgb>& palette, QRgb colour, int skip = -1);

}  // namespace vipsor
