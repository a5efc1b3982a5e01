// Line numbers of names in a page's bytes. The page tree keeps no source positions, so a name is
// looked up in the bytes, going on from the last one found, since links come in document order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolomir::check {

class PageLines {
 public:
  explicit PageLines(std::string_view bytes);
  // The line of the next occurrence of text (from the last one found, else from the top); 0 when
  // it is not in the page as written (an entity or escape may spell it otherwise).
  int Find(std::string_view text);
  // Starts the next search from the top again.
  void Rewind() { cursor_ = 0; }

 private:
  std::string_view bytes_;
  std::vector<size_t> lineStarts_;
  size_t cursor_ = 0;
};

}  // namespace kolomir::check
