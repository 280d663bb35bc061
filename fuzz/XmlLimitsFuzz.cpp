// Fuzz target: the check that runs before every XML parse, against the XML library itself. The
// first input bytes choose the encoding the check and the library are given, whether the library
// condenses white space, and small limits, so that every refusal is within reach of a short
// input; the rest, up to its first zero byte, is the text. Whenever the check accepts a text, the
// document the library builds from it keeps every limit; whenever the check refuses one for
// depth or for attributes, the library's document breaks that limit or the library fails.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "archive/XmlNestingCheck.h"

namespace {

constexpr std::size_t kHeaderBytes = 4;
// Deeper documents than this many "<" could nest would make the library's own recursive parse
// the subject of the run, not the check.
constexpr std::ptrdiff_t kMaxMarkup = 2000;

struct Shape {
  int depth = 0;
  int attributes = 0;  // the most on one element
  std::size_t nodes = 0;
};

Shape ShapeOf(const TiXmlDocument& doc) {
  Shape shape;
  std::vector<std::pair<const TiXmlNode*, int>> pending;
  for (const TiXmlNode* node = doc.FirstChild(); node != nullptr; node = node->NextSibling()) {
    pending.emplace_back(node, 1);
  }
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    ++shape.nodes;
    if (const TiXmlElement* element = node->ToElement()) {
      shape.depth = std::max(shape.depth, depth);
      int attributes = 0;
      for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
        ++attributes;
      }
      shape.attributes = std::max(shape.attributes, attributes);
      shape.nodes += static_cast<std::size_t>(attributes);
    }
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr;
         child = child->NextSibling()) {
      pending.emplace_back(child, depth + 1);
    }
  }
  return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderBytes) return 0;
  const TiXmlEncoding encoding = (data[0] & 1) != 0 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_UNKNOWN;
  TiXmlBase::SetCondenseWhiteSpace((data[0] & 2) != 0);
  const XmlLimits limits{1 + data[1] % 64, data[2] % 64, 1 + static_cast<std::size_t>(data[3]) * 4};

  std::string text(reinterpret_cast<const char*>(data) + kHeaderBytes, size - kHeaderBytes);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  if (std::count(text.begin(), text.end(), '<') > kMaxMarkup) return 0;
  const std::size_t length = text.size();
  // A lead byte at the end takes up to three bytes past the terminating zero along; zeros behind
  // it stop the library there as they stop the check.
  text.append(kUtf8MaxSequence, '\0');

  const XmlCheckResult result =
      CheckXmlLimits(std::string_view(text.data(), length), encoding, limits);
  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, encoding);
  const Shape shape = ShapeOf(doc);
  switch (result) {
    case XmlCheckResult::kWithinLimits:
      Require(shape.depth <= limits.maxDepth && shape.attributes <= limits.maxAttributes &&
              shape.nodes <= limits.maxNodes);
      break;
    case XmlCheckResult::kTooDeep:
      Require(shape.depth > limits.maxDepth || doc.Error());
      break;
    case XmlCheckResult::kTooManyAttributes:
      Require(shape.attributes > limits.maxAttributes || doc.Error());
      break;
    case XmlCheckResult::kTooManyNodes:
      // A text that reads as white space only ("&#32;") is counted but dropped by the library,
      // so a refusal for nodes cannot be held against the library's count.
      break;
  }
  return 0;
}
