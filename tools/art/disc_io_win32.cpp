/*
 * Writes a complete file through the wide-character C runtime.
 */
#include <cstdio>

#include "base/wide.h"
#include "disc_io.h"

namespace kolomir::art {

bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* out = _wfopen(Widen(path).c_str(), L"wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose runs even after a short write, and buffered bytes may fail only there.
  return std::fclose(out) == 0 && written;
}

}  // namespace kolomir::art
