/*
 * Loads a complete file into memory, rejecting it by its reported size before a buffer is
 * allocated.
 */
#include "disc_io.h"

#include "base/file.h"

namespace kolomir::art {

std::optional<std::vector<unsigned char>> ReadWhole(const std::string& path, int64_t limit) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) return std::nullopt;
  const int64_t size = file.Size();
  if (size < 0 || size > limit) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  int64_t done = 0;
  // One Read may deliver less than asked; a file that ends early gives nothing, not a short
  // buffer.
  while (done < size) {
    const int64_t got = file.Read(bytes.data() + done, size - done);
    if (got <= 0) return std::nullopt;
    done += got;
  }
  return bytes;
}

}  // namespace kolomir::art
