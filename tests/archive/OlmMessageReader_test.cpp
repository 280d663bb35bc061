/*
 * Tests how COlmItemReader reads messages and notes. Each message test wraps element strings in a
 * message file, parses it into the fixture's reader and checks the OlmMessageRecord that
 * ReadMessage fills. That record is the reader's own m_messageRecord, and its attachmentList
 * points at the reader's m_attachments. So a test calls ClearDocument before it parses a second
 * document into the same reader, and FreeMessageRecord releases texts, dates and attachments but
 * leaves counts and flags. Notes are read by ReadNote on an element the test picks, into a record
 * the test resets first.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReaderTestSupport.h"
#include "archive/OlmItemReader.h"

namespace {

// A message file as the archive holds it: the message's elements inside <email> under the
// root <emails>.
std::string MessageFile(const std::string& elements) {
  // The elementCount attribute is fixed at 1 because each file built here holds exactly one email.
  return "<emails xml:space=\"preserve\" elementCount=\"1\">" + Element("email", elements) +
         "</emails>";
}

// Attributes go in verbatim, so an empty string gives an entry with no attributes, which the
// readers still count as an entry.
std::string Address(const std::string& attributes) {
  return "<emailAddress xml:space=\"preserve\" " + attributes + "></emailAddress>";
}

// Non-ASCII text: accents, CJK, Hangul and an emoji.
const std::string kWorldText = "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xEC\x9A\xB0 \xF0\x9F\x98\x80";

// Gives each test one reader, so what a Read leaves in reader_ stays there until ClearDocument or
// the next read.
class MessageReaderTest : public ::testing::Test {
 protected:
  // Parses a message file and reads it.
  OlmMessageRecord& Read(const std::string& elements) {
    // EXPECT rather than ASSERT, so a failed parse still goes on to ReadMessage.
    EXPECT_TRUE(ParseXml(reader_, MessageFile(elements)));
    // The reference is into the reader itself, so a later Read changes what an earlier reference
    // shows.
    return *reader_.ReadMessage();
  }

  COlmItemReader reader_;
};

// Every field a message can carry, with non-ASCII text in the body, HTML body, subject, sender
// name and attachment name.
TEST_F(MessageReaderTest, ReadsEveryFieldOfAMessage) {
  const std::string html =
      "&lt;html&gt;&lt;body&gt;Hi " + kWorldText + "&lt;/body&gt;&lt;/html&gt;";
  const OlmMessageRecord& r = Read(
      "<OPFMessageCopyAttachmentList xml:space=\"preserve\">"
      "<messageAttachment xml:space=\"preserve\" OPFAttachmentContentExtension=\"docx\" "
      "OPFAttachmentContentType=\"application/msword\" OPFAttachmentContentID=\"cid-1\" "
      "OPFAttachmentName=\"Report \xE6\x97\xA5.docx\" OPFAttachmentURL=\"Local/a/b_0000\">"
      "</messageAttachment>"
      "<messageAttachment xml:space=\"preserve\" OPFAttachmentName=\"x.xls\" "
      "OPFAttachmentURL=\"Local/a/b_0001\"></messageAttachment>"
      "</OPFMessageCopyAttachmentList>" +
      Element("OPFMessageCopyBody", "  plain " + kWorldText + "\n\n  second line  ") +
      Element("OPFMessageCopyCCAddresses", Address("OPFContactEmailAddressAddress=\"cc@x.org\" "
                                                   "OPFContactEmailAddressName=\"Cc Person\" "
                                                   "OPFContactEmailAddressType=\"0\"")) +
      Element("OPFMessageCopyBCCAddresses",
              Address("OPFContactEmailAddressAddress=\"bcc@x.org\"")) +
      "<OPFMessageCopyCategoryList xml:space=\"preserve\">"
      "<category xml:space=\"preserve\" OPFCategoryCopyBackgroundColor=\"r:0.63 g:0.26 b:0.80\" "
      "OPFCategoryCopyName=\"Family\"></category>"
      "<category xml:space=\"preserve\" OPFCategoryCopyName=\"Work\"></category>"
      "</OPFMessageCopyCategoryList>" +
      Element("OPFMessageCopyFromAddresses",
              Address("OPFContactEmailAddressAddress=\"dasomoli@gmail.com\" "
                      "OPFContactEmailAddressName=\"\xEC\x96\x91\xEC\xA0\x95\xEC\x84\x9D\" "
                      "OPFContactEmailAddressType=\"0\"")) +
      Element("OPFMessageCopyGetFlagStatus", "2") + Element("OPFMessageCopyHTMLBody", html) +
      Element("OPFMessageCopyInReplyTo", "&lt;abc@x.org&gt;") +
      Element("OPFMessageCopyMessageID", "43C49507.8090702@gmail.com") +
      Element("OPFMessageCopyModDate", "2018-06-20T23:49:52") +
      Element("OPFMessageCopyReceivedTime", "2006-01-11T05:18:04") +
      Element("OPFMessageCopyReminderDateTime", "2018-07-01T08:00:00") +
      Element("OPFMessageCopySentTime", "2006-01-11T05:17:59") +
      Element("OPFMessageCopySubject", "[ubuntu-ko] " + kWorldText + " Tips &amp; Trick") +
      Element("OPFMessageCopyThreadTopic", "Topic") +
      Element("OPFMessageCopyToAddresses", Address("OPFContactEmailAddressAddress=\"a@x.org\" "
                                                   "OPFContactEmailAddressName=\"A, Person\"") +
                                               Address("OPFContactEmailAddressAddress=\"b@x.org\" "
                                                       "OPFContactEmailAddressName=\"B\"")) +
      Element("OPFMessageGetHasHTML", "1E0") + Element("OPFMessageGetIsRead", "1E0") +
      Element("OPFMessageGetPriority", "3"));

  // A message file has no creation date element, so the field stays empty.
  EXPECT_FALSE(r.creationDate);
  EXPECT_EQ(Ticks(r.modDate), DateTicks(2018, 6, 20, 23, 49, 52));
  EXPECT_EQ(Ticks(r.receivedTime), DateTicks(2006, 1, 11, 5, 18, 4));
  EXPECT_EQ(Ticks(r.reminderDateTime), DateTicks(2018, 7, 1, 8, 0, 0));
  EXPECT_EQ(Ticks(r.sentTime), DateTicks(2006, 1, 11, 5, 17, 59));
  // Kept byte for byte: the leading spaces, the blank line and the trailing spaces are not
  // trimmed.
  EXPECT_EQ(r.body, "  plain " + kWorldText + "\n\n  second line  ");
  // The length counts bytes, so each multi-byte character of kWorldText adds more than one.
  EXPECT_EQ(r.bodyLength, r.body->size());
  const std::string expectedHtml = "<html><body>Hi " + kWorldText + "</body></html>";
  EXPECT_EQ(r.htmlBody, expectedHtml);
  EXPECT_EQ(r.htmlBodyLength, expectedHtml.size());
  // Each entry is written as name, then address in angle brackets; the Type attribute adds
  // nothing.
  EXPECT_EQ(r.ccAddresses, "Cc Person<cc@x.org>");
  // An entry without a name still gets its angle brackets, with nothing before them.
  EXPECT_EQ(r.bccAddresses, "<bcc@x.org>");
  EXPECT_EQ(r.fromAddresses, "\xEC\x96\x91\xEC\xA0\x95\xEC\x84\x9D<dasomoli@gmail.com>");
  // Entries are joined by a bare comma, and the comma inside "A, Person" is kept as it is.
  EXPECT_EQ(r.toAddresses, "A, Person<a@x.org>,B<b@x.org>");
  // Only category names go into the list; the background colour attribute is dropped.
  EXPECT_EQ(r.categoryList, "Family,Work");
  EXPECT_EQ(r.inReplyTo, "<abc@x.org>");
  // This message has no DisplayTo element, so the field stays empty.
  EXPECT_FALSE(r.displayTo);
  EXPECT_EQ(r.subject, "[ubuntu-ko] " + kWorldText + " Tips & Trick");
  EXPECT_EQ(r.threadTopic, "Topic");
  // The text "2" reads as 2, and the "1E0" of the next flag reads as 1, so exponent notation is
  // accepted.
  EXPECT_EQ(r.getFlagStatus, 2);
  EXPECT_EQ(r.isRead, 1);
  EXPECT_EQ(r.priority, 3);

  // The record does not own its attachments; it points at the reader's m_attachments vector.
  ASSERT_EQ(r.attachmentList, &reader_.m_attachments);
  ASSERT_EQ(r.attachmentList->size(), 2u);
  const OlmAttachment& first = (*r.attachmentList)[0];
  EXPECT_EQ(first.name, "Report \xE6\x97\xA5.docx");
  EXPECT_EQ(first.contentType, "application/msword");
  EXPECT_EQ(first.contentID, "cid-1");
  EXPECT_EQ(first.url, "Local/a/b_0000");
  const OlmAttachment& second = (*r.attachmentList)[1];
  EXPECT_EQ(second.name, "x.xls");
  // Attributes that are absent give empty optionals, not empty strings.
  EXPECT_FALSE(second.contentType);
  EXPECT_FALSE(second.contentID);
  EXPECT_EQ(second.url, "Local/a/b_0001");

  // The attachment fields are copies: they outlive the document.
  EXPECT_TRUE(reader_.ClearDocument());
  // ClearDocument drops the parsed tree but leaves m_attachments and its strings in place.
  EXPECT_EQ((*r.attachmentList)[0].name, "Report \xE6\x97\xA5.docx");
}

// DisplayTo is taken only when it comes before the ToAddresses element; placed after it, DisplayTo
// is not read, while the to list is read either way.
TEST_F(MessageReaderTest, DisplayToIsReadOnlyBeforeTheToList) {
  const std::string to =
      Element("OPFMessageCopyToAddresses", Address("OPFContactEmailAddressAddress=\"a@x.org\""));
  const std::string displayTo = Element("OPFMessageCopyDisplayTo", "Display");

  const OlmMessageRecord& before = Read(displayTo + to);
  EXPECT_EQ(before.displayTo, "Display");
  EXPECT_EQ(before.toAddresses, "<a@x.org>");

  // The second order is parsed into the same reader, so the first document is cleared first.
  EXPECT_TRUE(reader_.ClearDocument());
  const OlmMessageRecord& after = Read(to + displayTo);
  EXPECT_FALSE(after.displayTo);
  EXPECT_EQ(after.toAddresses, "<a@x.org>");
}

// A DisplayTo after the to list is treated like an unknown element: the reader walks into it and
// finds the subject nested inside.
TEST_F(MessageReaderTest, DisplayToAfterTheToListIsDescendedInto) {
  const OlmMessageRecord& r =
      Read(Element("OPFMessageCopyToAddresses", "") +
           Element("OPFMessageCopyDisplayTo", Element("OPFMessageCopySubject", "Inside")));
  EXPECT_FALSE(r.displayTo);
  EXPECT_EQ(r.subject, "Inside");
}

// Address entries are joined without any clean-up: nothing is trimmed, a missing name leaves
// nothing before "<", a missing address gives "<>", and the bytes of names pass through unchanged.
TEST_F(MessageReaderTest, AddressListsJoinEntriesAsTheyAre) {
  struct Case {
    const char* entries;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {"OPFContactEmailAddressName=\"Only Name\"", "Only Name<>"},
      {"OPFContactEmailAddressAddress=\"only@x.org\"", "<only@x.org>"},
      {"OPFContactEmailAddressType=\"0\"", "<>"},
      {"OPFContactEmailAddressName=\" Blank, \" OPFContactEmailAddressAddress=\" b@x \"",
       " Blank, < b@x >"},
      {"OPFContactEmailAddressName=\"Ren\xC3\xA9\xF0\x9F\x98\x80\" "
       "OPFContactEmailAddressAddress=\"r@x.org\"",
       "Ren\xC3\xA9\xF0\x9F\x98\x80<r@x.org>"},
  };
  for (const Case& c : cases) {
    // An empty case means no entry at all, rather than one entry with no attributes.
    const std::string entries = *c.entries != '\0' ? Address(c.entries) : "";
    const OlmMessageRecord& r = Read(Element("OPFMessageCopyCCAddresses", entries));
    EXPECT_EQ(r.ccAddresses, c.expected) << c.entries;
    // Every case parses again into the same reader, so each round clears the document.
    EXPECT_TRUE(reader_.ClearDocument());
  }

  // A comment between entries adds nothing, while an entry with no attributes adds "<>", giving
  // "A<a@x>,<>,<c@x>".
  const OlmMessageRecord& three = Read(
      Element("OPFMessageCopyToAddresses", Address("OPFContactEmailAddressName=\"A\" "
                                                   "OPFContactEmailAddressAddress=\"a@x\"") +
                                               "<!-- a comment is no entry -->" + Address("") +
                                               Address("OPFContactEmailAddressAddress=\"c@x\"")));
  EXPECT_EQ(three.toAddresses, "A<a@x>,<>,<c@x>");
}

// A later element with text replaces the earlier value, and address lists are replaced rather than
// appended.
TEST_F(MessageReaderTest, ALaterElementReplacesAnEarlierOne) {
  const OlmMessageRecord& r =
      Read(Element("OPFMessageCopyToAddresses", Address("OPFContactEmailAddressAddress=\"1@x\"")) +
           Element("OPFMessageCopySubject", "first") + Element("OPFMessageGetPriority", "1") +
           Element("OPFMessageCopyToAddresses", Address("OPFContactEmailAddressAddress=\"2@x\"")) +
           Element("OPFMessageCopySubject", "second") + Element("OPFMessageGetPriority", "5") +
           // Elements without text leave what is there.
           Element("OPFMessageCopySubject", "") + Element("OPFMessageGetPriority", "<!-- c -->7") +
           "<OPFMessageCopyThreadTopic/>");
  EXPECT_EQ(r.toAddresses, "<2@x>");
  EXPECT_EQ(r.subject, "second");
  EXPECT_EQ(r.priority, 5);
  // A self-closed element sets nothing, so the thread topic stays empty.
  EXPECT_FALSE(r.threadTopic);
}

// Category names are joined by commas as they stand, then every trailing comma is cut: "A,B", "",
// "C" and "D,," join to "A,B,,C,D,," plus whatever the last two entries add, and the cut leaves
// "A,B,,C,D".
TEST_F(MessageReaderTest, CategoryListDropsEveryTrailingComma) {
  const auto category = [](const char* name) {
    return "<category xml:space=\"preserve\" OPFCategoryCopyName=\"" + std::string(name) +
           "\"></category>";
  };
  const OlmMessageRecord& r =
      Read(Element("OPFMessageCopyCategoryList",
                   category("A,B") + category("") + category("C") + category("D,,") +
                       "<category xml:space=\"preserve\"></category>" + category("")));
  EXPECT_EQ(r.categoryList, "A,B,,C,D");
}

// Empty list elements give empty strings and an empty attachment vector, while a list that never
// appears, such as the from list, stays null.
TEST_F(MessageReaderTest, EmptyListsAreEmptyNotNull) {
  const OlmMessageRecord& r =
      Read(Element("OPFMessageCopyToAddresses", "") + Element("OPFMessageCopyAttachmentList", "") +
           Element("OPFMessageCopyCategoryList", ""));
  EXPECT_EQ(r.toAddresses, "");
  EXPECT_EQ(r.categoryList, "");
  ASSERT_NE(r.attachmentList, nullptr);
  EXPECT_TRUE(r.attachmentList->empty());
  EXPECT_FALSE(r.fromAddresses);
}

// An attachment element with no attributes still adds an entry, and each of its fields is an empty
// optional.
TEST_F(MessageReaderTest, AttachmentWithoutAttributesHasNullFields) {
  const OlmMessageRecord& r =
      Read(Element("OPFMessageCopyAttachmentList",
                   "<messageAttachment xml:space=\"preserve\"></messageAttachment>"));
  ASSERT_NE(r.attachmentList, nullptr);
  ASSERT_EQ(r.attachmentList->size(), 1u);
  const OlmAttachment& a = r.attachmentList->front();
  EXPECT_FALSE(a.name);
  EXPECT_FALSE(a.contentType);
  EXPECT_FALSE(a.contentID);
  EXPECT_FALSE(a.url);
}

// Matching is exact and case-sensitive. Unknown elements such as Wrapper and Deeper are walked
// into, but a matched element's children are not searched, so the InReplyTo inside Body is missed
// and body keeps only its own text, "body".
TEST_F(MessageReaderTest, UnknownElementsAreDescendedIntoAndMatchedOnesAreNot) {
  const OlmMessageRecord& r =
      Read(Element("Wrapper", Element("Deeper", Element("OPFMessageCopySubject", "deep"))) +
           Element("OPFMessageCopyMessageID", "id-only") +
           Element("opfmessagecopythreadtopic", "wrong case") +
           Element("OPFMessageCopyBody", "body" + Element("OPFMessageCopyInReplyTo", "hidden")));
  EXPECT_EQ(r.subject, "deep");
  EXPECT_FALSE(r.threadTopic);
  EXPECT_EQ(r.body, "body");
  EXPECT_FALSE(r.inReplyTo);
}

// ReadMessage resets the record before filling it, so the first message's subject and isRead flag
// do not carry over into the second message.
TEST_F(MessageReaderTest, ReadMessageStartsFromAnEmptyRecord) {
  Read(Element("OPFMessageCopySubject", "old") + Element("OPFMessageGetIsRead", "1"));
  EXPECT_TRUE(reader_.ClearDocument());

  const OlmMessageRecord& r = Read(Element("OPFMessageCopyThreadTopic", "new"));
  EXPECT_FALSE(r.subject);
  EXPECT_EQ(r.isRead, 0);
  EXPECT_EQ(r.threadTopic, "new");

  EXPECT_TRUE(reader_.ClearDocument());
  // With no document parsed, ReadMessage still returns the reader's record, now empty.
  const OlmMessageRecord* empty = reader_.ReadMessage();
  EXPECT_EQ(empty, &reader_.m_messageRecord);
  EXPECT_FALSE(empty->threadTopic);
}

// FreeMessageRecord empties m_attachments, nulls attachmentList and releases the optional texts
// and dates.
TEST_F(MessageReaderTest, FreeReleasesTextsAndDatesAndEmptiesTheAttachments) {
  OlmMessageRecord& r =
      Read(Element("OPFMessageCopyAttachmentList",
                   "<messageAttachment OPFAttachmentName=\"a\" OPFAttachmentURL=\"u1\"/>"
                   "<messageAttachment OPFAttachmentName=\"b\" OPFAttachmentURL=\"u2\"/>") +
           Element("OPFMessageCopyBody", "body") + Element("OPFMessageCopySubject", "s") +
           Element("OPFMessageCopySentTime", "2006-01-11T05:17:59") +
           Element("OPFMessageCopyFromAddresses", "") + Element("OPFMessageGetPriority", "3"));
  ASSERT_EQ(reader_.m_attachments.size(), 2u);

  EXPECT_TRUE(reader_.FreeMessageRecord(&r));
  EXPECT_TRUE(reader_.m_attachments.empty());
  EXPECT_EQ(r.attachmentList, nullptr);
  EXPECT_FALSE(r.body);
  EXPECT_FALSE(r.subject);
  EXPECT_FALSE(r.sentTime);
  EXPECT_FALSE(r.fromAddresses);
  // Counts and flags are not released.
  EXPECT_EQ(r.bodyLength, 4u);
  EXPECT_EQ(r.priority, 3);

  // A second release of the same record is harmless, and a null record returns true.
  EXPECT_TRUE(reader_.FreeMessageRecord(&r));
  EXPECT_EQ(r.attachmentList, nullptr);
  EXPECT_EQ(r.priority, 3);
  EXPECT_TRUE(reader_.FreeMessageRecord(nullptr));
}

// Note tests call ReadNote on elements they pick themselves and reset m_messageRecord before each
// read.
class NoteReaderTest : public ::testing::Test {
 protected:
  COlmItemReader reader_;
};

// Notes fill the message record: Text goes to htmlBody unescaped, NonHTMLText to body, Title to
// subject, and the two dates to creationDate and modDate.
TEST_F(NoteReaderTest, ReadsEachNoteOfANotesFile) {
  const std::string notes =
      "<notes xml:space=\"preserve\" elementCount=\"2\">" +
      Element("note", Element("OPFNoteCopyCreationDate", "2018-06-21T00:39:08") +
                          Element("OPFNoteCopyModDate", "2018-06-21T00:39:18") +
                          Element("OPFNoteCopyText", "&lt;p&gt;This is my note&lt;/p&gt;") +
                          Element("OPFNoteCopyNonHTMLText", "This is my note\n" + kWorldText) +
                          Element("OPFNoteCopyTitle", "note 1")) +
      Element("note", Element("Wrapper", Element("OPFNoteCopyTitle", "hidden")) +
                          Element("OPFNoteCopyText", "")) +
      "</notes>";
  ASSERT_TRUE(ParseXml(reader_, notes));
  // The first child of the notes root is the first note element.
  const TiXmlElement* note = Root(reader_)->FirstChildElement();
  OlmMessageRecord& r = reader_.m_messageRecord;

  r = {};
  EXPECT_TRUE(reader_.ReadNote(note));
  EXPECT_EQ(Ticks(r.creationDate), DateTicks(2018, 6, 21, 0, 39, 8));
  EXPECT_EQ(Ticks(r.modDate), DateTicks(2018, 6, 21, 0, 39, 18));
  EXPECT_EQ(r.htmlBody, "<p>This is my note</p>");
  // "<p>This is my note</p>" counts 3 + 15 + 4 = 22 bytes.
  EXPECT_EQ(r.htmlBodyLength, 22u);
  EXPECT_EQ(r.body, "This is my note\n" + kWorldText);
  EXPECT_EQ(r.bodyLength, r.body->size());
  EXPECT_EQ(r.subject, "note 1");
  EXPECT_TRUE(reader_.FreeMessageRecord(&r));

  r = {};
  // In the second note the title sits inside an unknown element and is not found, and its empty
  // Text leaves htmlBody null rather than an empty string.
  EXPECT_TRUE(reader_.ReadNote(note->NextSiblingElement()));
  EXPECT_FALSE(r.subject);
  EXPECT_FALSE(r.htmlBody);
  EXPECT_FALSE(r.creationDate);
  EXPECT_TRUE(reader_.FreeMessageRecord(&r));

  // A null element reads as a failure.
  EXPECT_FALSE(reader_.ReadNote(nullptr));
  EXPECT_TRUE(reader_.ClearDocument());
}

// Message element names mean nothing inside a note, yet ReadNote still returns true when nothing
// in the note matched.
TEST_F(NoteReaderTest, MessageElementsInANoteAreIgnored) {
  ASSERT_TRUE(ParseXml(reader_, Element("note", Element("OPFMessageCopySubject", "no"))));
  reader_.m_messageRecord = {};
  EXPECT_TRUE(reader_.ReadNote(Root(reader_)));
  EXPECT_FALSE(reader_.m_messageRecord.subject);
}

}  // namespace
