// A stand-in for the frame that records every message sent to it, from any thread.
#pragma once

#include <mutex>
#include <vector>

#include "platform/Messages.h"

struct SentMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class RecordingTarget : public MessageTarget {
 public:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    std::lock_guard lock(m_mutex);
    m_messages.push_back({message, wParam, lParam});
    return 1;
  }
  std::vector<SentMessage> Messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<SentMessage> m_messages;
};
