#include "archive/OlmItemFields.h"

#include <algorithm>
#include <initializer_list>

#include "archive/OlmItemReader.h"
#include "platform/TextCodec.h"

namespace {

// Magnitudes of the signed 64-bit limits.
constexpr std::uint64_t kMaxPositive = 0x7FFFFFFFFFFFFFFFULL;
constexpr std::uint64_t kMaxNegative = 0x8000000000000000ULL;
// Exponents beyond this saturate every non-zero value anyway; the bound keeps the arithmetic
// on the exponent itself from overflowing.
constexpr std::int64_t kMaxExponent = 1000000000000LL;

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The longest decimal number at the start of a text: integer digits, an optional point with
// fraction digits, and an exponent that counts only when it is complete.
struct DecimalNumber {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::int64_t exponent = 0;
};

std::string_view TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

// The exponent at the start of text ("E", an optional sign, digits), or 0 when text does not
// start with a complete one.
std::int64_t TakeExponent(std::string_view text) {
  if (text.empty() || (text[0] != 'e' && text[0] != 'E')) return 0;
  text.remove_prefix(1);
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  std::int64_t exponent = 0;
  for (char c : TakeDigits(text)) {
    exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), kMaxExponent);
  }
  return negative ? -exponent : exponent;
}

DecimalNumber ParseDecimal(std::string_view text) {
  DecimalNumber number;
  while (!text.empty() && IsBlank(text[0])) text.remove_prefix(1);
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    number.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  number.integerDigits = TakeDigits(text);
  if (!text.empty() && text[0] == '.') {
    text.remove_prefix(1);
    number.fractionDigits = TakeDigits(text);
  }
  if (!number.integerDigits.empty() || !number.fractionDigits.empty()) {
    number.exponent = TakeExponent(text);
  }
  return number;
}

// The number truncated toward zero, its magnitude held at limit.
std::uint64_t IntegerMagnitude(const DecimalNumber& number, std::uint64_t limit) {
  // How many digits stand before the point once the exponent has moved it.
  const std::int64_t wholeDigits =
      static_cast<std::int64_t>(number.integerDigits.size()) + number.exponent;
  std::uint64_t magnitude = 0;
  std::int64_t taken = 0;
  auto append = [&](unsigned digit) {
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    ++taken;
  };
  for (std::string_view digits : {number.integerDigits, number.fractionDigits}) {
    for (char c : digits) {
      if (taken >= wholeDigits) return magnitude;
      append(static_cast<unsigned>(c - '0'));
    }
  }
  // Zeros the exponent adds behind the last digit; zero and the limit stay as they are.
  while (taken < wholeDigits && magnitude != 0 && magnitude != limit) append(0);
  return magnitude;
}

// Removes every "," at the end.
void RemoveTrailingCommas(std::string& list) {
  while (!list.empty() && list.back() == ',') list.pop_back();
}

}  // namespace

std::int32_t OlmTextToInteger(const char* text) {
  const DecimalNumber number = ParseDecimal(text);
  const std::uint64_t magnitude =
      IntegerMagnitude(number, number.negative ? kMaxNegative : kMaxPositive);
  const std::uint64_t bits = number.negative ? 0 - magnitude : magnitude;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

void CopyText(const TiXmlElement& element, OlmText& field) {
  if (const char* text = element.GetText()) field = text;
}

void ReadInteger(const TiXmlElement& element, std::int32_t& field) {
  if (const char* text = element.GetText()) field = OlmTextToInteger(text);
}

void ReadDate(COlmItemReader& reader, const TiXmlElement& element, OlmDate& field) {
  const char* text = element.GetText();
  if (text == nullptr) return;
  FILETIME value;
  if (reader.OlmDateToFileTime(&value, WString(DecodeCp1252(text))) != nullptr) field = value;
}

void CopyAttribute(const TiXmlElement& element, const char* attribute, OlmText& field) {
  if (const char* value = element.Attribute(attribute)) field = value;
}

std::string_view AttributeOrEmpty(const TiXmlElement& element, const char* attribute) {
  const char* value = element.Attribute(attribute);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// The lists are built on the XML's bytes directly: widening through the ANSI code page
// (Windows-1252) and narrowing back gives every byte unchanged.
std::string JoinAddressList(const TiXmlElement& list, const char* nameAttribute,
                            const char* addressAttribute) {
  std::string joined;
  for (const TiXmlElement& entry : ChildElements(list)) {
    joined += AttributeOrEmpty(entry, nameAttribute);
    joined += '<';
    joined += AttributeOrEmpty(entry, addressAttribute);
    joined += ">,";
  }
  RemoveTrailingCommas(joined);
  return joined;
}

std::string JoinCategoryList(const TiXmlElement& list) {
  std::string joined;
  for (const TiXmlElement& category : ChildElements(list)) {
    joined += AttributeOrEmpty(category, "OPFCategoryCopyName");
    joined += ',';
  }
  RemoveTrailingCommas(joined);
  return joined;
}

BOOL COlmItemReader::ReadChildren(const TiXmlElement* element, FieldReader readField,
                                  bool descend) {
  if (element == nullptr) return FALSE;
  try {
    for (const TiXmlElement& child : ChildElements(*element)) {
      if (!(this->*readField)(child) && descend) ReadChildren(&child, readField, descend);
    }
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}
