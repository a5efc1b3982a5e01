// Whole files read for checking, with a size limit so that a hostile file cannot exhaust memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolomir::check {

struct FileBytes {
  std::vector<unsigned char> bytes;
  int64_t size = 0;  // the file's size, also when it is over the limit and not read
};

// The file's bytes (at most limit of them are read); nothing when it cannot be opened or read.
std::optional<FileBytes> ReadFileBytes(const std::string& path, int64_t limit);

}  // namespace kolomir::check
