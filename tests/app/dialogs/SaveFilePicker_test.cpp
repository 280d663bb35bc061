// The save picker's own steps around the desktop dialog: the default extension and the
// overwrite question about the final name.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <optional>

#include "app/dialogs/DialogTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/FilePickers.h"

using namespace dialog_test;

namespace {

// A window that is also a message target, as the main frame is.
class OwnerWindow : public wxFrame, public MessageTarget {
 public:
  OwnerWindow() : wxFrame(nullptr, wxID_ANY, "owner") {}
  LRESULT HandleMessage(UINT, WPARAM, LPARAM) override { return 0; }
};

class SaveFilePickerTest : public DialogTest {
 protected:
  // A path in the scratch folder; nothing is created there.
  WString Path(const std::string& name) const {
    return WString::FromUtf8((tree_.Root() / name).string());
  }
  ScratchFolder tree_;
  OwnerWindow owner_;
};

TEST_F(SaveFilePickerTest, AddsTheDefaultExtensionUnlessTheNameEndsInItInAnyCase) {
  struct Case {
    std::string typed;
    std::u16string extension;
    std::string expected;
  };
  const Case cases[] = {
      {"snap", u"OLMKOVRIN", "snap.OLMKOVRIN"},
      {"snap.olmkovrin", u"OLMKOVRIN", "snap.olmkovrin"},
      {"snap.OLMKOVRIN", u"OLMKOVRIN", "snap.OLMKOVRIN"},
      // The filter's pattern has no dot, but a name only ends in an extension behind one.
      {"snapOLMKOVRIN", u"OLMKOVRIN", "snapOLMKOVRIN.OLMKOVRIN"},
      {"report.txt", u"HTML", "report.txt.HTML"},
      {"report.Html", u"HTML", "report.Html"},
      {"a.b/log", u"txt", "a.b/log.txt"},
      {"kept", u"", "kept"},
  };
  for (const Case& c : cases) {
    pickers_.QueueAnswer(Path(c.typed));
    const SaveFileRequest request{c.extension, u".X (*.X)|*X", u"", true};
    const std::optional<SaveFileChoice> choice = PickSaveFile(&owner_, request);
    ASSERT_TRUE(choice.has_value()) << c.typed;
    EXPECT_EQ(choice->path, Path(c.expected));
    EXPECT_EQ(choice->fileTitle, choice->path.Mid(choice->path.ReverseFind(u'/') + 1));
  }
  EXPECT_TRUE(boxes_.Calls().empty());  // none of them exists
  const std::vector<SaveFileRequest> requests = pickers_.SaveFileRequests();
  ASSERT_EQ(requests.size(), std::size(cases));
  EXPECT_EQ(requests[0].filter, u".X (*.X)|*X");
  EXPECT_EQ(requests[0].defaultExtension, u"OLMKOVRIN");
}

// The question names the final name, is owned by the picker's owner, and No brings the picker
// back; a cancelled picker ends the choice.
TEST_F(SaveFilePickerTest, AsksBeforeReplacingTheFinalNameAndNoAsksForAnotherName) {
  const WString existing = WString::FromUtf8(tree_.File("old.OLMKOVRIN").string());
  const SaveFileRequest request{u"OLMKOVRIN", u"f|*OLMKOVRIN", u"", true};

  pickers_.QueueAnswer(Path("old"));  // becomes the existing old.OLMKOVRIN
  boxes_.QueueAnswer(IDNO);
  pickers_.QueueAnswer(Path("new"));
  std::optional<SaveFileChoice> choice = PickSaveFile(&owner_, request);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, Path("new.OLMKOVRIN"));
  EXPECT_EQ(choice->fileTitle, u"new.OLMKOVRIN");
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, u"old.OLMKOVRIN already exists.\nDo you want to replace it?");
  EXPECT_EQ(boxes_.Calls()[0].caption, u"Confirm Save As");
  EXPECT_EQ(boxes_.Calls()[0].style, MB_YESNO | MB_ICONWARNING);
  EXPECT_EQ(boxes_.Calls()[0].owner, static_cast<MessageTarget*>(&owner_));

  boxes_.Clear();
  pickers_.QueueAnswer(existing);
  boxes_.QueueAnswer(IDYES);
  choice = PickSaveFile(&owner_, request);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, existing);
  EXPECT_EQ(boxes_.Calls().size(), 1u);

  pickers_.QueueAnswer(std::nullopt);
  EXPECT_FALSE(PickSaveFile(&owner_, request).has_value());

  boxes_.Clear();
  pickers_.QueueAnswer(existing);
  choice = PickSaveFile(&owner_, SaveFileRequest{u"OLMKOVRIN", u"f|*OLMKOVRIN", u"", false});
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, existing);
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(pickers_.SaveFileRequests().size(), 5u);
}

}  // namespace
