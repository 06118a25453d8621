// The track map file under conditions that only a POSIX system makes: locks
// held by other programs, a pipe, permissions, the descriptor limit and a
// removed current folder.
#include <doctest/doctest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "core/support/folders.h"
#include "core/support/printing.h"
#include "core/support/set_up_outcome.h"
#include "game/track_map.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// The outcome as one line of numbers, the message on the next and the
// track's bytes after it.
std::string Encoded(const SetUpOutcome& o) {
  std::ostringstream out;
  out << o.code << ' ' << o.lives << ' ' << o.timeLeft << ' ' << o.birdX << ' ' << o.pticaLeft << ' '
      << o.birdStep << ' ' << o.ballCell << ' ' << o.moveReady << ' ' << o.jumping << ' ' << o.label2Visible
      << ' ' << o.blocks << ' ' << o.track.size() << '\n'
      << o.message << '\n'
      << o.track;
  return out.str();
}

// Empty when the report is not whole.
std::optional<SetUpOutcome> Decoded(const std::string& report) {
  std::istringstream in(report);
  SetUpOutcome o;
  std::size_t trackSize = 0;
  in >> o.code >> o.lives >> o.timeLeft >> o.birdX >> o.pticaLeft >> o.birdStep >> o.ballCell >>
      o.moveReady >> o.jumping >> o.label2Visible >> o.blocks >> trackSize;
  in.ignore(1);
  std::getline(in, o.message);
  o.track.resize(trackSize);
  in.read(o.track.data(), static_cast<std::streamsize>(trackSize));
  if (!in || in.gcount() != static_cast<std::streamsize>(trackSize)) return std::nullopt;
  return o;
}

// The set-up in a child process, for conditions the test process must not
// live under; the outcome comes back through a pipe. A child that hangs is
// ended after 20 s.
std::optional<SetUpOutcome> RunSetUpInChild(const std::filesystem::path& folder,
                                            const std::function<void()>& beforeSetUp) {
  int channel[2];
  REQUIRE(pipe(channel) == 0);
  const pid_t child = fork();
  REQUIRE(child >= 0);
  if (child == 0) {
    // Never back into the tests: the child ends here, whatever happens.
    bool sent = false;
    try {
      close(channel[0]);
      rlimit limits{};
      getrlimit(RLIMIT_NOFILE, &limits);
      const SetUpOutcome outcome = RunSetUp(folder, beforeSetUp);
      // The report is written under the limit from before the set-up: the
      // sanitizers need descriptors of their own to check it.
      setrlimit(RLIMIT_NOFILE, &limits);
      const std::string report = Encoded(outcome);
      sent = write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    } catch (...) {}
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  std::string report;
  pollfd waiting{channel[0], POLLIN, 0};
  while (poll(&waiting, 1, 20000) == 1) {
    char buffer[4096];
    const ssize_t got = read(channel[0], buffer, sizeof buffer);
    if (got <= 0) break;
    report.append(buffer, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  kill(child, SIGKILL);  // no-op once it has exited; ends it if it hung
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Decoded(report);
}

enum Condition { FolderGone, TooManyOpenFiles, NotReadable, LockedByAnother, Pipe };

}  // namespace

// Other programs may read the map while we do; only a writer's hold stops us.
TEST_CASE("reads while another reader holds the file") {
  const TempFolder folder;
  const std::filesystem::path path = folder / kTrackMapFile;
  WriteFile(path, std::string(40, '2'));
  const int other = open(path.c_str(), O_RDONLY);
  REQUIRE(other >= 0);
  CHECK(flock(other, LOCK_SH | LOCK_NB) == 0);
  TrackCells track;
  ReadMapFile(path.c_str(), track);
  close(other);
  for (int i = 1; i <= 40; ++i) CHECK(track[i] == '2');
}

TEST_CASE("failed set-up") {
  struct Row {
    const char* name;
    Condition condition;
    int code;
    const char* message;
  };
  const Row rows[] = {
      {"the current folder removed", FolderGone, 3, "Invalid filename"},
      {"too many open files", TooManyOpenFiles, 4, "Too many open files"},
      {"no read permission", NotReadable, 5, "File access denied"},
      {"locked by another holder", LockedByAnother, 32, "I/O error 32"},
      {"a pipe named mapa.txt", Pipe, 5, "File access denied"},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      if (row.condition == NotReadable && geteuid() == 0) {
        MESSAGE("skipped: running as root, which reads a file whatever its permissions");
        continue;
      }
      const TempFolder temporary;
      std::filesystem::path folder = temporary.Path();
      const std::filesystem::path map = folder / kTrackMapFile;
      const std::string sample(40, '1');
      std::function<void()> beforeSetUp;
      int holder = -1;
      bool inChild = false;

      switch (row.condition) {
        case FolderGone:
          folder /= "gone";
          REQUIRE(std::filesystem::create_directory(folder));
          beforeSetUp = [folder] { rmdir(folder.c_str()); };
          break;
        case TooManyOpenFiles:
          WriteFile(map, sample);
          inChild = true;
          beforeSetUp = [] {
            // The next descriptor would be the lowest free one: allow no more.
            const int lowest = open("/dev/null", O_RDONLY);
            close(lowest);
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(lowest);
            setrlimit(RLIMIT_NOFILE, &limit);
          };
          break;
        case NotReadable:
          WriteFile(map, sample);
          std::filesystem::permissions(map, std::filesystem::perms::owner_write);
          break;
        case LockedByAnother:
          WriteFile(map, sample);
          holder = open(map.c_str(), O_RDWR);
          REQUIRE(holder >= 0);
          REQUIRE(flock(holder, LOCK_EX | LOCK_NB) == 0);
          break;
        case Pipe:
          REQUIRE(mkfifo(map.c_str(), 0600) == 0);
          inChild = true;  // a reader that waits for a writer would hold the test
          break;
      }

      const bool existedBefore = std::filesystem::exists(map);
      const std::optional<SetUpOutcome> outcome =
          inChild ? RunSetUpInChild(folder, beforeSetUp) : RunSetUp(folder, beforeSetUp);
      if (holder >= 0) close(holder);

      REQUIRE(outcome.has_value());
      CHECK(outcome->message == row.message);
      CHECK(outcome->code == row.code);
      CHECK(std::filesystem::exists(map) == existedBefore);  // never created
      CheckStoppedAtTheMap(*outcome);
    }
  }
}
