/*
 * Reads up to a limit of bytes and gives the file's full size beside them, so a caller sees that
 * the content was cut when size exceeds the limit.
 */
#include "file_bytes.h"

#include <algorithm>

#include "base/file.h"

namespace kolomir::check {

std::optional<FileBytes> ReadFileBytes(const std::string& path, int64_t limit) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) return std::nullopt;
  FileBytes out;
  out.size = file.Size();
  if (out.size < 0) return std::nullopt;
  const int64_t want = std::min(out.size, limit);
  out.bytes.resize(static_cast<size_t>(want));
  int64_t done = 0;
  while (done < want) {
    const int64_t got = file.Read(out.bytes.data() + done, want - done);
    if (got < 0) return std::nullopt;
    // A file that ends early is no failure; the resize below drops the unfilled tail.
    if (got == 0) break;
    done += got;
  }
  out.bytes.resize(static_cast<size_t>(done));
  return out;
}

}  // namespace kolomir::check
