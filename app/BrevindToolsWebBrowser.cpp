#include "app/BrevindToolsWebBrowser.h"

#include <webkit2/webkit2.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>
#include <vector>

#include "platform/ui/WxString.h"

namespace {

// Content-blocker rules: block every load, then let local pages, inline data and about: pages
// through again. A local file passes only as a page, never as an image, style sheet, font or
// other part of one: a body that names /dev/zero or any other local file reads nothing. One
// rule per scheme: the rule compiler rejects alternatives in one pattern.
constexpr char kRemoteBlockRules[] =
    R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}},)"
    R"({"trigger":{"url-filter":"^file:","resource-type":["document"]},)"
    R"("action":{"type":"ignore-previous-rules"}},)"
    R"({"trigger":{"url-filter":"^data:"},"action":{"type":"ignore-previous-rules"}},)"
    R"({"trigger":{"url-filter":"^about:"},"action":{"type":"ignore-previous-rules"}}])";
constexpr char kFilterName[] = "preview-remote-block";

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

// The compiled filter that blocks remote sub-resources, made once per process (null when the
// rule compiler fails). Compiling is asynchronous; the first view waits for it, because the
// filter must be in place before the first page loads.
WebKitUserContentFilter* RemoteContentFilter() {
  static WebKitUserContentFilter* filter = [] {
    const std::string folder = std::string(g_get_user_cache_dir()) + "/zelqor-quillon/filters";
    WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(folder.c_str());
    GBytes* rules = g_bytes_new_static(kRemoteBlockRules, sizeof(kRemoteBlockRules) - 1);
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

bool IsLocalUrl(const wxString& url) {
  return url.StartsWith("file:") || url == "about:blank";
}

// Links, refresh tags and frames that lead anywhere but to a local file are refused.
void VetoRemoteNavigation(wxWebViewEvent& event) {
  if (!IsLocalUrl(event.GetURL())) event.Veto();
}

// System keys never reach the page or, through it, the frame: Alt combinations and F10.
void DropSystemKeys(wxKeyEvent& event) {
  if (event.AltDown() || event.GetKeyCode() == WXK_F10) return;
  event.Skip();
}

bool ReadWholeFile(const wxString& path, std::vector<char>& bytes) {
  wxFile file;
  if (!wxFileName::FileExists(path) || !file.Open(path)) return false;
  const wxFileOffset length = file.Length();
  if (length < 0) return false;
  bytes.resize(static_cast<size_t>(length));
  return bytes.empty() || file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(length);
}

}  // namespace

bool CBrevindToolsWebBrowser::CreateBrowser(wxWindow* parent, wxWindowID id) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return false;
  m_view = wxWebView::New(wxWebViewBackendDefault);
  if (m_view == nullptr) return false;
  if (!m_view->Create(parent, id, wxWebViewDefaultURLStr)) {
    delete m_view;
    m_view = nullptr;
    return false;
  }
  LockDown();
  return true;
}

void CBrevindToolsWebBrowser::LockDown() {
  auto* view = WEBKIT_WEB_VIEW(m_view->GetNativeBackend());
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript_markup(settings, FALSE);
  if (WebKitUserContentFilter* filter = RemoteContentFilter()) {
    webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(view), filter);
  } else {
    // Without the filter, at least no remote image is fetched.
    webkit_settings_set_auto_load_images(settings, FALSE);
  }
  m_view->EnableContextMenu(false);
  m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, VetoRemoteNavigation);
  for (const auto type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK}) {
    m_view->Bind(type, [](wxMouseEvent&) {});
  }
  m_view->Bind(wxEVT_CHAR_HOOK, DropSystemKeys);
}

void CBrevindToolsWebBrowser::Navigate(const WString& url) {
  if (m_view == nullptr) return;
  const wxString target = ToWx(url);
  std::vector<char> bytes;
  if (!ReadWholeFile(target, bytes)) {
    const bool isUrl = target.Contains("://") || target.StartsWith("about:");
    m_view->LoadURL(isUrl ? target : wxFileName::FileNameToURL(wxFileName(target)));
    return;
  }
  const wxString base = wxFileName::FileNameToURL(wxFileName(target));
  GBytes* page = g_bytes_new(bytes.data(), bytes.size());
  webkit_web_view_load_bytes(WEBKIT_WEB_VIEW(m_view->GetNativeBackend()), page, "text/html",
                             nullptr, base.utf8_str());
  g_bytes_unref(page);
}
