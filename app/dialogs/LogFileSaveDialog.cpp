/*
 * Fills the picker's request from the arguments, runs the picker without an owner window and
 * copies the chosen full path and its title back.
 */
#include "app/dialogs/LogFileSaveDialog.h"

#include <optional>

namespace {

// The system's filter form ("Text\0*.txt\0\0") in the picker's ("Text|*.txt").
WString PickerFilter(const char16_t* filter) {
  WString joined;
  // Each part ends at its own NUL and the loop steps past it; the empty part made by the final
  // extra NUL, or a null filter, ends the join.
  for (const char16_t* part = filter; part != nullptr && *part != u'\0';) {
    const std::u16string_view text(part);
    if (!joined.empty()) joined += u'|';
    joined += text;
    part += text.size() + 1;
  }
  return joined;
}

}  // namespace

BOOL CLogFileSaveDialog::ShowSaveDialog(const char16_t* filter, const char16_t* defaultExtension,
                                        const char16_t* title) {
  m_szFile.clear();
  m_szFileTitle.clear();
  m_ofn.filter = PickerFilter(filter);
  m_ofn.defaultExtension = defaultExtension != nullptr ? defaultExtension : u"";
  m_ofn.title = title != nullptr ? title : u"";
  m_ofn.overwritePrompt = true;
  const std::optional<SaveFileChoice> choice = PickSaveFile(nullptr, m_ofn);
  // A 2600-character path fails because the capacity counts a terminator; on failure both names
  // stay empty from the clearing above.
  if (!choice || choice->path.GetLength() >= kNameCapacity) return FALSE;
  m_szFile = choice->path;
  m_szFileTitle = choice->fileTitle;
  return TRUE;
}
