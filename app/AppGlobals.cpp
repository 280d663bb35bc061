/*
 * Holds the chosen archive path and temporary folder path for the whole program.
 */
#include "app/AppGlobals.h"

WString g_strSelectedOlmPath;
WString g_strTempFolderPath;
