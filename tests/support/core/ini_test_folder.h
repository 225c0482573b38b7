#pragma once
// A fresh folder for tests of the settings file, removed with everything in
// it when the test ends. Its path is plain ASCII, so it is the same as local
// text and as the file system's name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class IniTestFolder {
 public:
  IniTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm_ini_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~IniTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  IniTestFolder(const IniTestFolder&) = delete;
  IniTestFolder& operator=(const IniTestFolder&) = delete;

  std::string PathOf(std::string_view name) const { return (path_ / name).string(); }

  static void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};
