// What the C++ timing harnesses share: reading a prompt file and the best-of-9 timer (the
// machine is shared, so the fastest round is the least disturbed).
#ifndef QSR_BENCH_TIMING_H_
#define QSR_BENCH_TIMING_H_

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Best-of-9 microseconds per call of fn, over about 0.3 s of calls.
inline double time_us(const std::function<void()>& fn) {
  using Clock = std::chrono::steady_clock;
  fn();
  auto t0 = Clock::now();
  fn();
  double once = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  int reps = std::clamp(static_cast<int>(300000.0 / std::max(once, 0.1) / 9), 1, 2000);
  std::vector<double> runs;
  for (int r = 0; r < 9; ++r) {
    auto start = Clock::now();
    for (int i = 0; i < reps; ++i) fn();
    runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / reps);
  }
  std::sort(runs.begin(), runs.end());
  return runs.front();
}

#endif  // QSR_BENCH_TIMING_H_
