#include "platform/ui/desktop/window_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace {

// How long a window manager that says it answers frame requests is given.
constexpr std::chrono::milliseconds kAnswerWait{1000};
constexpr std::chrono::milliseconds kAskAgainAfter{5};

// An xcb reply, freed with free() as xcb hands it out.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> Owned(Reply* reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* x, std::string_view name) {
  const auto reply = Owned(xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t FirstRoot(xcb_connection_t* x) {
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
  return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the window manager lists `atom` among the hints it supports.
bool Supports(xcb_connection_t* x, xcb_window_t root, xcb_atom_t atom) {
  const xcb_atom_t supported = Atom(x, "_NET_SUPPORTED");
  const auto reply = Owned(xcb_get_property_reply(
      x, xcb_get_property(x, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == atom) return true;
  }
  return false;
}

// _NET_FRAME_EXTENTS of `window`: left, right, top, bottom.
std::optional<QMargins> FrameExtents(xcb_connection_t* x, xcb_window_t window, xcb_atom_t extents) {
  const auto reply = Owned(xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
    return std::nullopt;
  }
  const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                  static_cast<int>(sides[1]), static_cast<int>(sides[3]));
}

// Asks the window manager for the frame it gives an ordinary window, on a
// window of our own made for the question: asked on the program's window
// before it maps, the answer would reach Qt as well, which then places the
// window by a frame it knows too early.
std::optional<QMargins> AskWindowManager(xcb_connection_t* x) {
  const xcb_window_t root = FirstRoot(x);
  const xcb_atom_t request = Atom(x, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(x, "_NET_FRAME_EXTENTS");
  if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
      !Supports(x, root, request)) {
    return std::nullopt;
  }
  const xcb_window_t probe = xcb_generate_id(x);
  xcb_create_window(x, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = probe;
  message.type = request;
  xcb_send_event(x, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(x);
  // The answer is a property of the window; Qt reads the connection's
  // events itself, so the property is read until it is there.
  std::optional<QMargins> frame;
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  while (!(frame = FrameExtents(x, probe, extents)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kAskAgainAfter);
  }
  xcb_destroy_window(x, probe);
  xcb_flush(x);
  return frame;
}

}  // namespace

QMargins ExpectedFrame(QWidget& window) {
  // Qt's offscreen platform offers the X11 interface too, without a connection.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() == QLatin1StringView("xcb") && x11 != nullptr &&
      x11->connection() != nullptr) {
    if (std::optional<QMargins> frame = AskWindowManager(x11->connection())) return *frame;
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
  }
  window.winId();
  return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}
