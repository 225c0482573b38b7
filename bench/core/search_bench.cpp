// Replace All over a text as large as the editor holds: the one-pass
// ReplaceAll against the step-by-step replacement it must equal.

#include <benchmark/benchmark.h>

#include <string>

#include "search/search_text.h"
#include "tests/support/core/replace_all_step_by_step.h"

namespace {

constexpr int kOccurrences = 20000;

// 65,000 characters (a line break counting one) of Japanese and ASCII text
// holding "ab" in mixed case 20,000 times, each followed by a filler
// character, with a line break after every fourth.
std::string MixedText() {
  const std::u16string fillers[] = {u"表", u"x", u"ソ", u"亜"};
  const std::u16string occurrences[] = {u"ab", u"AB", u"aB", u"Ab"};
  std::u16string units;
  for (int i = 0; i < kOccurrences; ++i) {
    units += occurrences[i % 4] + fillers[(i / 4) % 4];
    if (i % 4 == 3) units += u"\r\n";
  }
  return LocalCodePage().FromUtf16(units);
}

template <ReplaceAllResult (*Replace)(std::string, const std::string&, const std::string&,
                                      SearchOptions, const CodePage&)>
void BM_ReplaceAll(benchmark::State& state) {
  const std::string text = MixedText();
  const std::string find = "ab";
  const std::string replacement = LocalCodePage().FromUtf16(u"ＡＢ");
  for (auto _ : state) {
    const ReplaceAllResult result =
        Replace(text, find, replacement, SearchOptions{.matchCase = false}, LocalCodePage());
    if (result.count != kOccurrences) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(result.text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

ReplaceAllResult OnePass(std::string text, const std::string& find, const std::string& replacement,
                         SearchOptions options, const CodePage& page) {
  return ReplaceAll(text, find, replacement, options, page);
}

BENCHMARK(BM_ReplaceAll<OnePass>)->Name("ReplaceAll/OnePass")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll<ReplaceAllStepByStep>)
    ->Name("ReplaceAll/StepByStep")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
