// The Windows-1250 upper-casing table against Windows' own upper-casing of that code page.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/text1250.h"

namespace kolomir {
namespace {

// Windows' rule for one byte: to UTF-16 by code page 1250, upper-cased, and back.
unsigned char WindowsUpper(unsigned char byte) {
  char in = static_cast<char>(byte);
  WCHAR wide = 0;
  EXPECT_EQ(MultiByteToWideChar(1250, 0, &in, 1, &wide, 1), 1);
  CharUpperBuffW(&wide, 1);
  char out = 0;
  EXPECT_EQ(WideCharToMultiByte(1250, 0, &wide, 1, &out, 1, nullptr, nullptr), 1);
  return static_cast<unsigned char>(out);
}

TEST(UpperCase1250, AgreesWithWindowsForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(static_cast<int>(UpperCase1250(byte)), static_cast<int>(WindowsUpper(byte)))
        << "byte 0x" << std::hex << b;
  }
}

}  // namespace
}  // namespace kolomir
