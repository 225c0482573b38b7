#pragma once
// The text of a settings file held in memory: its lines as they stand, read
// and changed by section and key the way the classic private-profile routines
// do. Section and key names match without regard to letter case; blanks
// around names and values are ignored; the first of repeated keys wins; lines
// that are neither a section, a key nor a comment are kept as they are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IniKeyValue {
  std::string key;
  std::string value;

  bool operator==(const IniKeyValue&) const = default;
};

class IniDocument {
 public:
  // At most this many bytes of a value come back from a read, never ending
  // inside a double-byte character: room for a history entry whose path, the
  // longest Linux takes, is written escaped.
  static constexpr std::size_t kMaxValueBytes = 16383;

  // Lines may end in CR LF, LF or CR; a UTF-8 byte-order mark is skipped.
  static IniDocument Parse(std::string_view bytes);
  // Every line followed by CR LF.
  std::string Serialize() const;

  // The keys of the section, each with its first value, in the file's order.
  // Keys of a section repeated further down the file are included.
  std::vector<IniKeyValue> SectionValues(std::string_view section) const;

  // Sets each key in order: replaces the first value the section gives the
  // key, or adds the key at the end of the section, or the section with its
  // new keys at the end of the text. A value is cut at its first line break,
  // and is quoted when it would otherwise not read back unchanged (blanks at
  // either end, or quotes at both ends). Names are the program's own: no
  // "=", "]" or line break.
  void SetValues(std::string_view section, const std::vector<IniKeyValue>& values);

  // Removes every section of that name with all its lines; true when one was
  // there.
  bool EraseSection(std::string_view section);

 private:
  std::vector<std::string> lines_;
};
