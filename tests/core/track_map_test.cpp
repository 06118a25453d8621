// The track map file: what each byte becomes, which blocks show it, and the
// state the game runs with when the file cannot be read. The conditions that
// only a POSIX system makes are in track_map_posix_test.cpp.
#include <doctest/doctest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/support/game_fixture.h"
#include "core/support/printing.h"
#include "core/support/set_up_outcome.h"
#include "game/errors.h"
#include "game/track_map.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// A literal's bytes, zero bytes included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // The array's length counts the literal's closing zero, so N - 1 drops it. Building from the
  // pointer alone would stop at the first zero byte inside the text: "1\0" "2" must give three
  // bytes, not one.
  return std::string(text, N - 1);
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

}  // namespace

// A picture of the blocks: M maroon, O olive, "." hidden.
TEST_CASE("reads the map") {
  struct Row {
    const char* name;
    std::string file;
    // The forty cells expected after the read. A file that ends early, or a Ctrl-Z in it, leaves
    // that cell and all later ones holding Ctrl-Z: with one at offset 14, the 25 twos behind it
    // never show. A zero byte, by contrast, is kept and reading goes on.
    std::string track;
    // One character for each cell, in order: '1' gives M, '2' gives O, and any other byte a hidden
    // block.
    std::string blocks;
  };
  const std::string ones(40, '1');
  const std::string map =
      "1110011122"
      "2011111000"
      "1111222211"
      "1001111111";
  const std::string mapBlocks =
      "MMM..MMMOO"
      "O.MMMMM..."
      "MMMMOOOOMM"
      "M..MMMMMMM";
  // The count comes first in this constructor, then the character.
  const std::string ctrlZ(1, kEndOfData);
  // Line ends take up cells too. Each line has 20 characters, so CR LF leaves room for 18 of the
  // second (20 + 2 + 18 = 40) and a lone LF for 19. In the same way the three bytes of a
  // byte-order mark push the map's last three out.
  const std::string line1 = "11111222220000011111";
  const std::string line2 = "22222111110000022222";
  // clang-format off
  const Row rows[] = {
      {"forty ones", ones, ones, std::string(40, 'M')},
      {"forty then CR LF", map + "\r\n", map, mapBlocks},
      {"forty then junk", map + "22" + ctrlZ + Bytes("0\n\0"), map, mapBlocks},
      {"two lines, CR LF", line1 + "\r\n" + line2 + "\r\n", line1 + "\r\n" + line2.substr(0, 18),
       "MMMMMOOOOO.....MMMMM" ".." "OOOOOMMMMM.....OOO"},
      {"two lines, LF", line1 + "\n" + line2 + "\n", line1 + "\n" + line2.substr(0, 19),
       "MMMMMOOOOO.....MMMMM" "." "OOOOOMMMMM.....OOOO"},
      {"ten bytes", "1111122222", "1111122222" + Repeated(ctrlZ, 30), "MMMMMOOOOO" + std::string(30, '.')},
      {"empty", "", Repeated(ctrlZ, 40), std::string(40, '.')},
      {"Ctrl-Z at offset 14", std::string(14, '1') + ctrlZ + std::string(25, '2'),
       std::string(14, '1') + Repeated(ctrlZ, 26), std::string(14, 'M') + std::string(26, '.')},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + map, "\xEF\xBB\xBF" + map.substr(0, 37),
       "..." + mapBlocks.substr(0, 37)},
      {"letters, spaces and 3", Repeated("Ab 3", 10), Repeated("Ab 3", 10), std::string(40, '.')},
      {"zero byte read as it is", Bytes("1\0" "2"), Bytes("1\0" "2") + Repeated(ctrlZ, 37),
       "M.O" + std::string(37, '.')},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(row.file);
      CHECK(Track40() == row.track);

      // The blocks join the window after every object of the layout, Put1 first.
      const auto& order = game.form->Controls();
      // Keeps the unsigned subtraction below from wrapping round when there are fewer than forty
      // controls.
      REQUIRE(order.size() >= 40u);
      for (int i = 1; i <= 40; ++i) {
        const std::string name = "Put" + std::to_string(i);
        CAPTURE(name);
        auto* block = game.form->Find<TShape>(name);
        REQUIRE(block != nullptr);
        // Put1 is expected at size - 40 and Put40 in the last place.
        CHECK(order[order.size() - 40 + static_cast<std::size_t>(i - 1)] == block);
        CHECK(block->Parent() == static_cast<Container*>(game.form.get()));
        // Blocks stand edge to edge: Put1 at 1, Put2 at 21, Put40 at 781.
        CHECK(block->BoundsRect() == Rect(1 + 20 * (i - 1), 400, 20, 20));
        CHECK(block->Shape() == stRectangle);
        CHECK(block->Pen().Color() == clBlack);
        const char look = row.blocks[static_cast<std::size_t>(i - 1)];
        CHECK(block->Visible() == (look != '.'));
        // A hidden block is expected to keep a white brush.
        const TColor brush = look == 'M' ? clMaroon : look == 'O' ? clOlive : clWhite;
        CHECK(block->Brush().Color() == brush);
      }
      // The loop finds Put1 to Put40 by name; the count shows that there are no further blocks.
      CHECK(TrackBlockCount(*game.form) == 40);
    }
  }
}

// The map cannot be read: its error stops the set-up there, and the file is
// never created.
TEST_CASE("failed set-up") {
  struct Row {
    const char* name;
    bool folderNamedLikeTheMap;
    int code;
    const char* message;
  };
  const Row rows[] = {
      {"no file", false, 2, "File not found"},
      {"a folder named mapa.txt", true, 5, "File access denied"},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      const TempFolder folder;
      if (row.folderNamedLikeTheMap) std::filesystem::create_directory(folder / kTrackMapFile);
      // Taken before the set-up, because the right answer differs by row: false with no file, true
      // with the folder.
      const bool existedBefore = std::filesystem::exists(folder / kTrackMapFile);
      const SetUpOutcome outcome = RunSetUp(folder.Path());
      CHECK(outcome.message == row.message);
      CHECK(outcome.code == row.code);
      CHECK(std::filesystem::exists(folder / kTrackMapFile) == existedBefore);
      CheckStoppedAtTheMap(outcome);
    }
  }
}

// A failed opening leaves the cells as they were.
TEST_CASE("bad path") {
  struct Row {
    const char* name;
    const char* path;
    int code;
    const char* message;
  };
  const Row rows[] = {
      {"missing folder", "missing/mapa.txt", 3, "Invalid filename"},
      {"a file taken for a folder", "plain/mapa.txt", 3, "Invalid filename"},
      {"missing file in a folder", "folder/mapa.txt", 2, "File not found"},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      const TempFolder folder;
      // Every row gets both a file and a folder to aim at; "missing" is left out on purpose.
      WriteFile(folder / "plain", "1");
      REQUIRE(std::filesystem::create_directory(folder / "folder"));
      TrackCells track;
      // Fills every cell with a known mark, so that a write to even one of them shows in the
      // comparison after the error.
      for (int i = 1; i <= 40; ++i) track.Set(i, 'x');
      const TrackCells before = track;
      const std::string path = (folder / row.path).string();
      try {
        ReadMapFile(path.c_str(), track);
        // FAIL ends the test by throwing doctest's own exception, which the handler below does not
        // catch.
        FAIL("no error raised");
      } catch (const EInOutError& error) {
        CHECK(error.ErrorCode == row.code);
        // Wrapped in a string so that the texts are compared, not two pointers.
        CHECK(std::string(error.what()) == row.message);
      }
      CHECK(track == before);
    }
  }
}

TEST_CASE("messages") {
  struct Row {
    int code;
    const char* message;
  };
  // The first four codes have a text of their own; 32 and 1117 take the general form with the
  // number in it.
  const Row rows[] = {
      {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
      {5, "File access denied"}, {32, "I/O error 32"},    {1117, "I/O error 1117"},
  };
  for (const Row& row : rows) {
    // There are no subcases here, so this names the code of a failing row.
    CAPTURE(row.code);
    CHECK(InOutErrorMessage(row.code) == row.message);
  }
}
