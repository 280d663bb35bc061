// The Log command's save dialog wrapper: its settings in the picker's terms and the two names
// it keeps.
#include "app/dialogs/LogFileSaveDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/DialogTestSupport.h"

using namespace dialog_test;

namespace {

class LogFileSaveDialogTest : public DialogTest {
 protected:
  ScratchFolder tree_;
  WString Path(const std::string& name) const {
    return WString::FromUtf8((tree_.Root() / name).string());
  }
};

TEST_F(LogFileSaveDialogTest, KeepsThePathAndTheNameOfTheChoiceAndEmptiesThemFirst) {
  CLogFileSaveDialog dialog;
  pickers_.QueueAnswer(Path("r\u00e9sum\u00e9"));
  ASSERT_TRUE(dialog.ShowSaveDialog(u"Text Files (*.TXT)\0*.txt\0All\0*\0", u"txt", nullptr));
  EXPECT_EQ(dialog.m_szFile, Path("r\u00e9sum\u00e9.txt"));
  EXPECT_EQ(dialog.m_szFileTitle, u"r\u00e9sum\u00e9.txt");
  const SaveFileRequest asked = pickers_.SaveFileRequests().at(0);
  EXPECT_EQ(asked.filter, u"Text Files (*.TXT)|*.txt|All|*");
  EXPECT_EQ(asked.defaultExtension, u"txt");
  EXPECT_TRUE(asked.title.empty());
  EXPECT_TRUE(asked.overwritePrompt);

  // A cancelled dialog, and a path longer than the name buffers hold, leave both names empty.
  EXPECT_FALSE(dialog.ShowSaveDialog(u"Logs\0*.log\0", u"log", u"Save the log"));
  EXPECT_TRUE(dialog.m_szFile.empty());
  EXPECT_TRUE(dialog.m_szFileTitle.empty());
  EXPECT_EQ(pickers_.SaveFileRequests().at(1).title, u"Save the log");
  pickers_.QueueAnswer(Path(std::string(CLogFileSaveDialog::kNameCapacity, 'n')));
  EXPECT_FALSE(dialog.ShowSaveDialog(u"Logs\0*.log\0", u"log", nullptr));
  EXPECT_TRUE(dialog.m_szFile.empty());
}

}  // namespace
