// The name/value rows of the preview: a calendar event's 15 rows, a contact's 66 rows and one row
// per member of a contact group, each table giving the row's label, the record field it shows
// and how the value text is made.
#include <string>

#include "app/shell/MainFrame.h"
#include "app/viewer/PreviewContent.h"
#include "engine/ItemRows.h"
#include "engine/PreviewTexts.h"

namespace {

// Shown by Day when the date lies outside the day range or has no local time, and by DayOf when
// making the day text throws.
constexpr char16_t kInvalidDateTime[] = u"Invalid DateTime";
// The "stamp" format; its date type holds the grid's years.
constexpr char kStampFormat[] = "%Y%m%dT%H%M%S";
// The "day" format, and the range of instants the time type behind it holds (UTC, inclusive).
constexpr char kDayFormat[] = "%Y,%m,%d";
// SYSTEMTIME fields in order: year, month, day of week (0 here), day, hour, minute, second,
// millisecond; so 1970-01-01 00:00:00 and 3000-12-31 23:59:59.
constexpr SYSTEMTIME kFirstDay{1970, 1, 0, 1, 0, 0, 0, 0};
constexpr SYSTEMTIME kLastDay{3000, 12, 0, 31, 23, 59, 59, 0};
// Archives keep an event's reminder lead time in seconds.
constexpr std::int32_t kSecondsPerMinute = 60;

// Integer division drops the fraction of a second, so 3000-12-31 23:59:59.5 compares equal to the
// last second and still lies in range.
std::uint64_t WholeSeconds(const FILETIME& time) {
  return FileTimeToTicks(time) / kTicksPerSecond;
}

// Both bounds are converted again on every call and compared in whole seconds.
bool WithinDayRange(const FILETIME& time) {
  FILETIME first;
  FILETIME last;
  SystemTimeToFileTime(kFirstDay, first);
  SystemTimeToFileTime(kLastDay, last);
  const std::uint64_t seconds = WholeSeconds(time);
  return seconds >= WholeSeconds(first) && seconds <= WholeSeconds(last);
}

// Empty when the record has no date. The range test runs before the local conversion, and the ||
// stops there, so a date outside the range is never converted.
WString Day(const OlmDate& date) {
  if (!date) return WString();
  SYSTEMTIME local;
  if (!WithinDayRange(*date) || !FileTimeToLocalSystemTime(*date, local)) return kInvalidDateTime;
  return FormatDateTime(local, kDayFormat);
}

// Every character std::to_string yields (digits and '-') is ASCII, so widening each byte to
// char16_t keeps it: -15 becomes u"-15".
WString Number(std::int32_t number) {
  const std::string digits = std::to_string(number);
  return WString(digits.begin(), digits.end());
}

// The record's texts are UTF-8 and shown through the UTF-8 rule, also where the rows were once
// made with a single-byte code page ("plain"): that garbled every non-ASCII name and note.
WString Text(COlmItemReader& reader, const OlmText& text) {
  // A record without the text gives an empty value, not a conversion of nothing.
  return text ? reader.Utf8ToCString(text->c_str()) : WString();
}

// One row of a fixed table: the label and what makes the value from the record.
template <typename Record>
struct RowSpec {
  // The row's name in the preview list.
  const char16_t* label;
  // A plain function pointer, so every entry must be a non-capturing function; the field templates
  // below give one such function per field.
  WString (*value)(COlmItemReader& reader, const Record& record);
};

// The field is a template argument rather than a stored member pointer, so that each instantiation
// fits RowSpec::value.
template <typename Record, OlmText Record::*field>
WString TextOf(COlmItemReader& reader, const Record& record) {
  return Text(reader, record.*field);
}

template <typename Record, OlmDate Record::*field>
WString StampOf(COlmItemReader&, const Record& record) {
  // Unlike DayOf, there is neither a day-range test nor a catch here; the stamp's text comes from
  // ItemDateText with the stamp format.
  return ItemDateText(record.*field, kStampFormat);
}

// A "day" that cannot be converted shows "Invalid DateTime" on its row alone.
template <typename Record, OlmDate Record::*field>
WString DayOf(COlmItemReader&, const Record& record) {
  try {
    return Day(record.*field);
  } catch (...) {
    // Without this catch the throw would reach FillRows and end the whole table at this row.
    return kInvalidDateTime;
  }
}

// Always prints, so a flag of 0 shows "0".
template <typename Record, std::int32_t Record::*field>
WString NumberOf(COlmItemReader&, const Record& record) {
  return Number(record.*field);
}

// A value of 0 shows an empty cell: an age of 0 leaves "Age" blank, 42 shows "42".
template <typename Record, std::int32_t Record::*field>
WString NumberIfSetOf(COlmItemReader&, const Record& record) {
  return record.*field != 0 ? Number(record.*field) : WString();
}

template <typename Record>
void AppendRows(COlmItemReader& reader, const Record& record,
                const std::initializer_list<RowSpec<Record>>& table,
                std::vector<PreviewRow>& rows) {
  // Rows are appended in table order after any already in the vector; each value is made before
  // its row is pushed, so a throwing value function leaves only the earlier rows.
  for (const RowSpec<Record>& spec : table)
    rows.push_back({spec.label, spec.value(reader, record)});
}

using Event = OlmCalendarRecord;
// Shorthands that name the function for one event field, so that a table entry reads
// kEventText<&Event::location>.
template <OlmText Event::*field>
constexpr auto kEventText = &TextOf<Event, field>;
template <OlmDate Event::*field>
constexpr auto kEventStamp = &StampOf<Event, field>;
template <OlmDate Event::*field>
constexpr auto kEventDay = &DayOf<Event, field>;

// Whole minutes, so that a lead time of 900 seconds reads 15; under a minute shows nothing.
WString AlarmMinutes(COlmItemReader&, const Event& event) {
  // Integer division truncates toward zero: 90 seconds gives 1, 59 gives 0 and an empty cell, -120
  // gives "-2".
  const std::int32_t minutes = event.reminderDelta / kSecondsPerMinute;
  return minutes != 0 ? Number(minutes) : WString();
}

WString Description(COlmItemReader& reader, const Event& event) {
  // The plain description wins when present; otherwise the text of the HTML one.
  return ItemNotesText(reader, event.descriptionPlain, event.description);
}

WString ShowAs(COlmItemReader&, const Event& event) {
  // Codes 2 and 3 show the same text; any code other than 0-3 leaves the cell empty.
  switch (event.freeBusyStatus) {
    case 0:
      return u"TRANSP:TRANSPARENT";
    case 1:
      return u"STATUS:TENTATIVE";
    case 2:
    case 3:
      return u"STATUS:CONFIRMED";
    default:
      return WString();
  }
}

// Entry order is row order. The appointment's start and end use the stamp format, while the modify
// and recurrence dates use the day format with its range test.
const std::initializer_list<RowSpec<Event>> kCalendarRows = {
    {u"Time Zone String", kEventText<&Event::timeZone>},
    {u"Appointment Start", kEventStamp<&Event::startTime>},
    {u"Appointment End", kEventStamp<&Event::endTime>},
    {u"Location", kEventText<&Event::location>},
    {u"Show As", ShowAs},
    {u"Organizer", kEventText<&Event::organizer>},
    {u"Alarm Minutes", AlarmMinutes},
    {u"To Attendee's", kEventText<&Event::attendeeList>},
    {u"Summary", kEventText<&Event::summary>},
    {u"Description", Description},
    {u"Modify date", kEventDay<&Event::modDate>},
    {u"Is Recurring", &NumberOf<Event, &Event::isRecurring>},
    {u"Recurrence Start Date", kEventDay<&Event::startDate>},
    {u"Recurrence End Date", kEventDay<&Event::endDate>},
    {u"All Day Event", &NumberOf<Event, &Event::isAllDayEvent>},
};

using Contact = OlmContactRecord;
// Same shorthands as for events, for contact fields.
template <OlmText Contact::*field>
constexpr auto kContactText = &TextOf<Contact, field>;
template <OlmDate Contact::*field>
constexpr auto kContactDay = &DayOf<Contact, field>;

// The name's parts that are set, each followed by one blank.
WString FullName(COlmItemReader& reader, const Contact& contact) {
  // Parts are taken in prefix, first, middle, last, suffix order. "Ann" and "Lee" give "Ann Lee "
  // with a trailing blank; a contact with no part set gives an empty name.
  WString name;
  for (const OlmText* part : {&contact.namePrefix, &contact.firstName, &contact.middleName,
                              &contact.lastName, &contact.setNameSuffix}) {
    // The test is whether the part is set, so a set part whose text converts to empty still adds
    // its blank.
    if (*part) name += Text(reader, *part) + u" ";
  }
  return name;
}

// The same plain-before-HTML choice as the event description.
WString Note(COlmItemReader& reader, const Contact& contact) {
  return ItemNotesText(reader, contact.notesPlain, contact.notes);
}

// Prefix and suffix appear both inside "Full Name" and on their own rows; "Age" is the only
// numeric row and uses the blank-when-zero rule.
const std::initializer_list<RowSpec<Contact>> kContactRows = {
    {u"Full Name", FullName},
    {u"Company", kContactText<&Contact::businessCompany>},
    {u"Job Title", kContactText<&Contact::businessTitle>},
    {u"Email Address1", kContactText<&Contact::emailAddress1>},
    {u"Email Address2", kContactText<&Contact::emailAddress2>},
    {u"Email Address3", kContactText<&Contact::emailAddress3>},
    {u"Home Page", kContactText<&Contact::businessHomePage>},
    {u"Note", Note},
    {u"Business Fax Number", kContactText<&Contact::businessFax>},
    {u"Business Phone Number", kContactText<&Contact::businessPhone>},
    {u"Business Phone Number 2", kContactText<&Contact::businessPhone2>},
    {u"Car Phone Number", kContactText<&Contact::carPhone>},
    {u"Home Fax Number", kContactText<&Contact::homeFax>},
    {u"Home Phone Number", kContactText<&Contact::homePhone>},
    {u"Home Phone Number 2", kContactText<&Contact::homePhone2>},
    {u"ISDN Phone Number", kContactText<&Contact::isdnPhone>},
    {u"Mobile Phone Number", kContactText<&Contact::cellPhone>},
    {u"Other Phone Number", kContactText<&Contact::otherPhone>},
    {u"Pager phone Number", kContactText<&Contact::pager>},
    {u"Primary Fax Number", kContactText<&Contact::primaryFax>},
    {u"Primary Phone Number", kContactText<&Contact::mainPhone>},
    {u"Radio Phone Number", kContactText<&Contact::radioPhone>},
    {u"Telex Number", kContactText<&Contact::telex>},
    {u"TTY/TDD Number", kContactText<&Contact::ttyTddPhone>},
    {u"Callback Number", kContactText<&Contact::callbackPhone>},
    {u"Company Main Phone Number", kContactText<&Contact::companyMainPhone>},
    {u"Assistant Phone Number", kContactText<&Contact::assistantPhone>},
    {u"Home Street", kContactText<&Contact::homeStreetAddress>},
    {u"Home City", kContactText<&Contact::homeCity>},
    {u"Home State", kContactText<&Contact::homeState>},
    {u"Home Postal Code", kContactText<&Contact::homeZip>},
    {u"Home Country", kContactText<&Contact::homeCountry>},
    {u"Business Street", kContactText<&Contact::businessStreetAddress>},
    {u"Business City", kContactText<&Contact::businessCity>},
    {u"Business State", kContactText<&Contact::businessState>},
    {u"Business Postal Code", kContactText<&Contact::businessZip>},
    {u"Business Country", kContactText<&Contact::businessCountry>},
    {u"Other Street", kContactText<&Contact::otherStreetAddress>},
    {u"Other City", kContactText<&Contact::otherCity>},
    {u"Other State", kContactText<&Contact::otherState>},
    {u"Other Postal Code", kContactText<&Contact::otherZip>},
    {u"Other Country", kContactText<&Contact::otherCountry>},
    {u"Department", kContactText<&Contact::businessDepartment>},
    {u"Manager Name", kContactText<&Contact::managerName>},
    {u"Assistant Name", kContactText<&Contact::assistantName>},
    {u"Office Location", kContactText<&Contact::businessOffice>},
    {u"Profession", kContactText<&Contact::profession>},
    {u"NickName", kContactText<&Contact::nickName>},
    {u"Spouse/Partner Name", kContactText<&Contact::spousesName>},
    {u"Display Name prefix", kContactText<&Contact::namePrefix>},
    {u"Display Name Suffix", kContactText<&Contact::setNameSuffix>},
    {u"Birthday", kContactDay<&Contact::birthday>},
    {u"Wedding Anniversary", kContactDay<&Contact::anniversary>},
    {u"Internet Free Busy Address", kContactText<&Contact::internetFreeBusyAddress>},
    {u"IM Address", kContactText<&Contact::defaultIMAddress>},
    {u"Group Name", kContactText<&Contact::displayName>},
    {u"Email Address home", kContactText<&Contact::emailAddressHome>},
    {u"Email Address work", kContactText<&Contact::emailAddressWork>},
    {u"Age", &NumberIfSetOf<Contact, &Contact::age>},
    {u"Astrological sign", kContactText<&Contact::astrologySign>},
    {u"Blood Group", kContactText<&Contact::bloodType>},
    {u"Categories", kContactText<&Contact::categoryList>},
    {u"Customphone1", kContactText<&Contact::customPhone1>},
    {u"Customphone2", kContactText<&Contact::customPhone2>},
    {u"Customphone3", kContactText<&Contact::customPhone3>},
    {u"Customphone4", kContactText<&Contact::customPhone4>},
};

// Rows written before a failure stay.
template <typename Fill>
int FillRows(Fill fill) {
  // Returns 1 when every row was made and 0 when anything thrown stopped it; nothing thrown leaves
  // this function.
  try {
    fill();
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Reads the reader's calendar record, so it must be called after that record was filled for the
// item being shown; content.rows is appended to, never cleared.
int CMainFrame::FillCalendarRows(COlmItemReader& reader, PreviewContent& content) {
  return FillRows(
      [&] { AppendRows(reader, reader.m_calendarRecord, kCalendarRows, content.rows); });
}

int CMainFrame::FillContactRows(COlmItemReader& reader, PreviewContent& content) {
  return FillRows([&] { AppendRows(reader, reader.m_contactRecord, kContactRows, content.rows); });
}

// A contact whose member list is null adds no rows and still returns 1.
int CMainFrame::FillGroupRows(COlmItemReader& reader, PreviewContent& content) {
  return FillRows([&] {
    const std::vector<OlmGroupMember>* members = reader.m_contactRecord.memberList;
    if (members == nullptr) return;
    for (const OlmGroupMember& member : *members) {
      // One row per member in list order: the member's name as label, and its type and address
      // joined by a comma, so type T and address A give "T,A".
      content.rows.push_back({member.name, member.type + u"," + member.address});
    }
  });
}
