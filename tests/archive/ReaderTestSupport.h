// Helpers shared by the item-reader tests: parsing XML text into a reader the way an extracted
// entry is parsed, and the expected values of record fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "archive/OlmItemReader.h"
#include "platform/DateTime.h"
#include "support/SystemTimes.h"

// Parses xml into reader.m_xmlDoc through ParseXmlBuffer, with a buffer laid out like the one
// ExtractEntry returns (the content and one more byte).
inline bool ParseXml(COlmItemReader& reader, std::string_view xml) {
  char* buffer = AllocateEntryBuffer(xml.size() + 1);
  std::memcpy(buffer, xml.data(), xml.size());
  return reader.ParseXmlBuffer(buffer, static_cast<int>(xml.size())) == TRUE;
}

// The document's root element, or null.
inline const TiXmlElement* Root(COlmItemReader& reader) {
  return reader.m_xmlDoc.FirstChildElement();
}

// The first element of the document with the given name, searched depth first.
inline const TiXmlElement* FindElement(const TiXmlElement* from, std::string_view name) {
  for (; from != nullptr; from = from->NextSiblingElement()) {
    if (from->ValueStr() == name) return from;
    if (const TiXmlElement* inside = FindElement(from->FirstChildElement(), name)) return inside;
  }
  return nullptr;
}

// The ticks of a date field, nullopt when the field is null: dates compare as numbers.
inline std::optional<std::uint64_t> Ticks(const OlmDate& date) {
  if (!date) return std::nullopt;
  return FileTimeToTicks(*date);
}

// The ticks of a wall-clock date and time.
inline std::uint64_t DateTicks(int year, int month, int day, int hour, int minute, int second) {
  FILETIME ft;
  EXPECT_TRUE(SystemTimeToFileTime(MakeSystemTime(year, month, day, hour, minute, second), ft));
  return FileTimeToTicks(ft);
}

// An element with xml:space="preserve", as every element of a real archive carries.
inline std::string Element(std::string_view name, std::string_view content) {
  std::string xml = "<";
  xml += name;
  xml += " xml:space=\"preserve\">";
  xml += content;
  xml += "</";
  xml += name;
  xml += ">";
  return xml;
}
