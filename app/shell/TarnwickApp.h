// The application object: the busy flag that keeps one operation at a time, the profile
// settings under the program's key, and start-up.
#pragma once

#include <atomic>
#include <string>

#include "platform/WString.h"
#include "platform/WinTypes.h"

class CMainFrame;

// The key the program's settings live under, and the one value it keeps there.
extern const char16_t kRegistryKey[];           // "ZelqorQUILLONX86Demov18.11"
extern const char16_t kApplicationLookEntry[];  // "ApplicationLook"

class CTarnwickApp {
 public:
  // Starts the program: refuses a second instance, sets up the profile and creates and shows
  // the main window. FALSE ends the program.
  BOOL InitInstance();

  void SetProcessRunning(int value) { m_bProcessRunning.store(value); }
  int IsProcessRunning() const { return m_bProcessRunning.load(); }

  // Chooses the profile under the key: a settings file in the user's configuration folder.
  void SetRegistryKey(const WString& key);
  // Where the profile is stored (tests point it at a private file); empty: no profile yet.
  void SetProfilePath(const std::string& path) { m_profilePath = path; }
  const std::string& GetProfilePath() const { return m_profilePath; }
  // Integer profile values; the default when there is no profile or no valid value. A write
  // that fails is not reported.
  int GetProfileInt(const WString& entry, int defaultValue) const;
  void WriteProfileInt(const WString& entry, int value) const;

  CMainFrame* GetMainWnd() const { return m_pMainWnd; }

  int m_nApplicationLook = 0;
  BOOL m_bHighColorIcons = TRUE;
  // 1 while an operation runs, 0 when idle; read and written by the UI thread and the workers.
  std::atomic<int> m_bProcessRunning{0};

 private:
  std::string m_profilePath;
  CMainFrame* m_pMainWnd = nullptr;
};

extern CTarnwickApp theApp;
