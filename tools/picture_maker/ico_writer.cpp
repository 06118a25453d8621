/*
 * Builds an .ico file in memory and writes it in one go. Each image is checked and encoded as a
 * DIB first, because the directory at the front needs the byte size and offset of each one. The
 * directory and the blobs then follow in the same order as the input, which is what keeps the
 * offsets right. An empty string means success, and nothing is written if an image is refused.
 */
#include "ico_writer.h"

#include <fstream>

namespace vipsor {
namespace {

// Low byte first, as ICO and BMP require: 0x1234 is stored as 34 12.
void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}

void Put32(std::vector<unsigned char>& out, unsigned v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// The width in bits is rounded up to whole 32-bit words: 48 pixels at 1 bpp need two words, so 8
// bytes.
int RowBytes(int width, int bpp) {
  return ((width * bpp + 31) / 32) * 4;  // DIB rows are padded to 4 bytes
}

// Lays out header, colour table, colour rows and mask rows. The pixel data must already match
// img.size, since nothing is checked here.
std::vector<unsigned char> Dib(const IcoImage& img) {
  const int n = img.size;
  const int bpp = img.bitsPerPixel;
  const int paletteSize = bpp <= 8 ? 1 << bpp : 0;
  const int xorRow = RowBytes(n, bpp);
  const int andRow = RowBytes(n, 1);

  std::vector<unsigned char> out;
  // BITMAPINFOHEADER; the height counts the colour bitmap and the mask.
  Put32(out, 40);
  Put32(out, unsigned(n));
  Put32(out, unsigned(2 * n));
  Put16(out, 1);
  Put16(out, unsigned(bpp));
  Put32(out, 0);  // BI_RGB
  // A 16-pixel image at 4 bpp has 8 colour and 4 mask bytes per row, 192 in all.
  Put32(out, unsigned((xorRow + andRow) * n));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);

  // The header leaves the used-colour count at 0, which means a full table of 2^bpp entries, so a
  // short palette is filled up with black.
  for (int i = 0; i < paletteSize; ++i) {
    const QRgb c = i < int(img.palette.size()) ? img.palette[size_t(i)] : qRgb(0, 0, 0);
    out.push_back(qBlue(c));
    out.push_back(qGreen(c));
    out.push_back(qRed(c));
    out.push_back(0);
  }

  // Bitmaps are stored bottom row first.
  for (int y = n - 1; y >= 0; --y) {
    std::vector<unsigned char> row(size_t(xorRow), 0);
    for (int x = 0; x < n; ++x) {
      if (bpp == 32) {
        const QRgb c = img.argb.pixel(x, y);
        row[size_t(x) * 4 + 0] = qBlue(c);
        row[size_t(x) * 4 + 1] = qGreen(c);
        row[size_t(x) * 4 + 2] = qRed(c);
        row[size_t(x) * 4 + 3] = qAlpha(c);
      } else {
        const unsigned v = img.indices[size_t(y) * size_t(n) + size_t(x)];
        const int bit = x * bpp;
        // The leftmost pixel takes the highest bits. At 4 bpp, x = 0 shifts by 4 and x = 1 by 0,
        // sharing one byte.
        row[size_t(bit / 8)] |= (unsigned char)(v << (8 - bpp - bit % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  // The mask is written for 32 bpp images too, although they carry alpha.
  for (int y = n - 1; y >= 0; --y) {
    std::vector<unsigned char> row(size_t(andRow), 0);
    for (int x = 0; x < n; ++x)
      if (img.clear[size_t(y) * size_t(n) + size_t(x)])
        row[size_t(x / 8)] |= (unsigned char)(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::string WriteIco(const std::vector<IcoImage>& images, const std::string& path) {
  std::vector<std::vector<unsigned char>> blobs;
  for (const IcoImage& img : images) {
    if (img.size < 1 || img.size > 256) return "icon size out of range";
    // Only the pixel source that Dib will read for this depth is compared.
    if (img.bitsPerPixel == 32 ? img.argb.size() != QSize(img.size, img.size)
                               : img.indices.size() != size_t(img.size) * size_t(img.size))
      return "icon pixels do not match its size";
    blobs.push_back(Dib(img));
  }

  std::vector<unsigned char> out;
  Put16(out, 0);
  Put16(out, 1);  // icon, not cursor
  Put16(out, unsigned(images.size()));
  // The blobs start after the 6-byte header and 16 bytes per entry: with 13 images, at 214.
  unsigned offset = 6 + 16 * unsigned(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const IcoImage& img = images[i];
    // The field is one byte, so 256 is stored as 0.
    out.push_back(img.size == 256 ? 0 : (unsigned char)img.size);
    out.push_back(img.size == 256 ? 0 : (unsigned char)img.size);
    // 2 or 16 colours for 1 or 4 bpp; 256 does not fit in the byte, so 8 bpp gives 0, as does 32.
    out.push_back(img.bitsPerPixel < 8 ? (unsigned char)(1 << img.bitsPerPixel) : 0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, unsigned(img.bitsPerPixel));
    Put32(out, unsigned(blobs[i].size()));
    Put32(out, offset);
    offset += unsigned(blobs[i].size());
  }
  for (const auto& blob : blobs) out.insert(out.end(), blob.begin(), blob.end());

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  file.close();
  return file ? std::string() : "cannot write " + path;
}

}  // namespace vipsor
