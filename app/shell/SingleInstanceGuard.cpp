/*
 * Holds the program's one instance guard and turns the mutex name into a lock file, which
 * wxSingleInstanceChecker takes in the mark folder.
 */
#include "app/shell/SingleInstanceGuard.h"

#include <wx/snglinst.h>

const char kInstanceMutexName[] = "Global\\{ZELQORSQUILLONRECV1.0_EXE_RUNNING1}";
const char kInstanceMarkFolder[] = "/tmp";

CSingleInstanceGuard g_singleInstanceGuard;

wxString LockFileNameForMutex(const char* mutexName) {
  wxString name = wxString::FromUTF8(mutexName);
  for (auto it = name.begin(); it != name.end(); ++it) {
    const wxUniChar ch = *it;
    // For example, "A/B {C}" becomes "A_B__C_.lock".
    if (ch == '\\' || ch == '/' || ch == '{' || ch == '}' || ch == ' ') *it = '_';
  }
  return name + ".lock";
}

CSingleInstanceGuard::CSingleInstanceGuard() = default;

CSingleInstanceGuard::~CSingleInstanceGuard() {
  Close();
}

void CSingleInstanceGuard::Create(const char* mutexName, const wxString& folder) {
  // A repeated Create gives up the earlier mark before taking a new one.
  Close();
  m_hMutex = std::make_unique<wxSingleInstanceChecker>();
  const wxString dir = folder.empty() ? wxString(kInstanceMarkFolder) : folder;
  const bool created = m_hMutex->Create(LockFileNameForMutex(mutexName), dir);
  m_dwLastError = created && m_hMutex->IsAnotherRunning() ? ERROR_ALREADY_EXISTS : 0;
  // A failed checker is dropped, leaving Close nothing to release.
  if (!created) m_hMutex.reset();
}

void CSingleInstanceGuard::Close() {
  m_hMutex.reset();
}
