#include <gtest/gtest.h>

#include "base/text1250.h"

namespace kolomir {
namespace {

TEST(Text1250, EveryByteSurvivesTheRoundTripThroughUtf16AndUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf16ToCp1250(Cp1250ToUtf16(all)), all);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(Text1250, PolishLettersMapToTheirUnicode) {
  // "Błąd" and "Zażółć gęślą jaźń" as Windows-1250 bytes.
  EXPECT_EQ(Cp1250ToUtf8("B\xB3\xB9" "d"), "B\u0142\u0105d");
  EXPECT_EQ(Cp1250ToUtf8("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"),
            "Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144");
  EXPECT_EQ(Cp1250ToUnicode(0x80), u'\u20AC');
}

TEST(Text1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1250("\u65E5x"), "?x");
  EXPECT_EQ(Utf8ToCp1250("a\xC3"), "a?");      // cut sequence
  EXPECT_EQ(Utf8ToCp1250("\x80z"), "?z");      // stray continuation byte
  EXPECT_EQ(Utf16ToCp1250(u"\U0001F600!"), "?!");
}

TEST(Text1250, LocaleUpperCasingCoversPolishLettersAsciiDoesNot) {
  EXPECT_EQ(UpperCaseLocale("za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"),
            "ZA\xAF\xD3\xA3\xC6 G\xCA\x8CL\xA5 JA\x8F\xD1");
  EXPECT_EQ(UpperCaseAscii("za\xBF\xF3 exit"), "ZA\xBF\xF3 EXIT");
  // Sharp s, the division sign and the dot above have no capital in the code page.
  EXPECT_EQ(UpperCaseLocale("\xDF\xF7\xFF"), "\xDF\xF7\xFF");
}

}  // namespace
}  // namespace kolomir
