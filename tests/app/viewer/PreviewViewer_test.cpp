// The preview viewer: its layout after creation and after a reset, the header band and the
// gradient frame to the pixel, the panes a worker fills, and file icons by name.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>

#include "app/shell/PanesTestSupport.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "app/viewer/UseShGetFileInfo.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/WxDispatcher.h"
#include "platform/ui/WxString.h"

using namespace panes_test;

namespace {

// Windows-style (left, top)-(right, bottom) of a child.
struct Corners {
  // right = x + width and bottom = y + height, so the right and bottom edges lie one pixel past
  // the window.
  int left, top, right, bottom;
  bool operator==(const Corners&) const = default;
};

// A rect at (10, 10) of size 620x460 gives (10, 10)-(630, 470).
Corners CornersOf(wxWindow* window) {
  const wxRect r = window->GetRect();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// gtest finds this overload, so a failed comparison prints the corners instead of raw bytes.
void PrintTo(const Corners& c, std::ostream* os) {
  *os << "(" << c.left << ", " << c.top << ")-(" << c.right << ", " << c.bottom << ")";
}

// Each test gets a fresh 900x700 frame with the viewer inside a plain panel. Destroying the frame
// in TearDown takes the viewer down with it.
class PreviewViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = MakeTestFrame(wxSize(900, 700));
    auto* host = new wxPanel(m_frame);
    m_viewer = new CBrevindStaticViewer;
    // Asserting in SetUp stops the test before any check runs if the viewer cannot be created.
    ASSERT_TRUE(m_viewer->Create(host, 333, "Preview"));
  }
  void TearDown() override { m_frame->Destroy(); }

  // Places the viewer at the host's origin, then pumps events once so the size event has laid out
  // the panes before the test reads them.
  void Resize(int cx, int cy) {
    m_viewer->SetSize(0, 0, cx, cy);
    PumpOnce();
  }

  wxFrame* m_frame = nullptr;
  CBrevindStaticViewer* m_viewer = nullptr;
};

// The browser is inset by 10 pixels on each side: 640x480 gives (10, 10)-(630, 470). Every other
// pane stays hidden.
TEST_F(PreviewViewerTest, AfterCreationTheBrowserFillsTheViewer) {
  Resize(640, 480);
  EXPECT_EQ(CornersOf(m_viewer->m_wndBrowser.GetWindow()), (Corners{10, 10, 630, 470}));
  EXPECT_FALSE(m_viewer->m_wndAttachmentList.IsWindowVisible());
  EXPECT_FALSE(m_viewer->m_wndFieldList.IsWindowVisible());
  EXPECT_FALSE(m_viewer->m_wndRichEdit.IsWindowVisible());
  EXPECT_FALSE(m_viewer->m_wndEdit.IsWindowVisible());
}

TEST_F(PreviewViewerTest, AfterResetTheBodyPanesSitBelowTheHeader) {
  Resize(640, 480);
  m_viewer->ResetPreview();
  // The reset changes no geometry by itself; the panes move only when the next resize lays them
  // out.
  EXPECT_EQ(CornersOf(m_viewer->m_wndBrowser.GetWindow()), (Corners{10, 10, 630, 470}))
      << "the browser keeps its place until the next resize";
  Resize(1200, 600);
  // At 1200x600 the attachment strip starts at x = 120 in the band y = 75 to 115. The body starts
  // at y = 125; the browser stops at y = 580 while the text pane and the list reach y = 590.
  EXPECT_EQ(CornersOf(m_viewer->m_wndAttachmentList.GetWindow()), (Corners{120, 75, 1190, 115}));
  EXPECT_EQ(CornersOf(m_viewer->m_wndBrowser.GetWindow()), (Corners{10, 125, 1190, 580}));
  EXPECT_EQ(CornersOf(m_viewer->m_wndRichEdit.GetWindow()), (Corners{10, 125, 500, 590}));
  EXPECT_EQ(CornersOf(m_viewer->m_wndEdit.GetWindow()), (Corners{500, 125, 1190, 590}));
  EXPECT_EQ(CornersOf(m_viewer->m_wndFieldList.GetWindow()), (Corners{500, 125, 1190, 590}));
  EXPECT_TRUE(m_viewer->m_wndAttachmentList.IsWindowVisible());
  EXPECT_TRUE(m_viewer->m_wndBrowser.GetWindow()->IsShown());
}

// "Name" is as wide as the longest label and "Value" takes the rest of the list. Where the list
// right of x = 500 would leave "Value" narrower than 250 pixels, the text pane gives way; the
// columns follow every resize.
TEST_F(PreviewViewerTest, TheValueColumnTakesTheListsWidthAndStaysReadable) {
  Resize(1200, 600);
  PreviewContent contact;
  contact.showTextPane = true;
  contact.showFieldList = true;
  contact.rows = {{u"Full Name", u"Ana Lee"}, {u"Internet Free Busy Address", u"x"}, {u"Age", u""}};
  m_viewer->ResetPreview();
  m_viewer->ShowPreview(contact);
  wxListCtrl* list = m_viewer->m_wndFieldList.GetWindow();
  // This is the pixel width of the widest of the three labels, measured in the list's own font.
  const int label = list->GetTextExtent("Internet Free Busy Address").x;
  // The size argument tags each failure with the viewer size being checked.
  const auto expectColumnsFillTheList = [&](const char* size) {
    EXPECT_GT(list->GetColumnWidth(0), label) << size;
    EXPECT_LT(list->GetColumnWidth(0), label + 40) << size;
    EXPECT_GE(list->GetColumnWidth(1), 250) << size;
    // The two columns together must fit the client width without a horizontal scroll bar, yet fill
    // it to within 40 pixels.
    EXPECT_LE(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x) << size;
    EXPECT_GT(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x - 40)
        << size;
  };
  EXPECT_EQ(CornersOf(list), (Corners{500, 125, 1190, 590}));
  expectColumnsFillTheList("1200x600");

  // At 800 pixels, a list starting at x = 500 would leave "Value" less than 250 pixels, so the
  // text pane ends earlier and the list starts exactly where the pane ends.
  Resize(800, 600);
  const Corners text = CornersOf(m_viewer->m_wndRichEdit.GetWindow());
  const Corners fields = CornersOf(list);
  EXPECT_LT(text.right, 500);
  EXPECT_EQ(text.right, fields.left);
  // Combines the text pane's left and bottom edges with the list's top and right edges to check
  // that the pair spans the whole body.
  EXPECT_EQ((Corners{10, 125, 790, 590}),
            (Corners{text.left, fields.top, fields.right, text.bottom}));
  EXPECT_EQ(CornersOf(m_viewer->m_wndEdit.GetWindow()), fields);
  expectColumnsFillTheList("800x600");
}

// The text pane wraps a long note at word boundaries, and inside a word only where the word is
// wider than the pane: nothing runs on to the right of it.
TEST_F(PreviewViewerTest, TheTextPaneWrapsLongLines) {
  Resize(800, 600);
  m_viewer->ResetPreview();
  m_viewer->m_wndRichEdit.ShowWindow(SW_SHOW);
  // The second resize places the text pane, which was shown only after the layout ran.
  Resize(800, 600);
  wxTextCtrl* pane = m_viewer->m_wndRichEdit.GetWindow();
  WString words;
  // 60 copies of "readable " give 540 characters of short words. url is a single 320-character
  // word with no place to break.
  for (int i = 0; i < 60; ++i) words += u"readable ";
  const WString url = u"https://example.com/" + WString(std::u16string(300, u'a'));
  for (const WString& text : {words, url}) {
    m_viewer->m_wndRichEdit.SetWindowText(text);
    // The pump gives the control time to wrap the new text before positions are read.
    PumpFor(std::chrono::milliseconds(100));
    const wxPoint first = pane->PositionToCoords(0);
    // Taking the last character's position: a larger y than the first character proves the text
    // wrapped, and an x inside the client width proves no line ran past the pane.
    const wxPoint last = pane->PositionToCoords(pane->GetLastPosition() - 1);
    EXPECT_GT(last.y, first.y) << text.ToUtf8().substr(0, 20) << " runs on several lines";
    EXPECT_LT(last.x, pane->GetClientSize().x) << text.ToUtf8().substr(0, 20);
  }
  m_viewer->m_wndRichEdit.SetWindowText(words);
  PumpFor(std::chrono::milliseconds(100));
  // Steps through character positions until one lies below position 0. That index is the first
  // character of the second line.
  long secondLine = 1;
  while (secondLine < pane->GetLastPosition() &&
         pane->PositionToCoords(secondLine).y == pane->PositionToCoords(0).y) {
    ++secondLine;
  }
  ASSERT_LT(secondLine, pane->GetLastPosition());
  // The character just before the second line must be a space, and the second line must start at
  // the same x as the first.
  EXPECT_EQ(words[secondLine - 1], u' ') << "the first line breaks between two words";
  EXPECT_EQ(pane->PositionToCoords(secondLine).x, pane->PositionToCoords(0).x);
}

TEST_F(PreviewViewerTest, ANarrowViewerGivesEmptyRectanglesNotInvertedOnes) {
  m_viewer->ResetPreview();
  // The body is clamped rather than inverted: the strip becomes (120, 75)-(120, 115), zero wide,
  // and the browser becomes (10, 125)-(90, 125), zero high.
  Resize(100, 80);
  EXPECT_EQ(CornersOf(m_viewer->m_wndAttachmentList.GetWindow()), (Corners{120, 75, 120, 115}));
  EXPECT_EQ(CornersOf(m_viewer->m_wndBrowser.GetWindow()), (Corners{10, 125, 90, 125}));
}

TEST_F(PreviewViewerTest, HeaderBandOfAn800PixelViewer) {
  m_viewer->ResetPreview();
  Resize(800, 300);
  m_viewer->SetHeader(u"Subject line", u"", u"", u"");
  // Paints into an off-screen bitmap. The bitmap is deselected from the DC before ConvertToImage
  // reads it.
  wxBitmap bitmap(800, 300);
  wxMemoryDC dc(bitmap);
  m_viewer->Paint(dc);
  EXPECT_EQ(m_viewer->m_rcHeader, wxRect(6, 6, 788, 110));
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  // m_rcHeader spans y = 6 to 115, so row 115 is the band outline's bottom edge.
  EXPECT_EQ(wxColour(image.GetRed(400, 115), image.GetGreen(400, 115), image.GetBlue(400, 115)),
            shadow)
      << "bottom edge of the band's outline";
  // Pixel (0, 150) is the frame's outer edge, in the same colour the gradient test passes as the
  // frame's first colour.
  EXPECT_EQ(wxColour(image.GetRed(0, 150), image.GetGreen(0, 150), image.GetBlue(0, 150)),
            wxColour(138, 146, 166))
      << "outer edge of the frame";
  // Looks for the leftmost column, from x = 6, with a dark pixel (red below 128) in rows 10 to 27,
  // where the subject line is drawn.
  int firstInk = -1;
  for (int x = 6; x < 200 && firstInk < 0; ++x) {
    for (int y = 10; y < 28; ++y) {
      if (image.GetRed(x, y) < 128) {
        firstInk = x;
        break;
      }
    }
  }
  EXPECT_GE(firstInk, 15) << "the subject starts at x = 15";
  EXPECT_LE(firstInk, 18);
}

// The empty viewer, before any preview: beside the browser there is only the window's colour
// inside the frame, no ends of the header band's outline.
TEST_F(PreviewViewerTest, TheEmptyViewerShowsNoPartOfTheHeaderBandBesideTheBrowser) {
  // No ResetPreview here, so the viewer is in its just-created state.
  Resize(800, 300);
  wxBitmap bitmap(800, 300);
  wxMemoryDC dc(bitmap);
  m_viewer->Paint(dc);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  const wxRect browser = m_viewer->m_wndBrowser.GetWindow()->GetRect();
  int marks = 0;
  // Scans the four columns just inside each side of the frame and skips any pixel the browser
  // covers. Every remaining pixel must be white or the window colour.
  for (int y = 6; y < 290; ++y) {
    for (int x : {6, 7, 8, 9, 790, 791, 792, 793}) {
      if (browser.Contains(x, y)) continue;
      const wxColour pixel(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
      if (pixel != *wxWHITE && pixel != wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)) ++marks;
    }
  }
  EXPECT_EQ(marks, 0);
}

// One probed pixel and the colour expected there.
struct FramePixel {
  int x, y;
  wxColour colour;
};

TEST(GradientFrameTest, PixelsOfA100By50Client) {
  wxBitmap bitmap(100, 50);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // Draws a 6-pixel frame on a white 100x50 bitmap. The expected table has the top and left outer
  // edges in the first colour and the right and bottom outer edges in another shade. Depth 4 from
  // the right and bottom edges (x = 95, y = 45) takes the second colour. The sixth ring (x = 5, x
  // = 94, y = 5, y = 44) is black, and everything from 6 inward stays white.
  CBrevindStaticViewer::DrawGradientFrame(dc, wxRect(0, 0, 100, 50), 6, wxColour(138, 146, 166),
                                          wxColour(106, 112, 128));
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  const FramePixel expected[] = {
      {50, 0, wxColour(138, 146, 166)},
      {50, 4, wxColour(117, 124, 141)},
      {0, 25, wxColour(138, 146, 166)},
      {4, 25, wxColour(113, 119, 136)},
      {99, 25, wxColour(131, 139, 158)},
      {50, 49, wxColour(131, 139, 158)},
      {95, 25, wxColour(106, 112, 128)},
      {50, 45, wxColour(106, 112, 128)},
      {5, 5, *wxBLACK},
      {94, 44, *wxBLACK},
      {50, 5, *wxBLACK},
      {5, 25, *wxBLACK},
      {94, 25, *wxBLACK},
      {50, 44, *wxBLACK},
      {50, 25, *wxWHITE},
      {6, 6, *wxWHITE},
  };
  for (const auto& [x, y, colour] : expected) {
    const wxColour actual(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    // The message names the pixel and its actual colour, so a failure shows which ring came out
    // wrong.
    EXPECT_EQ(actual, colour) << "pixel (" << x << ", " << y << ") is " << actual.GetAsString();
  }
}

TEST_F(PreviewViewerTest, AWorkerShowsAPreviewAndTheNextOneReplacesIt) {
  WxPlatformServices services(false);
  Resize(800, 600);
  PreviewContent contact;
  contact.subject = u"Ana Lee";
  contact.date = u"05/03/2021 14:07:09";
  contact.showTextPane = true;
  contact.showFieldList = true;
  contact.text = u"Notes: Grüße";
  contact.attachmentNames = {u"ContactPicture.jpg"};
  contact.rows = {{u"Full Name", u"Ana Lee "}, {u"Company", u""}, {u"Age", u"44"}};
  PreviewContent message;
  message.subject = u"Quarterly figures";
  message.from = u"Ana <ana@example.com>";
  message.to = u"Bo <bo@example.com>";
  message.attachmentNames = {u"report.pdf", u"photo.jpg", u"notes"};

  // Reset and show run together in one worker call, and the viewer's state is checked only after
  // RunOnWorker returns.
  RunOnWorker([&] {
    m_viewer->ResetPreview();
    m_viewer->ShowPreview(contact);
  });
  EXPECT_EQ(m_viewer->m_strSubject, u"Ana Lee");
  // The contact sets no sender, so the from field stays empty.
  EXPECT_EQ(m_viewer->m_strFrom, u"");
  EXPECT_EQ(m_viewer->m_strDate, u"05/03/2021 14:07:09");
  ASSERT_EQ(m_viewer->m_wndFieldList.GetItemCount(), 3);
  for (int row = 0; row < 3; ++row) {
    // Labels and values are kept exactly as given, including the trailing space in "Ana Lee " and
    // the empty value for "Company".
    EXPECT_EQ(m_viewer->m_wndFieldList.GetItemText(row, 0), contact.rows[row].label);
    EXPECT_EQ(m_viewer->m_wndFieldList.GetItemText(row, 1), contact.rows[row].value);
  }
  EXPECT_EQ(m_viewer->m_wndRichEdit.GetWindowText(), u"Notes: Grüße");
  EXPECT_TRUE(m_viewer->m_wndFieldList.IsWindowVisible());
  EXPECT_TRUE(m_viewer->m_wndRichEdit.IsWindowVisible());
  EXPECT_FALSE(m_viewer->m_wndEdit.IsWindowVisible());
  // The text pane and the list take the browser's place, so the browser is hidden while they show.
  EXPECT_FALSE(m_viewer->m_wndBrowser.GetWindow()->IsShown()) << "the panes stand where it is";

  // The message replaces the contact: the list is emptied, the text pane is cleared and hidden,
  // the browser shows again, and the date falls back to empty because the message sets none.
  RunOnWorker([&] {
    m_viewer->ResetPreview();
    m_viewer->ShowPreview(message);
  });
  EXPECT_EQ(m_viewer->m_strSubject, u"Quarterly figures");
  EXPECT_EQ(m_viewer->m_strTo, u"Bo <bo@example.com>");
  EXPECT_EQ(m_viewer->m_strDate, u"");
  // The reference: each strip item's image index must equal the small icon index this helper gives
  // for the same name.
  CUseShGetFileInfo icons;
  ASSERT_EQ(m_viewer->m_wndAttachmentList.GetItemCount(), 3);
  wxListCtrl* strip = m_viewer->m_wndAttachmentList.GetWindow();
  for (int item = 0; item < 3; ++item) {
    const WString& name = message.attachmentNames[item];
    EXPECT_EQ(m_viewer->m_wndAttachmentList.GetItemText(item, 0), name);
    wxListItem info;
    info.SetId(item);
    info.SetMask(wxLIST_MASK_IMAGE);
    // The mask asks GetItem for the image index only.
    ASSERT_TRUE(strip->GetItem(info));
    EXPECT_EQ(info.GetImage(), icons.GetFileIconIndex(name, TRUE)) << name.ToUtf8();
  }
  EXPECT_EQ(m_viewer->m_wndFieldList.GetItemCount(), 0);
  EXPECT_EQ(m_viewer->m_wndRichEdit.GetWindowText(), u"");
  EXPECT_FALSE(m_viewer->m_wndFieldList.IsWindowVisible());
  EXPECT_FALSE(m_viewer->m_wndRichEdit.IsWindowVisible());
  EXPECT_TRUE(m_viewer->m_wndBrowser.GetWindow()->IsShown());
  EXPECT_TRUE(m_viewer->m_wndAttachmentList.IsWindowVisible());
  // Without this check, the per-item comparisons would also pass if every name mapped to the same
  // icon.
  EXPECT_NE(icons.GetFileIconIndex(u"report.pdf", TRUE), icons.GetFileIconIndex(u"notes", TRUE))
      << "the theme has a document icon of its own for .pdf";

  // After forcing the panes shown, a reset clears the subject and the attachments while the strip
  // itself stays visible.
  m_viewer->ShowPanes(SW_SHOW, SW_HIDE);
  EXPECT_TRUE(m_viewer->m_wndBrowser.GetWindow()->IsShown());
  m_viewer->ResetPreview();
  EXPECT_EQ(m_viewer->m_strSubject, u"");
  EXPECT_EQ(m_viewer->m_wndAttachmentList.GetItemCount(), 0);
  EXPECT_TRUE(m_viewer->m_wndAttachmentList.IsWindowVisible());
}

// The name/value list is a plain report list: the user may select several rows at once.
TEST_F(PreviewViewerTest, SeveralNameValueRowsMayBeSelected) {
  // Rows are inserted directly, without ShowPreview. Selecting rows 0 and 2 and finding both
  // selected shows the list allows more than one selection.
  for (int row = 0; row < 3; ++row) m_viewer->m_wndFieldList.InsertItem(row, u"Label");
  wxListCtrl* list = m_viewer->m_wndFieldList.GetWindow();
  list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EXPECT_EQ(list->GetSelectedItemCount(), 2);
}

// Counts visible GTK popup toplevels. Comparing the count before and after input shows whether any
// popup, such as a menu, appeared.
int PopupWindowsShown() {
  int shown = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* node = windows; node != nullptr; node = node->next) {
    GtkWindow* window = GTK_WINDOW(node->data);
    if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
        gtk_widget_get_visible(GTK_WIDGET(window))) {
      ++shown;
    }
  }
  // g_list_free releases only the list nodes; the windows themselves are left alone.
  g_list_free(windows);
  return shown;
}

// The viewer has no context menu: neither a right click nor the menu key opens one over the
// text pane.
TEST_F(PreviewViewerTest, TheTextPaneOpensNoMenu) {
  Resize(800, 600);
  m_viewer->ResetPreview();
  m_viewer->m_wndRichEdit.ShowWindow(SW_SHOW);
  m_viewer->m_wndRichEdit.SetWindowText(u"Notes");
  Resize(800, 600);
  wxWindow* pane = m_viewer->m_wndRichEdit.GetWindow();
  // Focus and a pump make the pane receive the Shift+F10 sent later.
  pane->SetFocus();
  PumpFor(std::chrono::milliseconds(200));
  const int before = PopupWindowsShown();
  wxUIActionSimulator input;
  // The right click lands at (40, 20) in the pane's client area.
  input.MouseMove(pane->ClientToScreen(wxPoint(40, 20)));
  input.MouseClick(wxMOUSE_BTN_RIGHT);
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_EQ(PopupWindowsShown(), before) << "right click";
  // Escape dismisses anything the right click might have opened, so the Shift+F10 check starts
  // from the same state.
  input.Char(WXK_ESCAPE);
  PumpFor(std::chrono::milliseconds(200));
  input.KeyDown(WXK_F10, wxMOD_SHIFT);
  input.KeyUp(WXK_F10, wxMOD_SHIFT);
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_EQ(PopupWindowsShown(), before) << "Shift+F10";
}

TEST(FileIconTest, IconComesFromTheNameAlone) {
  CUseShGetFileInfo icons;
  const int jpg = icons.GetFileIconIndex(u"ContactPicture.jpg", TRUE);
  // The icon depends only on the extension, not its case or the path: an upper-case .JPG in a
  // folder that does not exist maps to the same index. A name without an extension gets index 0.
  EXPECT_EQ(icons.GetFileIconIndex(u"/no/such/folder/HOLIDAY.JPG", TRUE), jpg);
  EXPECT_GT(jpg, 0) << "a .jpg has an icon of its own, not the generic one";
  EXPECT_EQ(icons.GetFileIconIndex(u"no extension", TRUE), 0);
  wxImageList* list = icons.GetSystemImageList(TRUE);
  ASSERT_NE(list, nullptr);
  EXPECT_LT(jpg, list->GetImageCount());
  EXPECT_EQ(list->GetSize(), wxSize(16, 16));
  // TRUE selects the 16x16 list and FALSE the 32x32 one.
  EXPECT_EQ(icons.GetSystemImageList(FALSE)->GetSize(), wxSize(32, 32));
}

// The screen's pixels in the list's row, from its left edge: the x right of which the row shows
// no text (-1 where it shows none), the rules between rows and columns being much lighter.
int RowInkEnd(wxListCtrl* list, int row) {
  wxRect rect;
  // Reads the row's screen pixels through GDK from the root window, so the list must actually be
  // on screen.
  if (!list->GetItemRect(row, rect)) return -1;
  const wxPoint origin = list->ClientToScreen(rect.GetTopLeft());
  const int width = list->GetClientSize().x;
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), origin.x, origin.y,
                                                 width, rect.height);
  if (pixels == nullptr) return -1;
  const guchar* data = gdk_pixbuf_get_pixels(pixels);
  const int stride = gdk_pixbuf_get_rowstride(pixels);
  const int channels = gdk_pixbuf_get_n_channels(pixels);
  int end = -1;
  // Skips 2 pixels at the row's top and bottom. The result is one past the rightmost pixel whose
  // three channels are all below 100, or -1 if there is none.
  for (int y = 2; y < rect.height - 2; ++y) {
    for (int x = 0; x < width; ++x) {
      const guchar* pixel = data + y * stride + x * channels;
      if (pixel[0] < 100 && pixel[1] < 100 && pixel[2] < 100) end = std::max(end, x + 1);
    }
  }
  g_object_unref(pixels);
  return end;
}

// A label wider than the widest "Name" is cut at the column's edge, and the list keeps it whole: a
// user who widens "Name" by dragging the divider in its header sees more of it.
TEST_F(PreviewViewerTest, ALongLabelIsCutAndAWiderColumnShowsMoreOfIt) {
  // The same 753x468 size as the layout cases for the viewer of a 1024x768 window.
  Resize(753, 468);
  PreviewContent group;
  group.showFieldList = true;
  std::u16string words;
  while (words.size() < 120) words += u"a member name far longer than the column ";
  for (char16_t member = u'1'; member <= u'5'; ++member) {
    group.rows.push_back({WString(member + words.substr(0, 119)), WString()});
  }
  m_viewer->ResetPreview();
  m_viewer->ShowPreview(group);
  wxListCtrl* list = m_viewer->m_wndFieldList.GetWindow();
  PumpFor(std::chrono::milliseconds(300));
  const int name = list->GetColumnWidth(0);
  EXPECT_GE(list->GetColumnWidth(1), 250);
  // The label must exceed the column by more than 200 pixels, so it is still cut after the
  // 200-pixel drag below.
  ASSERT_GT(list->GetTextExtent(ToWx(group.rows[0].label)).x, name + 200);
  EXPECT_EQ(list->GetItemText(0, 0).utf8_string(), group.rows[0].label.ToUtf8())
      << "the list holds it whole";
  // The drawn text must end inside "Name" but within 20 pixels of its edge.
  const int cutEnd = RowInkEnd(list, 0);
  EXPECT_LE(cutEnd, name) << "the label stays inside Name";
  EXPECT_GT(cutEnd, name - 20) << "and runs up to its edge";

  wxRect row;
  ASSERT_TRUE(list->GetItemRect(0, row));
  // The point is one pixel left of the column edge, at half the first row's top, where the list's
  // header shows the divider.
  const wxPoint divider = list->ClientToScreen(wxPoint(name - 1, row.y / 2));
  wxUIActionSimulator mouse;
  mouse.MouseMove(divider);
  PumpFor(std::chrono::milliseconds(100));
  mouse.MouseDown();
  // Ten 20-pixel steps, pumping between them, drag the divider 200 pixels so the header sees every
  // motion.
  for (int step = 1; step <= 10; ++step) {
    mouse.MouseMove(divider + wxPoint(20 * step, 0));
    PumpFor(std::chrono::milliseconds(20));
  }
  mouse.MouseUp();
  PumpFor(std::chrono::milliseconds(300));
  // "Name" must end within 5 pixels of its old width plus the 200-pixel drag.
  EXPECT_NEAR(list->GetColumnWidth(0), name + 200, 5) << "Name follows the divider";
  EXPECT_GT(RowInkEnd(list, 0), name + 150) << "the wider column shows more of the label";
}

}  // namespace
