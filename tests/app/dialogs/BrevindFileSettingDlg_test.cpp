/*
 * Tests drive the OLM-path dialog and check what it leaves in g_strSelectedOlmPath and
 * g_strTempFolderPath. Each test gets a fresh dialog and a scratch folder tree. Clicks, message
 * boxes and picker answers go through the dialog_test helpers, and boxes_ and pickers_ record what
 * the dialog asked for. A modal run needs its steps queued with CallAfter before DoModal, so they
 * run inside the modal loop.
 */
#include "app/dialogs/BrevindFileSettingDlg.h"

#include <fnmatch.h>
#include <wx/statbox.h>

#include <memory>

#include "app/dialogs/DialogTestSupport.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

using namespace dialog_test;
using Dlg = CBrevindFileSettingDlg;

namespace {

constexpr char16_t kInvalidOlm[] = u"Please select valid OLM file path to continue the process.";
constexpr char16_t kInvalidTemp[] =
    u"Please select valid temporary folder path to create temporary files during process.";

class FileSettingDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The dialog is built after the base setup and reset before the base teardown, so it lives
    // wholly inside the base fixture's lifetime.
    dlg_ = std::make_unique<Dlg>();
  }
  void TearDown() override {
    dlg_.reset();
    DialogTest::TearDown();
  }

  // ChangeValue sets the text without sending a text-change event, so the edits hold the paths as
  // if picked without running any handler.
  void SetPaths(const WString& olm, const WString& temp) {
    dlg_->m_editOlmPath->ChangeValue(ToWx(olm));
    dlg_->m_editTempPath->ChangeValue(ToWx(temp));
  }

  // Runs the dialog modally; steps run inside its modal loop, the last one must end it.
  int RunModal(std::function<void()> steps) {
    // The queued call runs only once DoModal's loop pumps events; if the steps never end the
    // dialog, DoModal does not return and the test hangs.
    wxTheApp->CallAfter(std::move(steps));
    return dlg_->DoModal();
  }

  // Declared before dlg_, so it is destroyed after the dialog that may still refer to its paths.
  ScratchFolder tree_;
  std::unique_ptr<Dlg> dlg_;
};

TEST_F(FileSettingDialogTest, OpensWithAnEmptyArchivePathAndTheSystemTempPath) {
  EXPECT_EQ(dlg_->GetTitle(), "Select OLM file");
  EXPECT_TRUE(dlg_->m_editOlmPath->GetValue().empty());
  EXPECT_EQ(FromWx(dlg_->m_editTempPath->GetValue()), GetSystemTempPath());
  EXPECT_TRUE(dlg_->m_editTempPath->GetValue().EndsWith("/"));
  EXPECT_FALSE(dlg_->m_editOlmPath->IsEditable());
  EXPECT_FALSE(dlg_->m_editTempPath->IsEditable());
  EXPECT_EQ(dlg_->m_btnSearch->GetToolTipText(), "Search file(s)...");
}

// The archive test looks for ".OLM" anywhere in the upper-cased path, then for anything of
// that name on disk; the temporary location only has to exist.
TEST_F(FileSettingDialogTest, OkChecksTheArchivePathThenTheTemporaryLocation) {
  const auto olm = tree_.File("Mail/x.OlM");
  const auto bak = tree_.File("Mail/x.olm.bak");
  const auto inOlmFolder = tree_.File("a.olm/b.txt");
  const auto olmFolder = tree_.Folder("y.olm");
  const auto olx = tree_.File("Mail/x.olx");
  const WString temp = W(tree_.Folder("temp"));
  struct Case {
    WString olmPath;
    WString tempPath;
    std::vector<WString> messages;
  };
  // Traced: "x.olx" has no ".OLM", so it fails; "missing.olm" passes the text test but not the
  // disk test; "x.olm.bak" and "a.olm/b.txt" pass because ".OLM" occurs inside them; "y.olm"
  // passes because a folder of that name exists.
  const Case cases[] = {
      {u"", temp, {kInvalidOlm}},
      {W(olx), temp, {kInvalidOlm}},
      {W(tree_.Root() / "Mail/missing.olm"), temp, {kInvalidOlm}},
      {W(olm), W(tree_.Root() / "no-temp"), {kInvalidTemp}},
      {W(olm), temp, {}},
      {W(bak), temp, {}},
      {W(inOlmFolder), temp, {}},
      {W(olmFolder), temp, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.olmPath.ToUtf8());
    // Each case resets the globals and the return code, so a value left by the previous case
    // cannot pass as this case's result.
    boxes_.Clear();
    g_strSelectedOlmPath = u"/before.olm";
    g_strTempFolderPath = u"/before-temp";
    dlg_->SetReturnCode(0);
    SetPaths(c.olmPath, c.tempPath);
    Click(dlg_.get(), Dlg::IDC_OK);
    EXPECT_EQ(boxes_.Texts(), c.messages);
    // The archive check stores its path before the temporary check runs. For the "no-temp" case
    // the messages are {kInvalidTemp}, so archivePassed is true: the archive path is stored, the
    // temp path stays "/before-temp" and the return code stays 0.
    const bool archivePassed = c.messages.empty() || c.messages[0] == kInvalidTemp;
    EXPECT_EQ(g_strSelectedOlmPath, archivePassed ? c.olmPath : WString(u"/before.olm"));
    EXPECT_EQ(g_strTempFolderPath, c.messages.empty() ? c.tempPath : WString(u"/before-temp"));
    EXPECT_EQ(dlg_->GetReturnCode(), c.messages.empty() ? IDOK : 0);
  }
  // Checked over every box from all cases: the product caption, OK with the information icon, and
  // the dialog as owner.
  for (const auto& call : boxes_.Calls()) {
    EXPECT_EQ(call.caption, kProductTitle);
    EXPECT_EQ(call.style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(call.owner, static_cast<HWND>(dlg_.get()));
  }
}

TEST_F(FileSettingDialogTest, OkKeepsTheDefaultTempPathWithItsSeparator) {
  const auto olm = tree_.File("x.olm");
  dlg_->m_editOlmPath->ChangeValue(ToWx(W(olm)));
  Click(dlg_.get(), Dlg::IDC_OK);
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(g_strTempFolderPath, GetSystemTempPath());
  EXPECT_EQ(g_strTempFolderPath.back(), u'/');
}

TEST_F(FileSettingDialogTest, BrowseTempFolderShowsAChosenFolderOrComplains) {
  const auto folder = tree_.Folder("Chosen Temp");
  const auto file = tree_.File("plain.txt");
  const wxString before = dlg_->m_editTempPath->GetValue();
  // One answer is consumed per click, in queue order. The cancelled picker and the missing path
  // each bring the complaint. The plain file brings none and changes nothing. The padded folder is
  // shown trimmed.
  pickers_.QueueAnswer(std::nullopt);
  pickers_.QueueAnswer(W(tree_.Root() / "gone"));
  pickers_.QueueAnswer(W(file));
  pickers_.QueueAnswer(W(" " + folder.string() + " "));

  Click(dlg_.get(), Dlg::IDC_BROWSE_TEMP);
  Click(dlg_.get(), Dlg::IDC_BROWSE_TEMP);
  EXPECT_EQ(dlg_->m_editTempPath->GetValue(), before);
  EXPECT_EQ(boxes_.Texts(), (std::vector<WString>{u"Please select valid folder path.",
                                                  u"Please select valid folder path."}));
  boxes_.Clear();
  Click(dlg_.get(), Dlg::IDC_BROWSE_TEMP);
  EXPECT_EQ(dlg_->m_editTempPath->GetValue(), before);
  Click(dlg_.get(), Dlg::IDC_BROWSE_TEMP);
  EXPECT_EQ(FromWx(dlg_->m_editTempPath->GetValue()), W(folder));
  EXPECT_TRUE(boxes_.Calls().empty());

  ASSERT_EQ(pickers_.FolderRequests().size(), 4u);
  EXPECT_EQ(pickers_.FolderRequests()[0].title, u"Select location to select OLM file(s).");
  EXPECT_TRUE(pickers_.FolderRequests()[0].newFolderButton);
}

TEST_F(FileSettingDialogTest, BrowseOlmFileShowsThePickedPath) {
  // The second click's cancelled picker must leave the first picked path in the edit.
  pickers_.QueueAnswer(W(std::string("/archives/Mail.olm")));
  pickers_.QueueAnswer(std::nullopt);
  Click(dlg_.get(), Dlg::IDC_BROWSE_OLM);
  Click(dlg_.get(), Dlg::IDC_BROWSE_OLM);
  EXPECT_EQ(dlg_->m_editOlmPath->GetValue(), "/archives/Mail.olm");
  EXPECT_TRUE(boxes_.Calls().empty());
  ASSERT_EQ(pickers_.OpenFileRequests().size(), 2u);
  const OpenFileRequest request = pickers_.OpenFileRequests()[0];
  EXPECT_EQ(request.defaultExtension, u"olm");
  // The raw pattern has no dot, so it also matches names such as "xolm".
  EXPECT_EQ(request.filter, u".olm Files (*.olm)|*olm");
  EXPECT_TRUE(request.fileMustExist);
}

// The edit shows a name that is not UTF-8 with U+FFFD in place of its odd bytes; OK stores the
// path that names the file.
TEST_F(FileSettingDialogTest, AnArchivePathThatIsNotUtf8ReachesOkUnchanged) {
  // The folder name holds a byte that is not valid UTF-8; PathFromNative turns the native bytes
  // into the picker's answer.
  const auto file = tree_.File("Gel\xF6scht/a.olm");
  pickers_.QueueAnswer(PathFromNative(file.string()));
  dlg_->m_editTempPath->ChangeValue(ToWx(W(tree_.Root())));
  EXPECT_EQ(RunModal([&] {
              Click(dlg_.get(), Dlg::IDC_BROWSE_OLM);
              Click(dlg_.get(), Dlg::IDC_OK);
              // Cancel is clicked only if OK did not end the loop, so a failed OK shows as a wrong
              // return code instead of a hang.
              if (dlg_->IsModal()) Click(dlg_.get(), Dlg::IDC_CANCEL);
            }),
            IDOK);
  EXPECT_EQ(dlg_->m_editOlmPath->GetValue().utf8_string(),
            tree_.Root().string() + "/Gel\xEF\xBF\xBDscht/a.olm");
  // Converting the stored path back to native form must give the file's exact bytes, not the
  // replacement-character text the edit shows.
  EXPECT_EQ(NativePath(g_strSelectedOlmPath), file.string());
  EXPECT_TRUE(boxes_.Calls().empty());
}

// The desktop picker gets the dialog's pattern in a form that matches ".olm" in every letter
// case, matched as GTK matches patterns (fnmatch rules, letter case counts).
TEST_F(FileSettingDialogTest, PickerPatternMatchesArchivesInEveryLetterCase) {
  pickers_.QueueAnswer(std::nullopt);
  Click(dlg_.get(), Dlg::IDC_BROWSE_OLM);
  ASSERT_EQ(pickers_.OpenFileRequests().size(), 1u);
  const wxString desktop = DesktopFilter(pickers_.OpenFileRequests()[0].filter);
  EXPECT_EQ(desktop, ".olm Files (*.olm)|*[oO][lL][mM]");
  const std::string pattern = desktop.AfterFirst('|').utf8_string();
  const struct {
    const char* name;
    bool shown;
  } files[] = {
      {"x.olm", true},  {"x.OLM", true},      {"Archive.OlM", true}, {"xolm", true},
      {"x.olx", false}, {"x.olm.bak", false}, {"x.OL", false},
  };
  // Flags 0 keep fnmatch case-sensitive, so only the bracket pairs make "x.OLM" match; "x.olm.bak"
  // fails because the pattern must end at "olm".
  for (const auto& file : files) {
    EXPECT_EQ(::fnmatch(pattern.c_str(), file.name, 0) == 0, file.shown) << file.name;
  }
  EXPECT_EQ(DesktopFilter(u"Logs (*.log)|*.log;*.TXT|All|*"),
            "Logs (*.log)|*.[lL][oO][gG];*.[tT][xX][tT]|All|*");
}

// The search dialog runs modally inside this one; the steps queued here run in its loop.
TEST_F(FileSettingDialogTest, SearchDialogResultReachesTheArchiveEdit) {
  const auto found = tree_.File("Found.olm");
  // Search runs the search dialog modally and Click returns only when it ends. The steps are
  // therefore queued first: they list one file under a fixed identity, select row 0 and press the
  // search dialog's OK.
  auto chooseInSearch = [&](const WString& path) {
    wxTheApp->CallAfter([&, path] {
      CBrevindSearchPSTFileDlg* search = dlg_->m_dlgSearch.get();
      ASSERT_NE(search, nullptr);
      search->ListFoundFile(path, FileIdentity{1, 2});
      search->m_listFiles->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      Click(search, CBrevindSearchPSTFileDlg::IDC_OK);
    });
    Click(dlg_.get(), Dlg::IDC_SEARCH);
  };

  chooseInSearch(W(found));
  EXPECT_EQ(FromWx(dlg_->m_editOlmPath->GetValue()), W(found));
  EXPECT_EQ(g_strSelectedOlmPath, W(found));
  EXPECT_TRUE(boxes_.Calls().empty());
  // The search dialog is held only while it is open.
  EXPECT_EQ(dlg_->m_dlgSearch, nullptr);

  // A path whose file is gone is still copied to the edit, but OK of the search brings the file
  // complaint.
  chooseInSearch(W(tree_.Root() / "Vanished.olm"));
  EXPECT_EQ(FromWx(dlg_->m_editOlmPath->GetValue()), W(tree_.Root() / "Vanished.olm"));
  EXPECT_EQ(boxes_.Texts(),
            std::vector<WString>{u"Please select valid file path to continue the process."});

  // The search dialog's Cancel empties the chosen path, while the edit keeps its last text.
  wxTheApp->CallAfter(
      [&] { Click(dlg_->m_dlgSearch.get(), CBrevindSearchPSTFileDlg::IDC_CANCEL); });
  Click(dlg_.get(), Dlg::IDC_SEARCH);
  EXPECT_TRUE(g_strSelectedOlmPath.empty());
  EXPECT_EQ(FromWx(dlg_->m_editOlmPath->GetValue()), W(tree_.Root() / "Vanished.olm"));
}

TEST_F(FileSettingDialogTest, CancelAndCloseEndTheDialogWithoutChangingTheGlobals) {
  g_strSelectedOlmPath = u"/open/archive.olm";
  g_strTempFolderPath = u"/chosen/temp";
  EXPECT_EQ(RunModal([&] { Click(dlg_.get(), Dlg::IDC_CANCEL); }), IDCANCEL);
  // The same dialog object is run modally a second time; closing it ends the run like Cancel.
  EXPECT_EQ(RunModal([&] { dlg_->Close(); }), IDCANCEL);
  EXPECT_EQ(g_strSelectedOlmPath, u"/open/archive.olm");
  EXPECT_EQ(g_strTempFolderPath, u"/chosen/temp");
}

TEST_F(FileSettingDialogTest, ModalOkReturnsIdOkWithBothPaths) {
  const auto olm = tree_.File("Mail.olm");
  const WString temp = W(tree_.Folder("temp"));
  EXPECT_EQ(RunModal([&] {
              SetPaths(W(olm), temp);
              Click(dlg_.get(), Dlg::IDC_OK);
            }),
            IDOK);
  EXPECT_EQ(g_strSelectedOlmPath, W(olm));
  EXPECT_EQ(g_strTempFolderPath, temp);
}

// The open archive is read from g_strSelectedOlmPath: an OK that failed on the temporary
// folder, or a search dialog's OK or Cancel, must not change it when this dialog is cancelled.
TEST_F(FileSettingDialogTest, ARunEndingWithoutOkLeavesTheOpenArchivePathAlone) {
  const auto other = tree_.File("Other.olm");
  g_strSelectedOlmPath = u"/open/archive.olm";
  EXPECT_EQ(RunModal([&] {
              SetPaths(W(other), W(tree_.Root() / "no-temp"));
              Click(dlg_.get(), Dlg::IDC_OK);
              // The failed OK has already stored the archive path; only the final Cancel must
              // bring back the path the run began with.
              EXPECT_EQ(g_strSelectedOlmPath, W(other));
              wxTheApp->CallAfter(
                  [&] { Click(dlg_->m_dlgSearch.get(), CBrevindSearchPSTFileDlg::IDC_CANCEL); });
              Click(dlg_.get(), Dlg::IDC_SEARCH);
              EXPECT_TRUE(g_strSelectedOlmPath.empty());
              Click(dlg_.get(), Dlg::IDC_CANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(g_strSelectedOlmPath, u"/open/archive.olm");
  EXPECT_TRUE(g_strTempFolderPath.empty());
}

TEST_F(FileSettingDialogTest, EnterAndEscapeDoNothing) {
  dlg_->Show();
  EXPECT_TRUE(KeyIsSwallowed(dlg_.get(), WXK_RETURN));
  EXPECT_TRUE(KeyIsSwallowed(dlg_.get(), WXK_ESCAPE));
  // Tab is the control case: the dialog passes it on, so the check can tell a swallowed key from
  // one that is not.
  EXPECT_FALSE(KeyIsSwallowed(dlg_.get(), WXK_TAB));
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_TRUE(g_strSelectedOlmPath.empty());
  EXPECT_TRUE(boxes_.Calls().empty());
}

// The path controls are the group box's children and lie inside it; OK and Cancel do not.
TEST_F(FileSettingDialogTest, PathControlsSitInsideTheGroupBox) {
  dlg_->Show();
  // Showing and pumping lets the layout run, so the screen rectangles compared below are real.
  PumpEvents(50);
  wxStaticBox* box = nullptr;
  // The last static box among the direct children is kept; the dialog is expected to have just
  // one.
  for (wxWindow* child : dlg_->GetChildren()) {
    if (auto* found = wxDynamicCast(child, wxStaticBox)) box = found;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "Select required files:");
  for (int id : {Dlg::IDC_EDIT_OLM_PATH, Dlg::IDC_BROWSE_OLM, Dlg::IDC_SEARCH,
                 Dlg::IDC_EDIT_TEMP_PATH, Dlg::IDC_BROWSE_TEMP}) {
    SCOPED_TRACE(id);
    wxWindow* control = dlg_->FindWindow(id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetParent(), box);
    // Geometry is checked as well as parentage, because a child can have the box as parent and
    // still be placed outside it.
    EXPECT_TRUE(box->GetScreenRect().Contains(control->GetScreenRect()));
  }
  for (int id : {Dlg::IDC_OK, Dlg::IDC_CANCEL}) {
    EXPECT_EQ(dlg_->FindWindow(id)->GetParent(), dlg_.get());
  }
  EXPECT_EQ(dlg_->m_btnSearch->GetToolTipText(), "Search file(s)...");
}

}  // namespace
