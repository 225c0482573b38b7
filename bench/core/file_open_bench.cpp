// Opening a file far larger than the editor holds: refused from its size
// before anything is read, so the time does not grow with the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/app_error.h"
#include "text/utf8_file.h"

namespace {

// A file of `bytes` bytes in a fresh folder, removed with it. Its blocks are
// allocated, as a real file's would be.
class LargeFile {
 public:
  explicit LargeFile(std::size_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    path_ = (folder_ / "large.txt").string();
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    ready_ = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes)) == 0;
    ::close(fd);
  }
  ~LargeFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool Ready() const { return ready_; }
  const std::string& Path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
  bool ready_ = false;
};

void BM_OpenRefusedLargeFile(benchmark::State& state) {
  const LargeFile file(static_cast<std::size_t>(state.range(0)) * 1024 * 1024);
  if (!file.Ready()) {
    state.SkipWithError("cannot create the file");
    return;
  }
  for (auto _ : state) {
    try {
      ReadUtf8File(file.Path());
      state.SkipWithError("the file was not refused");
      return;
    } catch (const AppError& refused) {
      benchmark::DoNotOptimize(refused.what());
    }
  }
}
BENCHMARK(BM_OpenRefusedLargeFile)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
