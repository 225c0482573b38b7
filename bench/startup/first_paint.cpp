// Starts a program and times it from exec to the first pixels it draws in a
// visible top-level window whose title contains a given text, as the X server
// sees them (DAMAGE extension), so no program needs instrumenting. Then reads
// the program's resident memory and ends it.
//
//   first_paint [--settle MS] TITLE PROGRAM [ARGUMENT...]
//
// Prints "<milliseconds to first paint> <CPU milliseconds> <resident KiB>" on
// one line: the CPU time is what the program's threads had run when the
// paint arrived, a figure that a busy machine disturbs less than the wall
// time. An empty TITLE matches any window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = std::chrono::seconds(30);

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "first_paint: %s\n", message.c_str());
  std::exit(2);
}

std::string WindowTitle(Display* display, Window window) {
  static const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  static const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  for (Atom property : {netWmName, static_cast<Atom>(XA_WM_NAME)}) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom wanted = property == netWmName ? utf8String : AnyPropertyType;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, wanted, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
      std::string title(reinterpret_cast<char*>(data), count);
      XFree(data);
      if (type != None) return title;
    }
  }
  return {};
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// The time all threads of `pid` have run, from the scheduler's statistics.
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return -1;
  double nanoseconds = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
    double ran = 0;
    if (schedstat >> ran) nanoseconds += ran;
  }
  closedir(folder);
  return nanoseconds / 1e6;
}

struct TopLevel {
  bool mapped = false;
};

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 500;
  int next = 1;
  if (next + 1 < argc && std::strcmp(argv[next], "--settle") == 0) {
    settleMs = std::atoi(argv[next + 1]);
    next += 2;
  }
  if (argc - next < 2) Fail("usage: first_paint [--settle MS] TITLE PROGRAM [ARGUMENT...]");
  const std::string title = argv[next];
  char** command = argv + next + 1;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the display");
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError))
    Fail("the X server has no DAMAGE extension");
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }

  // Every top-level window is watched for drawing from the moment it exists,
  // so a paint that follows the map at once is not missed.
  std::map<Window, TopLevel> windows;
  double paintMs = -1;
  double cpuMs = -1;
  const int fd = ConnectionNumber(display);
  while (paintMs < 0) {
    if (!XPending(display)) {
      if (Clock::now() - start > kTimeout) {
        kill(child, SIGKILL);
        Fail("no window titled \"" + title + "\" was painted in time");
      }
      pollfd waiting{fd, POLLIN, 0};
      poll(&waiting, 1, 100);
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) Fail("the program ended before it painted");
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    const Clock::time_point now = Clock::now();
    if (event.type == CreateNotify) {
      if (event.xcreatewindow.override_redirect) continue;  // menus, tool tips
      windows[event.xcreatewindow.window] = {};
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
    } else if (event.type == MapNotify) {
      auto found = windows.find(event.xmap.window);
      if (found != windows.end()) found->second.mapped = true;
    } else if (event.type == UnmapNotify) {
      auto found = windows.find(event.xunmap.window);
      if (found != windows.end()) found->second.mapped = false;
    } else if (event.type == DestroyNotify) {
      windows.erase(event.xdestroywindow.window);
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
      auto found = windows.find(damage->drawable);
      if (found == windows.end() || !found->second.mapped) continue;
      if (WindowTitle(display, damage->drawable).find(title) == std::string::npos) continue;
      paintMs = std::chrono::duration<double, std::milli>(now - start).count();
      cpuMs = CpuMs(child);
    }
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long resident = ResidentKiB(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  std::printf("%.1f %.1f %ld\n", paintMs, cpuMs, resident);
  return 0;
}
