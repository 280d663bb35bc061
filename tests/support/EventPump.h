// Serving the UI thread's queue from a test, which plays the part of the event loop: queued
// calls from workers, timers, repaints.
#pragma once

#include <wx/app.h>

#include <chrono>
#include <functional>
#include <thread>

// One round: the pending events and queued calls, then what the toolkit has waiting.
inline void PumpOnce() {
  wxTheApp->ProcessPendingEvents();
  wxTheApp->Yield(true);
}

inline void PumpRounds(int rounds) {
  for (int round = 0; round < rounds; ++round) PumpOnce();
}

// One round, then more rounds until the given milliseconds have passed.
inline void PumpEvents(int milliseconds = 0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  do {
    PumpOnce();
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
}

// Pumps until done() holds or the time is up; returns done().
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    PumpOnce();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline void PumpFor(std::chrono::milliseconds duration) {
  PumpUntil([] { return false; }, duration);
}
