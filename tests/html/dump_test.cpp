// Whole pages laid out on the fake font and compared, item by item, with expected/<name>.txt.
// Run with KOLOMIR_REWRITE_EXPECTED=1 to rewrite the files after a deliberate change, then read
// the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "html_support.h"

namespace kolomir::html {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DumpTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DumpTest, MatchesExpected) {
  std::string dir = KOLOMIR_HTML_TEST_DIR;
  std::string page = ReadFile(dir + "/pages/" + GetParam() + ".html");
  ASSERT_FALSE(page.empty()) << GetParam();
  PageSettings settings;  // the view's defaults, margins included
  auto laid = testing::Lay(page, 302, settings);
  std::string dump = laid->page.Dump();
  std::string expectedPath = dir + "/expected/" + GetParam() + ".txt";
  const char* rewrite = std::getenv("KOLOMIR_REWRITE_EXPECTED");
  if (rewrite && std::string(rewrite) == "1") {
    std::ofstream(expectedPath, std::ios::binary) << dump;
    GTEST_SKIP() << "rewrote " << expectedPath;
  }
  EXPECT_EQ(dump, ReadFile(expectedPath)) << "rewrite with KOLOMIR_REWRITE_EXPECTED=1";
}

INSTANTIATE_TEST_SUITE_P(Pages, DumpTest,
                         ::testing::Values("disc_page", "table_layout", "lists_floats",
                                           "office_export"));

// Two ways of writing the same page must give the same display list.
TEST(ReferenceTest, EquivalentMarkupGivesTheSameItems) {
  const std::pair<const char*, const char*> pairs[] = {
      {"<p>a<p>b", "<p>a</p><p>b</p>"},
      {"<TABLE><TR><TD>x<TD>y</TABLE>",
       "<table><tbody><tr><td>x</td><td>y</td></tr></tbody></table>"},
      {"<b>bold</b> <i>it</i>", "<strong>bold</strong> <em>it</em>"},
      {"<center>c</center>", "<div align=center>c</div>"},
      {"a  \n\t b", "a b"},
  };
  for (auto [left, right] : pairs) {
    EXPECT_EQ(testing::Lay(left, 200)->page.Dump(), testing::Lay(right, 200)->page.Dump()) << left;
  }
}

}  // namespace
}  // namespace kolomir::html
