// Conversions between the program's WString and wxString, used only at the window boundary.
#pragma once

#include <wx/string.h>

#include "platform/WString.h"

wxString ToWx(const WString& s);
WString FromWx(const wxString& s);
