// The preview's name/value rows of calendar events, contacts and contact groups, made without a
// window: labels in table order, the field each row shows and the value conversions, checked
// against the rows the program's tables define (labels and fields written out here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/MainFrame.h"
#include "support/ScopedTimeZone.h"
#include "support/SystemTimes.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Converts each row's label and value to UTF-8 and keeps the row order, so expectations can be
// written as narrow literals and compared as whole (label, value) pairs.
Rows AsUtf8(const std::vector<PreviewRow>& rows) {
  Rows out;
  for (const PreviewRow& row : rows) out.emplace_back(row.label.ToUtf8(), row.value.ToUtf8());
  return out;
}

// Returns the value of the first row with this label. A missing label records a non-fatal failure
// and returns an empty string, so the test goes on; the failure is still reported when the
// expected value is itself empty.
std::string ValueOf(const Rows& rows, const std::string& label) {
  for (const auto& [name, value] : rows) {
    if (name == label) return value;
  }
  ADD_FAILURE() << "no row " << label;
  return std::string();
}

// Builds a FILETIME from UTC calendar fields through MakeSystemTime. A conversion that fails is
// reported at the call site's test instead of aborting it, so out-of-range years such as 10000 can
// still be tried.
FILETIME Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  FILETIME time;
  EXPECT_TRUE(SystemTimeToFileTime(MakeSystemTime(year, month, day, hour, minute, second), time));
  return time;
}

// Fills the calendar rows straight from a reader that holds only this record, with no frame or
// window, and returns them as UTF-8 pairs.
Rows CalendarRows(const OlmCalendarRecord& record) {
  COlmItemReader reader;
  reader.m_calendarRecord = record;
  PreviewContent content;
  // FillCalendarRows reports success with 1; every calendar record in this file, even an empty
  // one, must give 1.
  EXPECT_EQ(CMainFrame::FillCalendarRows(reader, content), 1);
  return AsUtf8(content.rows);
}

// The contact counterpart of CalendarRows: the record goes into the reader's contact slot and
// FillContactRows must return 1.
Rows ContactRows(const OlmContactRecord& record) {
  COlmItemReader reader;
  reader.m_contactRecord = record;
  PreviewContent content;
  EXPECT_EQ(CMainFrame::FillContactRows(reader, content), 1);
  return AsUtf8(content.rows);
}

TEST(PreviewRowsTest, CalendarEventShowsFifteenRowsInTableOrder) {
  // UTC0 makes local time equal UTC, so 14:07:09 UTC shows as 20210305T140709 and the dates keep
  // their UTC day.
  ScopedTimeZone zone("UTC0");
  OlmCalendarRecord event;
  event.timeZone = "W. Europe Standard Time";
  event.startTime = Utc(2021, 3, 5, 14, 7, 9);
  event.endTime = Utc(2021, 3, 5, 15, 0, 0);
  event.location = "Sala Ñ";
  // 2 is one of the numbers that map to STATUS:CONFIRMED (see ShowAsAndAgeByNumber).
  event.freeBusyStatus = 2;
  event.organizer = "Ana <ana@example.com>";
  // 900 seconds become the "15" of Alarm Minutes.
  event.reminderDelta = 900;
  event.attendeeList = "Bo <bo@example.com>,Cy <cy@example.com>";
  event.summary = "Café review";
  // With both the HTML and the plain description set, the Description row takes the plain one.
  event.description = "<p>rich</p>";
  event.descriptionPlain = "plain description";
  // The time of day is dropped: 08:00 on 2021-03-01 shows only as "2021,03,01".
  event.modDate = Utc(2021, 3, 1, 8, 0, 0);
  event.isRecurring = 1;
  event.startDate = Utc(2021, 3, 5);
  event.endDate = Utc(2021, 6, 25);
  event.isAllDayEvent = 0;
  // Lists all 15 calendar rows in table order. The time zone, location, organizer, attendee list
  // and summary show as stored, non-ASCII letters included.
  const Rows expected = {
      {"Time Zone String", "W. Europe Standard Time"},
      {"Appointment Start", "20210305T140709"},
      {"Appointment End", "20210305T150000"},
      {"Location", "Sala Ñ"},
      {"Show As", "STATUS:CONFIRMED"},
      {"Organizer", "Ana <ana@example.com>"},
      {"Alarm Minutes", "15"},
      {"To Attendee's", "Bo <bo@example.com>,Cy <cy@example.com>"},
      {"Summary", "Café review"},
      {"Description", "plain description"},
      {"Modify date", "2021,03,01"},
      {"Is Recurring", "1"},
      {"Recurrence Start Date", "2021,03,05"},
      {"Recurrence End Date", "2021,06,25"},
      {"All Day Event", "0"},
  };
  // Comparing whole vectors checks the row count, the order, each label and each value at once.
  EXPECT_EQ(CalendarRows(event), expected);
}

// A default record still yields all 15 rows. An unset (zero) time, a zero reminder and absent
// texts give empty values, not "Invalid DateTime".
TEST(PreviewRowsTest, EmptyCalendarEventShowsOnlyStatusAndFlags) {
  const Rows rows = CalendarRows(OlmCalendarRecord{});
  // Asserted first, so the loop below never checks a row list of the wrong length.
  ASSERT_EQ(rows.size(), 15u);
  for (const auto& [label, value] : rows) {
    if (label == "Show As") {
      // A zero free/busy status shows as transparent, not as an empty value.
      EXPECT_EQ(value, "TRANSP:TRANSPARENT");
    } else if (label == "Is Recurring" || label == "All Day Event") {
      // Both flag rows print their number even when it is zero.
      EXPECT_EQ(value, "0") << label;
    } else {
      EXPECT_EQ(value, "") << label;
    }
  }
}

// One number goes at once into the free/busy status, the all-day flag and a contact's age, because
// each of the three rows converts the number in its own way.
TEST(PreviewRowsTest, ShowAsAndAgeByNumber) {
  // showAs is the expected Show As text. ageIfSet is the expected Age text: zero shows empty, and
  // every other number, negative ones included, shows in decimal.
  const struct {
    std::int32_t number;
    const char* showAs;
    const char* ageIfSet;
  } cases[] = {
      {0, "TRANSP:TRANSPARENT", ""},
      {1, "STATUS:TENTATIVE", "1"},
      {2, "STATUS:CONFIRMED", "2"},
      {3, "STATUS:CONFIRMED", "3"},
      {4, "", "4"},
      {-1, "", "-1"},
      {15, "", "15"},
  };
  // Each case builds a fresh event and contact, so no field carries over from an earlier number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    OlmCalendarRecord event;
    event.freeBusyStatus = c.number;
    // All Day Event prints any number as it is, whether 0, -1 or 15.
    event.isAllDayEvent = c.number;
    const Rows rows = CalendarRows(event);
    // Only 1 to 3 name a status: 1 is tentative, 2 and 3 are confirmed. Numbers outside 0 to 3
    // show empty.
    EXPECT_EQ(ValueOf(rows, "Show As"), c.showAs);
    EXPECT_EQ(ValueOf(rows, "All Day Event"), std::to_string(c.number));
    OlmContactRecord contact;
    contact.age = c.number;
    EXPECT_EQ(ValueOf(ContactRows(contact), "Age"), c.ageIfSet);
  }
}

// Archives keep the reminder's lead time in seconds (a reminder at 17:15 for an event at 17:30
// stores 900); the row shows whole minutes and stays empty under one minute.
TEST(PreviewRowsTest, AlarmMinutesShowsTheStoredSecondsAsWholeMinutes) {
  // The seconds are divided by 60 with the remainder dropped toward zero: 90 gives 1, -900 gives
  // -15, and 59 or -30 give 0, which shows empty. The two int32 extremes check that no overflow
  // occurs: 2147483647 / 60 gives 35791394.
  const struct {
    std::int32_t seconds;
    const char* minutes;
  } cases[] = {
      {900, "15"},
      {90, "1"},
      {30, ""},
      {0, ""},
      {59, ""},
      {60, "1"},
      {64800, "1080"},
      {-900, "-15"},
      {-30, ""},
      {2147483647, "35791394"},
      {-2147483647 - 1, "-35791394"},
  };
  // Only the reminder is set, so every other row keeps its empty default.
  for (const auto& c : cases) {
    OlmCalendarRecord event;
    event.reminderDelta = c.seconds;
    // Streaming the seconds names the failing case in the message.
    EXPECT_EQ(ValueOf(CalendarRows(event), "Alarm Minutes"), c.minutes) << c.seconds;
  }
}

// "stamp" holds any local date up to the year 9999; "day" holds the instants from 1970 to the
// end of 3000 (UTC), shown as the local date.
TEST(PreviewRowsTest, StampAndDayConversionsAcrossTimeZonesAndRanges) {
  // stamp is the local wall-clock time and is valid up to local year 9999. day is the local date,
  // but it is valid only while the UTC instant lies between 1970 and the end of 3000. The zones
  // are POSIX TZ strings: IST-5:30 lies 5:30 east of UTC, EST5 lies 5 hours west.
  const struct {
    const char* zone;
    FILETIME time;
    const char* stamp;
    const char* day;
  } cases[] = {
      {"UTC0", Utc(2021, 3, 5, 14, 7, 9), "20210305T140709", "2021,03,05"},
      {"IST-5:30", Utc(2021, 3, 5, 20, 0, 0), "20210306T013000", "2021,03,06"},
      {"EST5", Utc(2021, 3, 5, 2, 0, 0), "20210304T210000", "2021,03,04"},
      {"UTC0", Utc(1969, 12, 31, 23, 0, 0), "19691231T230000", "Invalid DateTime"},
      {"UTC0", Utc(1970, 1, 1, 0, 0, 0), "19700101T000000", "1970,01,01"},
      // Local 1970 in a zone east of UTC, but the instant lies before 1970.
      {"IST-5:30", Utc(1969, 12, 31, 20, 0, 0), "19700101T013000", "Invalid DateTime"},
      // Local 1969 in a zone west of UTC, the instant in 1970.
      {"EST5", Utc(1970, 1, 1, 2, 0, 0), "19691231T210000", "1969,12,31"},
      {"UTC0", Utc(3000, 12, 31, 23, 59, 59), "30001231T235959", "3000,12,31"},
      {"UTC0", Utc(3001, 1, 1, 0, 0, 0), "30010101T000000", "Invalid DateTime"},
      {"UTC0", Utc(9999, 12, 31, 23, 59, 59), "99991231T235959", "Invalid DateTime"},
      {"IST-5:30", Utc(9999, 12, 31, 23, 0, 0), "Invalid DateTime", "Invalid DateTime"},
      {"UTC0", Utc(10000, 1, 1), "Invalid DateTime", "Invalid DateTime"},
      {"UTC0", TicksToFileTime(~0ULL), "Invalid DateTime", "Invalid DateTime"},
  };
  // The zone is set anew for each case and goes out of scope at the end of the iteration, so no
  // case depends on the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.stamp);
    // Local conversions read the zone set here. For example, 20:00 UTC under IST-5:30 becomes
    // 01:30 on the next day.
    ScopedTimeZone zone(c.zone);
    OlmCalendarRecord event;
    // The same instant goes into every time field, so one case checks the stamp row and all the
    // day rows together.
    event.startTime = c.time;
    event.modDate = c.time;
    event.startDate = c.time;
    event.endDate = c.time;
    const Rows rows = CalendarRows(event);
    EXPECT_EQ(ValueOf(rows, "Appointment Start"), c.stamp);
    EXPECT_EQ(ValueOf(rows, "Modify date"), c.day);
    EXPECT_EQ(ValueOf(rows, "Recurrence Start Date"), c.day);
    EXPECT_EQ(ValueOf(rows, "Recurrence End Date"), c.day);
    OlmContactRecord contact;
    // Birthday and anniversary follow the same day rule as the calendar dates.
    contact.birthday = c.time;
    contact.anniversary = c.time;
    const Rows contactRows = ContactRows(contact);
    EXPECT_EQ(ValueOf(contactRows, "Birthday"), c.day);
    EXPECT_EQ(ValueOf(contactRows, "Wedding Anniversary"), c.day);
  }
}

// Every field a contact row shows holds its own name, so each row's value says which field it
// shows.
TEST(PreviewRowsTest, ContactShowsSixtySixRowsInTableOrder) {
  // Under UTC0 the 12:00 UTC birthday keeps its 29 February.
  ScopedTimeZone zone("UTC0");
  OlmContactRecord c;
  // Prefix, first, middle and last name and suffix make up the Full Name row. The prefix and
  // suffix also have rows of their own.
  c.namePrefix = "Dr.";
  c.firstName = "Zoë";
  c.middleName = "Q";
  c.lastName = "Ångström";
  c.setNameSuffix = "Jr.";
  c.businessCompany = "businessCompany";
  c.businessTitle = "businessTitle";
  c.emailAddress1 = "emailAddress1";
  c.emailAddress2 = "emailAddress2";
  c.emailAddress3 = "emailAddress3";
  c.businessHomePage = "businessHomePage";
  c.notes = "notes";
  // Both note forms are set; the expected Note row shows the plain one.
  c.notesPlain = "notesPlain";
  c.businessFax = "businessFax";
  c.businessPhone = "businessPhone";
  c.businessPhone2 = "businessPhone2";
  c.carPhone = "carPhone";
  c.homeFax = "homeFax";
  c.homePhone = "homePhone";
  c.homePhone2 = "homePhone2";
  c.isdnPhone = "isdnPhone";
  c.cellPhone = "cellPhone";
  c.otherPhone = "otherPhone";
  c.pager = "pager";
  c.primaryFax = "primaryFax";
  c.mainPhone = "mainPhone";
  c.radioPhone = "radioPhone";
  c.telex = "telex";
  c.ttyTddPhone = "ttyTddPhone";
  c.callbackPhone = "callbackPhone";
  c.companyMainPhone = "companyMainPhone";
  c.assistantPhone = "assistantPhone";
  c.homeStreetAddress = "homeStreetAddress";
  c.homeCity = "homeCity";
  c.homeState = "homeState";
  c.homeZip = "homeZip";
  c.homeCountry = "homeCountry";
  c.businessStreetAddress = "businessStreetAddress";
  c.businessCity = "businessCity";
  c.businessState = "businessState";
  c.businessZip = "businessZip";
  c.businessCountry = "businessCountry";
  c.otherStreetAddress = "otherStreetAddress";
  c.otherCity = "otherCity";
  c.otherState = "otherState";
  c.otherZip = "otherZip";
  c.otherCountry = "otherCountry";
  c.businessDepartment = "businessDepartment";
  c.managerName = "managerName";
  c.assistantName = "assistantName";
  c.businessOffice = "businessOffice";
  c.profession = "profession";
  c.nickName = "nickName";
  c.spousesName = "spousesName";
  // A leap day, to check that the day conversion keeps 29 February.
  c.birthday = Utc(1980, 2, 29, 12, 0, 0);
  c.anniversary = Utc(2005, 6, 18, 12, 0, 0);
  c.internetFreeBusyAddress = "internetFreeBusyAddress";
  c.defaultIMAddress = "defaultIMAddress";
  c.displayName = "displayName";
  c.emailAddressHome = "emailAddressHome";
  c.emailAddressWork = "emailAddressWork";
  // Age is a number, not a text, and shows in decimal.
  c.age = 44;
  c.astrologySign = "astrologySign";
  c.bloodType = "bloodType";
  c.categoryList = "categoryList";
  c.customPhone1 = "customPhone1";
  c.customPhone2 = "customPhone2";
  c.customPhone3 = "customPhone3";
  c.customPhone4 = "customPhone4";
  // Fields no row shows.
  c.commonName = "commonName";
  c.homeWebPage = "homeWebPage";
  c.defaultEmailAddress = "defaultEmailAddress";
  // Each name part is followed by one blank, so the Full Name ends in a blank. Several labels show
  // a field of another name: Home Page shows businessHomePage, Mobile Phone Number shows
  // cellPhone, Primary Phone Number shows mainPhone and Group Name shows displayName.
  const Rows expected = {
      {"Full Name", "Dr. Zoë Q Ångström Jr. "},
      {"Company", "businessCompany"},
      {"Job Title", "businessTitle"},
      {"Email Address1", "emailAddress1"},
      {"Email Address2", "emailAddress2"},
      {"Email Address3", "emailAddress3"},
      {"Home Page", "businessHomePage"},
      {"Note", "notesPlain"},
      {"Business Fax Number", "businessFax"},
      {"Business Phone Number", "businessPhone"},
      {"Business Phone Number 2", "businessPhone2"},
      {"Car Phone Number", "carPhone"},
      {"Home Fax Number", "homeFax"},
      {"Home Phone Number", "homePhone"},
      {"Home Phone Number 2", "homePhone2"},
      {"ISDN Phone Number", "isdnPhone"},
      {"Mobile Phone Number", "cellPhone"},
      {"Other Phone Number", "otherPhone"},
      {"Pager phone Number", "pager"},
      {"Primary Fax Number", "primaryFax"},
      {"Primary Phone Number", "mainPhone"},
      {"Radio Phone Number", "radioPhone"},
      {"Telex Number", "telex"},
      {"TTY/TDD Number", "ttyTddPhone"},
      {"Callback Number", "callbackPhone"},
      {"Company Main Phone Number", "companyMainPhone"},
      {"Assistant Phone Number", "assistantPhone"},
      {"Home Street", "homeStreetAddress"},
      {"Home City", "homeCity"},
      {"Home State", "homeState"},
      {"Home Postal Code", "homeZip"},
      {"Home Country", "homeCountry"},
      {"Business Street", "businessStreetAddress"},
      {"Business City", "businessCity"},
      {"Business State", "businessState"},
      {"Business Postal Code", "businessZip"},
      {"Business Country", "businessCountry"},
      {"Other Street", "otherStreetAddress"},
      {"Other City", "otherCity"},
      {"Other State", "otherState"},
      {"Other Postal Code", "otherZip"},
      {"Other Country", "otherCountry"},
      {"Department", "businessDepartment"},
      {"Manager Name", "managerName"},
      {"Assistant Name", "assistantName"},
      {"Office Location", "businessOffice"},
      {"Profession", "profession"},
      {"NickName", "nickName"},
      {"Spouse/Partner Name", "spousesName"},
      {"Display Name prefix", "Dr."},
      {"Display Name Suffix", "Jr."},
      {"Birthday", "1980,02,29"},
      {"Wedding Anniversary", "2005,06,18"},
      {"Internet Free Busy Address", "internetFreeBusyAddress"},
      {"IM Address", "defaultIMAddress"},
      {"Group Name", "displayName"},
      {"Email Address home", "emailAddressHome"},
      {"Email Address work", "emailAddressWork"},
      {"Age", "44"},
      {"Astrological sign", "astrologySign"},
      {"Blood Group", "bloodType"},
      {"Categories", "categoryList"},
      {"Customphone1", "customPhone1"},
      {"Customphone2", "customPhone2"},
      {"Customphone3", "customPhone3"},
      {"Customphone4", "customPhone4"},
  };
  // Checks all 66 rows in order. commonName, homeWebPage and defaultEmailAddress must appear in no
  // value.
  EXPECT_EQ(ContactRows(c), expected);
}

// A part adds its text and a blank only when it is set. An empty string that is set still adds its
// blank, while an unset part adds nothing: "nothing set" gives "", two empty parts give two
// blanks.
TEST(PreviewRowsTest, FullNameOfPartialContacts) {
  const struct {
    const char* what;
    OlmContactRecord contact;
    const char* fullName;
  } cases[] = {
      {"nothing set", {}, ""},
      {"first and last", {.firstName = "Ann", .lastName = "Lee"}, "Ann Lee "},
      {"last only", {.lastName = "Lee"}, "Lee "},
      {"empty parts still take their blank", {.firstName = "", .lastName = ""}, "  "},
  };
  // Each case is a designated-initializer record, so every field it does not name keeps its
  // default.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Rows rows = ContactRows(c.contact);
    // The row count is fixed at 66 however few fields are set.
    ASSERT_EQ(rows.size(), 66u);
    EXPECT_EQ(ValueOf(rows, "Full Name"), c.fullName);
  }
}

// Notes and descriptions come as plain text, as HTML, or both: the plain text where there is
// one, else the HTML's text, never its markup.
TEST(PreviewRowsTest, NoteAndDescriptionShowPlainTextElseTheTextOfTheirHtml) {
  // The HTML has a style sheet, a class attribute, entities, bold text, a list and a script. Its
  // expected text keeps neither the style sheet nor the script, decodes the entities and puts each
  // list item on a line of its own.
  const std::string html =
      "<html><head><style>p.MsoNormal {margin:0cm;}</style></head><body>"
      "<p class=MsoNormal>Caf&eacute; &amp; <b>bar</b></p><ul><li>one</li><li>two</li></ul>"
      "<script>alert(1)</script></body></html>";
  // An OlmText of std::nullopt is an absent text, which is not the same as an empty one.
  const struct {
    const char* what;
    OlmText plain;
    OlmText html;
    const char* shown;
  } cases[] = {
      {"plain only", "plain\n", std::nullopt, "plain\n"},
      {"both: the plain text", "plain", html, "plain"},
      {"HTML only: its text", std::nullopt, html, "Café & bar\none\ntwo"},
      {"neither", std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OlmContactRecord contact;
    // The same pair goes into a contact's notes and an event's description, so both rows are held
    // to one rule.
    contact.notesPlain = c.plain;
    contact.notes = c.html;
    EXPECT_EQ(ValueOf(ContactRows(contact), "Note"), c.shown);
    OlmCalendarRecord event;
    event.descriptionPlain = c.plain;
    event.description = c.html;
    EXPECT_EQ(ValueOf(CalendarRows(event), "Description"), c.shown);
  }
}

// Texts are UTF-8 in the archive and show as such in every row; bytes that are not UTF-8 take
// the single-byte code page instead of becoming replacement characters.
TEST(PreviewRowsTest, TextsGoThroughTheUtf8Rule) {
  // The first two cases are valid UTF-8 and show unchanged. "caf\xE9" holds a byte that is not
  // valid UTF-8 and must show as é through the single-byte code page.
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Zoë Ångström", "Zoë Ångström"},
      {"日本語", "日本語"},
      {"caf\xE9", "café"},
      {"plain ascii", "plain ascii"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    OlmContactRecord contact;
    contact.businessCompany = c.bytes;
    // Only the first name is set, so the Full Name is the text followed by its one blank.
    contact.firstName = c.bytes;
    EXPECT_EQ(ValueOf(ContactRows(contact), "Company"), c.shown);
    EXPECT_EQ(ValueOf(ContactRows(contact), "Full Name"), c.shown + " ");
    OlmCalendarRecord event;
    // Summary and location go through the same text rule as the contact's fields.
    event.summary = c.bytes;
    event.location = c.bytes;
    const Rows rows = CalendarRows(event);
    EXPECT_EQ(ValueOf(rows, "Summary"), c.shown);
    EXPECT_EQ(ValueOf(rows, "Location"), c.shown);
  }
}

// With no member list the group gives no rows at all, yet still reports success with 1.
TEST(PreviewRowsTest, GroupShowsOneRowPerMember) {
  COlmItemReader reader;
  PreviewContent content;
  EXPECT_EQ(CMainFrame::FillGroupRows(reader, content), 1);
  EXPECT_TRUE(content.rows.empty()) << "a group without a member list";

  std::vector<OlmGroupMember> members = {
      {u"Ann Lee", u"SMTP", u"ann@example.com", u""},
      {u"Bo", u"", u"bo@example.com", u""},
      {u"", u"SMTP", u"", u""},
      {u"Zoë", u"SMTP", u"zoe@example.com", u""},
  };
  // The reader holds only a pointer to this vector, so the vector must outlive the call below.
  reader.m_contactRecord.memberList = &members;
  // The same content object is filled again; the expected list below holds exactly four rows.
  EXPECT_EQ(CMainFrame::FillGroupRows(reader, content), 1);
  const Rows expected = {{"Ann Lee", "SMTP,ann@example.com"},
                         {"Bo", ",bo@example.com"},
                         {"", "SMTP,"},
                         {"Zoë", "SMTP,zoe@example.com"}};
  EXPECT_EQ(AsUtf8(content.rows), expected);
}

}  // namespace
