// The application object: the busy flag that keeps one operation at a time, and start-up.
#pragma once

#include <atomic>

#include "platform/WinTypes.h"

class CTarnwickApp {
 public:
  void SetProcessRunning(int value) { m_bProcessRunning.store(value); }
  int IsProcessRunning() const { return m_bProcessRunning.load(); }

  int m_nApplicationLook = 0;
  BOOL m_bHighColorIcons = TRUE;
  // 1 while an operation runs, 0 when idle; read and written by the UI thread and the workers.
  std::atomic<int> m_bProcessRunning{0};
};

extern CTarnwickApp theApp;
