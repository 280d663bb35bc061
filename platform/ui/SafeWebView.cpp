#include "platform/ui/SafeWebView.h"

#include <webkit2/webkit2.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/WebViewRenderer.h"

namespace {

constexpr char kEmptyPage[] = "about:blank";

// Content-blocker rules: block every load, then let a local file through as a page (never as an
// image, style sheet, font or other part of one: a body naming /dev/zero reads nothing), and
// inline data and about: pages. Which pages may load at all is decided by the navigation check.
// One rule per scheme: the rule compiler rejects alternatives in one pattern.
constexpr char kSubresourceBlockRules[] =
    R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}},)"
    R"({"trigger":{"url-filter":"^file:","resource-type":["document"]},)"
    R"("action":{"type":"ignore-previous-rules"}},)"
    R"({"trigger":{"url-filter":"^data:"},"action":{"type":"ignore-previous-rules"}},)"
    R"({"trigger":{"url-filter":"^about:"},"action":{"type":"ignore-previous-rules"}}])";
constexpr char kFilterName[] = "block-remote-and-local-subresources";

// Page scripts never run, but the program's own script does: it takes away every target that
// would open a new window, so that a link or form so marked only asks to navigate in place, which
// the navigation check refuses. WebKit ends the page's process on a new-window request from a
// page loaded from bytes, which would leave the view empty.
constexpr char kNoNewWindowsScript[] =
    "for (const e of document.querySelectorAll('[target]')) e.removeAttribute('target');";

struct FilterCompilation {
  bool done = false;
  WebKitUserContentFilter* filter = nullptr;
};

void OnFilterSaved(GObject* store, GAsyncResult* result, gpointer data) {
  auto* compilation = static_cast<FilterCompilation*>(data);
  GError* error = nullptr;
  compilation->filter = webkit_user_content_filter_store_save_finish(
      WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
  if (error != nullptr) {
    wxLogWarning("The preview's content filter could not be compiled: %s", error->message);
    g_error_free(error);
  }
  compilation->done = true;
}

// The compiled filter, made once per process (null when the rule compiler fails). Compiling is
// asynchronous; the first view waits for it, because the filter must be in place before the
// first page loads.
WebKitUserContentFilter* SubresourceBlockFilter() {
  static WebKitUserContentFilter* filter = [] {
    const std::string folder = std::string(g_get_user_cache_dir()) + "/zelqor-quillon/filters";
    WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(folder.c_str());
    GBytes* rules = g_bytes_new_static(kSubresourceBlockRules, sizeof(kSubresourceBlockRules) - 1);
    FilterCompilation compilation;
    webkit_user_content_filter_store_save(store, kFilterName, rules, nullptr, OnFilterSaved,
                                          &compilation);
    while (!compilation.done) g_main_context_iteration(nullptr, TRUE);
    g_bytes_unref(rules);
    g_object_unref(store);
    return compilation.filter;
  }();
  return filter;
}

bool ReadWholeFile(const wxString& path, std::vector<char>& bytes) {
  wxFile file;
  if (path.empty() || !wxFileName::FileExists(path) || !file.Open(path)) return false;
  const wxFileOffset length = file.Length();
  if (length < 0) return false;
  bytes.resize(static_cast<size_t>(length));
  return bytes.empty() || file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(length);
}

// A view made before main() chose WebKit's renderer would come up with the default one, which
// leaves white patches where a part of the page is redrawn; the program stops at once instead.
void StopUnlessRendererChosen() {
  if (WebViewRendererChosen()) return;
  std::fputs(
      "A web view was made before WebKit's renderer was chosen: main() must call "
      "ChooseWebViewRenderer() before the toolkit starts.\n",
      stderr);
  std::abort();
}

}  // namespace

bool SafeWebView::Create(wxWindow* parent, wxWindowID id) {
  StopUnlessRendererChosen();
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return false;
  m_view = wxWebView::New(wxWebViewBackendDefault);
  if (m_view == nullptr) return false;
  if (!m_view->Create(parent, id, kEmptyPage)) {
    delete m_view;
    m_view = nullptr;
    return false;
  }
  LockDown();
  return true;
}

void SafeWebView::LockDown() {
  auto* view = WEBKIT_WEB_VIEW(m_view->GetNativeBackend());
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript_markup(settings, FALSE);
  if (WebKitUserContentFilter* filter = SubresourceBlockFilter()) {
    webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(view), filter);
  } else {
    // Without the filter, at least no image is fetched.
    webkit_settings_set_auto_load_images(settings, FALSE);
  }
  WebKitUserScript* noNewWindows =
      webkit_user_script_new(kNoNewWindowsScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view),
                                         noNewWindows);
  webkit_user_script_unref(noNewWindows);
  m_view->EnableContextMenu(false);
  m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, &SafeWebView::OnNavigating, this);
}

// Every navigation is refused but the one to the page the program has just asked for; that one
// is let through once, so a refresh tag or a frame naming the same page is refused too.
void SafeWebView::OnNavigating(wxWebViewEvent& event) {
  if (m_expectedAddress.empty() || event.GetURL() != m_expectedAddress) {
    event.Veto();
    return;
  }
  m_expectedAddress.clear();
}

void SafeWebView::Expect(const wxString& address) {
  m_expectedAddress = address;
}

void SafeWebView::LoadPage(const wxString& path) {
  if (m_view == nullptr) return;
  std::vector<char> bytes;
  if (!ReadWholeFile(path, bytes)) {
    Expect(kEmptyPage);
    m_view->LoadURL(kEmptyPage);
    return;
  }
  const wxString address = wxFileName::FileNameToURL(wxFileName(path));
  Expect(address);
  GBytes* page = g_bytes_new(bytes.data(), bytes.size());
  webkit_web_view_load_bytes(WEBKIT_WEB_VIEW(m_view->GetNativeBackend()), page, "text/html",
                             nullptr, address.utf8_str());
  g_bytes_unref(page);
}
