#include "platform/HtmlText.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/TextCodec.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
// A reference is at most this many characters between "&" and ";"; a longer one is none, and
// its "&" is text. The bound keeps a flood of "&" linear.
constexpr std::size_t kMaxReferenceLength = 32;
// Every tag name the conversion acts on is at most this long.
constexpr std::size_t kMaxKnownTagName = 10;

// The Latin-1 references, U+00A0 to U+00FF in order.
constexpr std::array<std::string_view, 96> kLatin1References = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
constexpr char32_t kFirstLatin1Reference = 0xA0;

struct NamedReference {
  std::string_view name;
  char32_t character;
};

// The other references that mail and note editors write. Every one is longer than the UTF-8
// of its character, as are all numeric references, so decoding never lengthens the text.
constexpr NamedReference kOtherReferences[] = {
    {"amp", U'&'},         {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},
    {"apos", U'\''},       {"OElig", U'\u0152'},  {"oelig", U'\u0153'},  {"Scaron", U'\u0160'},
    {"scaron", U'\u0161'}, {"Yuml", U'\u0178'},   {"fnof", U'\u0192'},   {"circ", U'\u02C6'},
    {"tilde", U'\u02DC'},  {"ensp", U'\u2002'},   {"emsp", U'\u2003'},   {"thinsp", U'\u2009'},
    {"zwnj", U'\u200C'},   {"zwj", U'\u200D'},    {"lrm", U'\u200E'},    {"rlm", U'\u200F'},
    {"ndash", U'\u2013'},  {"mdash", U'\u2014'},  {"lsquo", U'\u2018'},  {"rsquo", U'\u2019'},
    {"sbquo", U'\u201A'},  {"ldquo", U'\u201C'},  {"rdquo", U'\u201D'},  {"bdquo", U'\u201E'},
    {"dagger", U'\u2020'}, {"Dagger", U'\u2021'}, {"bull", U'\u2022'},   {"hellip", U'\u2026'},
    {"permil", U'\u2030'}, {"lsaquo", U'\u2039'}, {"rsaquo", U'\u203A'}, {"euro", U'\u20AC'},
    {"trade", U'\u2122'}};

// What a tag does to the text.
enum class TagRole {
  kInline,     // nothing
  kBlock,      // its content stands on lines of its own
  kLineBreak,  // the line ends here
  kCell,       // a table cell: a blank between cells
  kHead,       // the head, whose text is not shown
  kBody,       // the body, which ends the head
  kHidden,     // content that is not text at all: shown nowhere, up to its end tag
};

struct TagRoleName {
  std::string_view name;
  TagRole role;
};

constexpr TagRoleName kTagRoles[] = {
    {"br", TagRole::kLineBreak},  {"p", TagRole::kBlock},        {"div", TagRole::kBlock},
    {"li", TagRole::kBlock},      {"ul", TagRole::kBlock},       {"ol", TagRole::kBlock},
    {"dl", TagRole::kBlock},      {"dt", TagRole::kBlock},       {"dd", TagRole::kBlock},
    {"tr", TagRole::kBlock},      {"table", TagRole::kBlock},    {"caption", TagRole::kBlock},
    {"h1", TagRole::kBlock},      {"h2", TagRole::kBlock},       {"h3", TagRole::kBlock},
    {"h4", TagRole::kBlock},      {"h5", TagRole::kBlock},       {"h6", TagRole::kBlock},
    {"hr", TagRole::kBlock},      {"pre", TagRole::kBlock},      {"blockquote", TagRole::kBlock},
    {"address", TagRole::kBlock}, {"center", TagRole::kBlock},   {"section", TagRole::kBlock},
    {"article", TagRole::kBlock}, {"header", TagRole::kBlock},   {"footer", TagRole::kBlock},
    {"form", TagRole::kBlock},    {"fieldset", TagRole::kBlock}, {"td", TagRole::kCell},
    {"th", TagRole::kCell},       {"head", TagRole::kHead},      {"body", TagRole::kBody},
    {"script", TagRole::kHidden}, {"style", TagRole::kHidden},   {"title", TagRole::kHidden},
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsNameCharacter(char c) {
  return IsLetter(c) || IsDigit(c) || c == ':' || c == '-' || c == '_' || c == '.';
}

char LowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerCase(a[i]) != LowerCase(b[i])) return false;
  }
  return true;
}

TagRole RoleOf(std::string_view name) {
  if (name.size() > kMaxKnownTagName) return TagRole::kInline;
  for (const TagRoleName& known : kTagRoles) {
    if (EqualsIgnoringCase(name, known.name)) return known.role;
  }
  return TagRole::kInline;
}

std::size_t NameEnd(std::string_view html, std::size_t i) {
  while (i < html.size() && IsNameCharacter(html[i])) ++i;
  return i;
}

// Where a tag whose name ends at i ends: just behind its ">", skipping quoted attribute values;
// kNone when the text ends first.
std::size_t TagEnd(std::string_view html, std::size_t i) {
  while (i < html.size()) {
    const char c = html[i++];
    if (c == '>') return i;
    if (c != '=') continue;
    while (i < html.size() && IsBlank(html[i])) ++i;
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      const std::size_t close = html.find(html[i], i + 1);
      if (close == kNone) return kNone;
      i = close + 1;
    }
  }
  return kNone;
}

// Where the end tag "</name" of hidden content that starts at i begins; kNone when there is none.
std::size_t HiddenContentEnd(std::string_view html, std::size_t i, std::string_view name) {
  for (std::size_t open = html.find("</", i); open != kNone; open = html.find("</", open + 1)) {
    const std::size_t nameEnd = open + 2 + name.size();
    if (EqualsIgnoringCase(html.substr(open + 2, name.size()), name) &&
        (nameEnd >= html.size() || !IsNameCharacter(html[nameEnd]))) {
      return open;
    }
  }
  return kNone;
}

std::optional<char32_t> NumericReference(std::string_view digits) {
  int base = 10;
  if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
    base = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  char32_t value = 0;
  for (char c : digits) {
    const char lower = LowerCase(c);
    int digit;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (base == 16 && lower >= 'a' && lower <= 'f') {
      digit = lower - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = std::min<char32_t>(value * base + digit, kLastCodePoint + 1);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  return value == 0 || surrogate || value > kLastCodePoint ? kReplacement : value;
}

std::optional<char32_t> NamedReferenceCharacter(std::string_view name) {
  for (std::size_t i = 0; i < kLatin1References.size(); ++i) {
    if (kLatin1References[i] == name) return kFirstLatin1Reference + static_cast<char32_t>(i);
  }
  for (const NamedReference& reference : kOtherReferences) {
    if (reference.name == name) return reference.character;
  }
  return std::nullopt;
}

// The character of the reference whose "&" is at i, and the length of the reference; nothing
// when no known reference starts there.
struct Reference {
  char32_t character;
  std::size_t length;
};

std::optional<Reference> ReferenceAt(std::string_view html, std::size_t i) {
  const std::string_view window = html.substr(i + 1, kMaxReferenceLength + 1);
  const std::size_t semicolon = window.find(';');
  if (semicolon == kNone || semicolon == 0) return std::nullopt;
  const std::string_view body = window.substr(0, semicolon);
  const std::optional<char32_t> character =
      body[0] == '#' ? NumericReference(body.substr(1)) : NamedReferenceCharacter(body);
  if (!character) return std::nullopt;
  return Reference{*character, semicolon + 2};
}

// The text as it is written: blanks collapsed, each block on lines of its own. A blank is
// written only before the character that follows it, a line end only for a tag, so the text
// never grows beyond what was read.
class PlainTextWriter {
 public:
  explicit PlainTextWriter(std::size_t capacity) { text_.reserve(capacity); }

  void Blank() { blankPending_ = true; }

  void Byte(char c) {
    WritePendingBlank();
    text_ += c;
  }

  void Character(char32_t c) {
    if (c < 0x80 && IsBlank(static_cast<char>(c))) {
      Blank();
      return;
    }
    WritePendingBlank();
    AppendUtf8CodePoint(text_, c);
  }

  // A block starts or ends: what follows stands on a new line.
  void BlockEdge() {
    blankPending_ = false;
    if (!text_.empty() && text_.back() != '\n') text_ += '\n';
  }

  void LineBreak() {
    blankPending_ = false;
    text_ += '\n';
  }

  // Drops the blanks, line ends and no-break spaces at the end.
  std::string Finish() && {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    while (!text_.empty()) {
      if (text_.back() == ' ' || text_.back() == '\n') {
        text_.pop_back();
      } else if (text_.ends_with(kNoBreakSpace)) {
        text_.resize(text_.size() - kNoBreakSpace.size());
      } else {
        break;
      }
    }
    return std::move(text_);
  }

 private:
  // A blank between two characters of a line; none at the start of a line.
  void WritePendingBlank() {
    if (blankPending_ && !text_.empty() && text_.back() != '\n') text_ += ' ';
    blankPending_ = false;
  }

  std::string text_;
  bool blankPending_ = false;
};

class HtmlTextReader {
 public:
  explicit HtmlTextReader(std::string_view html) : html_(html), text_(html.size()) {}

  std::string Read() && {
    while (at_ < html_.size()) {
      const char c = html_[at_];
      if (c == '<' && ReadMarkup()) continue;
      if (c == '&') {
        ReadReference();
      } else {
        ReadByte(c);
        ++at_;
      }
    }
    return std::move(text_).Finish();
  }

 private:
  // Reads the comment, declaration or tag at at_; false when the "<" starts none and is text.
  bool ReadMarkup() {
    const std::string_view rest = html_.substr(at_);
    if (rest.starts_with("<!--")) {
      SkipPast(html_.find("-->", at_ + 4), 3);
    } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
      SkipPast(html_.find('>', at_ + 2), 1);
    } else if (rest.starts_with("</") && rest.size() > 2 && IsLetter(rest[2])) {
      ReadTag(at_ + 2, false);
    } else if (rest.size() > 1 && IsLetter(rest[1])) {
      ReadTag(at_ + 1, true);
    } else {
      return false;
    }
    return true;
  }

  // Moves behind the found text of length length; a text that is not found drops the rest,
  // as markup left open at the end shows nothing.
  void SkipPast(std::size_t found, std::size_t length) {
    at_ = found == kNone ? html_.size() : found + length;
  }

  void ReadTag(std::size_t nameStart, bool start) {
    const std::size_t nameEnd = NameEnd(html_, nameStart);
    const std::string_view name = html_.substr(nameStart, nameEnd - nameStart);
    const std::size_t end = TagEnd(html_, nameEnd);
    SkipPast(end, 0);
    if (end == kNone) return;
    const TagRole role = RoleOf(name);
    if (start && role == TagRole::kHidden) {
      SkipPast(HiddenContentEnd(html_, at_, name), 0);
      return;
    }
    ApplyRole(role, start);
  }

  void ApplyRole(TagRole role, bool start) {
    switch (role) {
      case TagRole::kBlock:
        inHead_ = false;
        text_.BlockEdge();
        break;
      case TagRole::kLineBreak:
        inHead_ = false;
        text_.LineBreak();
        break;
      case TagRole::kCell:
        text_.Blank();
        break;
      case TagRole::kHead:
        inHead_ = start;
        break;
      case TagRole::kBody:
        inHead_ = false;
        break;
      case TagRole::kInline:
      case TagRole::kHidden:
        break;
    }
  }

  void ReadByte(char c) {
    if (inHead_) return;
    if (IsBlank(c)) {
      text_.Blank();
    } else {
      text_.Byte(c);
    }
  }

  void ReadReference() {
    const std::optional<Reference> reference = ReferenceAt(html_, at_);
    if (!reference) {
      ReadByte('&');
      ++at_;
      return;
    }
    if (!inHead_) text_.Character(reference->character);
    at_ += reference->length;
  }

  std::string_view html_;
  std::size_t at_ = 0;
  bool inHead_ = false;
  PlainTextWriter text_;
};

}  // namespace

std::string HtmlToText(std::string_view html) {
  return HtmlTextReader(html).Read();
}
