/*
 * Checks the small text rules the menu's files are read by: picking the n-th word, converting
 * integers, and trimming, cutting and testing text for blanks. The functions are called directly
 * on tables of inputs, with no file or MenuConfig involved. Conversion is tested in both forms,
 * TryStrToInt, which returns false, and StrToInt, which throws, and the two must agree.
 */
#include "menu/text_rules.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace kolomir {
namespace {

TEST(WordRule, RunsOfDelimitersSeparateAndEndsAreSkipped) {
  // Words are counted from 1, and an empty result stands for a word that isn't there. Since a run
  // of delimiters counts as one, "HTML==page.htm" has page.htm as word 2, and "RUN=a.exe=b" loses
  // everything from its second equals sign.
  struct Case {
    const char* text;
    int n;
    const char* delimiters;
    const char* word;
  } cases[] = {
      {"52 88 cdmenu\\games", 3, " ", "cdmenu\\games"},
      {"   10    20   name  ", 2, " ", "20"},
      {"10 20", 3, " ", ""},  // beyond the last word
      {"", 1, " ", ""},
      {"      ", 1, " ", ""},
      {"10\t20 name", 1, " ", "10\t20"},  // a tab is no delimiter
      {"HTML==page.htm", 2, "=", "page.htm"},
      {"=PIC=1 2 x", 1, "=", "PIC"},
      {"RUN=a.exe=b", 2, "=", "a.exe"},
      {" PIC =1", 1, "=", " PIC "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExtractWord(c.n, c.text, c.delimiters), c.word) << c.text << " #" << c.n;
}

TEST(IntegerRule, AcceptsDecimalAndTheThreeHexadecimalForms) {
  // Hexadecimal words fill the 32 bits directly, so $FFFFFFFF is -1 and $80000000 is INT32_MIN.
  // Leading zeros don't count towards the width, as $000000001 shows.
  struct Case {
    const char* word;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"52", 52},
      {"+7", 7},
      {"-10", -10},
      {"-0", 0},
      {"007", 7},
      {"   404", 404},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$1F", 31},
      {"$1f", 31},
      {"x10", 16},
      {"X10", 16},
      {"0x1", 1},
      {"0XfF", 255},
      {"  $A", 10},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
      {"$000000001", 1},
  };
  for (const auto& c : cases) {
    // 12345 is none of the expected results, so a call that returned true without storing a value
    // would be noticed.
    int32_t value = 12345;
    EXPECT_TRUE(TryStrToInt(c.word, value)) << c.word;
    EXPECT_EQ(value, c.value) << c.word;
    EXPECT_EQ(StrToInt(c.word), c.value) << c.word;
  }
}

TEST(IntegerRule, RejectsEverythingElseWithTheWordInTheMessage) {
  // Leading spaces are accepted, but a trailing space or a tab is not, and a sign goes only with
  // decimal digits. 2147483648 and -2147483649 are one step outside the range; $100000000 needs a
  // 33rd bit.
  const char* words[] = {
      "",     " ",          "+",           "-",           "$",          "x",   "0x",
      "1 ",   "1.0",        "10,20",       "\t1",         "1\t",        "1e3", "true",
      "yes",  "2147483648", "-2147483649", "99999999999", "$100000000", "-$1", "+0x1",
      "0x-1", "$G",         "0x1g",        "--1",         "00x1",       "1x1", "\xB9",
  };
  for (const char* word : words) {
    int32_t value = 0;
    EXPECT_FALSE(TryStrToInt(word, value)) << word;
    try {
      StrToInt(word);
      ADD_FAILURE() << "no error for '" << word << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + word + "' is not a valid integer value");
    }
  }
}

TEST(TextRules, BlankMeansOnlyCodesUpTo32) {
  EXPECT_TRUE(IsBlank(""));
  // The zero byte is added as a separate string because a plain literal would end at it.
  EXPECT_TRUE(IsBlank(std::string(" \t\r\n\x1A\x0B\x01", 7) + std::string(1, '\0')));
  EXPECT_FALSE(IsBlank(" ; "));
  // As a signed char 0xA0 is -96, so the comparison with 32 has to be made on unsigned values.
  EXPECT_FALSE(IsBlank("\xA0"));  // the no-break space of Windows-1250 is a character
  EXPECT_EQ(TrimControl("\t [sections] \x1A"), "[sections]");
  EXPECT_EQ(CutTo("abc", 2), "ab");
  EXPECT_EQ(CutTo("abc", 30), "abc");
}

}  // namespace
}  // namespace kolomir
