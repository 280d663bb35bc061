// The mailboxes through which the engine reports to the frame's windows: a text member of the
// frame filled just before the private message that shows it.
#include "app/MainFrame.h"
#include "archive/OlmMessages.h"

void CMainFrame::AppendLogLine(const WString& line) {
  m_strLogLine = line;
  SendMessage(this, WM_APPEND_LOG, 0, 0);
}

void CMainFrame::SetCaptionText(const WString& text) {
  m_strCaptionText = text;
  SendMessage(this, WM_UPDATE_CAPTION, 0, 0);
}
