// How the engine reports to the frame's windows: the mailboxes (a text member of the frame
// filled just before the private message that shows it), the caption of a running listing and
// the progress gauge.
#include <wx/timer.h>

#include "app/shell/AppGlobals.h"
#include "app/shell/CaptionBar.h"
#include "app/shell/MainFrame.h"
#include "app/shell/RibbonStatusBar.h"
#include "archive/OlmMessages.h"
#include "platform/MessageBox.h"

namespace {

// A listing's running caption is shown at most this often.
constexpr int kPostedCaptionIntervalMs = 100;

class CallbackTimer : public wxTimer {
 public:
  explicit CallbackTimer(std::function<void()> callback) : callback_(std::move(callback)) {}
  void Notify() override { callback_(); }

 private:
  std::function<void()> callback_;
};

}  // namespace

void CMainFrame::ShowInformation(const WString& text) {
  ShowMessageBox(this, text, kProductTitle, MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::AppendLogLine(const WString& line) {
  m_strLogLine = line;
  SendMessage(this, WM_APPEND_LOG, 0, 0);
}

void CMainFrame::SetCaptionText(const WString& text) {
  {
    // A posted text not shown yet must not replace this one afterwards.
    std::lock_guard<std::mutex> lock(m_postedCaptionMutex);
    m_captionPosted = false;
  }
  m_strCaptionText = text;
  SendMessage(this, WM_UPDATE_CAPTION, 0, 0);
}

void CMainFrame::PostCaptionText(const WString& text) {
  std::lock_guard<std::mutex> lock(m_postedCaptionMutex);
  m_postedCaption = text;
  m_captionPosted = true;
  if (!m_captionShowing) {
    m_captionShowing = true;
    CallAfter([this] { ShowPostedCaption(); });
  }
}

// Shows the latest posted text, then looks again after the interval; the showing ends when no
// new text came in the meantime.
void CMainFrame::ShowPostedCaption() {
  WString text;
  {
    std::lock_guard<std::mutex> lock(m_postedCaptionMutex);
    if (!m_captionPosted) {
      m_captionShowing = false;
      return;
    }
    text = std::move(m_postedCaption);
    m_captionPosted = false;
  }
  if (m_wndCaptionBar != nullptr) m_wndCaptionBar->SetText(text);
  if (!m_postedCaptionTimer) {
    m_postedCaptionTimer = std::make_unique<CallbackTimer>([this] { ShowPostedCaption(); });
  }
  m_postedCaptionTimer->StartOnce(kPostedCaptionIntervalMs);
}

void CMainFrame::ShowProgressGauge(bool show) {
  ProgressGauge* gauge = GetProgressGauge();
  if (gauge == nullptr) return;
  RunOnUiThread([&] {
    gauge->Show(show);
    if (show) gauge->SetPos(0);
  });
}
