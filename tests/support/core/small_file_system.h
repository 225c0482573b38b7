#pragma once
// A file system of 64 KiB (tmpfs) mounted on a fresh folder, for tests of a
// full disk. Mounting needs privileges; where they are missing, Mounted()
// is false and the test should skip.

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// How many files and folders a folder holds.
inline std::size_t CountEntries(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

class SmallFileSystem {
 public:
  SmallFileSystem() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm_full_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  // Mounts it again read-only, as a container's root may be.
  bool MakeReadOnly() const {
    return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
  }
  static constexpr std::size_t kCapacity = 64 * 1024;
  std::string PathOf(std::string_view name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};
