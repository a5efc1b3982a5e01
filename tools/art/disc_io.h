// Whole files of a disc folder, named the Windows way (Windows-1250, "\" between the parts) as the
// menu description names them; writing has one .cpp per platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolomir::art {

// The file's bytes, or nothing when it cannot be read or is larger than limit.
std::optional<std::vector<unsigned char>> ReadWhole(const std::string& path, int64_t limit);
// Replaces the file with the bytes; false when it cannot be written.
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace kolomir::art
