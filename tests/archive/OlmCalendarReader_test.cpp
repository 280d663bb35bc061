/*
 * Tests of how the item reader fills a calendar record from one appointment's XML. Each case
 * builds the appointment from element strings, parses it into the reader, resets the reader's
 * calendar record and calls ReadCalendarEvent on the appointment, then checks the record's fields.
 * Between them the cases fix how texts, dates and integers are taken, which nesting levels count
 * for event and recurrence names, and how attendees are joined. They also fix what
 * FreeCalendarRecord releases and what it keeps. Read returns a reference into the reader, so a
 * later Read changes what an earlier reference shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReaderTestSupport.h"
#include "archive/OlmItemReader.h"

namespace {

// The attributes are pasted in as given, so the caller writes their quoting; an empty string gives
// an attendee with no attendee attributes at all.
std::string Attendee(const std::string& attributes) {
  return "<attendee xml:space=\"preserve\" " + attributes + "></attendee>";
}

class CalendarReaderTest : public ::testing::Test {
 protected:
  // Parses a calendar file with one appointment holding elements and reads it.
  OlmCalendarRecord& Read(const std::string& elements) {
    // The wrapper has the shape of a calendar file holding one appointment, so the root's first
    // child element is the appointment handed to ReadCalendarEvent.
    EXPECT_TRUE(ParseXml(reader_, "<appointments xml:space=\"preserve\" elementCount=\"1\">" +
                                      Element("appointment", elements) + "</appointments>"));
    // Resetting the record first keeps values from an earlier Read in the same test from passing
    // as values of this one.
    reader_.m_calendarRecord = {};
    EXPECT_TRUE(reader_.ReadCalendarEvent(Root(reader_)->FirstChildElement()));
    return reader_.m_calendarRecord;
  }

  // One reader serves every Read in a test; tests that loop over cases call ClearDocument between
  // them.
  COlmItemReader reader_;
};

TEST_F(CalendarReaderTest, ReadsAnEventWithItsRecurrence) {
  // The ICS text goes in as element content, so its &amp; is an entity of the XML written here.
  const std::string ics = "BEGIN:VCALENDAR\nTZID:Mountain Time (US &amp; Canada)\nEND:VCALENDAR\n";
  // The input covers each kind of field once: texts with multi-byte UTF-8, escaped markup, numbers
  // written in exponent form such as "2.7E1" and "1E0", and a recurrence with a nested pattern.
  const OlmCalendarRecord& r = Read(
      Element("InvitationsHaveBeenSent", "0") +
      Element("OPFCalendarEventCopyAttendeeList",
              Attendee("OPFCalendarAttendeeAddress=\"a@x.org\" OPFCalendarAttendeeName=\"Ann\"") +
                  Attendee("OPFCalendarAttendeeAddress=\"b@x.org\" "
                           "OPFCalendarAttendeeName=\"B\xC3\xA9\xE6\x9D\x8E\"")) +
      Element("OPFCalendarEventCopyDescription", "&lt;p&gt;Agenda&lt;/p&gt;") +
      Element("OPFCalendarEventCopyDescriptionPlain", "Agenda\n  1. \xF0\x9F\x98\x80\n") +
      Element("OPFCalendarEventCopyEndTime", "2018-06-18T18:00:00") +
      Element("OPFCalendarEventCopyEndTimeZone", "(UTC-07:00) Mountain Time") +
      Element("OPFCalendarEventCopyFreeBusyStatus", "2") +
      Element("OPFCalendarEventCopyLocation", "your place, then mine") +
      Element("OPFCalendarEventCopyModDate", "2018-06-21T03:41:09") +
      Element("OPFCalendarEventCopyOrganizer", "Org") +
      Element("OPFCalendarEventCopyRecurrence",
              Element("OPFRecurrenceCopyEndDate", "2018-12-18T07:00:00") +
                  Element("OPFRecurrenceCopyStartDate", "2018-06-18T06:00:00") +
                  Element("OPFRecurrenceGetOccurenceCount", "2.7E1") +
                  Element("OPFRecurrenceHasEndDate", "1") + Element("OPFRecurrenceIsNoEnd", "0") +
                  Element("OPFRecurrenceIsNumbered", "1") +
                  Element("OPFRecurrencePattern",
                          Element("OPFRecurrencePatternDaysOfWeek", Element("monday", "1")) +
                              Element("OPFRecurrencePatternInterval", "1") +
                              Element("OPFRecurrencePatternType", "OPFRecurrencePatternWeekly") +
                              Element("OPFRecurrencePatternWeek", "3"))) +
      Element("OPFCalendarEventCopyReminderDelta", "900") +
      Element("OPFCalendarEventCopyStartTime", "2018-06-18T17:30:00") +
      Element("OPFCalendarEventCopySummary", "Weekly \xE4\xBC\x9A\xE8\xAD\xB0") +
      Element("OPFCalendarEventCopyTimeZone", "US/Mountain") +
      Element("OPFCalendarEventGetHasReminder", "1") +
      Element("OPFCalendarEventGetIsAllDayEvent", "1E0") +
      Element("OPFCalendarEventGetStartTimeZoneICSData", ics) +
      Element("OPFCalendarEventIsRecurring", "1"));

  // Each attendee becomes name<address>, and entries are joined by a bare comma in document order.
  EXPECT_EQ(r.attendeeList, "Ann<a@x.org>,B\xC3\xA9\xE6\x9D\x8E<b@x.org>");
  EXPECT_EQ(r.description, "<p>Agenda</p>");
  // The escaped description decodes to "<p>Agenda</p>", which is 13 bytes; the length is counted
  // on the decoded text, not on the 25 escaped characters.
  EXPECT_EQ(r.descriptionLength, 13u);
  EXPECT_EQ(r.descriptionPlain, "Agenda\n  1. \xF0\x9F\x98\x80\n");
  // The plain length is the byte size of the stored text, so the four-byte emoji counts as four.
  EXPECT_EQ(r.descriptionPlainLength, r.descriptionPlain->size());
  EXPECT_EQ(Ticks(r.endTime), DateTicks(2018, 6, 18, 18, 0, 0));
  EXPECT_EQ(Ticks(r.startTime), DateTicks(2018, 6, 18, 17, 30, 0));
  EXPECT_EQ(Ticks(r.modDate), DateTicks(2018, 6, 21, 3, 41, 9));
  EXPECT_EQ(r.freeBusyStatus, 2);
  EXPECT_EQ(r.location, "your place, then mine");
  EXPECT_EQ(r.organizer, "Org");
  EXPECT_EQ(r.summary, "Weekly \xE4\xBC\x9A\xE8\xAD\xB0");
  EXPECT_EQ(r.timeZone, "US/Mountain");
  EXPECT_EQ(r.reminderDelta, 900);
  EXPECT_EQ(r.hasReminder, 1);
  EXPECT_EQ(r.isAllDayEvent, 1);
  EXPECT_EQ(r.isRecurring, 1);
  EXPECT_EQ(Ticks(r.startDate), DateTicks(2018, 6, 18, 6, 0, 0));
  EXPECT_EQ(Ticks(r.endDate), DateTicks(2018, 12, 18, 7, 0, 0));
  // "2.7E1" is read by its numeric value, 27, not cut off at the decimal point.
  EXPECT_EQ(r.occurenceCount, 27);
  EXPECT_EQ(r.hasEndDate, 1);
  EXPECT_EQ(r.isNoEnd, 0);
  EXPECT_EQ(r.isNumbered, 1);
  EXPECT_EQ(r.patternInterval, 1);
  EXPECT_EQ(r.patternType, "OPFRecurrencePatternWeekly");
  EXPECT_EQ(r.patternWeek, 3);

  // Freeing must empty every optional text and date field; the two loops below walk those fields
  // through pointers to members.
  EXPECT_TRUE(reader_.FreeCalendarRecord(&reader_.m_calendarRecord));
  for (auto text : {&OlmCalendarRecord::description, &OlmCalendarRecord::descriptionPlain,
                    &OlmCalendarRecord::summary, &OlmCalendarRecord::organizer,
                    &OlmCalendarRecord::location, &OlmCalendarRecord::timeZone,
                    &OlmCalendarRecord::attendeeList, &OlmCalendarRecord::patternType}) {
    EXPECT_FALSE(r.*text);
  }
  for (auto date :
       {&OlmCalendarRecord::endTime, &OlmCalendarRecord::modDate, &OlmCalendarRecord::startTime,
        &OlmCalendarRecord::startDate, &OlmCalendarRecord::endDate}) {
    EXPECT_FALSE(r.*date);
  }
  // Plain numbers are not touched by the free, so the count read earlier is still there.
  EXPECT_EQ(r.occurenceCount, 27);
}

// Archives write the start's zone and the end's zone; the event's own zone element, where there
// is one, wins over the start's in either order.
TEST_F(CalendarReaderTest, TheTimeZoneIsTheEventsOwnElseItsStartsZone) {
  // The start's zone holds an &amp; that the record must keep as a single "&".
  const std::string own = Element("OPFCalendarEventCopyTimeZone", "US/Mountain");
  const std::string start =
      Element("OPFCalendarEventCopyStartTimeZone", "(UTC-07:00) Mountain Time (US &amp; Canada)");
  const std::string end = Element("OPFCalendarEventCopyEndTimeZone", "(UTC+01:00) Berlin");
  // Each case gives an element order and the zone expected; nullopt means no zone is set.
  const struct {
    const char* name;
    std::string elements;
    OlmText timeZone;
  } cases[] = {
      {"the start's zone", end + start, "(UTC-07:00) Mountain Time (US & Canada)"},
      {"own zone after the start's", start + own, "US/Mountain"},
      {"own zone before the start's", own + start, "US/Mountain"},
      {"an empty own zone", Element("OPFCalendarEventCopyTimeZone", "") + start,
       "(UTC-07:00) Mountain Time (US & Canada)"},
      {"the end's zone alone", end, std::nullopt},
      {"a start zone inside a wrapper", Element("Wrapper", start),
       "(UTC-07:00) Mountain Time (US & Canada)"},
  };
  // Read resets the record, so each case starts with no zone; an empty own zone does not hide the
  // start's, the end's zone is never used, and a start zone inside a wrapper is still found.
  for (const auto& c : cases) EXPECT_EQ(Read(c.elements).timeZone, c.timeZone) << c.name;
}

TEST_F(CalendarReaderTest, RecurrenceNamesCountOnlyAtTheirOwnLevel) {
  // Recurrence names are read only at their own level: interval only directly inside
  // OPFRecurrencePattern, start date and count only directly inside
  // OPFCalendarEventCopyRecurrence. Event names nested inside the recurrence are not read as event
  // fields either.
  const OlmCalendarRecord& r = Read(
      Element("OPFRecurrencePatternInterval", "5") +
      Element("OPFRecurrenceCopyStartDate", "2018-01-01T00:00:00") +
      Element("Wrapper", Element("OPFRecurrenceGetOccurenceCount", "9")) +
      Element("OPFCalendarEventCopyRecurrence",
              Element("OPFRecurrencePatternInterval", "6") +
                  Element("Other", Element("OPFRecurrenceCopyStartDate", "2018-01-02T00:00:00") +
                                       Element("OPFCalendarEventCopySummary", "hidden")) +
                  Element("OPFRecurrencePattern",
                          Element("OPFRecurrenceIsNumbered", "1") +
                              Element("Other",
                                      Element("OPFRecurrencePatternType", "hidden") +
                                          Element("OPFCalendarEventCopyLocation", "hidden")))));
  // The top-level interval "5" and the interval "6" placed directly in the recurrence both miss,
  // because neither sits in the pattern element.
  EXPECT_EQ(r.patternInterval, 0);
  EXPECT_FALSE(r.startDate);
  EXPECT_EQ(r.occurenceCount, 0);
  EXPECT_EQ(r.isNumbered, 0);
  EXPECT_FALSE(r.patternType);
  EXPECT_FALSE(r.summary);
  EXPECT_FALSE(r.location);
}

TEST_F(CalendarReaderTest, EventElementsInsideWrappersAreRead) {
  // Event elements are found at any depth below the appointment, but not inside another event
  // element's content.
  const OlmCalendarRecord& r =
      Read(Element("Outer", Element("Inner", Element("OPFCalendarEventCopySummary", "deep"))) +
           Element("OPFCalendarEventCopyLocation",
                   "here" + Element("OPFCalendarEventCopyOrganizer", "hidden")));
  EXPECT_EQ(r.summary, "deep");
  // The location takes only its own text; the organizer nested in it is skipped.
  EXPECT_EQ(r.location, "here");
  EXPECT_FALSE(r.organizer);
}

TEST_F(CalendarReaderTest, AttendeeListsJoinEntriesAsTheyAre) {
  struct Case {
    std::string entries;
    const char* expected;
  };
  // An empty list gives an empty text rather than none. A missing name or address leaves its place
  // empty, as in "<a@x>" and "Ann<>", and attribute order does not matter.
  const Case cases[] = {
      {"", ""},
      {Attendee("OPFCalendarAttendeeAddress=\"a@x\""), "<a@x>"},
      {Attendee("OPFCalendarAttendeeName=\"Ann\""), "Ann<>"},
      {Attendee("OPFCalendarAttendeeName=\"A\" OPFCalendarAttendeeAddress=\"a@x\"") +
           Attendee("OPFCalendarAttendeeName=\"B\" OPFCalendarAttendeeAddress=\"b@x\""),
       "A<a@x>,B<b@x>"},
  };
  for (const Case& c : cases) {
    const OlmCalendarRecord& r = Read(Element("OPFCalendarEventCopyAttendeeList", c.entries));
    EXPECT_EQ(r.attendeeList, c.expected) << c.entries;
    // Each case parses anew into the same reader, so the parsed document is cleared before the
    // next case.
    EXPECT_TRUE(reader_.ClearDocument());
  }
}

TEST_F(CalendarReaderTest, IntegersReadTheirText) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // The integer reading skips leading spaces, stops at trailing text such as "min", takes exponent
  // form by value, and gives 0 for text with no number.
  const Case cases[] = {{"15", 15}, {"abc", 0}, {"1.5E1", 15}, {" -30min", -30}};
  for (const Case& c : cases) {
    EXPECT_EQ(Read(Element("OPFCalendarEventCopyReminderDelta", c.text)).reminderDelta, c.expected)
        << c.text;
    EXPECT_TRUE(reader_.ClearDocument());
  }
}

TEST_F(CalendarReaderTest, EventWithoutRecurrenceAndTheRelease) {
  // With no recurrence element, the recurrence fields keep the empty values from the reset.
  OlmCalendarRecord& r = Read(Element("OPFCalendarEventCopySummary", "s") +
                              Element("OPFCalendarEventCopyStartTime", "2018-06-18T17:30:00") +
                              Element("OPFCalendarEventCopyAttendeeList", "") +
                              Element("OPFCalendarEventCopyDescription", "d") +
                              Element("OPFCalendarEventCopyReminderDelta", "900"));
  EXPECT_FALSE(r.startDate);
  EXPECT_FALSE(r.endDate);
  EXPECT_FALSE(r.patternType);
  EXPECT_EQ(r.occurenceCount, 0);
  EXPECT_EQ(r.patternInterval, 0);

  // The free releases texts and dates but keeps lengths and numbers, so descriptionLength stays 1
  // and reminderDelta stays 900.
  EXPECT_TRUE(reader_.FreeCalendarRecord(&r));
  EXPECT_FALSE(r.summary);
  EXPECT_FALSE(r.startTime);
  EXPECT_FALSE(r.attendeeList);
  EXPECT_FALSE(r.description);
  EXPECT_EQ(r.descriptionLength, 1u);
  EXPECT_EQ(r.reminderDelta, 900);
  // A second free of the same record and a free of a null record both still report success, while
  // reading a null element fails.
  EXPECT_TRUE(reader_.FreeCalendarRecord(&r));
  EXPECT_TRUE(reader_.FreeCalendarRecord(nullptr));
  EXPECT_FALSE(reader_.ReadCalendarEvent(nullptr));
}

}  // namespace
