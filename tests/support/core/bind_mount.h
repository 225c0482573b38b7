#pragma once
// A file mounted over another's name (mount --bind), as containers mount
// /etc/hosts, until the mount goes out of scope. Mounting needs privileges;
// where they are missing, Mounted() is false and the test should skip.

#include <sys/mount.h>

#include <string>

class BindMount {
 public:
  BindMount(const std::string& source, const std::string& target) : target_(target) {
    mounted_ = ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~BindMount() {
    if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

  bool Mounted() const { return mounted_; }

 private:
  std::string target_;
  bool mounted_ = false;
};
