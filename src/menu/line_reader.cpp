/*
 * Serves lines from one buffer, which holds either the current chunk of an open file or a whole
 * text given at construction. Eof and ReadLine both go through Fill, which replaces the buffer
 * only once pos_ reaches end_, so a line can span chunks.
 */
#include "menu/line_reader.h"

#include <algorithm>

#include "base/errors.h"

namespace kolomir {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = 26;

}  // namespace

// A chunkSize of 0 becomes 1, as a read of 0 bytes would look like the end of the file to Fill.
LineReader::LineReader(const std::string& path, size_t chunkSize)
    : file_(InputFile::Open(path, InputFile::Sharing::Read)),
      buffer_(std::max<size_t>(chunkSize, 1), '\0') {
  if (!file_.IsOpen()) throw EInOutError(file_.error());
}

// end_ must come from buffer_, because text has already been moved from.
LineReader::LineReader(std::string text, int readError)
    : buffer_(std::move(text)), end_(buffer_.size()), readError_(readError) {}

bool LineReader::Fill() {
  if (pos_ < end_) return true;
  if (readError_) throw EInOutError(readError_);
  if (!file_.IsOpen()) return false;
  int64_t got = file_.Read(buffer_.data(), static_cast<int64_t>(buffer_.size()));
  if (got < 0) throw EInOutError(file_.error());
  pos_ = 0;
  end_ = static_cast<size_t>(got);
  return end_ > 0;
}

bool LineReader::Eof() {
  return !Fill() || buffer_[pos_] == kCtrlZ;
}

std::string LineReader::ReadLine() {
  std::string line;
  while (Fill()) {
    const char* begin = buffer_.data() + pos_;
    const char* stop = buffer_.data() + end_;
    const char* hit = std::find_if(begin, stop, [](char c) { return c == kCr || c == kCtrlZ; });
    line.append(begin, hit);
    pos_ += static_cast<size_t>(hit - begin);
    if (hit == stop) continue;
    if (*hit == kCtrlZ) break;  // left unread: the file ends here
    ++pos_;                     // the CR
    // When the CR ends a chunk, Fill loads the next one first: "a\r" then "\nb" gives "a" and "b",
    // not "\nb".
    if (Fill() && buffer_[pos_] == kLf) ++pos_;
    break;
  }
  return line;
}

void LineReader::Close() {
  if (!file_.Close()) throw EInOutError(file_.error());
}

}  // namespace kolomir
