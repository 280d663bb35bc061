// The text a reader sees in an HTML document, for the notes and descriptions that archives keep
// only as HTML. The HTML comes from untrusted archives: the conversion makes one pass over it
// without recursion, and its result is never longer than its input.
#pragma once

#include <string>
#include <string_view>

// The text of html (UTF-8 bytes): markup, comments, the head, style sheets and scripts
// dropped; character references decoded; runs of white space shown as one blank;
// paragraphs, list items, table rows, headings and other blocks on lines of their own, and a
// line break where the HTML breaks the line. White space at the end is dropped. Bytes that are
// not UTF-8 pass unchanged.
std::string HtmlToText(std::string_view html);
