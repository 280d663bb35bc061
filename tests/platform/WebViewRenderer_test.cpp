// The renderer choice main() makes before the toolkit starts: the renderer that redraws parts,
// unless the user's environment already names a choice, which is kept. This suite runs on one
// thread, so writing the environment here races with nothing.
#include "platform/WebViewRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr char kVariable[] = "WEBKIT_DISABLE_DMABUF_RENDERER";

std::optional<std::string> Value() {
  const char* value = std::getenv(kVariable);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void SetValue(const std::optional<std::string>& value) {
  if (value) {
    ::setenv(kVariable, value->c_str(), 1);
  } else {
    ::unsetenv(kVariable);
  }
}

TEST(WebViewRendererTest, ChoosesTheRendererThatRedrawsPartsUnlessTheUserChoseOne) {
  const std::optional<std::string> saved = Value();
  const struct {
    std::optional<std::string> user;
    std::string chosen;
  } cases[] = {
      {std::nullopt, "1"},
      {"0", "0"},
      {"1", "1"},
      // Set, though empty: still the user's.
      {"", ""},
  };
  for (const auto& c : cases) {
    SetValue(c.user);
    ChooseWebViewRenderer();
    EXPECT_EQ(Value(), c.chosen) << "user's value: " << c.user.value_or("(none)");
    EXPECT_TRUE(WebViewRendererChosen());
  }
  SetValue(saved);
}

}  // namespace
