// Conversions from the XML elements of an item into record fields, shared by the message,
// contact and calendar readers. An element without text, or an absent attribute, leaves its
// field unchanged; a later element of the same name replaces what an earlier one stored.
#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/OlmRecords.h"

class COlmItemReader;

// The child elements of an element in document order, for a range-based for.
class ChildElements {
 public:
  class Iterator {
   public:
    explicit Iterator(const TiXmlElement* element) : element_(element) {}
    const TiXmlElement& operator*() const { return *element_; }
    Iterator& operator++() {
      element_ = element_->NextSiblingElement();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return element_ != other.element_; }

   private:
    const TiXmlElement* element_;
  };

  explicit ChildElements(const TiXmlElement& parent) : parent_(parent) {}
  Iterator begin() const { return Iterator(parent_.FirstChildElement()); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  const TiXmlElement& parent_;
};

inline std::string_view ElementName(const TiXmlElement& element) {
  return element.ValueStr();
}

// The integer a record keeps for a number text: leading white space, an optional sign and a
// decimal number, read up to the first character that continues no number ("7x" is 7, letters
// alone 0). Outlook writes many counts and flags in floating notation ("1E0", "2.7E1"), so a
// fraction and an exponent are part of the number, which is then truncated toward zero. The
// value stops at the nearest signed 64-bit limit; the result is its low 32 bits
// ("4294967297" is 1).
std::int32_t OlmTextToInteger(const char* text);

// Text copy: the element's text bytes, when it has text.
void CopyText(const TiXmlElement& element, OlmText& field);

// Text copy that also stores the byte count.
template <typename Length>
void CopyTextWithLength(const TiXmlElement& element, OlmText& field, Length& length) {
  if (const char* text = element.GetText()) {
    field = text;
    length = static_cast<Length>(field->size());
  }
}

// Integer: OlmTextToInteger of the element's text, when it has text.
void ReadInteger(const TiXmlElement& element, std::int32_t& field);

// Date: the element's text through COlmItemReader::OlmDateToFileTime, when it has text that
// names a date; a text that names none counts as no text.
void ReadDate(COlmItemReader& reader, const TiXmlElement& element, OlmDate& field);

// A copy of the attribute's value, when the element has the attribute.
void CopyAttribute(const TiXmlElement& element, const char* attribute, OlmText& field);

// The attribute's value, or an empty text when the element lacks it.
std::string_view AttributeOrEmpty(const TiXmlElement& element, const char* attribute);

// An address list: one entry per child, its name attribute, "<", its address attribute and
// ">", joined by "," with no trailing ",". An element without children gives an empty text.
std::string JoinAddressList(const TiXmlElement& list, const char* nameAttribute,
                            const char* addressAttribute);

// A category list: the children's "OPFCategoryCopyName" values joined by ",", with every
// trailing "," removed (also those of the last name itself).
std::string JoinCategoryList(const TiXmlElement& list);

// The record with every text and date released and its counts, flags and list pointers kept:
// what the release operations leave behind.
template <typename Record, typename... Kept>
void ReleaseTextsAndDates(Record& record, Kept Record::*... kept) {
  Record released;
  ((released.*kept = record.*kept), ...);
  record = std::move(released);
}
