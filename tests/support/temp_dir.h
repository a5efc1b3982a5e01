// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace kolomir::test {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("kolomir-test-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the program names folders: with its separator at the end.
  std::string dir() const {
    std::string s = path_.string();
    return s + static_cast<char>(std::filesystem::path::preferred_separator);
  }

  // Writes bytes to a file below the folder ("a/b.txt"), making its folders. A name beyond ASCII
  // is given as u8"...": a narrow string means UTF-8 on Linux but the code page on Windows.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace kolomir::test
