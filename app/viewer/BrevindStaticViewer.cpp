#include "app/viewer/BrevindStaticViewer.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

#include "app/viewer/UseShGetFileInfo.h"
#include "app/viewer/ViewerBodyLayout.h"
#include "platform/Messages.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/WxString.h"

bool CBrevindStaticViewer::s_bFirstPaint = true;

namespace {

// The name/value list's column titles.
constexpr char16_t kNameColumnTitle[] = u"Name";
constexpr char16_t kValueColumnTitle[] = u"Value";

// The header band: inset from the client edges; 60 pixels high, plus 50 for the header texts.
constexpr int kHeaderInset = 6;
constexpr int kHeaderTop = 6;
constexpr int kHeaderBaseHeight = 60;
constexpr int kHeaderTextsHeight = 50;
// Header text positions relative to the band's (left, top), and the date's from its right.
const wxPoint kSubjectAt{9, 4};
const wxPoint kFromAt{9, 23};
const wxPoint kToAt{10, 45};
const wxPoint kLine4At{10, 72};
constexpr int kDateFromRight = 130;
constexpr int kDateTop = 45;
// The frame around the viewer.
constexpr int kFrameWidth = 6;
const wxColour kFrameOuter(138, 146, 166);
const wxColour kFrameInner(106, 112, 128);
// Room beside a column's text: the list draws it a few pixels in from the cell's left edge, and
// the rest keeps the next column's text off it.
constexpr int kColumnTextPadding = 16;
// The message font's size in points: the header's fixed text positions (a line every 19 to 27
// pixels, the date 130 pixels from the band's right end) are laid out for a small message font;
// at 8 points a date such as "05/03/2021 14:07:09" fits its 130 pixels with the desktop's sans.
constexpr int kMessagePoints = 8;
// The large font's size in points.
constexpr int kLargePoints = 12;

// Each channel of x + (y - x) * i / d, the division truncating toward zero.
wxColour Mix(const wxColour& x, const wxColour& y, int i, int d) {
  const auto channel = [i, d](int from, int to) { return from + (to - from) * i / d; };
  return wxColour(channel(x.Red(), y.Red()), channel(x.Green(), y.Green()),
                  channel(x.Blue(), y.Blue()));
}

void FillSolid(wxDC& dc, int x, int y, int width, int height, const wxColour& colour) {
  if (width <= 0 || height <= 0) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(x, y, width, height);
}

void FrameOutline(wxDC& dc, const wxRect& rect, const wxColour& colour) {
  FillSolid(dc, rect.x, rect.y, rect.width, 1, colour);
  FillSolid(dc, rect.x, rect.GetBottom(), rect.width, 1, colour);
  FillSolid(dc, rect.x, rect.y, 1, rect.height, colour);
  FillSolid(dc, rect.GetRight(), rect.y, 1, rect.height, colour);
}

// The 3-D outline: top and left in the highlight colour, bottom and right in the shadow colour.
void Draw3dOutline(wxDC& dc, const wxRect& rect) {
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  FillSolid(dc, rect.x, rect.y, rect.width - 1, 1, highlight);
  FillSolid(dc, rect.x, rect.y, 1, rect.height - 1, highlight);
  FillSolid(dc, rect.GetRight(), rect.y, 1, rect.height, shadow);
  FillSolid(dc, rect.x, rect.GetBottom(), rect.width, 1, shadow);
}

// Moves a child to (left, top)-(right, bottom); an inverted rectangle gives an empty window.
void Place(wxWindow* window, int left, int top, int right, int bottom) {
  if (window == nullptr) return;
  window->SetSize(left, top, std::max(0, right - left), std::max(0, bottom - top),
                  wxSIZE_ALLOW_MINUS_ONE);
  window->Refresh();
}

// The viewer shows no context menu, so neither does its text pane: the desktop's text view
// would offer one of its own on a right click or on the menu key.
void SuppressContextMenu(wxWindow* window) {
  for (const auto type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK}) {
    window->Bind(type, [](wxMouseEvent&) {});
  }
  window->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_MENU || (key == WXK_F10 && event.ShiftDown())) return;
    event.Skip();
  });
}

// The width "Name" needs to show its title and every label whole.
int NameColumnWidth(wxListCtrl* list, const std::vector<PreviewRow>& rows) {
  wxClientDC dc(list);
  dc.SetFont(list->GetFont());
  int widest = dc.GetTextExtent(ToWx(kNameColumnTitle)).x;
  for (const PreviewRow& row : rows) widest = std::max(widest, dc.GetTextExtent(ToWx(row.label)).x);
  return widest + kColumnTextPadding;
}

// The list's width that no column can use: its border, and a vertical scroll bar beside the rows
// (or over them, where scroll bars float over the content, which "Value" then leaves free).
int ListChrome(wxListCtrl* list) {
  return list->GetSize().x - list->GetClientSize().x +
         wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
}

void PlaceAt(wxWindow* window, const PaneCorners& corners) {
  Place(window, corners.left, corners.top, corners.right, corners.bottom);
}

wxFont MessageFont(wxFontWeight weight) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(kMessagePoints);
  font.SetWeight(weight);
  return font;
}

}  // namespace

CBrevindStaticViewer::CBrevindStaticViewer()
    : m_fontBold(MessageFont(wxFONTWEIGHT_BOLD)),
      m_fontNormal(MessageFont(wxFONTWEIGHT_NORMAL)),
      m_fontLarge(MessageFont(wxFONTWEIGHT_NORMAL)) {
  m_fontLarge.SetPointSize(kLargePoints);
}

bool CBrevindStaticViewer::Create(wxWindow* parent, wxWindowID id, const wxString& text) {
  if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                        wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE, text)) {
    return false;
  }
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CBrevindStaticViewer::OnPaint, this);
  Bind(wxEVT_SIZE, &CBrevindStaticViewer::OnSize, this);

  if (!m_wndAttachmentList.Create(this, IDC_VIEWER_ATTACHMENTS, wxLC_LIST | wxBORDER_NONE)) {
    return false;
  }
  m_wndAttachmentList.SetSmallImageList(CUseShGetFileInfo().GetSystemImageList(TRUE));

  if (!m_wndFieldList.Create(this, IDC_VIEWER_FIELDS, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES)) {
    return false;
  }
  m_wndFieldList.InsertColumn(0, kNameColumnTitle, 0);
  m_wndFieldList.InsertColumn(1, kValueColumnTitle, 0);
  m_nNameTitleWidth = NameColumnWidth(m_wndFieldList.GetWindow(), {});
  m_nNameColumnWidth = m_nNameTitleWidth;
  m_wndFieldList.ShowWindow(SW_HIDE);

  // Notes and descriptions wrap at word boundaries (inside a word only where one word is wider
  // than the pane) rather than run on as one line to the right.
  m_wndRichEdit.Create(this, IDC_VIEWER_RICHEDIT, wxTE_READONLY | wxTE_RICH2 | wxTE_BESTWRAP);
  m_wndRichEdit.SetReadOnly(true);
  SuppressContextMenu(m_wndRichEdit.GetWindow());
  m_wndRichEdit.ShowWindow(SW_HIDE);

  m_wndEdit.Create(this, IDC_VIEWER_EDIT, wxBORDER_SIMPLE | wxTE_DONTWRAP);
  m_wndEdit.ShowWindow(SW_HIDE);

  if (!m_wndBrowser.CreateBrowser(this, IDC_VIEWER_BROWSER)) return false;

  m_wndAttachmentList.ShowWindow(SW_HIDE);
  m_bBrowserOnly = 1;
  return true;
}

void CBrevindStaticViewer::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = GetClientSize();
  LayoutChildren(size.x, size.y);
}

void CBrevindStaticViewer::LayoutChildren(int cx, int cy) {
  Place(m_wndAttachmentList.GetWindow(), 120, 75, cx - 10, 115);
  if (m_bBrowserOnly == 1) {
    Place(m_wndBrowser.GetWindow(), 10, 10, cx - 10, cy - 10);
  } else {
    Place(m_wndBrowser.GetWindow(), 10, 125, cx - 10, cy - 20);
  }
  LayoutBodyPanes();
}

void CBrevindStaticViewer::LayoutBodyPanes() {
  wxListCtrl* list = m_wndFieldList.GetWindow();
  if (list == nullptr) return;
  const wxSize client = GetClientSize();
  ViewerBodyMeasures measures;
  measures.cx = client.x;
  measures.cy = client.y;
  measures.listShown = list->IsShown();
  measures.nameWidth = m_nNameColumnWidth;
  measures.nameTitleWidth = m_nNameTitleWidth;
  measures.listChrome = ListChrome(list);
  const ViewerBodyLayout body = LayOutViewerBody(measures);
  PlaceAt(m_wndRichEdit.GetWindow(), body.textPane);
  PlaceAt(m_wndEdit.GetWindow(), body.fieldList);
  PlaceAt(list, body.fieldList);
  list->SetColumnWidth(0, body.nameWidth);
  list->SetColumnWidth(1, body.valueWidth);
}

void CBrevindStaticViewer::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Paint(dc);
}

void CBrevindStaticViewer::Paint(wxDC& dc) {
  const wxRect client(wxPoint(0, 0), GetClientSize());
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);

  m_rcHeader = client;
  m_rcHeader.Deflate(kHeaderInset, 0);
  // The background: what a fill from the corner with a fresh context's white brush covers.
  FillSolid(dc, client.x, client.y, client.width, client.height, *wxWHITE);
  m_rcHeader.y = kHeaderTop;
  if (s_bFirstPaint) {
    s_bFirstPaint = false;
    FillSolid(dc, client.x, client.y, client.width, client.height, window);
  }
  m_rcHeader.height = kHeaderBaseHeight + (m_bShowHeader == 1 ? kHeaderTextsHeight : 0);
  // While the browser fills the empty viewer it covers the header band but for its ends, which
  // would show as stubs of its outline at both edges.
  if (m_bBrowserOnly != 1) {
    FillSolid(dc, m_rcHeader.x, m_rcHeader.y, m_rcHeader.width, m_rcHeader.height, window);
    Draw3dOutline(dc, m_rcHeader);
  }
  if (m_bShowHeader != 1) return;
  PaintHeaderTexts(dc);
  DrawGradientFrame(dc, client, kFrameWidth, kFrameOuter, kFrameInner);
}

void CBrevindStaticViewer::PaintHeaderTexts(wxDC& dc) {
  wxDCClipper clip(dc, m_rcHeader);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  const wxPoint origin = m_rcHeader.GetTopLeft();
  dc.SetFont(m_fontBold);
  dc.DrawText(ToWx(m_strSubject), origin + kSubjectAt);
  dc.DrawText(ToWx(m_strFrom), origin + kFromAt);
  dc.SetFont(m_fontNormal);
  dc.DrawText(ToWx(m_strTo), origin + kToAt);
  dc.DrawText(ToWx(m_strHeaderLine4), origin + kLine4At);
  dc.DrawText(ToWx(m_strDate), m_rcHeader.GetRight() + 1 - kDateFromRight, origin.y + kDateTop);
}

void CBrevindStaticViewer::DrawGradientFrame(wxDC& dc, const wxRect& r, int n, const wxColour& a,
                                             const wxColour& b) {
  const int w = r.width;
  const int h = r.height;
  const int m = n - 1;
  const int right = r.x + r.width;
  const int bottom = r.y + r.height;
  for (int i = 0; i < n; ++i) FillSolid(dc, r.x + i, r.y + i, w - i, 1, Mix(a, b, i, n));
  for (int i = 0; i < m; ++i) {
    FillSolid(dc, r.x + m - i, bottom - m + i, w + m - i, 1, Mix(b, a, i, m));
  }
  for (int i = 0; i < m; ++i) FillSolid(dc, r.x + i, r.y + i, 1, h - 2 * i, Mix(a, b, i, m));
  for (int i = 0; i < m; ++i) {
    FillSolid(dc, right - m + i, r.y + m - i, 1, h - 2 * (m - i), Mix(b, a, i, m));
  }
  FrameOutline(dc, wxRect(r.x + m, r.y + m, w - 2 * m, h - 2 * m), *wxBLACK);
}

void CBrevindStaticViewer::ResetPreview() {
  RunOnUiThread([&] {
    m_bBrowserOnly = 0;
    m_strFrom.clear();
    m_strTo.clear();
    m_strSubject.clear();
    m_strDate.clear();
    m_strHeaderLine4.clear();
    m_wndAttachmentList.ShowWindow(SW_SHOW);
    m_wndAttachmentList.DeleteAllItems();
    m_wndFieldList.DeleteAllItems();
    m_wndRichEdit.SetWindowText(WString());
    m_wndEdit.SetWindowText(WString());
    m_wndFieldList.ShowWindow(SW_HIDE);
    m_wndRichEdit.ShowWindow(SW_HIDE);
    m_wndEdit.ShowWindow(SW_HIDE);
  });
}

void CBrevindStaticViewer::ShowPanes(int browserCommand, int panesCommand) {
  RunOnUiThread([&] {
    if (wxWindow* browser = m_wndBrowser.GetWindow()) ShowWindowCommand(browser, browserCommand);
    m_wndEdit.ShowWindow(panesCommand);
    m_wndRichEdit.ShowWindow(panesCommand);
    m_wndFieldList.ShowWindow(panesCommand);
    LayoutBodyPanes();
  });
}

void CBrevindStaticViewer::NavigatePreview(WString path) {
  RunOnUiThread([&] { m_wndBrowser.Navigate(path); });
}

void CBrevindStaticViewer::SetHeader(const WString& subject, const WString& from, const WString& to,
                                     const WString& date) {
  RunOnUiThread([&] {
    m_strSubject = subject;
    m_strFrom = from;
    m_strTo = to;
    m_strDate = date;
    Refresh(true);
  });
}

void CBrevindStaticViewer::ShowPreview(const PreviewContent& content) {
  RunOnUiThread([&] {
    m_strSubject = content.subject;
    m_strFrom = content.from;
    m_strTo = content.to;
    m_strDate = content.date;
    CUseShGetFileInfo icons;
    m_wndAttachmentList.DeleteAllItems();
    for (const WString& name : content.attachmentNames) {
      m_wndAttachmentList.InsertItem(m_wndAttachmentList.GetItemCount(), name,
                                     icons.GetFileIconIndex(name, TRUE));
    }
    m_wndFieldList.DeleteAllItems();
    for (const PreviewRow& row : content.rows) {
      const int item = m_wndFieldList.InsertItem(m_wndFieldList.GetItemCount(), row.label);
      if (!row.value.IsEmpty()) m_wndFieldList.SetItemText(item, 1, row.value);
    }
    if (!content.rows.empty()) m_wndFieldList.EnsureVisible(0);
    m_nNameColumnWidth = NameColumnWidth(m_wndFieldList.GetWindow(), content.rows);
    m_wndEdit.ShowWindow(SW_HIDE);
    m_wndRichEdit.ShowWindow(content.showTextPane ? SW_SHOW : SW_HIDE);
    m_wndFieldList.ShowWindow(content.showFieldList ? SW_SHOW : SW_HIDE);
    LayoutBodyPanes();
    // The body panes stand where the browser is, and a child window here cannot be raised above
    // the browser's view: the browser, which holds only the blank page then, gives way to them.
    if (wxWindow* browser = m_wndBrowser.GetWindow()) {
      browser->Show(!content.showTextPane && !content.showFieldList);
    }
    m_wndRichEdit.SetWindowText(content.text);
    Refresh(true);
  });
}

void CBrevindStaticViewer::Invalidate(bool erase) {
  RunOnUiThread([&] { Refresh(erase); });
}
