/*
 * Pins the wording of the errors the program shows. The error kinds give a bare message and a
 * class name, and ReportText turns a message into the text shown, closing it with a full stop
 * where its last character calls for one.
 */
#include <gtest/gtest.h>

#include "base/errors.h"

namespace kolomir {
namespace {

// The last character decides: ")" (41) and "-" (45) sort below "." (46), so the text stays as it
// is, while "/" (47) gets the stop. An empty message stays empty.
TEST(ErrorReport, FullStopIsAddedOnlyAfterCharactersThatSortAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Cannot open file C:\\menu.jpg", "Cannot open file C:\\menu.jpg."},
      {"Unknown picture file extension (.gif)", "Unknown picture file extension (.gif)"},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"I/O error 21", "I/O error 21."},
      {"ends with a dot.", "ends with a dot."},
      {"ends with a dash-", "ends with a dash-"},
      {"ends with a slash/", "ends with a slash/."},
      {"B\xB3\xB9" "d \xB9", "B\xB3\xB9" "d \xB9."},  // bytes above 127 sort after "."
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportText(c.message), c.shown) << c.message;
}

TEST(Errors, KindsCarryTheFrameworkMessages) {
  EXPECT_STREQ(InvalidInteger("10,20").what(), "'10,20' is not a valid integer value");
  EXPECT_STREQ(InvalidInteger("10,20").ClassName(), "EConvertError");
  EXPECT_STREQ(CannotOpenFile("D:\\a.wav").what(), "Cannot open file D:\\a.wav");
  EXPECT_STREQ(CannotOpenFile("x").ClassName(), "EFOpenError");
  EXPECT_STREQ(OutOfMemory().what(), "Out of memory");
  struct Case {
    int code;
    const char* message;
  } io[] = {{2, "File not found"}, {3, "Invalid filename"}, {4, "Too many open files"},
            {5, "File access denied"}, {32, "I/O error 32"}};
  // Codes 2 to 5 have wordings of their own; 32 has none and falls back to its number.
  for (const auto& c : io) {
    EInOutError e(c.code);
    EXPECT_EQ(e.Message(), c.message);
    EXPECT_STREQ(e.ClassName(), "EInOutError");
  }
}

}  // namespace
}  // namespace kolomir
