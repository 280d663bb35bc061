#include "platform/MessageBox.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <optional>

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

// One box at a time. The boxes and other modal dialogs up on the UI thread, and the workers'
// boxes waiting for none to be up, in the order they were asked for. A waiting worker sleeps off
// the UI thread and asks again through the event queue whenever its turn may have come.
struct BoxLine {
  std::mutex mutex;
  std::condition_variable turnMayHaveCome;
  int up = 0;
  // Changes whenever a waiting box may go on: the last box up closed, or a box left the line.
  std::uint64_t turns = 0;
  std::uint64_t nextTicket = 0;
  std::deque<std::uint64_t> waiting;

  bool IsWaiting(std::uint64_t ticket) const {
    return std::find(waiting.begin(), waiting.end(), ticket) != waiting.end();
  }
  // Takes the ticket out of the line (a silence may have taken it already).
  void Leave(std::uint64_t ticket) {
    std::lock_guard lock(mutex);
    const auto found = std::find(waiting.begin(), waiting.end(), ticket);
    if (found == waiting.end()) return;
    waiting.erase(found);
    ++turns;
    turnMayHaveCome.notify_all();
  }
};

BoxLine g_line;

// Shows the box on the UI thread, counted as a modal dialog up while it is.
int ShowCounted(HWND owner, const WString& text, const WString& caption, UINT style) {
  struct Up {
    Up() { ModalDialogOpened(); }
    ~Up() { ModalDialogClosed(); }
  } up;
  return g_service.load()->Show(owner, text, caption, style);
}

std::mutex g_titleMutex;
WString g_applicationTitle;

}  // namespace

MessageBoxService* SetMessageBoxService(MessageBoxService* service) {
  return g_service.exchange(service != nullptr ? service : &g_silentService);
}

int ShowMessageBox(HWND owner, const WString& text, const WString& caption, UINT style) {
  if (IsOnUiThread()) {
    return g_silenced.load() ? IDCANCEL : ShowCounted(owner, text, caption, style);
  }
  // A worker's box: whether it shows is decided on the UI thread each time the request comes up
  // there, which never waits for it (a wait in the queued call would keep the box that is up
  // from ever returning).
  std::optional<std::uint64_t> ticket;
  struct LeaveLine {
    std::optional<std::uint64_t>& ticket;
    ~LeaveLine() {
      if (ticket) g_line.Leave(*ticket);
    }
  } leave{ticket};
  for (;;) {
    int answer = IDCANCEL;
    bool waits = false;
    std::uint64_t turn = 0;
    RunOnUiThread([&] {
      if (g_silenced.load()) return;
      std::unique_lock lock(g_line.mutex);
      if (ticket && !g_line.IsWaiting(*ticket)) return;  // a silence answered it while it waited
      if (g_line.up == 0 && (g_line.waiting.empty() || g_line.waiting.front() == ticket)) {
        if (ticket) g_line.waiting.pop_front();
        ticket.reset();
        lock.unlock();
        answer = ShowCounted(owner, text, caption, style);
        return;
      }
      if (!ticket) {
        ticket = g_line.nextTicket++;
        g_line.waiting.push_back(*ticket);
      }
      waits = true;
      turn = g_line.turns;
    });
    if (!waits) return answer;
    std::unique_lock lock(g_line.mutex);
    g_line.turnMayHaveCome.wait(lock,
                                [&] { return g_line.turns != turn || !g_line.IsWaiting(*ticket); });
    if (!g_line.IsWaiting(*ticket)) return IDCANCEL;
  }
}

void ModalDialogOpened() {
  std::lock_guard lock(g_line.mutex);
  ++g_line.up;
}

void ModalDialogClosed() {
  std::lock_guard lock(g_line.mutex);
  if (--g_line.up != 0) return;
  // The last box or dialog up closing lets the waiting boxes look again.
  ++g_line.turns;
  g_line.turnMayHaveCome.notify_all();
}

void SilenceMessageBoxes(bool silent) {
  g_silenced.store(silent);
  if (!silent) return;
  // The boxes waiting in line are answered at once, even while another box is up: a closing
  // program waits for its workers, which wait for these answers.
  std::lock_guard lock(g_line.mutex);
  g_line.waiting.clear();
  g_line.turnMayHaveCome.notify_all();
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
