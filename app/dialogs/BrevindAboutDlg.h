// The About box: banner, product title, three links (web site, support and sales mail), a line
// naming the maker and OK. It can be dragged by any point of its surface; Enter and Escape do
// nothing in it, and it has no close button: Alt+F4 or the window menu's Close end it.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>

#include "platform/WString.h"

extern const char16_t kWebsiteAddress[];
extern const char16_t kSupportMailAddress[];
extern const char16_t kSalesMailAddress[];

class CBrevindAboutDlg {
 public:
  explicit CBrevindAboutDlg(wxWindow* parent = nullptr);
  CBrevindAboutDlg(const CBrevindAboutDlg&) = delete;
  CBrevindAboutDlg& operator=(const CBrevindAboutDlg&) = delete;

  // Shows the box modally; IDOK after OK, IDCANCEL after the window was closed.
  int DoModal();

  // Builds the box's window and runs its initialisation (what DoModal shows); the caller owns
  // the window. The members below point into it while it exists.
  wxDialog* CreateDialogWindow();
  // The window while the box is shown by DoModal, else null.
  wxDialog* GetDialogWindow() const { return m_pDialog; }

  wxFont m_font;
  wxGenericHyperlinkCtrl* m_linkWebsite = nullptr;
  wxGenericHyperlinkCtrl* m_linkSupportMail = nullptr;
  wxGenericHyperlinkCtrl* m_linkSalesMail = nullptr;
  wxStaticText* m_staticMakerLine = nullptr;
  wxStaticText* m_staticProductTitle = nullptr;

 private:
  void CreateControls(wxDialog* dialog);
  void OnInitDialog(wxDialog* dialog);
  void SetUpLink(wxGenericHyperlinkCtrl* link, const WString& prefix, const WString& address,
                 const wxString& tooltip);

  wxWindow* m_pParent;
  wxDialog* m_pDialog = nullptr;
};
