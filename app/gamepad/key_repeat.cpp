/*
 * Asks the X server for the core keyboard's repeat delay and interval through XKB, over the
 * connection Qt already holds; a step that fails yields a default KeyRepeat.
 */
#include "key_repeat.h"

// The XKB header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace vipsor {

KeyRepeat SystemKeyRepeat() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* const connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr) return {};
  // XKB has to be negotiated on a connection before its other requests are accepted. Replies come
  // from malloc, hence std::free as the deleter.
  const std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> xkb(
      xcb_xkb_use_extension_reply(
          connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
          nullptr),
      std::free);
  if (!xkb || !xkb->supported) return {};
  const std::unique_ptr<xcb_xkb_get_controls_reply_t, decltype(&std::free)> controls(
      xcb_xkb_get_controls_reply(connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD),
                                 nullptr),
      std::free);
  // A zero delay or interval counts as no answer.
  if (!controls || controls->repeatDelay == 0 || controls->repeatInterval == 0) return {};
  return {controls->repeatDelay, controls->repeatInterval};
}

}  // namespace vipsor
