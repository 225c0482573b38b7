// One save, as the program makes it, for the fault-injection suite: the
// suite runs it under strace and injects a fault into each system call of
// the save in turn.
//
//   save_driver document PATH BYTES-FILE [RECOVERY-FOLDER]
//                                  saves the UTF-8 line-form bytes; with a
//                                  recovery folder, as the window saves: a
//                                  file written in place keeps its old bytes
//                                  there until it is whole again
//   save_driver settings INI-PATH TAG      the close's settings write
//   save_driver offered RECOVERY-FOLDER    prints each copy a start would
//                                  offer, one a line ("KIND PATH TEXT", the
//                                  path and text in hex), and discards them
//
// The save starts after a getppid() call, which marks it in a trace. Exits 0
// when the save succeeded, 1 with the program's message on stderr when it
// reported an error.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/core/app_error.h"
#include "platform/core/ini/ini_file.h"
#include "platform/core/recovery/interrupted_save_copy.h"
#include "platform/core/recovery/orphaned_copies.h"
#include "platform/core/recovery/recovery_folder.h"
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

void SaveDocument(const std::string& path, const std::string& bytesFile,
                  const char* recoveryFolder) {
  const std::string text = FileBytesToEditorText(ReadAll(bytesFile.c_str()));
  std::optional<InterruptedSaveCopy> oldBytes;
  if (recoveryFolder != nullptr)
    oldBytes.emplace(RecoveryFolder::Open(recoveryFolder, RecoveryFolder::IfMissing::kMake));
  ::getppid();
  WriteUtf8File(path, text, oldBytes ? &*oldBytes : nullptr);
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

void PrintOffered(const std::string& folder) {
  const RecoveryFolderOpening opening =
      RecoveryFolder::Open(folder, RecoveryFolder::IfMissing::kLeave);
  if (!opening.folder) return;
  OrphanedCopies orphans(opening.folder);
  while (std::optional<ClaimedCopy> claimed = orphans.Next()) {
    const RecoveryCopy& copy = claimed->Copy();
    std::printf("%s %s %s\n",
                copy.kind == RecoveryCopy::Kind::Unsaved ? "unsaved" : "interrupted-save",
                Hex(copy.fileName).c_str(), Hex(copy.text).c_str());
    claimed->Discard();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "document" && (argc == 4 || argc == 5)) {
      SaveDocument(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    } else if (mode == "settings" && argc == 4) {
      SaveSettings(argv[2], argv[3]);
    } else if (mode == "offered" && argc == 3) {
      PrintOffered(argv[2]);
    } else {
      std::fprintf(stderr,
                   "usage: %s document PATH BYTES-FILE [RECOVERY-FOLDER] | settings INI-PATH TAG"
                   " | offered RECOVERY-FOLDER\n",
                   argv[0]);
      return 2;
    }
  } catch (const AppError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
