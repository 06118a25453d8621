// A stand-in window manager for one end-to-end case: it answers every
// window's request to be mapped with a close request (WM_DELETE_WINDOW) and
// never maps it, so that the close reaches the program while it is still
// waiting for its window to appear. Prints "ready" once it manages the screen
// and one line "closed 0x<window>" for every window it closes.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

void SendClose(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
               xcb_atom_t deleteWindow) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = protocols;
  message.data.data32[0] = deleteWindow;
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// Lets a window have the place and size it asks for.
void Configure(xcb_connection_t* connection, const xcb_configure_request_event_t& request) {
  uint32_t values[7];
  uint16_t mask = 0;
  int count = 0;
  const auto add = [&](uint16_t bit, uint32_t value) {
    if (!(request.value_mask & bit)) return;
    mask |= bit;
    values[count++] = value;
  };
  add(XCB_CONFIG_WINDOW_X, static_cast<uint32_t>(request.x));
  add(XCB_CONFIG_WINDOW_Y, static_cast<uint32_t>(request.y));
  add(XCB_CONFIG_WINDOW_WIDTH, request.width);
  add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
  add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
  add(XCB_CONFIG_WINDOW_SIBLING, request.sibling);
  add(XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode);
  xcb_configure_window(connection, request.window, mask, values);
  xcb_flush(connection);
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "close_on_map: no display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  const Reply<xcb_generic_error_t> refused(
      xcb_request_check(connection, xcb_change_window_attributes_checked(connection, screen->root,
                                                                         XCB_CW_EVENT_MASK, &events)),
      &std::free);
  if (refused) {
    std::fprintf(stderr, "close_on_map: another window manager runs\n");
    return 1;
  }
  const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
  std::printf("ready\n");
  std::fflush(stdout);
  while (true) {
    const Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection), &std::free);
    if (!event) break;  // the X server went away
    switch (event->response_type & 0x7F) {
      case XCB_MAP_REQUEST: {
        const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t*>(event.get())->window;
        SendClose(connection, window, protocols, deleteWindow);
        std::printf("closed 0x%x\n", window);
        std::fflush(stdout);
        break;
      }
      case XCB_CONFIGURE_REQUEST:
        Configure(connection, *reinterpret_cast<const xcb_configure_request_event_t*>(event.get()));
        break;
      default:
        break;
    }
  }
  xcb_disconnect(connection);
  return 0;
}
