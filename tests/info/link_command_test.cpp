// Link targets as pages write them: decoding, then the command they carry.
#include "info/link_command.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace kolomir {
namespace {

using Kind = LinkCommand::Kind;

// Checks link targets in two stages that must run in this order: UnescapeLink turns percent
// escapes into bytes, then ParseLinkCommand splits the decoded text into a kind and a path below
// the given folder. Bad escapes must raise EConvertError with an exact message. The last test
// covers IsLinkCommandCandidate, a looser check that also accepts targets which carry no command.
TEST(UnescapeLink, DecodesEachEscapeOnce) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"RUN!%3Asetup.exe", "RUN!:setup.exe"},
               {"my%20setup.exe", "my setup.exe"},
               {"%2541", "%41"},  // an escape's result is not decoded again
               {"a+b", "a+b"},
               {"%e9%C9", "\xE9\xC9"},
               {"%4", "\x04"},  // one digit at the end is enough
               {"x%41y", "xAy"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(UnescapeLink(c.in), c.out) << c.in;
  // Kept out of the table because a char pointer ends at the first NUL; the explicit length 3
  // keeps the zero byte and the b after it.
  EXPECT_EQ(UnescapeLink("a%00b"), std::string("a\0b", 3));
}

TEST(UnescapeLink, ABadEscapeIsTheIntegerConversionError) {
  // The message quotes a dollar sign and up to two characters after the percent sign: "%zz" gives
  // '$zz', while "50%" has nothing left and gives '$'.
  struct Case {
    const char* in;
    const char* message;
  } cases[] = {{"RUN!:x%zz.exe", "'$zz' is not a valid integer value"},
               {"RUN!:50%", "'$' is not a valid integer value"},
               {"%4G", "'$4G' is not a valid integer value"},
               {"%z", "'$z' is not a valid integer value"},
               {"% 4", "'$ 4' is not a valid integer value"}};
  for (const auto& c : cases) {
    try {
      UnescapeLink(c.in);
      // Reached only when no exception came, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.in << " decoded";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.in;
    }
  }
}

// The program's folder is D:\; targets as written in a page.
TEST(LinkCommand, EveryKindOfTarget) {
  struct Case {
    const char* src;
    Kind kind;
    // Empty for Back and None, which carry no path.
    const char* path;
  } cases[] = {
      {"RUN!:setup\\install.exe", Kind::Run, "D:\\setup\\install.exe"},
      {"run!:readme.txt", Kind::Run, "D:\\readme.txt"},
      {"RUN!::setup\\install.exe", Kind::Run, "D:\\setup\\install.exe"},
      {"RUN!:setup\\install.exe:more", Kind::Run, "D:\\setup\\install.exe"},
      {"RUN!:C:\\tools\\viewer.exe", Kind::Run, "D:\\C"},
      {"RUN!:", Kind::Run, "D:\\"},
      {"RUN!%3Asetup.exe", Kind::Run, "D:\\setup.exe"},
      {"RUN!:my%20setup.exe", Kind::Run, "D:\\my setup.exe"},
      {"RUN!:docs\\manual.htm", Kind::Run, "D:\\docs\\manual.htm"},
      {":RUN!:a.exe:", Kind::Run, "D:\\a.exe"},
      {"Run!:A.EXE", Kind::Run, "D:\\A.EXE"},                  // the argument keeps its case
      {"RUN!:..\\..\\x.exe", Kind::Run, "D:\\..\\..\\x.exe"},  // a plain join: may leave the disc
      {"E!:extras\\", Kind::Explore, "D:\\extras\\"},
      {"E!:extras\\tools\\viewer.exe", Kind::Explore, "D:\\extras\\tools\\"},
      {"E!:extras", Kind::Explore, "D:\\"},
      {"e!:", Kind::Explore, "D:\\"},
      {"PROC", Kind::None, ""},
      {"PROC:", Kind::None, ""},
      {"back", Kind::Back, ""},
      {"Back:", Kind::Back, ""},
      {"Back", Kind::None, ""},
      {"BACK", Kind::None, ""},
      {"feedback.htm", Kind::None, ""},
      {"page2.htm#part", Kind::None, ""},
      {"#contents", Kind::None, ""},
      {"http://example.com/run.htm", Kind::None, ""},
      {"::", Kind::None, ""},
      {"RUN! :a.exe", Kind::None, ""},  // the command word is compared untrimmed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src);
    // Decoding first lets "RUN!%3Asetup.exe" gain the colon that the parser splits on. Empty
    // fields are skipped, so ":RUN!:a.exe:" gives a.exe, and only the field after the command
    // counts, so "RUN!:C:\tools\viewer.exe" gives D:\C. Explore keeps the argument up to its last
    // backslash, so "extras" alone leaves just D:\.
    LinkCommand command = ParseLinkCommand(UnescapeLink(c.src), "D:\\");
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.path, c.path);
  }
}

TEST(LinkCommand, CandidatesHoldAColonOrLowerCaseBack) {
  EXPECT_TRUE(IsLinkCommandCandidate("a:b"));
  // A candidate merely contains the letters "back"; the parser still returns None for this target.
  EXPECT_TRUE(IsLinkCommandCandidate("feedback.htm"));
  EXPECT_FALSE(IsLinkCommandCandidate("FEEDBACK.HTM"));
  EXPECT_FALSE(IsLinkCommandCandidate("PROC"));
}

}  // namespace
}  // namespace kolomir
