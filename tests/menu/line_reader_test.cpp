/*
 * Checks how LineReader cuts a file into lines and how it reports files it cannot open. ReadAll
 * collects the lines for a given chunk size, and the tests compare them with the expected list, so
 * the result must not depend on where the chunks end.
 */
#include "menu/line_reader.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace kolomir {
namespace {

using test::TempDir;

std::vector<std::string> ReadAll(const std::string& path, size_t chunk) {
  LineReader reader(path, chunk);
  // Eof is asked before each read, which is why an empty file gives no line at all while a lone CR
  // LF gives one empty line.
  std::vector<std::string> lines;
  while (!reader.Eof()) lines.push_back(reader.ReadLine());
  reader.Close();
  return lines;
}

TEST(LineReader, LineEndsCtrlZAndChunkBoundaries) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},  // CR-only ends work like CR LF
      {"a\nb\n", {"a\nb\n"}},  // a lone LF is an ordinary character
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a\n", "b"}},
      {"\r\n", {""}},
      {"last", {"last"}},  // no line end needed
      {"", {}},
      {"a\x1A\r\nb\r\n", {"a"}},  // Ctrl-Z ends the file
      {"a\r\n\x1A"
       "b",
       {"a"}},
      {"\x1A", {}},
      {std::string("n\0l\r\n", 5), {std::string("n\0l", 3)}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    std::string path = dir.Write("f.txt", c.bytes).string();
    // The small chunks split a CR LF pair between two reads: with 2, "a\r\nb\r\n" arrives as
    // "a\r", "\nb" and "\r\n". 65536 takes each of these files whole.
    for (size_t chunk : {1, 2, 3, 65536}) EXPECT_EQ(ReadAll(path, chunk), c.lines) << chunk;
  }
}

TEST(LineReader, LinesHaveNoLengthLimit) {
  TempDir dir;
  std::string longLine(300000, 'x');
  std::string path = dir.Write("f.txt", "a\r\n" + longLine + "\r\nb").string();
  EXPECT_EQ(ReadAll(path, 4096), (std::vector<std::string>{"a", longLine, "b"}));
}

TEST(LineReader, OpenFailuresAreInOutErrors) {
  TempDir dir;
  // Writing x.txt creates the cdmenu folder without a menu.ini, so the three names below meet a
  // missing file, a missing folder and a folder opened as a file.
  dir.Write("cdmenu/x.txt", "x");
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"cdmenu\\menu.ini", "File not found"},
      {"nothere\\menu.ini", "Invalid filename"},
      {"cdmenu", "File access denied"},
  };
  for (const auto& c : cases) {
    try {
      LineReader reader(dir.dir() + c.name);
      ADD_FAILURE() << c.name;
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace kolomir
