/*
 * Turns what the X server reports into timed paints of top-level windows. The constructor
 * subscribes to the root window's substructure events, so TakeIn sees every top-level window as it
 * is created. It then asks for DAMAGE reports on that window and keeps mapped_ up to date through
 * map, unmap and destroy events. NextPaint feeds TakeIn each event as it arrives, stamping it with
 * the time it was read, until a damage report on a mapped window yields a Paint or the deadline
 * passes.
 */
#include "bench/x11/paint_watch.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

void Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
  std::exit(2);
}

std::string WindowTitle(Display* display, Window window) {
  // Interned once, on the first call, for the display of that call.
  static const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  static const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  for (Atom property : {netWmName, static_cast<Atom>(XA_WM_NAME)}) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // _NET_WM_NAME is read only as UTF8_STRING; WM_NAME is read in whatever type it has.
    const Atom wanted = property == netWmName ? utf8String : AnyPropertyType;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, wanted, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
      std::string title(reinterpret_cast<char*>(data), count);
      XFree(data);
      // A property the window lacks comes back with type None, and then WM_NAME is tried.
      if (type != None) return title;
    }
  }
  return {};
}

pid_t StartProgram(char** command) {
  const pid_t child = fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    execvp(command[0], command);
    std::perror(command[0]);
    // _exit keeps the child from running the parent's exit handlers and flushing its copied stdio
    // buffers.
    _exit(127);
  }
  return child;
}

void EndProgram(pid_t child) {
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
}

PaintWatch::PaintWatch() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) Fail("cannot open the display");
  int damageError = 0;
  if (!XDamageQueryExtension(display_, &damageEvent_, &damageError))
    Fail("the X server has no DAMAGE extension");
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // The subscription reaches the server before the watched program starts, so none of its windows
  // is created unseen.
  XSync(display_, False);
}

PaintWatch::~PaintWatch() {
  XCloseDisplay(display_);
}

std::optional<Paint> PaintWatch::NextPaint(Clock::time_point deadline) {
  const int fd = ConnectionNumber(display_);
  for (;;) {
    // Xlib may already hold events read from the socket, which poll would not report.
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (std::optional<Paint> paint = TakeIn(event, Clock::now())) return paint;
    }
    // Rounding up keeps a remaining fraction of a millisecond from ending the wait early; each
    // poll waits at most 100 ms.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd waiting{fd, POLLIN, 0};
    poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
}

std::optional<Paint> PaintWatch::TakeIn(const XEvent& event, Clock::time_point at) {
  if (event.type == CreateNotify) {
    if (event.xcreatewindow.override_redirect) return std::nullopt;  // menus, tool tips
    mapped_[event.xcreatewindow.window] = false;
    // Raw rectangles report each drawn area as its own event, with no damage to subtract
    // afterwards.
    XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles);
  } else if (event.type == MapNotify || event.type == UnmapNotify) {
    const Window window = event.type == MapNotify ? event.xmap.window : event.xunmap.window;
    const auto found = mapped_.find(window);
    if (found != mapped_.end()) found->second = event.type == MapNotify;
  } else if (event.type == DestroyNotify) {
    mapped_.erase(event.xdestroywindow.window);
  } else if (event.type == damageEvent_ + XDamageNotify) {
    const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
    const auto found = mapped_.find(damage->drawable);
    // Damage before the first map, or after an unmap, is no paint.
    if (found != mapped_.end() && found->second) return Paint{damage->drawable, damage->area, at};
  }
  return std::nullopt;
}
