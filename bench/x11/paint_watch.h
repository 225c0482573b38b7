#pragma once
// What the benchmarks that time a real window share: starting a program,
// and watching every top-level window it makes for the pixels it draws, as
// the X server sees them (the DAMAGE extension), so no program needs
// instrumenting.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

using Clock = std::chrono::steady_clock;

// Prints "TOOL: MESSAGE" and ends the tool with status 2.
[[noreturn]] void Fail(const std::string& message);

// The window's title (_NET_WM_NAME, else WM_NAME); empty when it has none.
std::string WindowTitle(Display* display, Window window);

// Starts `command` (a program and its arguments, ended by a null pointer)
// in a new process.
pid_t StartProgram(char** command);

// Ends `child` with SIGTERM and waits for it.
void EndProgram(pid_t child);

// A paint of a mapped top-level window: where and when the X server saw it.
struct Paint {
  Window window = 0;
  XRectangle area{};
  Clock::time_point at;
};

// Watches the top-level windows of the display from the moment each is
// made, so a paint that follows the map at once is not missed. Construct it
// before starting the program whose windows it watches.
class PaintWatch {
 public:
  // Opens the display named by DISPLAY.
  PaintWatch();
  ~PaintWatch();
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  Display* display() const { return display_; }

  // The next paint of any mapped top-level window before `deadline`; none
  // when the deadline passes first.
  std::optional<Paint> NextPaint(Clock::time_point deadline);

 private:
  // A paint of a watched window, when `event` is one.
  std::optional<Paint> TakeIn(const XEvent& event, Clock::time_point at);

  Display* display_ = nullptr;
  int damageEvent_ = 0;
  std::map<Window, bool> mapped_;  // the top-level windows, and whether each is mapped
};
