/*
 * Encodes a RecoveryCopy as text fields followed by a check-sum trailer, and decodes it back only
 * when every field matches. EncodeRecoveryCopy writes the header and kind, then the numeric lines
 * through AddNumbers and the counted name and text through AddBytes, and sums it all.
 * DecodeRecoveryCopy checks that sum before a Reader walks the body in the same order, so any
 * change to field order or keys must be made on both sides.
 */
#include "platform/core/recovery/recovery_copy.h"

#include <charconv>
#include <chrono>
#include <vector>

#include "platform/core/files/fnv1a.h"

namespace {

constexpr std::string_view kHeader = "Quillmere recovery copy 1\n";
constexpr std::string_view kEnd = "end ";

std::string_view KindName(RecoveryCopy::Kind kind) {
  return kind == RecoveryCopy::Kind::Unsaved ? "unsaved" : "interrupted-save";
}

// Writes the key, then a space before each number, then a newline: {12, 3} under "caret" gives
// "caret 12 3\n", and an empty list gives the bare "identity\n".
void AddNumbers(std::string& out, std::string_view key, const std::vector<std::int64_t>& numbers) {
  out += key;
  for (const std::int64_t number : numbers) {
    out += ' ';
    out += std::to_string(number);
  }
  out += '\n';
}

// A count line, then the raw bytes and a newline: "a.txt" under "name" gives "name 5\na.txt\n".
// The count, not a delimiter, bounds the bytes, so text holding newlines survives.
void AddBytes(std::string& out, std::string_view key, std::string_view bytes) {
  AddNumbers(out, key, {static_cast<std::int64_t>(bytes.size())});
  out += bytes;
  out += '\n';
}

// Reads the fields back in the order they were written; any mismatch fails
// the whole read.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool Literal(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  // "key n1 n2 ...\n" with exactly `count` numbers.
  std::optional<std::vector<std::int64_t>> Numbers(std::string_view key, std::size_t count) {
    // rest_ moves past the line only when every check passes, so a failed call leaves the reader
    // in place and the same line can be tried again with another count.
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos || !rest_.starts_with(key)) return std::nullopt;
    std::string_view line = rest_.substr(key.size(), end - key.size());
    std::vector<std::int64_t> numbers;
    while (!line.empty()) {
      // Exactly one space before each number: "caret1" and "caret  1" both fail.
      if (line.front() != ' ') return std::nullopt;
      line.remove_prefix(1);
      std::int64_t number = 0;
      const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), number);
      if (error != std::errc() || next == line.data()) return std::nullopt;
      line.remove_prefix(static_cast<std::size_t>(next - line.data()));
      numbers.push_back(number);
    }
    if (numbers.size() != count) return std::nullopt;
    rest_.remove_prefix(end + 1);
    return numbers;
  }

  std::optional<std::string> Bytes(std::string_view key) {
    const auto size = Numbers(key, 1);
    // The count must leave room for the closing newline: with "hello\n" left, 5 passes and 6
    // fails.
    if (!size || (*size)[0] < 0 || static_cast<std::uint64_t>((*size)[0]) >= rest_.size())
      return std::nullopt;
    const auto length = static_cast<std::size_t>((*size)[0]);
    if (rest_[length] != '\n') return std::nullopt;
    std::string bytes(rest_.substr(0, length));
    rest_.remove_prefix(length + 1);
    return bytes;
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// A negative value or one above INT_MAX, such as 2147483648, makes the copy unreadable rather than
// wrapping.
std::optional<int> AsInt(std::int64_t number) {
  if (number < 0 || number > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

std::int64_t RecoveryCopyTimeNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string EncodeRecoveryCopy(const RecoveryCopy& copy) {
  std::string out(kHeader);
  out += "kind ";
  out += KindName(copy.kind);
  out += '\n';
  AddNumbers(out, "written", {copy.writtenAt});
  AddNumbers(out, "caret", {copy.caret, copy.topLine});
  if (const auto& id = copy.identity) {
    AddNumbers(
        out, "identity",
        {static_cast<std::int64_t>(id->device), static_cast<std::int64_t>(id->inode), id->size,
         id->modifiedSeconds, id->modifiedNanoseconds, id->changedSeconds, id->changedNanoseconds});
  } else {
    AddNumbers(out, "identity", {});
  }
  AddBytes(out, "name", copy.fileName);
  AddBytes(out, "text", copy.text);
  const std::string sum = Fnv1aHex(out);
  out += kEnd;
  out += sum;
  out += '\n';
  return out;
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes) {
  // The check sum first: whatever else the bytes hold is read only once
  // they are known to be whole.
  constexpr std::size_t kTrailer = kEnd.size() + 16 + 1;
  // Anything shorter cannot be a copy, and the check keeps the subtraction below from wrapping.
  if (bytes.size() < kHeader.size() + kTrailer) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - kTrailer);
  // The trailer is compared whole, so a copy cut short or changed anywhere in the body fails here.
  if (bytes.substr(body.size()) != std::string(kEnd) + Fnv1aHex(body) + "\n") return std::nullopt;

  Reader reader(body);
  RecoveryCopy copy;
  if (!reader.Literal(kHeader) || !reader.Literal("kind ")) return std::nullopt;
  if (reader.Literal("unsaved\n")) {
    copy.kind = RecoveryCopy::Kind::Unsaved;
  } else if (reader.Literal("interrupted-save\n")) {
    copy.kind = RecoveryCopy::Kind::InterruptedSave;
  } else {
    return std::nullopt;
  }
  const auto written = reader.Numbers("written", 1);
  const auto caret = reader.Numbers("caret", 2);
  if (!written || !caret) return std::nullopt;
  copy.writtenAt = (*written)[0];
  const auto caretOffset = AsInt((*caret)[0]);
  const auto topLine = AsInt((*caret)[1]);
  if (!caretOffset || !topLine) return std::nullopt;
  copy.caret = *caretOffset;
  copy.topLine = *topLine;
  // A failed seven-number read consumes nothing, so the same line is tried again as the empty
  // identity an untitled copy writes.
  if (const auto id = reader.Numbers("identity", 7)) {
    copy.identity = FileIdentity{static_cast<std::uint64_t>((*id)[0]),
                                 static_cast<std::uint64_t>((*id)[1]),
                                 (*id)[2],
                                 (*id)[3],
                                 (*id)[4],
                                 (*id)[5],
                                 (*id)[6]};
  } else if (!reader.Numbers("identity", 0)) {
    return std::nullopt;
  }
  auto name = reader.Bytes("name");
  auto text = reader.Bytes("text");
  // Leftover bytes after the text, even inside the summed body, reject the copy.
  if (!name || !text || !reader.Rest().empty()) return std::nullopt;
  copy.fileName = std::move(*name);
  copy.text = std::move(*text);
  return copy;
}
