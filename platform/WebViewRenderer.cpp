#include "platform/WebViewRenderer.h"

#include <cstdlib>

namespace {

// Set by main() before the toolkit starts its threads; read on the UI thread afterwards.
bool g_rendererChosen = false;

}  // namespace

void ChooseWebViewRenderer() {
  ::setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", /*overwrite=*/0);
  g_rendererChosen = true;
}

bool WebViewRendererChosen() {
  return g_rendererChosen;
}
