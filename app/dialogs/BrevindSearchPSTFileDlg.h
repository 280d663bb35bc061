// The archive search dialog: the user picks a folder, has it searched recursively for .olm
// files on a worker thread, watches the matches collect in a list, may stop the search and
// chooses one file. OK puts the chosen path into g_strSelectedOlmPath; Cancel empties it.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/icon.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "platform/WString.h"

class CBrevindSearchPSTFileDlg : public wxDialog, public MessageTarget {
 public:
  // Dialog template 326: the dialog, its control ids and the activity timer.
  static constexpr int IDD = 326;
  static constexpr int IDC_LIST_FILES = 1015;
  static constexpr int IDC_PROGRESS = 1037;
  static constexpr int IDC_STOP = 1016;
  static constexpr int IDC_SEARCH = 1013;
  static constexpr int IDC_BROWSE = 1019;
  static constexpr int IDC_OK = 1;
  static constexpr int IDC_CANCEL = 2;
  static constexpr int IDC_EDIT_FOLDER = 1029;
  static constexpr int IDC_STATUS = 1036;
  static constexpr int kActivityTimerId = 1000;
  static constexpr int kActivityTimerMs = 100;
  static constexpr int kActivityRange = 1000;

  // Creates the window with an empty list and the initial status text.
  explicit CBrevindSearchPSTFileDlg(wxWindow* parent = nullptr);
  ~CBrevindSearchPSTFileDlg() override;

  // Runs the dialog modally: IDOK after OK stored the chosen path, IDCANCEL otherwise.
  int DoModal();

  void OnBrowseFolder();
  void OnSearch();
  void OnStop();
  void OnTimer(int id);
  void OnClickedOk();
  void OnClickedCancel();

  // TRUE when no item of the list is the file this path names (the same device and inode): one
  // file reached under two spellings is listed once, two files whose names differ only in
  // letter case are two items.
  // Adds a file the walk found to the end of the list, unless the list holds that file already,
  // and shows its path in the status line (UI thread).
  void ListFoundFile(const WString& path, const FileIdentity& identity);
  // The item the user last clicked (the anchor of a range selection), or -1.
  long GetSelectionMark() const { return m_nSelectionMark; }
  // True from Search until the worker has made its last change to the window.
  bool IsSearching() const;

  LRESULT HandleMessage(UINT, WPARAM, LPARAM) override { return 0; }

  wxListCtrl* m_listFiles = nullptr;
  wxGauge* m_progress = nullptr;
  wxButton* m_btnStop = nullptr;
  wxBitmapButton* m_btnSearch = nullptr;
  wxIcon m_hIcon;
  wxButton* m_btnBrowse = nullptr;
  wxButton* m_btnOk = nullptr;
  wxButton* m_btnCancel = nullptr;
  wxTextCtrl* m_editFolder = nullptr;
  wxStaticText* m_staticStatus = nullptr;

 private:
  struct SearchLink;

  void CreateControls();
  BOOL OnInitDialog();
  void BindEvents();
  void OnClose(wxCloseEvent& event);
  void OnListItemFocused(wxListEvent& event);
  int MessageBox(const WString& text, UINT style);
  void SetStatusText(const WString& text);

  // The worker's thread procedure. It reaches the window only through the link, on the UI
  // thread, and only while the dialog exists.
  static UINT SearchThreadProc(std::shared_ptr<SearchLink> link);
  bool IsListed(const FileIdentity& identity) const;

  std::array<wxWindow*, 5> ControlsLockedWhileSearching() const;
  void EnterSearchingState();
  void LeaveSearchingState();
  void ShowLatestVisited();
  void ReleaseWorker();

  // The files of the list's items, in the list's order: the path as the file system spells it
  // (the item shows it for display) and which file it is.
  struct FoundFile {
    WString path;
    FileIdentity identity;
  };
  std::vector<FoundFile> m_foundFiles;

  wxTimer m_timer;
  long m_nSelectionMark = -1;
  std::shared_ptr<SearchLink> m_link;
  std::thread m_worker;
};
