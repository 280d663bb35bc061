// The text in which the grid shows a record's date.
#pragma once

#include "archive/OlmRecords.h"
#include "platform/DateTime.h"
#include "platform/WString.h"

// A record's date as the grid shows it: the date taken as UTC, in local time, as
// "%d/%m/%Y %H:%M:%S"; "Invalid DateTime" when it has no local time or its local year lies
// outside 100-9999; empty when there is no date.
WString ItemDateText(const OlmDate& date);
