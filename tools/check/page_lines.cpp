/*
 * Notes where each line starts once, in the constructor, so that Find can turn a byte offset into
 * a line number by binary search.
 */
#include "page_lines.h"

#include <algorithm>

namespace kolomir::check {

PageLines::PageLines(std::string_view bytes) : bytes_(bytes) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (crlf) ++i;
    if (bytes[i] == '\n' || bytes[i] == '\r') lineStarts_.push_back(i + 1);
  }
}

int PageLines::Find(std::string_view text) {
  if (text.empty()) return 0;
  size_t at = bytes_.find(text, cursor_);
  if (at == std::string_view::npos) at = bytes_.find(text);
  if (at == std::string_view::npos) return 0;
  cursor_ = at + text.size();
  const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), at);
  return static_cast<int>(line - lineStarts_.begin());
}

}  // namespace kolomir::check
