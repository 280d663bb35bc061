// The save dialog of the Log command: a small wrapper that asks for the log file's name and
// keeps the chosen full path and its name without the folder.
#pragma once

#include "platform/WString.h"
#include "platform/WinTypes.h"
#include "platform/ui/FilePickers.h"

class CLogFileSaveDialog {
 public:
  // Room of each name buffer in characters, terminator included: a longer choice fails.
  static constexpr int kNameCapacity = 2600;

  // filter: pairs of NUL-terminated description and pattern, ended by an extra NUL;
  // defaultExtension without the dot; title nullptr for the desktop's own. Empties both names,
  // asks before an existing file is replaced and returns TRUE when a name was chosen.
  BOOL ShowSaveDialog(const char16_t* filter, const char16_t* defaultExtension,
                      const char16_t* title);

  // The dialog's settings; no owner window.
  SaveFileRequest m_ofn;
  // The chosen file's name without its folder.
  WString m_szFileTitle;
  // The chosen file's full path.
  WString m_szFile;
};
