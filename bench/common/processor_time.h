#pragma once
// Processor time, for rows that take two contenders in turns in one run and
// time each on its own: a change in how busy the machine is then falls on
// both alike.

#include <ctime>

// The processor time this thread has used, in seconds.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time `work` takes on this thread, in seconds.
template <class Work>
double ThreadSecondsOf(Work work) {
  const double start = ThreadSeconds();
  work();
  return ThreadSeconds() - start;
}
