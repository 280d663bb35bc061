#include "platform/MessageBox.h"

#include <atomic>

namespace {

int DefaultAnswer(UINT style) {
  return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

class SilentMessageBoxService : public MessageBoxService {
 public:
  int Show(HWND, const WString&, const WString&, UINT style) override {
    return DefaultAnswer(style);
  }
};

SilentMessageBoxService g_silentService;
std::atomic<MessageBoxService*> g_service{&g_silentService};
std::atomic<bool> g_silenced{false};

std::mutex g_titleMutex;
WString g_applicationTitle;

}  // namespace

MessageBoxService* SetMessageBoxService(MessageBoxService* service) {
  return g_service.exchange(service != nullptr ? service : &g_silentService);
}

int ShowMessageBox(HWND owner, const WString& text, const WString& caption, UINT style) {
  int answer = IDCANCEL;
  RunOnUiThread([&] {
    if (!g_silenced.load()) answer = g_service.load()->Show(owner, text, caption, style);
  });
  return answer;
}

void SilenceMessageBoxes(bool silent) {
  g_silenced.store(silent);
}

void SetApplicationTitle(const WString& title) {
  std::lock_guard lock(g_titleMutex);
  g_applicationTitle = title;
}

WString GetApplicationTitle() {
  std::lock_guard lock(g_titleMutex);
  return g_applicationTitle;
}

int AfxMessageBox(const WString& text, UINT style) {
  return ShowMessageBox(nullptr, text, GetApplicationTitle(), style);
}

int MessageBoxRecorder::Show(HWND owner, const WString& text, const WString& caption, UINT style) {
  std::lock_guard lock(mutex_);
  calls_.push_back(Call{owner, text, caption, style});
  if (answers_.empty()) return DefaultAnswer(style);
  const int answer = answers_.front();
  answers_.erase(answers_.begin());
  return answer;
}

void MessageBoxRecorder::QueueAnswer(int answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

std::vector<MessageBoxRecorder::Call> MessageBoxRecorder::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<WString> MessageBoxRecorder::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<WString> texts;
  for (const auto& call : calls_) texts.push_back(call.text);
  return texts;
}

void MessageBoxRecorder::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  answers_.clear();
}
