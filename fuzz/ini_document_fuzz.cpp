// Fuzz target for the settings file reader: any text parses without a crash
// or a hang, and every key it reports can be written and read back, leaving
// the other keys of its section as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ini/ini_document.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Section names as the text spells them, and the program's own.
std::set<std::string> SectionNamesIn(std::string_view text) {
  std::set<std::string> names{"Screen", "Font", "FileHistory"};
  for (std::size_t open = text.find('['); open != std::string_view::npos && names.size() < 12;
       open = text.find('[', open + 1)) {
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos) break;
    const std::string name(text.substr(open + 1, close - open - 1));
    if (name.find_first_of("=\r\n") == std::string::npos) names.insert(name);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniDocument document = IniDocument::Parse(text);
  for (const std::string& section : SectionNamesIn(text)) {
    const std::vector<IniKeyValue> before = document.SectionValues(section);
    for (const IniKeyValue& entry : before) {
      Check(entry.value.size() <= IniDocument::kMaxValueBytes);
      IniDocument changed = document;
      const std::string newValue = " \"" + entry.value + "\" ";
      changed.SetValues(section, {{entry.key, newValue}});
      const std::vector<IniKeyValue> after =
          IniDocument::Parse(changed.Serialize()).SectionValues(section);
      Check(after.size() == before.size());
      for (std::size_t i = 0; i < before.size(); ++i) {
        const bool isChanged = before[i].key == entry.key;
        const std::string expected =
            isChanged ? newValue.substr(0, IniDocument::kMaxValueBytes) : before[i].value;
        Check(after[i].value == expected);
      }
    }
  }
  return 0;
}
