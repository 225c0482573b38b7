// Starts a program, waits for the first paint of its window whose title
// contains TITLE, gives that window the keyboard, and types into it as a
// person types: one key every INTERVAL milliseconds, whatever the window is
// doing, "a" and BackSpace by turns, so the text keeps its size. Each key is
// timed from the moment it is sent (XTest) to the window's next paint, as the
// X server sees it (the DAMAGE extension); a paint of the caret alone (its
// blinking) does not count. Then the program is ended.
//
//   key_latency [--keys N] [--interval MS] [--settle MS] TITLE PROGRAM [ARGUMENT...]
//
// Prints one line a key: the milliseconds from its sending to its paint.
// Keys sent while an earlier one still waits for its paint share that paint.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/x11/paint_watch.h"

namespace {

using std::chrono::milliseconds;

constexpr auto kTimeout = std::chrono::seconds(30);
// Qt repaints the caret's blinking with a few pixels around it, less than
// 16 wide; a key's paint covers at least the characters of its line.
constexpr int kCaretWidth = 16;

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

Window FirstPaintedWindow(PaintWatch& watch, const std::string& title) {
  const Clock::time_point deadline = Clock::now() + kTimeout;
  while (const std::optional<Paint> paint = watch.NextPaint(deadline)) {
    if (WindowTitle(watch.display(), paint->window).find(title) != std::string::npos)
      return paint->window;
  }
  Fail("no window titled \"" + title + "\" was painted in time");
}

// Takes in every paint until `until`; a paint of the window's text ends the
// wait of every key in `waiting`, whose latencies go to `latencies`.
void TakePaints(PaintWatch& watch, Window window, Clock::time_point until,
                std::vector<Clock::time_point>& waiting, std::vector<double>& latencies) {
  while (const std::optional<Paint> paint = watch.NextPaint(until)) {
    if (paint->window != window || paint->area.width <= kCaretWidth) continue;
    for (const Clock::time_point sent : waiting) latencies.push_back(Ms(paint->at - sent));
    waiting.clear();
  }
}

}  // namespace

int main(int argc, char** argv) {
  int keys = 400;
  int intervalMs = 50;
  int settleMs = 1000;
  int next = 1;
  for (; next + 1 < argc && std::strncmp(argv[next], "--", 2) == 0; next += 2) {
    const int value = std::atoi(argv[next + 1]);
    if (std::strcmp(argv[next], "--keys") == 0) {
      keys = value;
    } else if (std::strcmp(argv[next], "--interval") == 0) {
      intervalMs = value;
    } else if (std::strcmp(argv[next], "--settle") == 0) {
      settleMs = value;
    } else {
      Fail(std::string("unknown option ") + argv[next]);
    }
  }
  if (argc - next < 2)
    Fail("usage: key_latency [--keys N] [--interval MS] [--settle MS] TITLE PROGRAM [ARGUMENT...]");
  const std::string title = argv[next];

  PaintWatch watch;
  Display* display = watch.display();
  int xtestEvent = 0;
  int xtestError = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor))
    Fail("the X server has no XTEST extension");
  const pid_t child = StartProgram(argv + next + 1);
  const Window window = FirstPaintedWindow(watch, title);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);

  std::vector<Clock::time_point> waiting;
  std::vector<double> latencies;
  // Whatever the start and the focus paint is over before the first key.
  TakePaints(watch, window, Clock::now() + milliseconds(settleMs), waiting, latencies);
  const KeyCode typed[] = {XKeysymToKeycode(display, XK_a),
                           XKeysymToKeycode(display, XK_BackSpace)};
  const Clock::time_point start = Clock::now();
  for (int key = 0; key < keys; ++key) {
    TakePaints(watch, window, start + key * milliseconds(intervalMs), waiting, latencies);
    waiting.push_back(Clock::now());
    XTestFakeKeyEvent(display, typed[key % 2], True, CurrentTime);
    XTestFakeKeyEvent(display, typed[key % 2], False, CurrentTime);
    XFlush(display);
  }
  const Clock::time_point lastSent = Clock::now();
  while (!waiting.empty() && Clock::now() - lastSent < kTimeout) {
    TakePaints(watch, window, Clock::now() + milliseconds(100), waiting, latencies);
  }
  EndProgram(child);
  if (!waiting.empty()) Fail(std::to_string(waiting.size()) + " keys were never painted");
  for (const double latency : latencies) std::printf("%.2f\n", latency);
  return 0;
}
