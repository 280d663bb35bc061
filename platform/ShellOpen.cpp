/*
 * Routes ShellOpen through an atomic pointer to the installed service, by default one that opens
 * nothing; the recorder keeps each target under its mutex and reports success.
 */
#include "platform/ShellOpen.h"

#include <atomic>

namespace {

class NoShellOpen : public ShellOpenService {
 public:
  bool Open(const WString&) override { return false; }
};

NoShellOpen g_noShellOpen;
std::atomic<ShellOpenService*> g_shellOpen{&g_noShellOpen};

}  // namespace

ShellOpenService* SetShellOpenService(ShellOpenService* service) {
  // Null restores the default, so ShellOpen never calls through a null pointer.
  return g_shellOpen.exchange(service != nullptr ? service : &g_noShellOpen);
}

bool ShellOpen(const WString& target) {
  return g_shellOpen.load()->Open(target);
}

bool ShellOpenRecorder::Open(const WString& target) {
  std::lock_guard lock(mutex_);
  opened_.push_back(target);
  return true;
}

std::vector<WString> ShellOpenRecorder::Opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}
