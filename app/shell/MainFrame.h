// The program's main window: ribbon, status bar with the progress gauge, the "Folder List" and
// output panes, the caption bar and the view with the item grid. It is also the object the
// worker threads receive: it owns the item reader, the grid-row locators and the three text
// mailboxes that the private messages carry to the UI thread.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/dialogs/BrevindAboutDlg.h"
#include "app/grid/GridRowStore.h"
#include "app/grid/OlmItemLocator.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/CommandIds.h"
#include "app/tree/XHtmlTree.h"
#include "app/viewer/PreviewContent.h"
#include "archive/OlmItemReader.h"
#include "archive/OlmItemWalk.h"
#include "archive/OlmZipEntry.h"
#include "platform/Messages.h"
#include "platform/WString.h"

class DockingManager;
struct SashDrag;
class wxRibbonBar;
class wxPanel;
class wxStaticBitmap;
class wxUpdateUIEvent;
class CaptionBar;
class CBrevindGridCtrl;
class CBrevindListCtrl;
class CBrevindStaticViewer;
class CFileView;
class COutputWnd;
class CRibbonStatusBarCls;
class CTabWnd;
class CTarnwickView;
class CXHtmlTree;
class ProgressGauge;

// The visual look a first start uses ("Office 2007" aqua).
constexpr int kDefaultApplicationLook = 218;

class CMainFrame : public wxFrame, public MessageTarget {
 public:
  // Ends the process after a confirmed close; the program's step never returns.
  using ProcessExit = std::function<void(int exitCode)>;

  CMainFrame();
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // Creates the window and all its parts (the creation sequence of OnCreate); FALSE when a
  // required part could not be created, in which case the window is destroyed again.
  BOOL LoadFrame(const wxSize& size = wxSize(1280, 800));

  // The private message map. The two progress messages run on the sending thread.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool HandlesOnAnyThread(UINT message) const override;

  // Pane registration and access.
  void SetOutputWnd(COutputWnd* pane) { m_pOutputWnd = pane; }
  COutputWnd* GetOutputWnd() const { return m_pOutputWnd; }
  CTabWnd* GetOutputTabs() const;
  CBrevindListCtrl* GetLogList() const;
  CBrevindStaticViewer* GetPreviewViewer() const;
  void SetFileView(CFileView* pane) { m_pFileView = pane; }
  CFileView* GetFileView() const { return m_pFileView; }
  CXHtmlTree* GetFolderTree() const;
  void SetMainView(CTarnwickView* view) { m_pMainView = view; }

  // Private message handlers; each returns 1.
  LRESULT OnProgressReset(WPARAM wParam, LPARAM lParam);
  LRESULT OnProgressStep(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowOutputTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateCaption(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoadPreviewFile(WPARAM wParam, LPARAM lParam);
  LRESULT OnAppendLog(WPARAM wParam, LPARAM lParam);

  // Shell commands.
  void OnStop();
  void OnUpdateStop(wxUpdateUIEvent& event);
  void OnHelp();
  void OnAbout();
  // The close command: refuses while work runs, asks, then silences every box, stops a scan that
  // still reads, ends the worker, cleans up and ends the process.
  void OnClose();
  void OnApplicationLook(int id);
  void OnViewCaptionBar();

  // Commands that start work (the engine's).
  void OnOpenArchive();
  // The scan worker (argument: the frame): 1 when the archive was indexed and the tree built
  // (also after Stop), 0 when the scan failed or Close stopped it.
  static UINT ScanThreadProc(void* param);
  // The scan's folder nodes: every entry of the index whose path holds none of ".rels", ".xml"
  // and "com.microsoft.__Attachments" goes through AddFolderPathToTree, in index order, until
  // the entries end or the busy flag is cleared. Shared by the scan and the snapshot load.
  void AddFolderEntriesToTree();
  // Adds the missing folder nodes of one entry path below the tree's root; always 1.
  int AddFolderPathToTree(WString path, std::uint64_t entryIndex);
  // The first direct child of parent whose text is text exactly, or NULL.
  HTREEITEM FindChildItem(WString text, HTREEITEM parent);
  // Dispatches the UI thread's waiting events and returns when none is left.
  void PumpMessages();
  // Writes a new blank page into the temporary folder and returns its path.
  WString MakeBlankPreviewPage();
  // A new name for a preview page in folder ("Tmp", hexadecimal digits, ".html"), no file of that
  // name existing; empty when folder is empty or no name can be made.
  static WString MakePreviewFileName(const WString& folder);
  // The grid's row click: refuses while work runs (0), else resets the viewer, empties the
  // temporary folder and starts the preview worker (1).
  LRESULT OnShowPreview(WPARAM wParam, LPARAM lParam);
  // The preview worker (argument: the frame): shows the item of the grid row m_nPreviewRow; 1
  // after a preview, 0 after the failure message.
  static UINT PreviewThreadProc(void* param);
  // The name/value rows of the record just read into reader (an event, a contact, a group's
  // members), appended to the preview's rows in table order: 1 when every row was written, 0
  // when a failure ended the table early (the rows so far stay). No window is needed.
  static int FillCalendarRows(COlmItemReader& reader, PreviewContent& content);
  static int FillContactRows(COlmItemReader& reader, PreviewContent& content);
  static int FillGroupRows(COlmItemReader& reader, PreviewContent& content);
  void OnExportHtml();
  void OnSaveLog();
  void OnLoadSnapshot();
  void OnSaveSnapshot();
  // The snapshot workers (argument: the frame). Save: 1 when the file was written, 0 when the
  // dialog was cancelled or the file could not be written. Load: 1 when the snapshot was
  // loaded, 0 when the dialog was cancelled, a file could not be opened or the snapshot is
  // damaged.
  static UINT SaveSnapshotThreadProc(void* param);
  static UINT LoadSnapshotThreadProc(void* param);

  // Temporary folder for preview files and the grid-row locators.
  WString GetTempFolder();
  void DeleteFolderContents(WString path);
  void DeleteTempFolder();
  BOOL FreeItemLocators();

  // The worker thread of the running operation. StartWorkerThread refuses (FALSE) while the
  // previous worker is still alive; the worker's flag is cleared as its last act.
  BOOL StartWorkerThread(std::function<void(CMainFrame*)> proc);
  bool IsWorkerAlive() const { return m_bWorkerAlive.load(); }
  // The one test of every command that starts work, made before it changes anything: an
  // operation holds the busy flag, or the worker of one that was stopped has not ended yet
  // (two operations must never share the reader, its document or the archive file).
  bool IsWorkRunning() const;
  // The refusal of a work command while work runs: the message box, owned by the frame.
  void ShowWorkRunningMessage();

  // Empties the folder tree; the listed folder's node goes with it.
  void ClearFolderTree();

  // The mailboxes of the worker messages: each sets the frame's text and sends the message
  // that shows it (from any thread; the sender waits until it is shown).
  void AppendLogLine(const WString& line);
  void SetCaptionText(const WString& text);
  // A message box owned by the frame with the product title and the information icon; from any
  // thread (it shows on the UI thread).
  void ShowInformation(const WString& text);
  // A caption that changes at a high rate (a listing's row count): the worker does not wait,
  // and the latest text is shown at most every 100 ms. A later SetCaptionText wins over it.
  void PostCaptionText(const WString& text);
  // Shows or hides the status bar's progress gauge (a shown gauge starts at 0).
  void ShowProgressGauge(bool show);

  // The folder listing: the click on a folder's label (1 when the listing started, 0 when it
  // was refused) and its worker (argument: the frame).
  LRESULT OnTreeItemClicked(WPARAM wParam, LPARAM lParam);
  static UINT FolderItemsThreadProc(void* param);
  // The grid row of an item, numbered rowNumber, and the row appended with its locator.
  GridRow MakeItemRow(const OlmItem& item, int rowNumber);
  void AddItemRow(const OlmItem& item, std::uint64_t entryIndex);
  // The record texts' conversion for the grid: the item reader's rule.
  WString Utf8ToCString(const char* text);

  // Replaces the step that ends the process after a confirmed close (tests keep theirs alive).
  void SetProcessExit(ProcessExit exit) { m_processExit = std::move(exit); }

  ProgressGauge* GetProgressGauge() const;
  CaptionBar* GetCaptionBar() const { return m_wndCaptionBar; }
  wxRibbonBar* GetRibbonBar() const { return m_wndRibbonBar; }

  wxRibbonBar* m_wndRibbonBar = nullptr;
  wxStaticBitmap* m_btnMain = nullptr;
  CRibbonStatusBarCls* m_wndStatusBar = nullptr;
  COutputWnd* m_wndOutput = nullptr;
  CaptionBar* m_wndCaptionBar = nullptr;
  CFileView* m_wndFileView = nullptr;
  WString m_strArchivePath;
  COutputWnd* m_pOutputWnd = nullptr;
  CBrevindStaticViewer* m_pPreviewViewer = nullptr;
  CBrevindListCtrl* m_pLogList = nullptr;
  CTabWnd* m_pOutputTabs = nullptr;
  CFileView* m_pFileView = nullptr;
  CXHtmlTree* m_pFolderTree = nullptr;
  CTarnwickView* m_pMainView = nullptr;
  HTREEITEM m_hListedFolder = nullptr;  // the folder listed last; null once the tree is emptied
  CBrevindGridCtrl* m_pItemGrid = nullptr;
  int m_nPreviewRow = 0;
  WString m_strCaptionText;
  WString m_strPreviewFile;
  WString m_strLogLine;
  std::vector<OlmItemLocator*> m_itemLocators;
  OlmMessageRecord* m_pCurrentMessage = nullptr;
  COlmItemReader m_itemReader;
  OlmZipEntry m_snapshotEntry;
  CBrevindAboutDlg m_dlgAbout;

 private:
  int OnCreate();
  void SetApplicationIcons();
  void ShowSplashWindow();
  void InitializeRibbon();
  void CreateApplicationButton();
  BOOL CreateStatusBar();
  BOOL CreateMainView();
  BOOL CreateDockingWindows();
  void SetDockingWindowIcons(BOOL highColor);
  BOOL CreateCaptionBar();
  void LayOutFrame();
  // The output pane's height follows the window's, by its share of the docking area: the opening
  // share until the user drags the sash above it, the user's own from then on.
  void FollowWindowHeightWithOutputPane();
  int OutputPaneHeightFor(int areaHeight, const SashDrag& drag) const;
  CBrevindGridCtrl* GetMainViewGrid() const;
  void BindCommands();
  void BindRibbonCommand(int id, void (CMainFrame::*handler)());
  // Stops the worker and waits for its end while serving its calls to the UI thread.
  void EndWorkerThread();

  // The ribbon with the application button left of it, and the area the panes dock in.
  wxPanel* m_wndRibbonHost = nullptr;
  wxPanel* m_wndDockHost = nullptr;
  DockingManager* m_auiManager = nullptr;
  void ShowPostedCaption();

  std::thread m_workerThread;
  std::atomic<bool> m_bWorkerAlive{false};
  ProcessExit m_processExit;
  // The posted caption: the latest text, whether it waits to be shown, and whether a showing
  // is scheduled (a queued call or the interval timer).
  std::mutex m_postedCaptionMutex;
  WString m_postedCaption;
  bool m_captionPosted = false;
  bool m_captionShowing = false;
  std::unique_ptr<wxTimer> m_postedCaptionTimer;
};
