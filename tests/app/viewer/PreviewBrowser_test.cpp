// The preview browser with untrusted message bodies: page scripts do not run, remote images and
// style sheets are never fetched, links lead nowhere, and the page gets no right clicks or
// system keys. A loopback HTTP server counts every request the page makes. Where a window over
// the page closes, the page is drawn there again (read from the screen's pixels).
#include <gtest/gtest.h>
#include <unistd.h>
#include <webkit2/webkit2.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/webview.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/PanesTestSupport.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "support/LoopbackServer.h"
#include "support/ScreenPixels.h"

using namespace panes_test;

namespace {

// A preview page in the temporary folder; returns its path.
std::string WritePage(const std::string& name, const std::string& html) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("olm-browser-test-" + std::to_string(::getpid()) + "-" + name + ".html");
  WriteUtf16Page(path, html);
  return path.string();
}

class PreviewBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = MakeTestFrame(wxSize(700, 500));
    m_frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      ++m_keysAtFrame;
      event.Skip();
    });
    auto* host = new wxPanel(m_frame);
    host->SetSize(0, 0, 700, 500);
    m_viewer = new CBrevindStaticViewer;
    ASSERT_TRUE(m_viewer->Create(host, 333, "Preview"));
    m_viewer->SetSize(0, 0, 700, 500);
    m_view = m_viewer->m_wndBrowser.GetWindow();
    m_view->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
      ++m_loads;
      m_lastLoaded = event.GetURL();
      event.Skip();
    });
    // Every load the view starts, frames and sub-resources included, blocked or not.
    g_signal_connect(m_view->GetNativeBackend(), "resource-load-started",
                     G_CALLBACK(+[](WebKitWebView*, WebKitWebResource*, WebKitURIRequest* request,
                                    gpointer started) {
                       static_cast<std::vector<std::string>*>(started)->push_back(
                           webkit_uri_request_get_uri(request));
                     }),
                     &m_started);
    PumpOnce();
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpOnce();
  }

  // Loads a page the way the frame does, then deletes the file at once as the preview worker
  // deletes its blank page; waits until it has loaded and settled. The view's own first page
  // (about:blank) may finish loading only now on a busy machine: that load is not this one.
  void Show(const std::string& name, const std::string& html) {
    const std::string path = WritePage(name, html);
    const wxString address = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(path)));
    const int loadsBefore = m_loads;
    m_viewer->NavigatePreview(WString::FromUtf8(path));
    std::filesystem::remove(path);
    ASSERT_TRUE(PumpUntil([&] { return m_loads > loadsBefore && m_lastLoaded == address; }));
    PumpFor(std::chrono::milliseconds(400));
  }

  wxFrame* m_frame = nullptr;
  CBrevindStaticViewer* m_viewer = nullptr;
  wxWebView* m_view = nullptr;
  int m_loads = 0;
  wxString m_lastLoaded;
  std::vector<std::string> m_started;
  int m_keysAtFrame = 0;
  LoopbackServer m_server;
};

TEST_F(PreviewBrowserTest, APageIsShownAlsoWhenItsFileIsDeletedRightAfterTheRequest) {
  Show("title", "<html><head><title>Grüße</title></head><body>body</body></html>");
  ASSERT_TRUE(PumpUntil([&] { return m_view->GetCurrentTitle() == wxString::FromUTF8("Grüße"); }));
  EXPECT_TRUE(m_view->GetCurrentURL().StartsWith("file:"));
}

TEST_F(PreviewBrowserTest, PageScriptsDoNotRun) {
  Show("script",
       "<html><head><title>before</title><script>document.title = 'ran';</script></head>"
       "<body onload=\"document.title = 'onload ran'\">"
       "<img src=\"data:,\" onerror=\"document.title = 'handler ran'\"></body></html>");
  ASSERT_TRUE(PumpUntil([&] { return !m_view->GetCurrentTitle().empty(); }));
  EXPECT_EQ(m_view->GetCurrentTitle(), "before");
}

TEST_F(PreviewBrowserTest, RemoteImagesAndStyleSheetsAreNotFetched) {
  Show("remote", "<html><head><link rel=\"stylesheet\" href=\"" + m_server.Url("/style.css") +
                     "\"></head><body><img src=\"" + m_server.Url("/pixel.png") +
                     "\"><div style=\"background:url(" + m_server.Url("/bg.png") +
                     ")\">x</div><iframe src=\"" + m_server.Url("/frame") +
                     "\"></iframe></body></html>");
  EXPECT_EQ(m_server.Requests(), 0);
}

// The same page in a view without the lock-down does reach the server: the count above is a
// real observation, not a server that cannot be reached.
TEST_F(PreviewBrowserTest, AnUnprotectedViewWouldFetchTheImage) {
  const std::string path = WritePage(
      "control", "<html><body><img src=\"" + m_server.Url("/pixel.png") + "\"></body></html>");
  wxWebView* plain = wxWebView::New(m_frame, wxID_ANY);
  plain->LoadURL(wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(path))));
  EXPECT_TRUE(PumpUntil([&] { return m_server.Requests() > 0; }));
  plain->Destroy();
  std::filesystem::remove(path);
}

// A body may name any local file as an image; reading one is as unwanted as a remote fetch (a
// device such as /dev/zero never ends and fills the browser's memory). Only the page itself is
// a local file.
TEST_F(PreviewBrowserTest, LocalImagesAreNotLoaded) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("olm-browser-local-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto picture = folder / "picture.svg";
  std::ofstream(picture) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"7\" height=\"5\"/>";
  const std::string source = wxFileName::FileNameToURL(wxFileName(picture.string())).utf8_string();
  Show("local", "<html><body><img src=\"" + source + "\"></body></html>");
  wxString width;
  ASSERT_TRUE(m_view->RunScript("String(document.images[0].naturalWidth)", &width));
  EXPECT_EQ(width, "0");
  std::filesystem::remove_all(folder);
}

// Only the pages the program asks for are shown: whatever address a link, a refresh tag, a
// frame or a new window names (remote, another local file, the page itself), nothing navigates.
TEST_F(PreviewBrowserTest, LinksRefreshTagsFramesAndNewWindowsGoNowhere) {
  const std::string other = WritePage("other", "<html><head><title>other</title></head></html>");
  const std::string otherUrl = wxFileName::FileNameToURL(wxFileName(other)).utf8_string();
  struct Case {
    const char* what;
    std::string head;
    std::string body;
  };
  const Case cases[] = {
      {"remote refresh",
       "<meta http-equiv=\"refresh\" content=\"0; url=" + m_server.Url("/r") + "\">", ""},
      {"local refresh", "<meta http-equiv=\"refresh\" content=\"0; url=" + otherUrl + "\">", ""},
      {"self refresh", "<meta http-equiv=\"refresh\" content=\"0\">", ""},
      {"remote link", "", "<a id=\"go\" href=\"" + m_server.Url("/clicked") + "\">x</a>"},
      {"local link", "", "<a id=\"go\" href=\"" + otherUrl + "\">x</a>"},
      {"new window", "", "<a id=\"go\" target=\"_blank\" href=\"" + otherUrl + "\">x</a>"},
      {"local frame", "", "<iframe src=\"" + otherUrl + "\"></iframe>"},
  };
  int newWindows = 0;
  m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [&](wxWebViewEvent& event) {
    ++newWindows;
    event.Skip();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_started.clear();
    Show("hostile",
         "<html><head><title>page</title>" + c.head + "</head><body>" + c.body + "</body></html>");
    const wxString page = m_view->GetCurrentURL();
    m_view->RunScript("var a = document.getElementById('go'); if (a) a.click();");
    PumpFor(std::chrono::milliseconds(500));
    EXPECT_EQ(m_view->GetCurrentURL(), page);
    EXPECT_EQ(m_view->GetCurrentTitle(), "page");
    EXPECT_EQ(m_started, std::vector<std::string>{page.utf8_string()})
        << "nothing but the page itself is loaded";
  }
  EXPECT_EQ(m_server.Requests(), 0);
  EXPECT_LE(newWindows, 1) << "a new window is asked for at most, never opened";
  std::filesystem::remove(other);
}

// With no temporary folder there is no page file: the browser shows an empty page rather than
// the working folder's listing.
TEST_F(PreviewBrowserTest, AnEmptyPathShowsAnEmptyPage) {
  Show("first", "<html><head><title>first</title></head><body>first</body></html>");
  const int loadsBefore = m_loads;
  m_viewer->NavigatePreview(WString());
  ASSERT_TRUE(PumpUntil([&] { return m_loads > loadsBefore; }));
  EXPECT_EQ(m_view->GetCurrentURL(), "about:blank");
}

TEST_F(PreviewBrowserTest, SystemKeysAndRightClicksStopAtThePage) {
  Show("keys", "<html><body>keys</body></html>");
  wxKeyEvent altF4(wxEVT_CHAR_HOOK);
  altF4.m_keyCode = WXK_F4;
  altF4.m_altDown = true;
  altF4.SetEventObject(m_view);
  m_view->ProcessWindowEvent(altF4);
  wxKeyEvent f10(wxEVT_CHAR_HOOK);
  f10.m_keyCode = WXK_F10;
  f10.SetEventObject(m_view);
  m_view->ProcessWindowEvent(f10);
  EXPECT_EQ(m_keysAtFrame, 0);

  wxKeyEvent plain(wxEVT_CHAR_HOOK);
  plain.m_keyCode = 'A';
  plain.SetEventObject(m_view);
  m_view->ProcessWindowEvent(plain);
  EXPECT_EQ(m_keysAtFrame, 1) << "other keys go their normal way";

  for (const wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK}) {
    wxMouseEvent press(type);
    press.SetEventObject(m_view);
    EXPECT_TRUE(m_view->ProcessWindowEvent(press)) << "the press is taken before the page";
  }
}

// A window over the page (a menu, a tooltip, another program's window) opens and closes: the X
// server asks for that part of the view alone to be drawn again, and the page must show there as
// it did before, with nothing else done to the view.
TEST_F(PreviewBrowserTest, ThePageIsDrawnAgainWhereAWindowOverItCloses) {
  std::string lines;
  for (int line = 0; line < 8; ++line) {
    lines += "<p style='font-size:20px;margin:0'>A line of the message body, " +
             std::to_string(line) + "</p>";
  }
  Show("covered", "<html><body>" + lines + "</body></html>");
  const wxRect covered(m_view->GetScreenPosition() + wxPoint(10, 10), wxSize(320, 90));
  const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                     ("olm-browser-test-" + std::to_string(::getpid()) + ".png");
  wxImage before;
  ASSERT_TRUE(PumpUntil([&] {
    PumpFor(std::chrono::milliseconds(100));
    before = ScreenPixels(covered, shot);
    return PixelsOffBackground(before) > 1000;
  })) << "the page is drawn before the window opens over it";

  auto* over = new wxFrame(nullptr, wxID_ANY, "over", covered.GetPosition(), covered.GetSize(),
                           wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
  over->SetBackgroundColour(*wxRED);
  over->Show();
  const bool overShown = PumpUntil([&] {
    PumpFor(std::chrono::milliseconds(100));
    const wxImage image = ScreenPixels(covered, shot);
    return image.IsOk() && image.GetRed(5, 5) == 255;
  });
  over->Destroy();
  ASSERT_TRUE(overShown) << "the window is shown over the page";

  const auto looksAsBefore = [&](const wxImage& image) {
    return image.IsOk() && image.GetSize() == before.GetSize() &&
           std::equal(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight(),
                      before.GetData());
  };
  wxImage after;
  PumpUntil(
      [&] {
        PumpFor(std::chrono::milliseconds(100));
        after = ScreenPixels(covered, shot);
        return looksAsBefore(after);
      },
      std::chrono::seconds(5));
  std::filesystem::remove(shot);
  EXPECT_EQ(PixelsOffBackground(after), PixelsOffBackground(before))
      << "the page's text shows again where the window was";
  EXPECT_TRUE(looksAsBefore(after)) << "as it looked before";
}

}  // namespace
