// The dialogs as a user meets them: the file selection, the archive search after a search, the
// About box and a message box.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>

#include "Picture.h"
#include "app/dialogs/BrevindAboutDlg.h"
#include "app/dialogs/BrevindFileSettingDlg.h"
#include "app/dialogs/BrevindSearchPSTFileDlg.h"
#include "app/dialogs/DialogTestSupport.h"
#include "support/ModalDialog.h"

namespace {

using namespace dialog_test;
using DialogPicture = DialogTest;

// The path goes in with ChangeValue, which sets the text without sending a text-change event, and
// the dialog is shown before SavePicture raises it and lets it paint.
TEST_F(DialogPicture, FileSelection) {
  CBrevindFileSettingDlg dlg;
  dlg.m_editOlmPath->ChangeValue("/home/user/Archives/Outlook for Mac Archive.olm");
  dlg.Show();
  SavePicture(&dlg, "file_selection_dialog");
}

TEST_F(DialogPicture, ArchiveSearchAfterASearch) {
  // A WxDispatcher is installed for the length of the test, and the dispatcher that was set before
  // is kept so it can be put back at the end.
  WxDispatcher dispatcher;
  UiDispatcher* previous = SetUiDispatcher(&dispatcher);
  ScratchFolder tree;
  // One archive sits in a subfolder and has an upper-case extension, so the result list is not
  // just files at the top level with one spelling.
  tree.File("Mail/Archive 2019.olm");
  tree.File("Mail/Old/Archive 2012.OLM");
  {
    CBrevindSearchPSTFileDlg dlg;
    dlg.Show();
    dlg.m_editFolder->ChangeValue(ToWx(W(tree.Root())));
    Click(&dlg, CBrevindSearchPSTFileDlg::IDC_SEARCH);
    // PumpUntil gives up after its default 20 seconds, and the assertion then stops the test
    // before a picture of an unfinished search is taken.
    ASSERT_TRUE(PumpUntil([&] { return !dlg.IsSearching(); }));
    // With the mask equal to the state, both flags are set on the first row, so the picture shows
    // a highlighted and focused row.
    dlg.m_listFiles->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                  wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    SavePicture(&dlg, "search_dialog");
  }
  SetUiDispatcher(previous);
}

TEST_F(DialogPicture, About) {
  CBrevindAboutDlg about;
  // The deleter calls Destroy rather than delete, the way wx top-level windows are torn down.
  std::unique_ptr<wxDialog, void (*)(wxDialog*)> window(about.CreateDialogWindow(),
                                                        [](wxDialog* d) { d->Destroy(); });
  window->Show();
  SavePicture(window.get(), "about_box");
}

// The question Stop asks, shown by the program's own message-box service.
TEST(MessageBoxPicture, StopQuestion) {
  WxPlatformServices services(false);
  // ShowMessageBox blocks in the box's modal loop, so this 20 ms timer, which fires inside that
  // loop, takes the picture. It does nothing until a modal dialog is shown, then stops itself and
  // answers No so the call returns.
  wxTimer taker;
  taker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* box = ShownModalDialog();
    if (box == nullptr) return;
    taker.Stop();
    SavePicture(box, "message_box");
    box->EndModal(wxID_NO);
  });
  taker.Start(20);
  ShowMessageBox(nullptr, u"Are you sure to stop the running process?", u"Zelqor Quillon Converter",
                 MB_YESNO | MB_ICONINFORMATION);
}

}  // namespace
