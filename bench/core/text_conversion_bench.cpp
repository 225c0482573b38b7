// The load and save conversions against glibc iconv, ICU and memcpy on the
// same data: a 16 MiB corpus of mostly Japanese text with CR LF and LF line
// breaks, and one of code-like plain ASCII.
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_BENCH=ON
//   cmake --build build-rel --target core_bench -j2 && build-rel/bench/core_bench

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <malloc.h>
#include <unicode/ucnv.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "bench/common/processor_time.h"
#include "platform/core/codepage/code_page.h"
#include "platform/core/codepage/utf8_codec.h"
#include "text/editable_utf8.h"
#include "text/editor_load.h"
#include "text/load_changes.h"
#include "text/text_conversion.h"

namespace {

constexpr std::size_t kCorpusBytes = 16 << 20;

// Large blocks come from the heap and stay there once freed, so every
// converter writes into memory that is already mapped. Otherwise each
// iteration would map fresh pages for some converters and not others (glibc
// maps a block above its threshold afresh every time), and the kernel's cost
// of first touching a page, large on virtual machines, would swamp the
// conversions being compared.
const bool kHeapKeepsLargeBlocks = [] {
  return mallopt(M_MMAP_THRESHOLD, 512 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;
}();

// A corpus as the file holds it (UTF-8) and as the editor holds it.
struct Corpus {
  std::string fileBytes;
  std::string editorText;
};

// Lines of Japanese phrases (hiragana, katakana, level-1 kanji, full-width
// punctuation) of 4 to 20 characters with ASCII words, numbers and
// punctuation of 1 to 8 between them, about 70% Japanese by characters; one
// line in three ends with LF, the others with CR LF.
Corpus MakeJapaneseCorpus() {
  std::mt19937 random(932);
  std::u16string japanese;
  for (char16_t c = u'ぁ'; c <= u'ん'; ++c) japanese += c;
  for (char16_t c = u'ァ'; c <= u'ヶ'; ++c) japanese += c;
  japanese += u"、。「」・ー（）！？";
  const CodePage& page = LocalCodePage();
  for (unsigned lead = 0x88; lead <= 0x98; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC; trail += 3) {
      const std::u16string unit =
          page.ToUtf16(std::string{static_cast<char>(lead), static_cast<char>(trail)});
      if (unit != u"・") japanese += unit;
    }
  }
  const std::u16string ascii = u"abcdefghijklmnopqrstuvwxyz ABCDEFG 0123456789 .,;:()=+-*/<>\"'";
  std::u16string units;
  std::string fileBytes;
  while (fileBytes.size() < kCorpusBytes) {
    units.clear();
    for (int phrases = 1 + static_cast<int>(random() % 4); phrases > 0; --phrases) {
      for (int length = 4 + static_cast<int>(random() % 17); length > 0; --length) {
        units += japanese[random() % japanese.size()];
      }
      for (int length = 1 + static_cast<int>(random() % 8); length > 0; --length) {
        units += ascii[random() % ascii.size()];
      }
    }
    units += random() % 3 == 0 ? u"\n" : u"\r\n";
    fileBytes += EncodeUtf8Text(units);
  }
  return {fileBytes, FileBytesToEditorText(fileBytes)};
}

Corpus MakeAsciiCorpus() {
  std::mt19937 random(7);
  const char* const lines[] = {
      "  if (value > limit) {",
      "    return Compute(first, second) + offset;",
      "  }",
      "  for (int i = 0; i < count; ++i) total += items[i].size();",
      "// Keeps the result of the last call for the next one.",
      "",
      "const std::string name = \"quillmere\";",
      "function update(event) { state.lines.push(event.detail); }",
      "<!ENTITY editor.title \"Quillmere\">",
  };
  std::string fileBytes;
  while (fileBytes.size() < kCorpusBytes) {
    fileBytes += lines[random() % std::size(lines)];
    fileBytes += random() % 3 == 0 ? "\n" : "\r\n";
  }
  return {fileBytes, FileBytesToEditorText(fileBytes)};
}

const Corpus& CorpusFor(const benchmark::State& state) {
  static const Corpus japanese = MakeJapaneseCorpus();
  static const Corpus ascii = MakeAsciiCorpus();
  return state.range(0) == 0 ? japanese : ascii;
}

void Report(benchmark::State& state, std::size_t inputBytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputBytes));
  state.SetLabel(state.range(0) == 0 ? "japanese" : "ascii");
}

void BM_Load(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(FileBytesToEditorText(corpus.fileBytes));
  Report(state, corpus.fileBytes.size());
}

// The load as Open makes it: straight to the editor's UTF-16 text with each
// line's byte width and the characters changed, in one walk.
void BM_LoadForEditor(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(LoadForEditor(corpus.fileBytes));
  Report(state, corpus.fileBytes.size());
}

// The file read's checks beside the load: whether the bytes are editable
// UTF-8, and how many characters the load changes.
void BM_EditableCheck(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(IsEditableUtf8(corpus.fileBytes));
  Report(state, corpus.fileBytes.size());
}

void BM_CountLoadChanges(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(CountLoadChanges(corpus.fileBytes));
  Report(state, corpus.fileBytes.size());
}

void BM_Save(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(EditorTextToFileBytes(corpus.editorText));
  Report(state, corpus.editorText.size());
}

// The other converters write into a buffer sized for the worst case and left
// uninitialised, which spares them the cost of making a string of it.
struct Output {
  explicit Output(std::size_t capacity) : bytes(new char[capacity]), capacity(capacity) {}
  std::unique_ptr<char[]> bytes;
  std::size_t capacity;
  std::size_t length = 0;
};

// The whole input through one iconv call.
Output ConvertWithIconv(iconv_t converter, const std::string& input, std::size_t perByte) {
  Output output(input.size() * perByte);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.bytes.get();
  std::size_t outLeft = output.capacity;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
    throw std::runtime_error("iconv failed");
  }
  output.length = output.capacity - outLeft;
  return output;
}

void BM_IconvLoad(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  iconv_t converter = iconv_open("CP932", "UTF-8");
  for (auto _ : state) benchmark::DoNotOptimize(ConvertWithIconv(converter, corpus.fileBytes, 1));
  iconv_close(converter);
  Report(state, corpus.fileBytes.size());
}

// The conversion Open uses (LoadForEditor) and iconv's conversion of the
// same bytes, taken in turns and timed each on its own, so that a change in
// how busy the machine is falls on both alike. "times_iconv" is iconv's
// processor time over the load's; the time reported is the two together.
void BM_LoadTimesIconv(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  iconv_t converter = iconv_open("CP932", "UTF-8");
  double load = 0;
  double iconvTime = 0;
  for (auto _ : state) {
    load += ThreadSecondsOf([&] { benchmark::DoNotOptimize(LoadForEditor(corpus.fileBytes)); });
    iconvTime += ThreadSecondsOf(
        [&] { benchmark::DoNotOptimize(ConvertWithIconv(converter, corpus.fileBytes, 1)); });
  }
  iconv_close(converter);
  state.counters["times_iconv"] = iconvTime / load;
  state.SetLabel(state.range(0) == 0 ? "japanese" : "ascii");
}

void BM_IconvSave(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  iconv_t converter = iconv_open("UTF-8", "CP932");
  for (auto _ : state) benchmark::DoNotOptimize(ConvertWithIconv(converter, corpus.editorText, 3));
  iconv_close(converter);
  Report(state, corpus.editorText.size());
}

// ICU converts between two charsets through UTF-16 in one call.
Output ConvertWithIcu(const char* to, const char* from, const std::string& input,
                      std::size_t perByte) {
  Output output(input.size() * perByte + 1);
  UErrorCode status = U_ZERO_ERROR;
  output.length = static_cast<std::size_t>(
      ucnv_convert(to, from, output.bytes.get(), static_cast<int32_t>(output.capacity),
                   input.data(), static_cast<int32_t>(input.size()), &status));
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  return output;
}

void BM_IcuLoad(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertWithIcu("windows-31j", "UTF-8", corpus.fileBytes, 1));
  }
  Report(state, corpus.fileBytes.size());
}

void BM_IcuSave(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertWithIcu("UTF-8", "windows-31j", corpus.editorText, 3));
  }
  Report(state, corpus.editorText.size());
}

void BM_Memcpy(benchmark::State& state) {
  const Corpus& corpus = CorpusFor(state);
  std::string copy(corpus.fileBytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), corpus.fileBytes.data(), corpus.fileBytes.size());
    benchmark::ClobberMemory();
  }
  Report(state, corpus.fileBytes.size());
}

#define QM_CONVERSION_BENCHMARK(name) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)

QM_CONVERSION_BENCHMARK(BM_Load);
QM_CONVERSION_BENCHMARK(BM_LoadForEditor);
QM_CONVERSION_BENCHMARK(BM_EditableCheck);
QM_CONVERSION_BENCHMARK(BM_CountLoadChanges);
QM_CONVERSION_BENCHMARK(BM_IconvLoad);
QM_CONVERSION_BENCHMARK(BM_LoadTimesIconv);
QM_CONVERSION_BENCHMARK(BM_IcuLoad);
QM_CONVERSION_BENCHMARK(BM_Save);
QM_CONVERSION_BENCHMARK(BM_IconvSave);
QM_CONVERSION_BENCHMARK(BM_IcuSave);
QM_CONVERSION_BENCHMARK(BM_Memcpy);

}  // namespace
