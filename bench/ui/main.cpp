// ui_bench: the editor benchmarks, offscreen. `ui_bench --instructions`
// instead runs each at-capacity row once more under callgrind and prints the
// instructions of its measured part beside its bare yardstick's: a count that
// a busy machine does not disturb.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bench/ui/bench_window.h"

namespace {

// Where a row run under callgrind leaves the number of items it measured.
constexpr char kItemsFileVariable[] = "QM_MEASURED_ITEMS_FILE";

struct Comparison {
  const char* what;
  const char* row;
  const char* yardstick;
};

const Comparison kAtCapacity[] = {
    {"OpenFile, bare editor", "BM_OpenFile/64000", "BM_BareSetPlainText/64000"},
    {"OpenFile, same window", "BM_OpenFile/64000", "BM_SameWindowSetPlainText/64000"},
    {"key press, bare editor", "BM_KeyPressAtEnd/64000", "BM_BareKeyPressAtEnd/64000"},
    {"key press, same window", "BM_KeyPressAtEnd/64000", "BM_SameWindowKeyPressAtEnd/64000"},
    {"Replace All, bare editor", "BM_ReplaceAllThroughTheHandler/64000",
     "BM_BareSetPlainTextOfTheReplacedText/64000"},
    {"Replace All, same window", "BM_ReplaceAllThroughTheHandler/64000",
     "BM_SameWindowSetPlainTextOfTheReplacedText/64000"},
    {"OpenFile painted, bare editor", "BM_OpenFilePainted/64000",
     "BM_BareSetPlainTextPainted/64000"},
    {"OpenFile painted, same window", "BM_OpenFilePainted/64000",
     "BM_SameWindowSetPlainTextPainted/64000"},
    {"Replace All painted, bare editor", "BM_ReplaceAllThroughTheHandlerPainted/64000",
     "BM_BareSetPlainTextOfTheReplacedTextPainted/64000"},
    {"Replace All painted, same window", "BM_ReplaceAllThroughTheHandlerPainted/64000",
     "BM_SameWindowSetPlainTextOfTheReplacedTextPainted/64000"},
    {"Find Next, per press", "BM_FindNextThroughTheHandler/64000",
     "BM_BareFindOfTheSameText/64000"},
    {"typing past the right edge, per key", "BM_TypePastTheRightEdge/64000",
     "BM_KeyPressAtEnd/64000"},
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Instructions per measured item of one row, counted by callgrind; 0 when the
// run failed.
double InstructionsPerItem(const std::string& row) {
  char folder[] = "/tmp/ui_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 0;
  const std::string out = std::string(folder) + "/callgrind.out";
  const std::string items = std::string(folder) + "/items";
  const std::string command = std::string(kItemsFileVariable) + "=" + items +
                              " valgrind --tool=callgrind --collect-atstart=no"
                              " --callgrind-out-file=" +
                              out + " /proc/" + std::to_string(getpid()) +
                              "/exe --benchmark_min_time=0.2 '--benchmark_filter=^" + row +
                              "$' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  const std::string counts = ReadWhole(out);
  const std::string measured = ReadWhole(items);
  std::system(("rm -rf " + std::string(folder)).c_str());
  const std::size_t totals = counts.find("\ntotals:");
  if (status != 0 || totals == std::string::npos || measured.empty()) return 0;
  const double instructions = std::strtod(counts.c_str() + totals + 8, nullptr);
  return instructions / std::strtod(measured.c_str(), nullptr);
}

int CountInstructions() {
  std::map<std::string, double> counted;
  std::printf("| What, at 64,000 characters | Quillmere | Yardstick | Ratio |\n");
  std::printf("|---|---|---|---|\n");
  for (const Comparison& c : kAtCapacity) {
    for (const char* row : {c.row, c.yardstick}) {
      if (!counted.contains(row)) counted[row] = InstructionsPerItem(row);
    }
    const double ours = counted[c.row];
    const double theirs = counted[c.yardstick];
    std::printf("| %s | %.3g M | %.3g M (%s) | %.2f× |\n", c.what, ours / 1e6, theirs / 1e6,
                c.yardstick, theirs > 0 ? ours / theirs : 0.0);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--instructions") == 0) return CountInstructions();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // No recovery copy is written inside a row, where its timer would fall on
  // whatever paint it met: the copies' cost is the latency benchmark's.
  qputenv("QUILLMERE_RECOVERY_COPIES", "off");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmere");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (const char* itemsFile = std::getenv(kItemsFileVariable)) {
    std::ofstream(itemsFile) << MeasuredItems() << "\n";
  }
  return 0;
}
