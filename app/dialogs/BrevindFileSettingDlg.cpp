#include "app/dialogs/BrevindFileSettingDlg.h"

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/shell/AppGlobals.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/FilePickers.h"
#include "platform/ui/IconButton.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/WxString.h"

namespace {

constexpr char16_t kInvalidOlmPath[] =
    u"Please select valid OLM file path to continue the process.";

// The archive test: the upper-cased path contains ".OLM" anywhere.
bool LooksLikeOlmPath(const WString& path) {
  return path.Lowered().Find(u".olm") >= 0;
}

}  // namespace

CBrevindFileSettingDlg::CBrevindFileSettingDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Select OLM file", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  ApplyDialogFont(this);
  SetClientSize(ConvertDialogToPixels(wxSize(387, 86)));
  CreateControls();
  BindEvents();
  OnInitDialog();
  Centre();
}

CBrevindFileSettingDlg::~CBrevindFileSettingDlg() = default;

// The path controls are children of the group box, where the template places them: a control
// that only lies over the box gets neither its tooltip nor the box's keyboard order.
void CBrevindFileSettingDlg::CreateControls() {
  const wxRect boxRect = DialogRect(this, 5, 6, 377, 54);
  auto* box = CreateAt<wxStaticBox>(this, wxID_ANY, "Select required files:", boxRect);
  // The box places its children below its label and inside its frame line.
  int labelHeight = 0;
  int frameWidth = 0;
  box->GetBordersForSizer(&labelHeight, &frameWidth);
  const wxPoint inside = boxRect.GetPosition() + wxPoint(frameWidth, labelHeight);
  const auto inBox = [&](int x, int y, int width, int height) {
    wxRect rect = DialogRect(this, x, y, width, height);
    rect.Offset(-inside);
    return rect;
  };
  CreateAt<wxStaticText>(box, wxID_ANY, "Select OLM File:", inBox(10, 21, 52, 8));
  m_editOlmPath = CreateAt<wxTextCtrl>(box, IDC_EDIT_OLM_PATH, wxString(), inBox(75, 18, 242, 15),
                                       wxTE_READONLY);
  CreateAt<wxButton>(box, IDC_BROWSE_OLM, "...", inBox(321, 17, 25, 16), wxBU_EXACTFIT);
  m_btnSearch = CreateIconButton(box, IDC_SEARCH, inBox(351, 16, 25, 21),
                                 LoadResourceBitmap("icon329_search"), "Search file(s)...");
  CreateAt<wxStaticText>(box, wxID_ANY, "Select temp path:", inBox(10, 40, 58, 8));
  m_editTempPath = CreateAt<wxTextCtrl>(box, IDC_EDIT_TEMP_PATH, wxString(), inBox(75, 38, 242, 14),
                                        wxTE_READONLY);
  CreateAt<wxButton>(box, IDC_BROWSE_TEMP, "...", inBox(321, 38, 25, 16), wxBU_EXACTFIT);
  CreateAt<wxButton>(this, IDC_OK, "OK", DialogRect(this, 139, 66, 55, 16))->SetDefault();
  CreateAt<wxButton>(this, IDC_CANCEL, "Cancel", DialogRect(this, 199, 66, 55, 16));
}

BOOL CBrevindFileSettingDlg::OnInitDialog() {
  m_editTempPath->ChangeValue(ToWx(GetSystemTempPath()));
  return TRUE;
}

void CBrevindFileSettingDlg::BindEvents() {
  InstallEnterEscapeFilter(this);
  using Dlg = CBrevindFileSettingDlg;
  BindButtonClicks<Dlg>(this, {{IDC_BROWSE_OLM, &Dlg::OnBrowseOlmFile},
                               {IDC_SEARCH, &Dlg::OnSearchFiles},
                               {IDC_BROWSE_TEMP, &Dlg::OnBrowseTempFolder},
                               {IDC_OK, &Dlg::OnClickedOk},
                               {IDC_CANCEL, &Dlg::OnClickedCancel}});
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialogWithResult(this, IDCANCEL); });
}

// OK may store the archive path and then fail on the temporary folder, and the search dialog
// stores or empties the path on its own; an archive that is already open is read from that
// path, so a run that ends without OK puts the old value back.
int CBrevindFileSettingDlg::DoModal() {
  const WString pathBefore = g_strSelectedOlmPath;
  const int result = ShowModal();
  if (result != IDOK) g_strSelectedOlmPath = pathBefore;
  return result;
}

void CBrevindFileSettingDlg::OnBrowseOlmFile() {
  const auto picked =
      PickOpenFile(this, OpenFileRequest{u"olm", u"*.olm", u".olm Files (*.olm)|*olm", true});
  if (picked.has_value()) ShowOlmPath(*picked);
}

void CBrevindFileSettingDlg::OnSearchFiles() {
  m_dlgSearch = std::make_unique<CBrevindSearchPSTFileDlg>();
  const int result = m_dlgSearch->DoModal();
  m_dlgSearch.reset();
  if (result != IDOK) return;
  ShowOlmPath(g_strSelectedOlmPath);
  if (!PathExists(g_strSelectedOlmPath)) {
    MessageBox(u"Please select valid file path to continue the process.");
  }
}

void CBrevindFileSettingDlg::OnBrowseTempFolder() {
  WString chosen;
  const auto picked =
      PickFolder(this, FolderRequest{u"Select location to select OLM file(s).", true});
  if (picked.has_value()) {
    chosen = picked->Trimmed();
    if (IsDirectory(chosen)) m_editTempPath->ChangeValue(ToWx(chosen));
  }
  if (!PathExists(chosen)) MessageBox(u"Please select valid folder path.");
}

void CBrevindFileSettingDlg::OnClickedOk() {
  const WString path = ShownOlmPath();
  if (!LooksLikeOlmPath(path) || !PathExists(path)) {
    MessageBox(kInvalidOlmPath);
    return;
  }
  g_strSelectedOlmPath = path;
  const WString temp = FromWx(m_editTempPath->GetValue());
  if (!PathExists(temp)) {
    MessageBox(
        u"Please select valid temporary folder path to create temporary files during process.");
    return;
  }
  g_strTempFolderPath = temp;
  EndDialogWithResult(this, IDOK);
}

void CBrevindFileSettingDlg::OnClickedCancel() {
  EndDialogWithResult(this, IDCANCEL);
}

void CBrevindFileSettingDlg::ShowOlmPath(const WString& path) {
  m_strOlmPath = path;
  m_editOlmPath->ChangeValue(ToWx(path));
}

// The edit shows a path in its display form, in which the bytes of a name that is not UTF-8
// read as U+FFFD; the path itself is the one put there, as long as the text is still its own.
WString CBrevindFileSettingDlg::ShownOlmPath() const {
  const wxString shown = m_editOlmPath->GetValue();
  return shown == ToWx(m_strOlmPath) ? m_strOlmPath : FromWx(shown);
}

int CBrevindFileSettingDlg::MessageBox(const WString& text) {
  return ShowMessageBox(this, text, kProductTitle, MB_OK | MB_ICONINFORMATION);
}
