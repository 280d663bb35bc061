// The file-selection dialog of the Open command: the user chooses the .olm archive (by an
// open-file picker or by the archive search dialog) and the base folder for the temporary
// files. OK checks both paths and stores them in g_strSelectedOlmPath and g_strTempFolderPath.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <memory>

#include "app/dialogs/BrevindSearchPSTFileDlg.h"
#include "platform/Messages.h"
#include "platform/WString.h"

class CBrevindFileSettingDlg : public wxDialog, public MessageTarget {
 public:
  // Dialog template 325 and its control ids. OK and Cancel are 3 and 4, not the usual 1 and 2.
  static constexpr int IDD = 325;
  static constexpr int IDC_EDIT_OLM_PATH = 1000;
  static constexpr int IDC_BROWSE_OLM = 1001;
  static constexpr int IDC_SEARCH = 1003;
  static constexpr int IDC_EDIT_TEMP_PATH = 1004;
  static constexpr int IDC_BROWSE_TEMP = 1006;
  static constexpr int IDC_OK = 3;
  static constexpr int IDC_CANCEL = 4;

  // Creates the window: an empty archive path and the system's temporary path.
  explicit CBrevindFileSettingDlg(wxWindow* parent = nullptr);
  ~CBrevindFileSettingDlg() override;

  // Runs the dialog modally: IDOK after OK stored both paths, IDCANCEL otherwise. A run that
  // does not end with OK leaves g_strSelectedOlmPath as it found it.
  int DoModal();

  void OnBrowseOlmFile();
  void OnSearchFiles();
  void OnBrowseTempFolder();
  void OnClickedOk();
  void OnClickedCancel();

  LRESULT HandleMessage(UINT, WPARAM, LPARAM) override { return 0; }

  wxTextCtrl* m_editOlmPath = nullptr;
  wxTextCtrl* m_editTempPath = nullptr;
  wxBitmapButton* m_btnSearch = nullptr;
  // The archive search dialog while it runs; each run opens a fresh window.
  std::unique_ptr<CBrevindSearchPSTFileDlg> m_dlgSearch;

 private:
  void CreateControls();
  BOOL OnInitDialog();
  void BindEvents();
  int MessageBox(const WString& text);
  void ShowOlmPath(const WString& path);
  WString ShownOlmPath() const;

  // The archive path shown in m_editOlmPath.
  WString m_strOlmPath;
};
