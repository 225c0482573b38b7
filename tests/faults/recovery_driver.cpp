// Recovery copies as a window keeps them, for the fault-injection suite.
//
//   recovery_driver first FOLDER   a window's first copy: after a getppid()
//                                  call that marks the start in a trace,
//                                  writes the copy "new", and ends without
//                                  removing it
//   recovery_driver replace FOLDER the same, over the slot's copy "old"
//   recovery_driver claim FOLDER   prints the text of each copy a start
//                                  would offer, one a line, and discards them
//
// Exits 0 when done; a copy that cannot be written is no error, as the
// editing it protects goes on.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/recovery/orphaned_copies.h"
#include "platform/core/recovery/recovery_store.h"

namespace {

RecoveryCopy Copy(const std::string& text) {
  return {RecoveryCopy::Kind::Unsaved, 1765700000, "/docs/a.txt", text, 0, 0, {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s first|replace|claim FOLDER\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const std::string folder = argv[2];
  if (mode == "first" || mode == "replace") {
    RecoveryStore store({folder});
    if (mode == "replace") store.Write(Copy("old"));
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
