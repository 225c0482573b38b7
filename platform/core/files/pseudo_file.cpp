/*
 * Matches the descriptor's fstatfs type against the proc, sysfs, debugfs, tracefs, securityfs and
 * cgroup magic numbers; a failed fstatfs answers false.
 */
#include "platform/core/files/pseudo_file.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

bool IsKernelPseudoFile(int fd) {
  struct statfs system {};
  if (::fstatfs(fd, &system) != 0) return false;
  static constexpr std::array<decltype(system.f_type), 7> kPseudo = {
      PROC_SUPER_MAGIC, SYSFS_MAGIC,        DEBUGFS_MAGIC,       TRACEFS_MAGIC,
      SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
  };
  return std::ranges::find(kPseudo, system.f_type) != kPseudo.end();
}
