/*
 * Tests of how the item reader fills a contact record from a contact or a group element.
 * ReadContact and ReadGroup wrap the elements in a one-item contacts or groups file, reset the
 * reader's m_contactRecord and call ReadContact or ReadGroup on the item, so both helpers fill the
 * same record. A contact leaves memberList null. A group stores its members in the reader's
 * m_groupMembers and points memberList at that vector. The cases fix field mapping, e-mail slot
 * filling, which nested elements count, how member types are named, and what FreeContactRecord
 * clears.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReaderTestSupport.h"
#include "archive/OlmItemReader.h"

namespace {

// An e-mail address of a contact, as the archive writes it.
std::string EmailAddress(const std::string& address, const char* isDefault, int type = 0) {
  // An empty address leaves out the address attribute and a null isDefault leaves out the default
  // marker, so cases can build entries lacking either; the type attribute is always written, 0
  // unless given.
  std::string xml = "<contactEmailAddress xml:space=\"preserve\"";
  if (!address.empty()) xml += " OPFContactEmailAddressAddress=\"" + address + "\"";
  if (isDefault != nullptr)
    xml += " OPFContactEmailAddressIsDefault=\"" + std::string(isDefault) + "\"";
  xml += " OPFContactEmailAddressType=\"" + std::to_string(type) + "\"></contactEmailAddress>";
  return xml;
}

class ContactReaderTest : public ::testing::Test {
 protected:
  // Parses a contacts file with one contact holding elements and reads that contact.
  OlmContactRecord& ReadContact(const std::string& elements) {
    // The wrapper has the shape of a contacts file with one contact, which is the root's first
    // child element.
    EXPECT_TRUE(ParseXml(reader_, "<contacts xml:space=\"preserve\" elementCount=\"1\">" +
                                      Element("contact", elements) + "</contacts>"));
    // The reset keeps values from an earlier read in the same test out of this one's results.
    reader_.m_contactRecord = {};
    EXPECT_TRUE(reader_.ReadContact(Root(reader_)->FirstChildElement()));
    return reader_.m_contactRecord;
  }

  // Parses a groups file with one group and reads it.
  OlmContactRecord& ReadGroup(const std::string& elements) {
    // The wrapper has the shape of a groups file with one group.
    EXPECT_TRUE(ParseXml(reader_, "<groups xml:space=\"preserve\" elementCount=\"1\">" +
                                      Element("group", elements) + "</groups>"));
    // Groups are read into the same record as contacts, so it is reset here too.
    reader_.m_contactRecord = {};
    EXPECT_TRUE(reader_.ReadGroup(Root(reader_)->FirstChildElement()));
    return reader_.m_contactRecord;
  }

  // One reader is shared by all reads in a test; looping tests call ClearDocument between cases.
  COlmItemReader reader_;
};

TEST_F(ContactReaderTest, ReadsTheFieldsOfAContact) {
  // One contact covering each kind of field: exponent-form numbers, dates, multi-byte texts, a
  // category list, children, both default addresses, escaped notes, and an element with no field.
  const OlmContactRecord& r = ReadContact(
      Element("OPFContactCanDelete", "1") + Element("OPFContactAddPicture", "/9j/4AAQSkZJRg==") +
      Element("OPFContactCopyAge", "4.2E1") +
      Element("OPFContactCopyAnniversary", "2018-06-20T06:00:00") +
      Element("OPFContactCopyAssistantPhone", "333-555-6666") +
      Element("OPFContactCopyBirthday", "1980-02-29T06:00:00") +
      Element("OPFContactCopyBusinessCity",
              "Montr\xC3\xA9"
              "al") +
      Element("OPFContactCopyBusinessCompany", "\xE6\xA0\xAA\xE5\xBC\x8F\xE4\xBC\x9A\xE7\xA4\xBE") +
      Element("OPFContactCopyBusinessStreetAddress", "1 Main St\nSuite 2") +
      Element("OPFContactCopyCategoryList",
              "<category xml:space=\"preserve\" OPFCategoryCopyName=\"Holiday\"></category>") +
      Element("OPFContactCopyChildren", Element("string", "3") + Element("string", "4")) +
      Element("OPFContactCopyContactImage", "1") +
      Element("OPFContactCopyDefaultEmailAddress", EmailAddress("jane@not.mail", "1")) +
      Element("OPFContactCopyDefaultIMAddress", EmailAddress("jane@im.mail", "0", 5)) +
      Element("OPFContactCopyDisplayName", "Jane Doe") +
      Element("OPFContactCopyFirstName", "Jane \xF0\x9F\x98\x80") +
      Element("OPFContactCopyLastName", "Doe") + Element("OPFContactMainPhone", "555-0000") +
      Element("OPFContactCopyModDate", "2018-06-16T18:44:58") +
      Element("OPFContactCopyNotes", "&lt;b&gt;notes&lt;/b&gt;") +
      Element("OPFContactCopyNotesPlain", "notes  kept\n") +
      Element("OPFContactCopyCustomPhone4", "999") +
      Element("OPFContactCopyOtherCity", "not kept"));

  // The picture is kept as its base64 text, not decoded, so its length 16 is the character count.
  EXPECT_EQ(r.addPicture, "/9j/4AAQSkZJRg==");
  EXPECT_EQ(r.addPictureLength, 16u);
  // "4.2E1" is read by its numeric value, 42.
  EXPECT_EQ(r.age, 42);
  EXPECT_EQ(Ticks(r.anniversary), DateTicks(2018, 6, 20, 6, 0, 0));
  EXPECT_EQ(Ticks(r.birthday), DateTicks(1980, 2, 29, 6, 0, 0));
  EXPECT_EQ(Ticks(r.modDate), DateTicks(2018, 6, 16, 18, 44, 58));
  EXPECT_EQ(r.assistantPhone, "333-555-6666");
  EXPECT_EQ(r.businessCity,
            "Montr\xC3\xA9"
            "al");
  EXPECT_EQ(r.businessCompany, "\xE6\xA0\xAA\xE5\xBC\x8F\xE4\xBC\x9A\xE7\xA4\xBE");
  EXPECT_EQ(r.businessStreetAddress, "1 Main St\nSuite 2");
  // The category list yields the OPFCategoryCopyName attribute of its category entry.
  EXPECT_EQ(r.categoryList, "Holiday");
  // Only the first child string is kept, so "4" is dropped.
  EXPECT_EQ(r.children, "3");
  EXPECT_EQ(r.contactImage, 1);
  EXPECT_EQ(r.defaultEmailAddress, "jane@not.mail");
  // The IM address is taken though its default marker is "0"; only the default e-mail address
  // needs the marker.
  EXPECT_EQ(r.defaultIMAddress, "jane@im.mail");
  // A contact's OPFContactCopyDisplayName element fills no field.
  EXPECT_FALSE(r.displayName);
  EXPECT_EQ(r.firstName, "Jane \xF0\x9F\x98\x80");
  EXPECT_EQ(r.lastName, "Doe");
  EXPECT_EQ(r.mainPhone, "555-0000");
  // The notes are decoded to "<b>notes</b>", 12 bytes; the plain notes "notes  kept\n" are also 12
  // bytes, double space and newline kept.
  EXPECT_EQ(r.notes, "<b>notes</b>");
  EXPECT_EQ(r.notesLength, 12u);
  EXPECT_EQ(r.notesPlain, "notes  kept\n");
  EXPECT_EQ(r.notesPlainLength, 12u);
  EXPECT_EQ(r.customPhone4, "999");
  EXPECT_FALSE(r.otherCity);
  // Only a group sets memberList; a contact leaves it null.
  EXPECT_EQ(r.memberList, nullptr);
}

TEST_F(ContactReaderTest, EveryTextElementFillsItsField) {
  struct Case {
    const char* element;
    OlmText OlmContactRecord::*field;
  };
  // Each text element paired with the field it must fill, checked through a pointer to member.
  const Case cases[] = {
      {"OPFContactCopyAssistantPhone", &OlmContactRecord::assistantPhone},
      {"OPFContactCopyBusinessCity", &OlmContactRecord::businessCity},
      {"OPFContactCopyBusinessCountry", &OlmContactRecord::businessCountry},
      {"OPFContactCopyBusinessFax", &OlmContactRecord::businessFax},
      {"OPFContactCopyBusinessHomePage", &OlmContactRecord::businessHomePage},
      {"OPFContactCopyBusinessPhone", &OlmContactRecord::businessPhone},
      {"OPFContactCopyBusinessPhone2", &OlmContactRecord::businessPhone2},
      {"OPFContactCopyBusinessZip", &OlmContactRecord::businessZip},
      {"OPFContactCopyBusinessState", &OlmContactRecord::businessState},
      {"OPFContactCopyBusinessStreetAddress", &OlmContactRecord::businessStreetAddress},
      {"OPFContactCopyBusinessCompany", &OlmContactRecord::businessCompany},
      {"OPFContactCopyBusinessDepartment", &OlmContactRecord::businessDepartment},
      {"OPFContactCopyFirstName", &OlmContactRecord::firstName},
      {"OPFContactCopyCommonName", &OlmContactRecord::commonName},
      {"OPFContactCopyInterests", &OlmContactRecord::interests},
      {"OPFContactCopyHomeCity", &OlmContactRecord::homeCity},
      {"OPFContactCopyHomeCountry", &OlmContactRecord::homeCountry},
      {"OPFContactCopyHomeFax", &OlmContactRecord::homeFax},
      {"OPFContactCopyHomePhone", &OlmContactRecord::homePhone},
      {"OPFContactCopyHomePhone2", &OlmContactRecord::homePhone2},
      {"OPFContactCopyHomeZip", &OlmContactRecord::homeZip},
      {"OPFContactCopyHomeState", &OlmContactRecord::homeState},
      {"OPFContactCopyHomeStreetAddress", &OlmContactRecord::homeStreetAddress},
      {"OPFContactCopyBusinessTitle", &OlmContactRecord::businessTitle},
      {"OPFContactCopyMiddleName", &OlmContactRecord::middleName},
      {"OPFContactCopyCellPhone", &OlmContactRecord::cellPhone},
      {"OPFContactCopyNickName", &OlmContactRecord::nickName},
      {"OPFContactCopyBusinessOffice", &OlmContactRecord::businessOffice},
      {"OPFContactCopyPager", &OlmContactRecord::pager},
      {"OPFContactCopyHomeWebPage", &OlmContactRecord::homeWebPage},
      {"OPFContactMainPhone", &OlmContactRecord::mainPhone},
      {"OPFContactCopySpousesName", &OlmContactRecord::spousesName},
      {"OPFContactCopySetNameSuffix", &OlmContactRecord::setNameSuffix},
      {"OPFContactCopyLastName", &OlmContactRecord::lastName},
      {"OPFContactCopyCustom1Data", &OlmContactRecord::custom1Data},
      {"OPFContactCopyCustom2Data", &OlmContactRecord::custom2Data},
      {"OPFContactCopyCustom3Data", &OlmContactRecord::custom3Data},
      {"OPFContactCopyCustom4Data", &OlmContactRecord::custom4Data},
      {"OPFContactCopyAstrologySign", &OlmContactRecord::astrologySign},
      {"OPFContactCopyBloodType", &OlmContactRecord::bloodType},
      {"OPFContactCopyCustomPhone1", &OlmContactRecord::customPhone1},
      {"OPFContactCopyCustomPhone2", &OlmContactRecord::customPhone2},
      {"OPFContactCopyCustomPhone3", &OlmContactRecord::customPhone3},
      {"OPFContactCopyCustomPhone4", &OlmContactRecord::customPhone4},
  };
  std::string elements;
  // Every element goes into one contact, each valued "v-" plus its own name, so a field filled
  // from the wrong element shows the wrong name.
  for (const Case& c : cases) elements += Element(c.element, std::string("v-") + c.element);
  const OlmContactRecord& r = ReadContact(elements);
  for (const Case& c : cases) EXPECT_EQ(r.*c.field, std::string("v-") + c.element);
}

TEST_F(ContactReaderTest, FieldsWithoutAnElementStayNull) {
  // Elements whose names resemble these fields exist in real archives; none fills them.
  const OlmContactRecord& r = ReadContact(
      Element("OPFContactCopyOtherCity", "c") + Element("OPFContactCopyOtherCountry", "c") +
      Element("OPFContactCopyOtherPhone", "p") + Element("OPFContactCopyOtherZip", "z") +
      Element("OPFContactCopyOtherState", "s") + Element("OPFContactCopyOtherStreetAddress", "a") +
      Element("OPFContactCopyRadioPhone", "r") + Element("OPFContactCopyTitle", "t"));
  // Fields that no element fills, including those whose look-alike elements are in the input
  // above.
  const OlmText OlmContactRecord::*unfilled[] = {
      &OlmContactRecord::assistantName, &OlmContactRecord::callbackPhone,
      &OlmContactRecord::carPhone,      &OlmContactRecord::companyMainPhone,
      &OlmContactRecord::namePrefix,    &OlmContactRecord::internetFreeBusyAddress,
      &OlmContactRecord::isdnPhone,     &OlmContactRecord::managerName,
      &OlmContactRecord::otherCity,     &OlmContactRecord::otherCountry,
      &OlmContactRecord::otherPhone,    &OlmContactRecord::otherZip,
      &OlmContactRecord::otherState,    &OlmContactRecord::otherStreetAddress,
      &OlmContactRecord::primaryFax,    &OlmContactRecord::profession,
      &OlmContactRecord::radioPhone,    &OlmContactRecord::telex,
      &OlmContactRecord::ttyTddPhone,
  };
  for (auto field : unfilled) EXPECT_FALSE(r.*field);
}

TEST_F(ContactReaderTest, EmailAddressListFillsFiveSlots) {
  struct Case {
    const char* name;
    std::string list;
    OlmText emailAddress1, emailAddress2, emailAddress3, emailAddressWork, emailAddressHome;
  };
  // Only the first child can fill emailAddress1, and only when its marker is exactly "1"; an
  // absent marker or " 1" leaves the slot empty. The following children fill slots 2, 3, Work and
  // Home in order, whatever their marker or type, and a sixth child is dropped. Children without
  // an address fill nothing.
  const Case cases[] = {
      {"first is default",
       EmailAddress("a@x", "1") + EmailAddress("b@x", "0", 2) + EmailAddress("c@x", "0", 1), "a@x",
       "b@x", "c@x", std::nullopt, std::nullopt},
      {"first not default", EmailAddress("a@x", "0") + EmailAddress("b@x", "1"), std::nullopt,
       "b@x", std::nullopt, std::nullopt, std::nullopt},
      {"marker absent", EmailAddress("a@x", nullptr), std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt},
      {"marker not exactly 1", EmailAddress("a@x", " 1"), std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt},
      {"six children",
       EmailAddress("1@x", "1") + EmailAddress("2@x", "0") + EmailAddress("3@x", "0") +
           EmailAddress("4@x", "0") + EmailAddress("5@x", "0") + EmailAddress("6@x", "0"),
       "1@x", "2@x", "3@x", "4@x", "5@x"},
      {"child without address", EmailAddress("", "1") + EmailAddress("", "0"), std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"empty list", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const OlmContactRecord& r = ReadContact(Element("OPFContactCopyEmailAddressList", c.list));
    EXPECT_EQ(r.emailAddress1, c.emailAddress1) << c.name;
    EXPECT_EQ(r.emailAddress2, c.emailAddress2) << c.name;
    EXPECT_EQ(r.emailAddress3, c.emailAddress3) << c.name;
    EXPECT_EQ(r.emailAddressWork, c.emailAddressWork) << c.name;
    EXPECT_EQ(r.emailAddressHome, c.emailAddressHome) << c.name;
    // Each case parses anew into the same reader, so the parsed document is cleared first.
    EXPECT_TRUE(reader_.ClearDocument());
  }
}

TEST_F(ContactReaderTest, ASecondEmailListKeepsTheFirstDefault) {
  // Two lists in one contact: the second list's default "b1@x" does not replace "a1@x", but its
  // second child overwrites slot 2.
  const OlmContactRecord& r =
      ReadContact(Element("OPFContactCopyEmailAddressList",
                          EmailAddress("a1@x", "1") + EmailAddress("a2@x", "0")) +
                  Element("OPFContactCopyEmailAddressList",
                          EmailAddress("b1@x", "1") + EmailAddress("b2@x", "0")));
  EXPECT_EQ(r.emailAddress1, "a1@x");
  EXPECT_EQ(r.emailAddress2, "b2@x");
}

TEST_F(ContactReaderTest, DefaultAddressesLookAtTheFirstChildOnly) {
  struct Case {
    const char* name;
    std::string email, im;
    OlmText defaultEmail, defaultIM;
  };
  // Only the first child of each default element is looked at. When the first e-mail child is not
  // marked default, or the first IM child has no address, the field stays empty even though a
  // later child would qualify.
  const Case cases[] = {
      {"both", EmailAddress("e@x", "1"), EmailAddress("i@x", "0"), "e@x", "i@x"},
      {"email not default", EmailAddress("e@x", "0"), EmailAddress("i@x", nullptr), std::nullopt,
       "i@x"},
      {"second child ignored", EmailAddress("e@x", "0") + EmailAddress("f@x", "1"),
       EmailAddress("", "1") + EmailAddress("j@x", "1"), std::nullopt, std::nullopt},
      {"no child", "", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The last-name element after the defaults checks that reading goes on past them in every
    // case.
    const OlmContactRecord& r = ReadContact(Element("OPFContactCopyDefaultEmailAddress", c.email) +
                                            Element("OPFContactCopyDefaultIMAddress", c.im) +
                                            Element("OPFContactCopyLastName", "after"));
    EXPECT_EQ(r.defaultEmailAddress, c.defaultEmail) << c.name;
    EXPECT_EQ(r.defaultIMAddress, c.defaultIM) << c.name;
    EXPECT_EQ(r.lastName, "after") << c.name;
    EXPECT_TRUE(reader_.ClearDocument());
  }
}

TEST_F(ContactReaderTest, ChildrenWithoutAChildElementStaysNull) {
  // A children element holding only text yields nothing, and reading goes on to the first name.
  const OlmContactRecord& r = ReadContact(Element("OPFContactCopyChildren", "text only") +
                                          Element("OPFContactCopyFirstName", "after"));
  EXPECT_FALSE(r.children);
  EXPECT_EQ(r.firstName, "after");
}

TEST_F(ContactReaderTest, WrappedElementsAreReadAndDisplayNameIsNotDescended) {
  // Wrappers are searched at any depth. A display-name element's content is not searched, and the
  // notes keep only their own text "n", not the nickname nested in it.
  const OlmContactRecord& r = ReadContact(
      Element("Wrapper", Element("Inner", Element("OPFContactCopyFirstName", "deep"))) +
      Element("OPFContactCopyDisplayName", Element("OPFContactCopyLastName", "hidden")) +
      Element("OPFContactCopyNotes", "n" + Element("OPFContactCopyNickName", "hidden")));
  EXPECT_EQ(r.firstName, "deep");
  EXPECT_FALSE(r.lastName);
  EXPECT_FALSE(r.nickName);
  EXPECT_EQ(r.notes, "n");
}

TEST_F(ContactReaderTest, ReadsAGroupAndItsMembers) {
  // A group with an escaped display name, a due date, notes that are only an XML comment,
  // multi-byte plain notes, and members with varied or missing attributes.
  const OlmContactRecord& r = ReadGroup(
      Element("OPFGroupCopyDisplayName", "list2  - with category &amp; followup") +
      Element("OPFGroupCopyDueDateTime", "2018-06-21T06:00:00") +
      Element("OPFGroupCopyModDate", "2018-06-22T00:12:02") +
      Element("OPFGroupCopyNotes", "<!-- no text -->") +
      Element("OPFGroupCopyNotesPlain", "plain \xC3\xA9") +
      Element(
          "OPFGroupCopyMemberList",
          "<emailAddress xml:space=\"preserve\" OPFContactEmailAddressAddress=\"jane@acme.com\" "
          "OPFContactEmailAddressName=\"Jane \xC3\x89lise \xE6\x9D\x8E\" "
          "OPFContactEmailAddressType=\"0\"></emailAddress>"
          "<emailAddress OPFContactEmailAddressAddress=\"bart@x.com\" "
          "OPFContactEmailAddressType=\"1\"/>"
          "<emailAddress OPFContactEmailAddressName=\"No Type\"/>"
          "<emailAddress OPFContactEmailAddressType=\"SMTP\"/>"
          "<emailAddress OPFContactEmailAddressType=\"0E0\"/>"));

  // The &amp; decodes to "&", and the double space is kept.
  EXPECT_EQ(r.displayName, "list2  - with category & followup");
  // The group's modDate comes from OPFGroupCopyDueDateTime, not from OPFGroupCopyModDate.
  EXPECT_EQ(Ticks(r.modDate), DateTicks(2018, 6, 21, 6, 0, 0));
  // Notes that hold only a comment give no notes text.
  EXPECT_FALSE(r.notes);
  EXPECT_EQ(r.notesPlain, "plain \xC3\xA9");
  // "plain é" is 8 bytes: six ASCII bytes and two for é.
  EXPECT_EQ(r.notesPlainLength, 8u);
  // memberList points at the reader's own vector, so members last only until that vector is
  // emptied or refilled.
  ASSERT_EQ(r.memberList, &reader_.m_groupMembers);
  ASSERT_EQ(r.memberList->size(), 5u);
  const std::vector<OlmGroupMember>& m = *r.memberList;
  // Members are held as UTF-16, so the UTF-8 name comes back as its code points.
  EXPECT_EQ(m[0].name, u"Jane \u00C9lise \u674E");
  EXPECT_EQ(m[0].address, u"jane@acme.com");
  // Type "0", "SMTP" and "0E0" all give "SMTP", while "1" or no type attribute gives an empty
  // type.
  EXPECT_EQ(m[0].type, u"SMTP");
  EXPECT_EQ(m[1].name, u"");
  EXPECT_EQ(m[1].address, u"bart@x.com");
  EXPECT_EQ(m[1].type, u"");
  EXPECT_EQ(m[2].name, u"No Type");
  EXPECT_EQ(m[2].type, u"");
  EXPECT_EQ(m[3].type, u"SMTP");
  EXPECT_EQ(m[4].type, u"SMTP");
  for (const OlmGroupMember& member : m) EXPECT_EQ(member.extra, u"");
}

TEST_F(ContactReaderTest, GroupChildrenAreNotDescendedAndContactNamesAreIgnored) {
  // A group's children are not searched, so the wrapped display name is missed. Contact element
  // names are ignored in a group.
  const OlmContactRecord& r = ReadGroup(
      Element("Wrapper", Element("OPFGroupCopyDisplayName", "hidden")) +
      Element("OPFContactCopyFirstName", "contact only") + Element("OPFGroupCopyMemberList", ""));
  EXPECT_FALSE(r.displayName);
  EXPECT_FALSE(r.firstName);
  // An empty member list still sets memberList, to an empty vector.
  ASSERT_NE(r.memberList, nullptr);
  EXPECT_TRUE(r.memberList->empty());
}

TEST_F(ContactReaderTest, FreeReleasesTextsAndDatesAndEmptiesTheMembers) {
  OlmContactRecord& r = ReadGroup(
      Element("OPFGroupCopyDisplayName", "g") +
      Element("OPFGroupCopyDueDateTime", "2018-06-21T06:00:00") +
      Element("OPFGroupCopyNotes", "notes") +
      Element("OPFGroupCopyMemberList", "<emailAddress OPFContactEmailAddressName=\"a\"/>"));
  // One member is present before the free, so the emptiness checked below comes from the free.
  ASSERT_EQ(reader_.m_groupMembers.size(), 1u);

  // The free releases texts and dates and empties the member vector, but keeps notesLength at 5
  // and leaves memberList pointing at the vector.
  EXPECT_TRUE(reader_.FreeContactRecord(&r));
  EXPECT_FALSE(r.displayName);
  EXPECT_FALSE(r.modDate);
  EXPECT_FALSE(r.notes);
  EXPECT_EQ(r.notesLength, 5u);
  EXPECT_TRUE(reader_.m_groupMembers.empty());
  EXPECT_EQ(r.memberList, &reader_.m_groupMembers);
  // A second free and a free of a null record still report success, while reading a null contact
  // or group element fails.
  EXPECT_TRUE(reader_.FreeContactRecord(&r));
  EXPECT_TRUE(reader_.FreeContactRecord(nullptr));
  EXPECT_FALSE(reader_.ReadContact(nullptr));
  EXPECT_FALSE(reader_.ReadGroup(nullptr));
}

}  // namespace
