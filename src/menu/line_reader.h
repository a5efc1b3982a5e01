// Reads a description file line by line, in chunks, the way the entry part is read:
// - a line ends at CR, and a LF right after that CR belongs to the same line end;
// - a LF anywhere else is an ordinary character (an LF-only file is one long line);
// - a Ctrl-Z (26) ends the file: nothing from it on is read;
// - the last line needs no line end, and lines have no length limit.
// Opening, reading and closing report failures at once as EInOutError with the system error.
#pragma once

#include <cstddef>
#include <string>

#include "base/file.h"

namespace kolomir {

class LineReader {
 public:
  // Opens path for reading while others may read it too; raises EInOutError when it cannot.
  explicit LineReader(const std::string& path, size_t chunkSize = 64 * 1024);
  // Reads a text already read and converted (a description saved in UTF-8 or UTF-16) by the same
  // rules; readError, when not 0, is raised as EInOutError where the text ends, as the read that
  // ended it would have been.
  LineReader(std::string text, int readError);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when no character is left or the next one is a Ctrl-Z.
  bool Eof();
  // The next line without its line end (empty at the end of the file).
  std::string ReadLine();
  // Closes the file; raises EInOutError when closing fails. The destructor closes quietly.
  void Close();

 private:
  // Makes at least one unread character available; false at the end of the file.
  bool Fill();

  InputFile file_;
  std::string buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  int readError_ = 0;
};

}  // namespace kolomir
