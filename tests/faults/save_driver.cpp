// One save, as the program makes it, for the fault-injection suite: the
// suite runs it under strace and injects a fault into each system call of
// the save in turn.
//
//   save_driver document PATH BYTES-FILE   saves the UTF-8 line-form bytes
//   save_driver settings INI-PATH TAG      the close's settings write
//
// The save starts after a getppid() call, which marks it in a trace. Exits 0
// when the save succeeded, 1 with the program's message on stderr when it
// reported an error.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/app_error.h"
#include "platform/core/ini_file.h"
#include "settings/func1.h"
#include "settings/history.h"
#include "text/text_conversion.h"
#include "text/utf8_file.h"

namespace {

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A window whose bounds come from the tag, so two closes write different
// values.
class TaggedWindow : public TWindowPlacement {
 public:
  explicit TaggedWindow(int seed) : seed_(seed) {}
  int Top() const override { return seed_; }
  int Left() const override { return seed_ + 1; }
  int Height() const override { return 300 + seed_; }
  int Width() const override { return 400 + seed_; }
  TWindowState WindowState() const override { return wsNormal; }
  void SetTop(int) override {}
  void SetLeft(int) override {}
  void SetHeight(int) override {}
  void SetWidth(int) override {}
  void SetWindowState(TWindowState) override {}

 private:
  int seed_;
};

// The settings write of a close: every section in one update of the file.
void SaveSettings(const std::string& iniPath, const std::string& tag) {
  const TaggedWindow window(static_cast<int>(tag.size()) * 7);
  TFont font;
  font.SetName("Font-" + tag);
  FileHistory history;
  for (int i = 0; i < 20; ++i)
    history.AddHistory("/docs/" + tag + "/" + std::to_string(i) + ".txt");
  TIniFile ini(iniPath);
  SaveFormPlacement(ini, "Screen", window);
  SaveFontSettings(ini, "Font", font);
  history.SaveHistory(ini);
  ::getppid();
  ini.UpdateFile();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s document PATH BYTES-FILE | settings INI-PATH TAG\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  try {
    if (mode == "document") {
      const std::string text = FileBytesToEditorText(ReadAll(argv[3]));
      ::getppid();
      WriteUtf8File(argv[2], text);
    } else if (mode == "settings") {
      SaveSettings(argv[2], argv[3]);
    } else {
      return 2;
    }
  } catch (const AppError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
