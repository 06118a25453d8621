/*
 * Turns a GifPicture into GIF bytes with giflib and saves them to disk. giflib's output goes
 * through a callback into a byte vector, and the file is opened only once the encoder has closed
 * without error, so a failed encoding leaves an existing file untouched. The blocks must go out in
 * order: screen, loop extension, then control extension, descriptor and rows for each frame.
 * Errors come back as text, and the early exits between opening and closing the encoder also close
 * it.
 */
#include "gif_writer.h"

#include <gif_lib.h>

#include <fstream>
#include <memory>

namespace vipsor {
namespace {

// UserData is the vector given to EGifOpen. A return value below length would tell giflib that the
// write failed.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// Alpha is dropped. The result is null when giflib refuses the size, so callers test it before
// use.
ColourMap MakeMap(const std::vector<QRgb>& table) {
  std::vector<GifColorType> colours;
  colours.reserve(table.size());
  for (QRgb c : table)
    colours.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
  // GifMakeMapObject refuses sizes that are not a power of two.
  return ColourMap(GifMakeMapObject(int(colours.size()), colours.data()));
}

// Rows in the order an interlaced image stores them: every 8th from 0,
// every 8th from 4, every 4th from 2, every 2nd from 1. giflib writes lines
// in the order it is given them, so the reordering is ours to do.
std::vector<int> RowOrder(int height, bool interlaced) {
  // For height 13 the passes give 0 8, 4 12, 2 6 10, then 1 3 5 7 9 11.
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  const int start[] = {0, 4, 2, 1};
  const int step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
  return rows;
}

std::string GifError(const char* what, int code) {
  const char* text = GifErrorString(code);
  return std::string(what) + ": " + (text ? text : "unknown giflib error");
}

}  // namespace

std::string WriteGif(const GifPicture& picture, const std::string& path) {
  std::vector<unsigned char> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteToVector, &error);
  if (!gif) return GifError("EGifOpen", error);

  // The message is built before closing because EGifCloseFile frees gif, and gif->Error with it.
  auto fail = [&](const char* what) {
    std::string message = GifError(what, gif->Error);
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
    return message;
  };

  // For faults found here rather than by giflib, where gif->Error would say nothing useful.
  auto refuse = [&](const std::string& why) {
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
    return why;
  };

  const ColourMap global = MakeMap(picture.globalTable);
  if (!global) return refuse("global colour table needs 2, 4, ... or 256 entries");

  // Selects GIF89a, which the extensions need. It has to come before the screen descriptor, as
  // that call writes the version stamp.
  EGifSetGifVersion(gif, true);
  if (EGifPutScreenDesc(gif, picture.width, picture.height, picture.colourResolution, picture.background,
                        global.get()) == GIF_ERROR)
    return fail("EGifPutScreenDesc");

  if (picture.loopCount >= 0) {
    // Sub-block id 1, then the count low byte first: 300 becomes 44, 1.
    const unsigned char loop[3] = {1, (unsigned char)(picture.loopCount & 0xff),
                                   (unsigned char)(picture.loopCount >> 8)};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR)
      return fail("loop extension");
  }

  for (const GifFrame& frame : picture.frames) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = frame.disposal;
    gcb.UserInputFlag = false;
    gcb.DelayTime = frame.delay;
    // -1 is giflib's value for no transparent colour.
    gcb.TransparentColor = frame.transparentIndex;
    GifByteType gce[4];
    const size_t gceLength = EGifGCBToExtension(&gcb, gce);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(gceLength), gce) == GIF_ERROR)
      return fail("graphic control extension");

    // Stays null without a local table, and the frame then uses the global one.
    ColourMap local;
    if (frame.localTable) {
      local = MakeMap(*frame.localTable);
      if (!local) return refuse("local colour table needs 2, 4, ... or 256 entries");
    }
    if (EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, frame.interlaced, local.get()) ==
        GIF_ERROR)
      return fail("EGifPutImageDesc");

    // The row pointers below rely on this size.
    if (frame.indices.size() != size_t(picture.width) * size_t(picture.height))
      return refuse("frame pixels do not match the screen size");
    // Rows are copied because EGifPutLine takes a non-const buffer and may mask the pixels in
    // place.
    std::vector<GifPixelType> line(size_t(picture.width));
    for (int y : RowOrder(picture.height, frame.interlaced)) {
      const auto* row = frame.indices.data() + size_t(y) * size_t(picture.width);
      line.assign(row, row + picture.width);
      if (EGifPutLine(gif, line.data(), picture.width) == GIF_ERROR) return fail("EGifPutLine");
    }
  }

  // Closing adds the trailer byte, so bytes is complete only after this. gif is gone even on
  // failure, hence the separate error variable.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) return GifError("EGifCloseFile", error);

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes, so the test below also catches late write errors.
  file.close();
  if (!file) return "cannot write " + path;
  return {};
}

}  // namespace vipsor
