/*
 * Builds the About box in code from dialog-unit rectangles, fills its title and links in
 * OnInitDialog, and lets DoModal show it modally and then destroy it. DragAnywhere captures the
 * mouse on a left press and moves the dialog by the press offset until release or capture loss. It
 * is bound to the dialog and to each picture and text child, so pressing on those drags too.
 * Alt+F4 or the window menu's Close ends the modal loop with cancel.
 */
#include "app/dialogs/BrevindAboutDlg.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include "app/shell/AppGlobals.h"
#include "platform/MessageBox.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/WxDispatcher.h"
#include "platform/ui/WxString.h"

const char16_t kWebsiteAddress[] = u"https://zelqor-quillon.example/";
const char16_t kSupportMailAddress[] = u"support@zelqor-quillon.example";
const char16_t kSalesMailAddress[] = u"sales@zelqor-quillon.example";

namespace {

constexpr int ID_LINK_WEBSITE = 1002;
constexpr int ID_LINK_SUPPORT_MAIL = 1003;
constexpr int ID_LINK_SALES_MAIL = 1010;
constexpr int ID_MAKER_LINE = 1026;
constexpr int ID_PRODUCT_TITLE = 1027;

constexpr char kMakerLine[] = "Copyright \u00A9 Zelqor Quillon Software. All rights reserved.";

// Moves the dialog while the left button is held anywhere on its own surface or on a picture
// or text it is given; the buttons and links work as usual.
class DragAnywhere : public wxEvtHandler {
 public:
  // The dialog itself is gripped at once. Capture loss is handled so that a drag ends whenever the
  // capture goes.
  explicit DragAnywhere(wxDialog* dialog) : dialog_(dialog) {
    GripBy(dialog);
    dialog->Bind(wxEVT_MOUSE_CAPTURE_LOST, &DragAnywhere::OnCaptureLost, this);
  }

  // The mouse on window drags the dialog as well (for children that take the mouse themselves).
  void GripBy(wxWindow* window) {
    window->Bind(wxEVT_LEFT_DOWN, &DragAnywhere::OnLeftDown, this);
    window->Bind(wxEVT_MOTION, &DragAnywhere::OnMotion, this);
    window->Bind(wxEVT_LEFT_UP, &DragAnywhere::OnLeftUp, this);
  }

 private:
  static wxPoint ScreenPoint(const wxMouseEvent& event) {
    // The event may come from a child, so its position is converted to the screen by the window
    // that sent it, not by the dialog.
    return static_cast<wxWindow*>(event.GetEventObject())->ClientToScreen(event.GetPosition());
  }
  void OnLeftDown(wxMouseEvent& event) {
    // grip_ is the press point's offset from the dialog's corner. Pressing at screen (500, 300) on
    // a dialog at (400, 250) gives (100, 50), and motion to (520, 310) then moves the dialog to
    // (420, 260).
    grip_ = ScreenPoint(event) - dialog_->GetPosition();
    dragging_ = true;
    // Capture on the dialog keeps motion and release arriving while the pointer leaves it during a
    // fast drag.
    if (!dialog_->HasCapture()) dialog_->CaptureMouse();
  }
  void OnMotion(wxMouseEvent& event) {
    // Requiring the left button to be down also stops moving if the release was never seen.
    if (dragging_ && event.LeftIsDown()) dialog_->Move(ScreenPoint(event) - grip_);
  }
  void OnLeftUp(wxMouseEvent&) {
    dragging_ = false;
    if (dialog_->HasCapture()) dialog_->ReleaseMouse();
  }
  void OnCaptureLost(wxMouseCaptureLostEvent&) { dragging_ = false; }

  wxDialog* dialog_;
  wxPoint grip_;
  bool dragging_ = false;
};

// The box's window; it owns its drag helper.
class AboutDialogWindow : public wxDialog {
 public:
  // Caption and system menu only, so there is no close box and no resize border.
  explicit AboutDialogWindow(wxWindow* parent)
      : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU),
        drag_(this) {
    Bind(wxEVT_CLOSE_WINDOW, &AboutDialogWindow::OnClose, this);
  }

  void GripBy(wxWindow* window) { drag_.GripBy(window); }

 private:
  // Closing the window (Alt+F4, the window menu) cancels the box; it never counts as OK.
  void OnClose(wxCloseEvent&) {
    // A window built by CreateDialogWindow but not run modally is only hidden, because its caller
    // owns it.
    if (IsModal()) {
      EndModal(wxID_CANCEL);
    } else {
      Hide();
    }
  }

  DragAnywhere drag_;
};

bool IsAltF4(const wxKeyEvent& event) {
  // Alt must be the only modifier, so Ctrl+Alt+F4 does not match.
  return event.GetKeyCode() == WXK_F4 && event.GetModifiers() == wxMOD_ALT;
}

// The banner scaled to its place when the dialog font gives a different size.
wxBitmap BannerBitmap(const wxSize& size) {
  const wxBitmap banner = LoadResourceBitmap("bitmap348_about_banner");
  // A banner that failed to load is returned as it is, and a banner already at the right size
  // skips scaling.
  if (!banner.IsOk() || banner.GetSize() == size) return banner;
  return wxBitmap(banner.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

// The title font is a Swiss-family Arial face, 15 pixels high, at weight 600.
CBrevindAboutDlg::CBrevindAboutDlg(wxWindow* parent)
    : m_font(wxFontInfo(wxSize(0, 15)).Family(wxFONTFAMILY_SWISS).FaceName("Arial").Weight(600)),
      m_pParent(parent) {}

int CBrevindAboutDlg::DoModal() {
  m_pDialog = CreateDialogWindow();
  // Any result other than wxID_OK, including the close handler's wxID_CANCEL, maps to IDCANCEL.
  const int result = m_pDialog->ShowModal() == wxID_OK ? IDOK : IDCANCEL;
  // Destroy takes the child controls with the window, so every member pointer into it is cleared
  // afterwards.
  m_pDialog->Destroy();
  m_pDialog = nullptr;
  m_linkWebsite = m_linkSupportMail = m_linkSalesMail = nullptr;
  m_staticMakerLine = m_staticProductTitle = nullptr;
  return result;
}

wxDialog* CBrevindAboutDlg::CreateDialogWindow() {
  auto* dialog = new AboutDialogWindow(m_pParent);
  ApplyDialogFont(dialog);
  CreateControls(dialog);
  // Only direct children are tested. Links and the OK button are neither pictures nor static text,
  // so they keep their own clicks.
  for (wxWindow* child : dialog->GetChildren()) {
    if (wxDynamicCast(child, wxStaticBitmap) != nullptr ||
        wxDynamicCast(child, wxStaticText) != nullptr) {
      dialog->GripBy(child);
    }
  }
  OnInitDialog(dialog);
  InstallEnterEscapeFilter(dialog);
  // Alt+F4 is turned into Close, which reaches OnClose and cancels. Every other key is skipped on.
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
    if (IsAltF4(event)) {
      dialog->Close();
      return;
    }
    event.Skip();
  });
  return dialog;
}

void CBrevindAboutDlg::CreateControls(wxDialog* dialog) {
  // The rectangles are converted with the dialog's font, which CreateDialogWindow applies first.
  // The client area is 263 by 166 units.
  dialog->SetClientSize(DialogRect(dialog, 0, 0, 263, 166).GetSize());
  const wxRect bannerRect = DialogRect(dialog, 0, 0, 263, 52);
  new wxStaticBitmap(dialog, wxID_ANY, BannerBitmap(bannerRect.GetSize()), bannerRect.GetPosition(),
                     bannerRect.GetSize());
  const wxRect titleRect = DialogRect(dialog, 30, 65, 222, 12);
  m_staticProductTitle =
      new wxStaticText(dialog, ID_PRODUCT_TITLE, wxString(), titleRect.GetPosition(),
                       titleRect.GetSize(), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  // The toolkit's own link control of the desktop offers a context menu; the drawn one, made
  // without wxHL_CONTEXTMENU, does not.
  const auto link = [dialog](int id, int x, int y, int w, int h) {
    const wxRect rect = DialogRect(dialog, x, y, w, h);
    // Label and URL start as "-" until SetUpLink fills them.
    return new wxGenericHyperlinkCtrl(dialog, id, "-", "-", rect.GetPosition(), rect.GetSize(),
                                      wxHL_ALIGN_LEFT | wxNO_BORDER);
  };
  m_linkWebsite = link(ID_LINK_WEBSITE, 89, 82, 98, 11);
  m_linkSupportMail = link(ID_LINK_SUPPORT_MAIL, 89, 92, 90, 12);
  m_linkSalesMail = link(ID_LINK_SALES_MAIL, 89, 103, 81, 11);
  const wxRect makerRect = DialogRect(dialog, 22, 121, 230, 15);
  m_staticMakerLine = new wxStaticText(dialog, ID_MAKER_LINE, wxString::FromUTF8(kMakerLine),
                                       makerRect.GetPosition(), makerRect.GetSize(),
                                       wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  // The separator: a themed line across the box where its row of underscores would stand.
  const wxRect lineRect = DialogRect(dialog, 10, 140, 245, 1);
  // A height of -1 gives the line its default thickness; only the 245-unit width is taken from the
  // rect.
  new wxStaticLine(dialog, wxID_ANY, lineRect.GetPosition(), wxSize(lineRect.width, -1));
  const wxRect okRect = DialogRect(dialog, 118, 146, 50, 16);
  auto* ok = new wxButton(dialog, wxID_OK, "OK", okRect.GetPosition(), okRect.GetSize());
  ok->SetDefault();
}

void CBrevindAboutDlg::OnInitDialog(wxDialog* dialog) {
  SetUpLink(m_linkWebsite, WString(), kWebsiteAddress, "Company website");
  SetUpLink(m_linkSupportMail, u"mailto:", kSupportMailAddress, "Support email address");
  SetUpLink(m_linkSalesMail, u"mailto:", kSalesMailAddress, "Sales email address");
  // The product title serves as both the centred label and the window title.
  m_staticProductTitle->SetLabel(ToWx(kProductTitle));
  m_staticProductTitle->SetFont(m_font);
  dialog->SetTitle(ToWx(kProductTitle));
  dialog->CentreOnScreen();
}

void CBrevindAboutDlg::SetUpLink(wxGenericHyperlinkCtrl* link, const WString& prefix,
                                 const WString& address, const wxString& tooltip) {
  // Mail links get a mailto: prefix in their target while the label shows the bare address. The
  // website link uses an empty prefix.
  const WString target = prefix + address;
  link->SetLabel(ToWx(address));
  link->SetURL(ToWx(target));
  // The link is resized to fit its label, so the width given in CreateControls is only a starting
  // size.
  link->SetSize(link->GetBestSize());
  link->SetToolTip(tooltip);
  // The target is copied into the handler, so it outlives this call. Because the handler takes the
  // event without skipping it, the control's own browser launch does not run.
  link->Bind(wxEVT_HYPERLINK, [target](wxHyperlinkEvent&) { ShellOpenQuietly(target); });
}
