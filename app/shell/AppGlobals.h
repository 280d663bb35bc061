// The two paths the whole program shares: the archive the user chose and the base folder for
// the program's temporary files. Both are empty at program start.
#pragma once

#include "platform/WString.h"

// The chosen archive path: written by the file-selection and archive-search dialogs and by the
// snapshot load; the workers extract entries from this path.
extern WString g_strSelectedOlmPath;

// The base of the temporary folder as chosen in the file-selection dialog; empty until then,
// when the system's temporary path serves instead.
extern WString g_strTempFolderPath;

// The product title: the caption of the main window and of every message box.
inline constexpr char16_t kProductTitle[] = u"Zelqor Quillon Converter(Demo) v18.0";
