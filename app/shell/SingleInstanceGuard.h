// Marks a running instance of the program, so that a second start can refuse to run. The mark
// is a lock file named after the instance mutex name, in one fixed folder of the machine (not the
// temporary folder TMPDIR names, which differs between starts) so that every start sees it; it
// disappears with the process that holds it, also after a crash.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "platform/WinTypes.h"

class wxSingleInstanceChecker;

constexpr std::uint32_t ERROR_ALREADY_EXISTS = 183;

extern const char kInstanceMutexName[];   // "Global\{ZELQORSQUILLONRECV1.0_EXE_RUNNING1}"
extern const char kInstanceMarkFolder[];  // "/tmp"

// The lock file's name for a mutex name: the characters a file name may not hold become '_'.
wxString LockFileNameForMutex(const char* mutexName);

class CSingleInstanceGuard {
 public:
  CSingleInstanceGuard();
  ~CSingleInstanceGuard();
  CSingleInstanceGuard(const CSingleInstanceGuard&) = delete;
  CSingleInstanceGuard& operator=(const CSingleInstanceGuard&) = delete;

  // Takes the instance mark in folder (kInstanceMarkFolder when empty). m_dwLastError becomes
  // ERROR_ALREADY_EXISTS when another process holds it, 0 otherwise (also when the mark could
  // not be made: only a running instance refuses).
  void Create(const char* mutexName = kInstanceMutexName, const wxString& folder = wxString());
  BOOL IsAnotherInstanceRunning() const { return m_dwLastError == ERROR_ALREADY_EXISTS; }
  // Gives up the mark.
  void Close();

  std::uint32_t m_dwLastError = 0;
  std::unique_ptr<wxSingleInstanceChecker> m_hMutex;
};

extern CSingleInstanceGuard g_singleInstanceGuard;
