// What a grid row of a listed item shows: its cells by the item's kind, and the date text.
#pragma once

#include "archive/OlmRecords.h"
#include "platform/DateTime.h"
#include "platform/WString.h"

// Images of the grid's row image list that item rows use.
constexpr int kImageContactGroup = 9;
constexpr int kImageContact = 10;
constexpr int kImageCalendarEvent = 20;
constexpr int kImageUnread = 51;
constexpr int kImageRead = 52;
constexpr int kImageHighPriority = 53;
constexpr int kImageNormalPriority = 54;
constexpr int kImageAttachment = 56;
constexpr int kImageLowPriority = 58;

// A record's date as the grid shows it: the date taken as UTC, in local time, as
// "%d/%m/%Y %H:%M:%S" (or another format: the preview's rows show "%Y%m%dT%H%M%S"); "Invalid
// DateTime" when it has no local time or its local year lies outside 100-9999; empty when there
// is no date.
WString ItemDateText(const OlmDate& date, const char* format = "%d/%m/%Y %H:%M:%S");
