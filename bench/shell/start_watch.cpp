// Starts a program and times its start on the X server it shares with us:
// exec to the MapNotify of its first top-level window, and exec to the first
// pixel of its scene on the screen, with the CPU its threads had used by then.
// Prints "pid map_ms pixel_ms cpu_ms", then keeps the program running until
// its own standard input closes, and ends it.
//
//     start_watch X Y RRGGBB PROGRAM [ARGS...]
//
// X and Y are in the window; RRGGBB is the colour the scene puts there.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// Every thread's time on the CPU, from the scheduler's own nanosecond count.
double CpuMs(pid_t pid) {
  double total = 0;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double running = 0;
    if (schedstat >> running) total += running / 1e6;
  }
  return total;
}

pid_t Spawn(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(argv[0], argv);
    _exit(127);
  }
  return pid;
}

// The pixel's colour as 0xRRGGBB, on a 24-bit TrueColor screen.
long PixelAt(xcb_connection_t* connection, xcb_window_t window, int x, int y) {
  const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                                    static_cast<int16_t>(y), 1, 1, ~0u);
  const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
      xcb_get_image_reply(connection, cookie, nullptr), &std::free);
  if (!reply || xcb_get_image_data_length(reply.get()) < 3) return -1;
  const uint8_t* data = xcb_get_image_data(reply.get());
  return (data[2] << 16) | (data[1] << 8) | data[0];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: start_watch X Y RRGGBB PROGRAM [ARGS...]\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const long colour = std::strtol(argv[3], nullptr, 16);
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "start_watch: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(connection,
                    xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));

  const double started = NowMs();
  const pid_t pid = Spawn(argv + 4);
  xcb_window_t window = XCB_NONE;
  double mapped = 0;
  while (window == XCB_NONE) {
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection),
                                                                           &std::free);
    if (!event) return 2;
    if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    if (map->override_redirect) continue;
    mapped = NowMs();
    window = map->window;
  }
  double painted = 0;
  double cpu = 0;
  for (;;) {
    const long seen = PixelAt(connection, window, x, y);
    painted = NowMs();
    if (seen == colour) {
      cpu = CpuMs(pid);
      break;
    }
    usleep(500);
    if (seen < 0 || painted - started > 20000 || waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "start_watch: the scene never showed\n");
      kill(pid, SIGKILL);
      return 1;
    }
  }
  std::printf("%d %.3f %.3f %.3f\n", static_cast<int>(pid), mapped - started, painted - started, cpu);
  std::fflush(stdout);
  char ignored[64];
  while (read(STDIN_FILENO, ignored, sizeof ignored) > 0) {}
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  xcb_disconnect(connection);
  return 0;
}
