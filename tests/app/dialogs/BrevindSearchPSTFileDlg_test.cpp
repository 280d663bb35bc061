#include "app/dialogs/BrevindSearchPSTFileDlg.h"

#include <sys/stat.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <set>

#include "app/dialogs/DialogTestSupport.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

using namespace dialog_test;
using Dlg = CBrevindSearchPSTFileDlg;

namespace {

constexpr char16_t kNothingFound[] =
    u"No olm file found. Please select another path to search olm files.";

class SearchDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    previousDispatcher_ = SetUiDispatcher(&gate_);
    dlg_ = std::make_unique<Dlg>();
    dlg_->Show();
  }
  void TearDown() override {
    gate_.Open();
    dlg_.reset();
    DialogTest::TearDown();
    SetUiDispatcher(previousDispatcher_);
  }

  // Starts a search of the folder and lets it run until it holds the busy flag, with Stop shown
  // in place of Search; the worker then waits before its next window update (a found file).
  void StartHeldSearch(const std::filesystem::path& folder) {
    gate_.Allow(kUpdatesBeforeTheWalk);
    dlg_->m_editFolder->ChangeValue(ToWx(W(folder)));
    Click(dlg_.get(), Dlg::IDC_SEARCH);
    ASSERT_TRUE(PumpUntil([&] { return theApp.IsProcessRunning() == 1; }));
  }

  // The worker's updates before the walk: reading the folder text, entering the searching state.
  static constexpr int kUpdatesBeforeTheWalk = 2;

  // Types the folder and presses Search; waits until the worker has finished.
  void SearchAndWait(const std::filesystem::path& folder) {
    dlg_->m_editFolder->ChangeValue(ToWx(W(folder)));
    Click(dlg_.get(), Dlg::IDC_SEARCH);
    ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSearching(); }));
  }

  std::vector<std::string> Listed() const {
    std::vector<std::string> items;
    for (int i = 0; i < dlg_->m_listFiles->GetItemCount(); ++i) {
      items.push_back(dlg_->m_listFiles->GetItemText(i).utf8_string());
    }
    return items;
  }

  WString Status() const { return FromWx(dlg_->m_staticStatus->GetLabelText()); }

  void ExpectIdle() const {
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
    for (int id :
         {Dlg::IDC_OK, Dlg::IDC_CANCEL, Dlg::IDC_SEARCH, Dlg::IDC_EDIT_FOLDER, Dlg::IDC_BROWSE}) {
      EXPECT_TRUE(dlg_->FindWindow(id)->IsEnabled()) << id;
    }
    EXPECT_TRUE(dlg_->m_btnSearch->IsShown());
    EXPECT_FALSE(dlg_->m_btnStop->IsShown());
    EXPECT_FALSE(dlg_->m_progress->IsShown());
  }

  void SelectItem(long item) {
    dlg_->m_listFiles->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    PumpRounds(5);
  }

  GatedDispatcher gate_;
  UiDispatcher* previousDispatcher_ = nullptr;
  ScratchFolder tree_;
  std::unique_ptr<Dlg> dlg_;
};

TEST_F(SearchDialogTest, OpensEmptyWithTheInitialStatusAndHiddenStopAndBar) {
  EXPECT_EQ(dlg_->GetTitle(), "Search OLM files");
  EXPECT_EQ(dlg_->m_listFiles->GetItemCount(), 0);
  EXPECT_EQ(dlg_->m_listFiles->GetColumnCount(), 1);
  wxListItem column;
  column.SetMask(wxLIST_MASK_TEXT);
  dlg_->m_listFiles->GetColumn(0, column);
  EXPECT_EQ(column.GetText(), "File Name");
  EXPECT_EQ(dlg_->m_progress->GetValue(), 0);
  EXPECT_EQ(dlg_->m_btnSearch->GetToolTipText(), "Search file(s)...");
  EXPECT_EQ(dlg_->m_btnStop->GetToolTipText(), "Stop the running process.");
  EXPECT_EQ(dlg_->GetSelectionMark(), -1);
  EXPECT_EQ(Status(),
            u"Click Browse button to select path for OLM file. After selecting path for "
            u"OLM file, click search button to find OLM file.");
  ExpectIdle();
}

// Extensions match in any letter case and only after the last dot; folders are walked, never
// listed, even when named like an archive.
TEST_F(SearchDialogTest, FindsArchivesByExtensionInAnyCaseThroughTheWholeTree) {
  for (const char* name : {"A.olm", "B.OLM", "sub/C.Olm", "sub/deeper/.olm", "x.olm/G.olm",
                           "D.olm.bak", "E.olmx", "F", "sub/H.xml", "olm"}) {
    tree_.File(name);
  }
  tree_.Folder("empty.olm");
  SearchAndWait(tree_.Root());

  const auto listed = Listed();
  const std::set<std::string> expected = {
      (tree_.Root() / "A.olm").string(), (tree_.Root() / "B.OLM").string(),
      (tree_.Root() / "sub/C.Olm").string(), (tree_.Root() / "sub/deeper/.olm").string(),
      (tree_.Root() / "x.olm/G.olm").string()};
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
  EXPECT_EQ(listed.size(), expected.size());
  EXPECT_EQ(Status(), u"Number of files found: 5");
  ExpectIdle();
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(SearchDialogTest, ReportsNothingFoundInTheStatusLineNotInABox) {
  tree_.File("notes.txt");
  tree_.File("sub/archive.olm.zip");
  SearchAndWait(tree_.Root());
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Status(), kNothingFound);
  EXPECT_TRUE(boxes_.Calls().empty());
  ExpectIdle();
}

// The list keeps growing over the searches of one opening and never holds a path twice, also
// when the same file is reached under a spelling that differs only in letter case.
TEST_F(SearchDialogTest, SecondSearchAddsNoDuplicatesAndCountsTheWholeList) {
  tree_.File("Mail/A.olm");
  tree_.File("Mail/B.olm");
  tree_.File("Mail/C.olm");
  std::filesystem::create_directory_symlink(tree_.Root() / "Mail", tree_.Root() / "mail");
  SearchAndWait(tree_.Root() / "Mail");
  ASSERT_EQ(Listed().size(), 3u);
  const int positionAfterFirst = 700;
  dlg_->m_progress->SetValue(positionAfterFirst);

  dlg_->m_editFolder->ChangeValue(ToWx(W(tree_.Root() / "Mail")));
  Click(dlg_.get(), Dlg::IDC_SEARCH);
  EXPECT_GE(dlg_->m_progress->GetValue(), positionAfterFirst);
  ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSearching(); }));
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_EQ(Status(), u"Number of files found: 3");

  SearchAndWait(tree_.Root() / "mail");
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_EQ(Status(), u"Number of files found: 3");

  tree_.File("Other/D.olm");
  SearchAndWait(tree_.Root() / "Other");
  EXPECT_EQ(Listed().size(), 4u);
  EXPECT_EQ(Status(), u"Number of files found: 4");
}

TEST_F(SearchDialogTest, SymbolicLinksBackIntoTheTreeAreNotWalkedAgain) {
  tree_.File("a/A.olm");
  tree_.File("b/B.olm");
  std::filesystem::create_directory_symlink(tree_.Root(), tree_.Root() / "a/loop");
  std::filesystem::create_directory_symlink(tree_.Root() / "a", tree_.Root() / "b/to-a");
  std::filesystem::create_symlink(tree_.Root() / "missing", tree_.Root() / "dangling.olm");
  ::mkfifo((tree_.Root() / "pipe.olm").c_str(), 0600);
  SearchAndWait(tree_.Root());
  EXPECT_EQ(Listed().size(), 2u);
  EXPECT_EQ(Status(), u"Number of files found: 2");
  ExpectIdle();
}

// The kernel's virtual file systems are not entered: through proc's entry of this process the
// walk would reach its working folder (and, through "root", the whole file system) under other
// names, and the archive there would show under a path of proc instead of its own.
TEST_F(SearchDialogTest, KernelFileSystemsAreNotEnteredSoArchivesShowUnderTheirOwnPaths) {
  const auto archive = tree_.File("Mail/A.olm");
  std::filesystem::create_directory_symlink("/proc/self", tree_.Root() / "0-process");
  if (std::filesystem::exists("/sys/kernel")) {
    std::filesystem::create_directory_symlink("/sys/kernel", tree_.Root() / "1-kernel");
  }
  const auto workingFolder = std::filesystem::current_path();
  std::filesystem::current_path(tree_.Root() / "Mail");
  SearchAndWait(tree_.Root());
  std::filesystem::current_path(workingFolder);
  EXPECT_EQ(Listed(), std::vector<std::string>{archive.string()});

  SearchAndWait("/proc/self");
  EXPECT_EQ(Listed(), std::vector<std::string>{archive.string()});
  ExpectIdle();
}

// Names that are not UTF-8 are walked with their own bytes: the list shows them with U+FFFD in
// place of the odd bytes, and OK hands on the path that names the file.
TEST_F(SearchDialogTest, FoldersAndFilesNamedInOtherEncodingsAreFoundUnderTheirRealPaths) {
  const auto inFolder = tree_.File("Gel\xF6scht/B.olm");
  const auto named = tree_.File("caf\xE9.olm");
  SearchAndWait(tree_.Root());
  const std::string root = tree_.Root().string();
  const std::pair<std::filesystem::path, std::string> files[] = {
      {inFolder, root + "/Gel\xEF\xBF\xBDscht/B.olm"},
      {named, root + "/caf\xEF\xBF\xBD.olm"},
  };
  const auto listed = Listed();
  ASSERT_EQ(listed.size(), 2u);
  for (const auto& [file, shown] : files) {
    SCOPED_TRACE(shown);
    const auto item = std::find(listed.begin(), listed.end(), shown);
    ASSERT_NE(item, listed.end());
    SelectItem(item - listed.begin());
    Click(dlg_.get(), Dlg::IDC_OK);
    EXPECT_EQ(NativePath(g_strSelectedOlmPath), file.string());
    EXPECT_TRUE(PathExists(g_strSelectedOlmPath));
  }
}

// One file is one item however it is reached (a link, a hard link); two files whose names
// differ only in letter case are two items.
TEST_F(SearchDialogTest, DuplicatesAreTheSameFileNotTheSameLetters) {
  tree_.File("a.olm");
  tree_.File("A.OLM");
  std::filesystem::create_symlink(tree_.Root() / "a.olm", tree_.Root() / "link.olm");
  std::filesystem::create_hard_link(tree_.Root() / "A.OLM", tree_.Root() / "hard.olm");
  SearchAndWait(tree_.Root());
  auto listed = Listed();
  ASSERT_EQ(listed.size(), 2u);
  std::set<std::string> files;
  for (const auto& path : listed) {
    FileIdentity identity;
    ASSERT_TRUE(GetFileIdentity(W(path), &identity));
    files.insert(std::to_string(identity.inode));
  }
  EXPECT_EQ(files.size(), 2u);
  EXPECT_EQ(Status(), u"Number of files found: 2");
}

TEST_F(SearchDialogTest, SearchRefusesAFolderTextThatNamesNothingOrAFile) {
  const auto file = tree_.File("A.olm");
  for (const WString& text : {WString(), W(tree_.Root() / "missing"), W(file)}) {
    boxes_.Clear();
    dlg_->m_editFolder->ChangeValue(ToWx(text));
    Click(dlg_.get(), Dlg::IDC_SEARCH);
    EXPECT_FALSE(dlg_->IsSearching());
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, u"Please select folder path to search the files.");
    EXPECT_EQ(boxes_.Calls()[0].caption, kProductTitle);
    EXPECT_EQ(boxes_.Calls()[0].style, MB_ICONINFORMATION);
    EXPECT_EQ(boxes_.Calls()[0].owner, static_cast<HWND>(dlg_.get()));
    EXPECT_FALSE(dlg_->m_progress->IsShown());
  }
}

// While the walk runs the dialog holds the busy flag and shows Stop in place of Search.
TEST_F(SearchDialogTest, StopAnsweredNoGoesOnAndYesEndsTheSearchWithTheCountSoFar) {
  constexpr int kArchives = 30;
  for (int i = 0; i < kArchives; ++i) tree_.File("many/" + std::to_string(i) + ".olm");
  StartHeldSearch(tree_.Root());
  EXPECT_TRUE(dlg_->m_progress->IsShown());
  EXPECT_FALSE(dlg_->m_btnSearch->IsShown());
  EXPECT_TRUE(dlg_->m_btnStop->IsShown());
  for (int id : {Dlg::IDC_OK, Dlg::IDC_CANCEL, Dlg::IDC_EDIT_FOLDER, Dlg::IDC_BROWSE}) {
    EXPECT_FALSE(dlg_->FindWindow(id)->IsEnabled()) << id;
  }

  boxes_.QueueAnswer(IDNO);
  Click(dlg_.get(), Dlg::IDC_STOP);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, u"Are you sure to stop the running process?");
  EXPECT_EQ(boxes_.Calls()[0].style, MB_YESNO | MB_ICONINFORMATION);
  EXPECT_EQ(theApp.IsProcessRunning(), 1);

  constexpr int kFoundBeforeStop = 5;
  gate_.Allow(kUpdatesBeforeTheWalk + kFoundBeforeStop);
  ASSERT_TRUE(PumpUntil([&] { return dlg_->m_listFiles->GetItemCount() == kFoundBeforeStop; }));
  EXPECT_TRUE(dlg_->IsSearching());

  boxes_.QueueAnswer(IDYES);
  Click(dlg_.get(), Dlg::IDC_STOP);
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
  gate_.Open();
  ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSearching(); }));
  // The walk ends at its next entry: at most the file it was about to add comes after Stop.
  const int found = dlg_->m_listFiles->GetItemCount();
  EXPECT_GE(found, kFoundBeforeStop);
  EXPECT_LE(found, kFoundBeforeStop + 1);
  EXPECT_EQ(Status(), u"Number of files found: " + W(std::to_string(found)));
  ExpectIdle();
}

TEST_F(SearchDialogTest, ClosingIsRefusedWhileSearchingAndCancelsAfterwards) {
  tree_.File("A.olm");
  g_strSelectedOlmPath = u"/earlier/choice.olm";
  StartHeldSearch(tree_.Root());
  EXPECT_FALSE(dlg_->Close());
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_EQ(g_strSelectedOlmPath, u"/earlier/choice.olm");

  gate_.Open();
  ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSearching(); }));
  dlg_->Close();
  EXPECT_FALSE(dlg_->IsShown());
  EXPECT_EQ(dlg_->GetReturnCode(), IDCANCEL);
  EXPECT_TRUE(g_strSelectedOlmPath.empty());
}

// Between Search and the worker's first update the button still shows; a second press then
// starts no second walk beside the first.
TEST_F(SearchDialogTest, SearchPressedAgainWhileStartingIsIgnored) {
  tree_.File("A.olm");
  tree_.File("sub/B.olm");
  gate_.Allow(0);
  dlg_->m_editFolder->ChangeValue(ToWx(W(tree_.Root())));
  Click(dlg_.get(), Dlg::IDC_SEARCH);
  EXPECT_TRUE(dlg_->m_btnSearch->IsEnabled());
  Click(dlg_.get(), Dlg::IDC_SEARCH);
  EXPECT_TRUE(dlg_->IsSearching());
  gate_.Open();
  ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSearching(); }));
  EXPECT_EQ(gate_.Passed(), kUpdatesBeforeTheWalk + 2 + 1);
  EXPECT_EQ(Status(), u"Number of files found: 2");
  ExpectIdle();
}

// A dialog destroyed in mid-search is never touched again and gives the busy flag back.
TEST_F(SearchDialogTest, DestroyingTheDialogCutsTheWorkerLoose) {
  for (int i = 0; i < 20; ++i) tree_.File(std::to_string(i) + ".olm");
  StartHeldSearch(tree_.Root());
  dlg_.reset();
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
  gate_.Open();
  // Whatever update the worker still makes (a found file, the end of the search) reaches no
  // window; the worker then ends on its own.
  ASSERT_TRUE(PumpUntil([&] { return gate_.Passed() > kUpdatesBeforeTheWalk; }));
  PumpUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
}

TEST_F(SearchDialogTest, OkNeedsAListAndAMarkedItem) {
  Click(dlg_.get(), Dlg::IDC_OK);
  tree_.File("A.olm");
  tree_.File("B.olm");
  SearchAndWait(tree_.Root());
  Click(dlg_.get(), Dlg::IDC_OK);
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<WString>{u"Please search OLM file to continue the process.",
                                  u"Please select OLM file to continue the process."}));
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_TRUE(g_strSelectedOlmPath.empty());

  SelectItem(1);
  EXPECT_EQ(dlg_->GetSelectionMark(), 1);
  Click(dlg_.get(), Dlg::IDC_OK);
  EXPECT_EQ(boxes_.Calls().size(), 2u);
  EXPECT_EQ(g_strSelectedOlmPath, FromWx(dlg_->m_listFiles->GetItemText(1)));
  EXPECT_EQ(dlg_->GetReturnCode(), IDOK);
  EXPECT_FALSE(dlg_->IsShown());
}

TEST_F(SearchDialogTest, CancelEmptiesTheChosenPathEvenAfterAChoice) {
  g_strSelectedOlmPath = u"/earlier/choice.olm";
  Click(dlg_.get(), Dlg::IDC_CANCEL);
  EXPECT_TRUE(g_strSelectedOlmPath.empty());
  EXPECT_EQ(dlg_->GetReturnCode(), IDCANCEL);
  EXPECT_FALSE(dlg_->IsShown());
}

TEST_F(SearchDialogTest, BrowseShowsTheTrimmedFolderOrComplains) {
  const auto folder = tree_.Folder("Archives");
  dlg_->m_editFolder->ChangeValue("typed");
  pickers_.QueueAnswer(std::nullopt);
  pickers_.QueueAnswer(W("  " + folder.string() + " \t"));
  pickers_.QueueAnswer(W(tree_.Root() / "gone"));

  Click(dlg_.get(), Dlg::IDC_BROWSE);
  EXPECT_EQ(dlg_->m_editFolder->GetValue(), "typed");
  Click(dlg_.get(), Dlg::IDC_BROWSE);
  EXPECT_EQ(FromWx(dlg_->m_editFolder->GetValue()), W(folder));
  EXPECT_EQ(Status(), W(folder));
  Click(dlg_.get(), Dlg::IDC_BROWSE);
  EXPECT_EQ(FromWx(dlg_->m_editFolder->GetValue()), W(tree_.Root() / "gone"));

  EXPECT_EQ(boxes_.Texts(), (std::vector<WString>{u"Please select valid folder path.",
                                                  u"Please select valid folder path."}));
  ASSERT_EQ(pickers_.FolderRequests().size(), 3u);
  EXPECT_EQ(pickers_.FolderRequests()[0].title, u"Select folder to search file(s)");
}

TEST_F(SearchDialogTest, ActivityBarCreepsAndStartsAgainAtTheEnd) {
  dlg_->m_progress->SetValue(998);
  dlg_->OnTimer(Dlg::kActivityTimerId);
  EXPECT_EQ(dlg_->m_progress->GetValue(), 999);
  dlg_->OnTimer(Dlg::kActivityTimerId);
  EXPECT_EQ(dlg_->m_progress->GetValue(), 1000);
  dlg_->OnTimer(Dlg::kActivityTimerId);
  EXPECT_EQ(dlg_->m_progress->GetValue(), 0);
  dlg_->OnTimer(7);
  EXPECT_EQ(dlg_->m_progress->GetValue(), 0);
}

TEST_F(SearchDialogTest, EnterAndEscapeDoNothing) {
  EXPECT_TRUE(KeyIsSwallowed(dlg_.get(), WXK_RETURN));
  EXPECT_TRUE(KeyIsSwallowed(dlg_.get(), WXK_NUMPAD_ENTER));
  EXPECT_TRUE(KeyIsSwallowed(dlg_.get(), WXK_ESCAPE));
  EXPECT_FALSE(KeyIsSwallowed(dlg_.get(), 'A'));
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Real key presses through the X server. Enter on a focused Cancel button would press it and
// Escape would close the window; in this dialog both do nothing, while typing still works.
TEST_F(SearchDialogTest, EnterAndEscapeKeysDoNotEndTheModalDialog) {
  dlg_->Hide();
  g_strSelectedOlmPath = u"/earlier/choice.olm";
  bool stillModal = false;
  wxTheApp->CallAfter([&] {
    wxUIActionSimulator keyboard;
    keyboard.MouseMove(dlg_->m_editFolder->GetScreenRect().GetPosition() + wxPoint(20, 8));
    keyboard.MouseClick();
    keyboard.Text("abc");
    PumpUntil([&] { return dlg_->m_editFolder->GetValue() == "abc"; }, std::chrono::seconds(5));
    dlg_->m_btnCancel->SetFocus();
    PumpRounds(5);
    keyboard.Char(WXK_RETURN);
    keyboard.Char(WXK_ESCAPE);
    PumpRounds(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PumpRounds(5);
    stillModal = dlg_->IsModal();
    if (stillModal) Click(dlg_.get(), Dlg::IDC_OK);
    if (dlg_->IsModal()) dlg_->EndModal(IDCANCEL);
  });
  dlg_->DoModal();
  EXPECT_TRUE(stillModal);
  EXPECT_EQ(dlg_->m_editFolder->GetValue(), "abc");
  EXPECT_EQ(boxes_.Texts(),
            std::vector<WString>{u"Please search OLM file to continue the process."});
  EXPECT_EQ(g_strSelectedOlmPath, u"/earlier/choice.olm");
}

}  // namespace
