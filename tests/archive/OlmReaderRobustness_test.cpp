// Damaged and hostile XML through parsing, every item read and every release: nothing may
// crash, hang or leak, and the documents that still parse are read as far as they go.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "ReaderTestSupport.h"
#include "archive/OlmItemReader.h"

namespace {

// Runs every read on the root and on each of its children, as the workers call them, and
// releases each record; then clears the document.
void ReadEverything(COlmItemReader& reader) {
  // ReadMessage reads from the document itself, and its result is released at once.
  reader.FreeMessageRecord(reader.ReadMessage());
  // The root is null when the parse failed; it still goes into the list, so every reader is also
  // fed a null element.
  const TiXmlElement* root = reader.m_xmlDoc.FirstChildElement();
  std::vector<const TiXmlElement*> items = {root};
  if (root != nullptr) {
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
      items.push_back(e);
    }
  }
  for (const TiXmlElement* item : items) {
    // Each record is reset before its read and released after it, so no read starts from another
    // read's leftovers.
    reader.m_messageRecord = {};
    reader.ReadNote(item);
    reader.FreeMessageRecord(&reader.m_messageRecord);
    reader.m_messageRecord = {};
    reader.ReadMessageFields(item);
    reader.FreeMessageRecord(&reader.m_messageRecord);
    reader.m_contactRecord = {};
    reader.ReadContact(item);
    reader.FreeContactRecord(&reader.m_contactRecord);
    reader.m_contactRecord = {};
    reader.ReadGroup(item);
    reader.FreeContactRecord(&reader.m_contactRecord);
    reader.m_calendarRecord = {};
    reader.ReadCalendarEvent(item);
    reader.FreeCalendarRecord(&reader.m_calendarRecord);
  }
  // Clearing at the end lets the next parse reuse the same reader.
  EXPECT_TRUE(reader.ClearDocument());
}

// Parses xml and reads everything in it; true when it parsed.
bool ParseAndReadEverything(COlmItemReader& reader, std::string_view xml) {
  // The reads run even when the parse failed, on whatever the loader left behind.
  const bool parsed = ParseXml(reader, xml);
  ReadEverything(reader);
  return parsed;
}

// The XML entries of the sample archive, extracted through the archive reader.
std::vector<std::string> SampleXmlEntries() {
  std::vector<std::string> entries;
  COlmItemReader reader;
  TempDir dir;
  const std::string sample = CopyOfSampleArchive(dir);
  const WString path = WString::FromUtf8(sample);
  if (!reader.m_archive.ScanArchive(path)) return entries;
  for (const OlmZipEntry& entry : reader.m_archive.m_entries) {
    if (!entry.name.ToUtf8().ends_with(".xml")) continue;
    char* buffer = reader.m_archive.ExtractEntry(entry, path);
    if (buffer == nullptr) continue;
    // Exactly uncompressedSize bytes are copied before the buffer is freed, so each string owns
    // its text.
    entries.emplace_back(buffer, entry.uncompressedSize);
    FreeExtractedBuffer(buffer);
  }
  return entries;
}

// One random damage: a byte changed, bytes inserted, a range removed or a range repeated.
void Mutate(std::string& xml, std::mt19937& random) {
  // 18 markup and whitespace characters, then 8 raw bytes; the explicit lengths keep the embedded
  // NUL.
  static const std::string kInteresting =
      std::string("<>/=\"'&;!?-[]x \n\r\t", 18) + std::string("\0\x80\xBF\xC3\xE6\xF0\xF4\xFF", 8);
  // An empty string becomes "<", so that size() - 1 below cannot wrap around.
  if (xml.empty()) xml = "<";
  auto pick = [&](std::size_t n) {
    // The distribution includes both ends, so pick(n) yields 0 to n and pick(3) chooses among four
    // damages.
    return std::uniform_int_distribution<std::size_t>(0, n)(random);
  };
  const std::size_t at = pick(xml.size() - 1);
  switch (pick(3)) {
    case 0:
      xml[at] = kInteresting[pick(kInteresting.size() - 1)];
      break;
    case 1:
      xml.insert(at, 1 + pick(3), kInteresting[pick(kInteresting.size() - 1)]);
      break;
    case 2:
      // std::string clamps an erase that runs past the end, so near the end this simply cuts off
      // the tail.
      xml.erase(at, 1 + pick(64));
      break;
    default:
      // Copies up to 256 bytes from a random place (substr clamps at the end) and inserts them at
      // the position already picked.
      xml.insert(at, xml.substr(pick(xml.size() - 1), 1 + pick(256)));
      break;
  }
}

class ReaderRobustnessTest : public ::testing::Test {
 protected:
  COlmItemReader reader_;
};

TEST_F(ReaderRobustnessTest, DeepNestingIsReadOrRefused) {
  // Within the loader's depth limit the readers descend all the way.
  std::string inner = Element("OPFMessageCopySubject", "deep") +
                      Element("OPFContactCopyFirstName", "deep") +
                      Element("OPFCalendarEventCopySummary", "deep");
  std::string xml = inner;
  // Each round adds one wrapping level, 900 in all, and the outermost <w> becomes the root.
  for (int i = 0; i < 900; ++i) xml = "<w>" + xml + "</w>";
  ASSERT_TRUE(ParseXml(reader_, xml));
  // ReadMessage walks down through all the unknown <w> wrappers to reach the subject.
  EXPECT_EQ(reader_.ReadMessage()->subject, "deep");
  reader_.m_contactRecord = {};
  EXPECT_TRUE(reader_.ReadContact(Root(reader_)));
  EXPECT_EQ(reader_.m_contactRecord.firstName, "deep");
  reader_.m_calendarRecord = {};
  EXPECT_TRUE(reader_.ReadCalendarEvent(Root(reader_)));
  EXPECT_EQ(reader_.m_calendarRecord.summary, "deep");
  ReadEverything(reader_);

  // Far deeper nesting, closed and unclosed, is refused and reads as an empty document.
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  EXPECT_FALSE(ParseAndReadEverything(reader_, deep));
  for (int i = 0; i < 200000; ++i) deep += "</a>";
  EXPECT_FALSE(ParseAndReadEverything(reader_, deep));
  // After a refused parse, ReadMessage returns an empty record.
  EXPECT_EQ(reader_.ReadMessage()->subject, std::nullopt);
}

TEST_F(ReaderRobustnessTest, HugeTextsAndListsAreReadWhole) {
  // 16 << 20 is 16,777,216 bytes.
  const std::string big(16 << 20, 'x');
  std::string addresses;
  for (int i = 0; i < 100000; ++i) {
    addresses +=
        "<emailAddress OPFContactEmailAddressName=\"n\" OPFContactEmailAddressAddress=\"a\"/>";
  }
  ASSERT_TRUE(ParseXml(
      reader_,
      Element("emails", Element("email", Element("OPFMessageCopyHTMLBody", big) +
                                             Element("OPFMessageCopyToAddresses", addresses)))));
  const OlmMessageRecord& r = *reader_.ReadMessage();
  EXPECT_EQ(r.htmlBodyLength, big.size());
  ASSERT_TRUE(r.toAddresses);
  // Each entry "n<a>" is 4 bytes plus one comma between neighbours: 100000 * 5 - 1 = 499,999.
  EXPECT_EQ(r.toAddresses->size(), 100000u * 5 - 1);
  ReadEverything(reader_);
}

TEST_F(ReaderRobustnessTest, InvalidUtf8SurvivesByteForByte) {
  const std::string bytes = "\xFF\xFE\x80 \xC3 \xED\xA0\x80 \xF4\x90\x80\x80 \xE6\x97";
  ASSERT_TRUE(
      ParseXml(reader_, Element("email", Element("OPFMessageCopySubject", bytes) +
                                             Element("OPFMessageCopyFromAddresses",
                                                     "<emailAddress OPFContactEmailAddressName=\"" +
                                                         bytes + "\"/>"))));
  const OlmMessageRecord& r = *reader_.ReadMessage();
  EXPECT_EQ(r.subject, bytes);
  // A name with no address still gets an empty "<>".
  EXPECT_EQ(r.fromAddresses, bytes + "<>");
  ReadEverything(reader_);
}

TEST_F(ReaderRobustnessTest, MalformedDocumentsNeverCrash) {
  const std::string cases[] = {
      "",
      "<",
      "<emails",
      "<emails><email><OPFMessageCopySubject>open",
      "<emails><email><OPFMessageCopySubject a=\"1>x</OPFMessageCopySubject></email></emails>",
      "<emails><email></emails></email>",
      "<OPFMessageCopyToAddresses><emailAddress "
      "OPFContactEmailAddressName=/></OPFMessageCopyToAddresses>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><emails><email>\xF0</email></emails>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xF4",
      "\xEF\xBB\xBF<a>\xE6",
      "<?xml version=\"1.0\"?><a b=\"\xF0",
      "<?xml version=\"1.0\"?><\xF0",
      "<?xml version=\"1.0\"?><a>x\xF0",
      "<?xml version=\"1.0\"?><a>&#x1F600;&#xD800;\xC3</a>",
      "<a>&#0;&#xFFFFFFFF;&#99999999999;&unknown;&</a>",
      "<a><![CDATA[unclosed",
      "<a><!-- unclosed",
      "<!DOCTYPE x [<!ENTITY e \"v\">]><a>&e;</a>",
      "<a b='1' b='2'/>",
      "</a>",
      "<a/><b/><c/>",
      std::string("<a>\0<b/></a>", 12),
  };
  // The parse result is not checked; these cases only have to get through parsing, reading and
  // clearing.
  for (const std::string& xml : cases) ParseAndReadEverything(reader_, xml);
}

TEST_F(ReaderRobustnessTest, TruncatedAndMutatedSampleEntriesNeverCrash) {
  SKIP_WITHOUT_SAMPLE_ARCHIVE();
  const std::vector<std::string> entries = SampleXmlEntries();
  // The sample archive holds at least 13 XML entries, the same count SampleArchiveTest expects.
  ASSERT_GE(entries.size(), 13u);
  std::mt19937 random(20261212);
  for (const std::string& entry : entries) {
    // Every cut near the start and the end, and cuts spread over the rest.
    const std::size_t step = entry.size() / 97 + 1;
    for (std::size_t length = 0; length < entry.size(); ++length) {
      // Every length within 64 bytes of either end, plus each multiple of step.
      if (length < 64 || entry.size() - length < 64 || length % step == 0) {
        ParseAndReadEverything(reader_, std::string_view(entry).substr(0, length));
      }
    }
    // Entries over 20,000 bytes get 40 mutants, all others 200.
    const int mutants = entry.size() > 20000 ? 40 : 200;
    for (int i = 0; i < mutants; ++i) {
      // Every other mutant declares UTF-8, which switches the parser to multi-byte reading.
      std::string mutant =
          i % 2 == 0 ? entry : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + entry;
      // From 1 to 8 damages on each mutant.
      const int damages = 1 + static_cast<int>(random() % 8);
      for (int d = 0; d < damages; ++d) Mutate(mutant, random);
      ParseAndReadEverything(reader_, mutant);
    }
  }
}

}  // namespace
