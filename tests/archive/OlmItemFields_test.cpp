#include "archive/OlmItemFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct IntegerCase {
  const char* text;
  std::int32_t expected;
};

TEST(OlmTextToInteger, ReadsDecimalAndFloatingNotation) {
  const IntegerCase cases[] = {
      {"2", 2},
      {" 7x", 7},
      {"\t\r\n 12", 12},
      {"abc", 0},
      {"", 0},
      {"-5", -5},
      {"+3", 3},
      {"-", 0},
      {"- 3", 0},
      {"+-3", 0},
      {"900", 900},
      {"-1", -1},
      // Outlook's floating notation, truncated toward zero.
      {"1E0", 1},
      {"0E0", 0},
      {"2.7E1", 27},
      {"1.5E1", 15},
      {"5.0614E4", 50614},
      {"1.28655E5", 128655},
      {"-2.7E1", -27},
      {"2.5", 2},
      {"-2.5", -2},
      {".5E1", 5},
      {"15E-1", 1},
      {"1E-1", 0},
      {"1e2", 100},
      {"1E+2", 100},
      // An incomplete exponent belongs to no number.
      {"7e", 7},
      {"7E+", 7},
      {"7Ex", 7},
      {"7.", 7},
      // The 64-bit value keeps only its low 32 bits.
      {"4294967297", 1},
      {"4294967296", 0},
      {"2147483648", INT32_MIN},
      {"4294967297E0", 1},
      {"4.294967297E9", 1},
      // Past the 64-bit limits the value stops at the limit: low 32 bits of 2^63-1 and -2^63.
      {"99999999999999999999", -1},
      {"-99999999999999999999", 0},
      {"9223372036854775807", -1},
      {"-9223372036854775808", 0},
      {"1E400", -1},
      {"1E999999999999999999999", -1},
      {"-1E400", 0},
      {"0E999999999999", 0},
      {"1E-999999999999", 0},
      {"00000000000000000000000000042", 42},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(OlmTextToInteger(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(OlmTextToInteger, HugeDigitRunSaturates) {
  const std::string digits(1 << 20, '9');
  EXPECT_EQ(OlmTextToInteger(digits.c_str()), -1);
  EXPECT_EQ(OlmTextToInteger(("-" + digits).c_str()), 0);
  EXPECT_EQ(OlmTextToInteger(("0." + digits + "E3").c_str()), 999);
}

}  // namespace
