// Recovery copies as a window keeps them, for the fault-injection suite.
//
//   recovery_driver first FOLDER   a window's first copy: after a getppid()
//                                  call that marks the start in a trace,
//                                  writes the copy "new", and ends without
//                                  removing it
//   recovery_driver replace FOLDER the same, over the slot's copy "old"
//   recovery_driver first|replace FOLDER LINK TARGET
//                                  the same, with a symbolic link to TARGET
//                                  put just before the mark in place of the
//                                  file LINK of the folder ("{pid}" standing
//                                  for this process's id), or of the folder
//                                  itself when LINK is "{folder}"
//   recovery_driver claim FOLDER   prints the text of each copy a start
//                                  would offer, one a line, and discards them
//
// Exits 0 when done; a copy that cannot be written is no error, as the
// editing it protects goes on.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/recovery/orphaned_copies.h"
#include "platform/core/recovery/recovery_store.h"

namespace {

RecoveryCopy Copy(const std::string& text) {
  return {RecoveryCopy::Kind::Unsaved, 1765700000, "/docs/a.txt", text, 0, 0, {}};
}

void PlantLink(const std::string& folder, std::string link, const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  if (link == "{folder}") {
    fs::remove_all(folder, ignored);
    fs::create_symlink(target, folder);
    return;
  }
  fs::create_directories(folder, ignored);
  fs::permissions(folder, fs::perms::owner_all, ignored);
  const std::size_t pid = link.find("{pid}");
  if (pid != std::string::npos) link.replace(pid, 5, std::to_string(::getpid()));
  fs::remove(folder + "/" + link, ignored);
  fs::create_symlink(target, folder + "/" + link);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s first|replace|claim FOLDER [LINK TARGET]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const std::string folder = argv[2];
  if (mode == "first" || mode == "replace") {
    RecoveryStore store({folder});
    if (mode == "replace") store.Write(Copy("old"));
    if (argc == 5) PlantLink(folder, argv[3], argv[4]);
    ::getppid();
    store.Write(Copy("new"));
    return 0;
  }
  if (mode == "claim") {
    const RecoveryFolderOpening opening =
        RecoveryFolder::Open(folder, RecoveryFolder::IfMissing::kLeave);
    if (!opening.folder) return 0;
    OrphanedCopies orphans(opening.folder);
    while (std::optional<ClaimedCopy> claimed = orphans.Next()) {
      std::printf("%s\n", claimed->Copy().text.c_str());
      claimed->Discard();
    }
    return 0;
  }
  return 2;
}
