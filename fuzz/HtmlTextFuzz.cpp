// Fuzz target: arbitrary bytes as a note or description kept only as HTML. The text it gives is
// never longer than the HTML, and nothing may crash or hang, whatever the markup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  if (HtmlToText(html).size() > size) std::abort();
  return 0;
}
