// Calendar events into OlmCalendarRecord: the event's own elements, its recurrence and the
// recurrence's pattern, each read only at its own level.
#include "archive/OlmItemFields.h"
#include "archive/OlmItemReader.h"

// Hands each child element of the event to ReadCalendarEventField, with the same true flag that
// ReadContact passes; ReadGroup passes false.
BOOL COlmItemReader::ReadCalendarEvent(const TiXmlElement* event) {
  return ReadChildren(event, &COlmItemReader::ReadCalendarEventField, true);
}

// Matches the child by its element name alone and fills one field of m_calendarRecord from it.
// True when the name is known; false for any other name, so an element that belongs to a
// recurrence or a pattern but sits directly under the event is not taken here.
bool COlmItemReader::ReadCalendarEventField(const TiXmlElement& child) {
  OlmCalendarRecord& record = m_calendarRecord;
  const std::string_view name = ElementName(child);
  if (name == "OPFCalendarEventCopyAttendeeList") {
    // One text is built from all the attendee children, from each one's name and address elements.
    record.attendeeList =
        JoinAddressList(child, "OPFCalendarAttendeeName", "OPFCalendarAttendeeAddress");
  } else if (name == "OPFCalendarEventCopyDescription") {
    // The description is kept with its length, and its plain-text form goes into a separate pair.
    CopyTextWithLength(child, record.description, record.descriptionLength);
  } else if (name == "OPFCalendarEventCopyDescriptionPlain") {
    CopyTextWithLength(child, record.descriptionPlain, record.descriptionPlainLength);
  } else if (name == "OPFCalendarEventCopyFreeBusyStatus") {
    ReadInteger(child, record.freeBusyStatus);
  } else if (name == "OPFCalendarEventGetIsAllDayEvent") {
    ReadInteger(child, record.isAllDayEvent);
  } else if (name == "OPFCalendarEventGetHasReminder") {
    ReadInteger(child, record.hasReminder);
  } else if (name == "OPFCalendarEventIsRecurring") {
    ReadInteger(child, record.isRecurring);
  } else if (name == "OPFCalendarEventCopyReminderDelta") {
    ReadInteger(child, record.reminderDelta);
  } else if (name == "OPFCalendarEventCopyEndTime") {
    ReadDate(*this, child, record.endTime);
  } else if (name == "OPFCalendarEventCopyStartTime") {
    ReadDate(*this, child, record.startTime);
  } else if (name == "OPFCalendarEventCopyModDate") {
    ReadDate(*this, child, record.modDate);
  } else if (name == "OPFCalendarEventCopyLocation") {
    CopyText(child, record.location);
  } else if (name == "OPFCalendarEventCopyOrganizer") {
    CopyText(child, record.organizer);
  } else if (name == "OPFCalendarEventCopySummary") {
    CopyText(child, record.summary);
  } else if (name == "OPFCalendarEventCopyTimeZone") {
    CopyText(child, record.timeZone);
  } else if (name == "OPFCalendarEventCopyStartTimeZone") {
    // Archives write the zone of the event's start (and of its end) instead; it stands for the
    // event's zone until a zone element of the event's own replaces it.
    if (!record.timeZone) CopyText(child, record.timeZone);
  } else if (name == "OPFCalendarEventCopyRecurrence") {
    // The recurrence is read in a separate routine whose element names are matched only at that
    // level.
    ReadRecurrence(child);
  } else {
    return false;
  }
  return true;
}

// Unlike the event's fields, an unknown child of the recurrence is passed over without a result.
// The recurrence's startDate and endDate are fields of their own, apart from the event's startTime
// and endTime.
void COlmItemReader::ReadRecurrence(const TiXmlElement& recurrence) {
  OlmCalendarRecord& record = m_calendarRecord;
  for (const TiXmlElement& child : ChildElements(recurrence)) {
    const std::string_view name = ElementName(child);
    if (name == "OPFRecurrenceCopyEndDate") {
      ReadDate(*this, child, record.endDate);
    } else if (name == "OPFRecurrenceCopyStartDate") {
      ReadDate(*this, child, record.startDate);
    } else if (name == "OPFRecurrenceGetOccurenceCount") {
      ReadInteger(child, record.occurenceCount);
    } else if (name == "OPFRecurrenceHasEndDate") {
      ReadInteger(child, record.hasEndDate);
    } else if (name == "OPFRecurrenceIsNoEnd") {
      ReadInteger(child, record.isNoEnd);
    } else if (name == "OPFRecurrenceIsNumbered") {
      ReadInteger(child, record.isNumbered);
    } else if (name == "OPFRecurrencePattern") {
      // The pattern is one level further down, inside the recurrence.
      ReadRecurrencePattern(child);
    }
  }
}

// The interval and week are read as integers, and the pattern type is kept as its text.
void COlmItemReader::ReadRecurrencePattern(const TiXmlElement& pattern) {
  OlmCalendarRecord& record = m_calendarRecord;
  for (const TiXmlElement& child : ChildElements(pattern)) {
    const std::string_view name = ElementName(child);
    if (name == "OPFRecurrencePatternInterval") {
      ReadInteger(child, record.patternInterval);
    } else if (name == "OPFRecurrencePatternType") {
      CopyText(child, record.patternType);
    } else if (name == "OPFRecurrencePatternWeek") {
      ReadInteger(child, record.patternWeek);
    }
  }
}

// A null record counts as success. The members named are the two lengths and all eleven fields
// this reader fills through ReadInteger.
BOOL COlmItemReader::FreeCalendarRecord(OlmCalendarRecord* record) {
  if (record == nullptr) return TRUE;
  try {
    ReleaseTextsAndDates(
        *record, &OlmCalendarRecord::descriptionLength, &OlmCalendarRecord::descriptionPlainLength,
        &OlmCalendarRecord::freeBusyStatus, &OlmCalendarRecord::isRecurring,
        &OlmCalendarRecord::hasReminder, &OlmCalendarRecord::reminderDelta,
        &OlmCalendarRecord::isAllDayEvent, &OlmCalendarRecord::occurenceCount,
        &OlmCalendarRecord::hasEndDate, &OlmCalendarRecord::isNoEnd, &OlmCalendarRecord::isNumbered,
        &OlmCalendarRecord::patternInterval, &OlmCalendarRecord::patternWeek);
    return TRUE;
  } catch (...) {
    // Any exception while releasing turns into FALSE, so nothing is thrown to the caller.
    return FALSE;
  }
}
