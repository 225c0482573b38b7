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
#include <dirent.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "bench/x11/paint_watch.h"

namespace {

constexpr auto kTimeout = std::chrono::seconds(30);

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

  PaintWatch watch;
  const Clock::time_point start = Clock::now();
  const pid_t child = StartProgram(argv + next + 1);
  double paintMs = -1;
  double cpuMs = -1;
  while (paintMs < 0) {
    const std::optional<Paint> paint =
        watch.NextPaint(Clock::now() + std::chrono::milliseconds(100));
    if (paint && WindowTitle(watch.display(), paint->window).find(title) != std::string::npos) {
      paintMs = std::chrono::duration<double, std::milli>(paint->at - start).count();
      cpuMs = CpuMs(child);
    } else if (!paint) {
      if (Clock::now() - start > kTimeout) {
        EndProgram(child);
        Fail("no window titled \"" + title + "\" was painted in time");
      }
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) Fail("the program ended before it painted");
    }
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long resident = ResidentKiB(child);
  EndProgram(child);
  std::printf("%.1f %.1f %ld\n", paintMs, cpuMs, resident);
  return 0;
}
