/*
 * Storage for the program's two shared path globals, both starting empty.
 */
#include "app/shell/AppGlobals.h"

WString g_strSelectedOlmPath;
WString g_strTempFolderPath;
