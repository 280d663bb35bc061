#include "archive/SnapshotFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

// Little-endian bytes written out by hand, independent of the encoder.
std::string Le(std::uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}
std::string Utf16(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) bytes += Le(unit, 2);
  return bytes;
}

// What a decoder made of a whole snapshot, or nothing when it failed; fails tells which step.
struct Decoded {
  WString path;
  std::vector<OlmZipEntry> entries;
};
enum class FailedAt { kNone, kPath, kCount, kRecord };

// Reads bytes as a file of that length would be read; a read may be cut short after shortAfter
// bytes in all, as when the file shrinks while it is read.
FailedAt Decode(const std::string& bytes, Decoded& out,
                std::size_t shortAfter = std::string::npos) {
  std::size_t at = 0;
  SnapshotDecoder decoder(bytes.size(), [&](void* buffer, std::size_t count) {
    const std::size_t n =
        std::min({count, bytes.size() - at, shortAfter - std::min(at, shortAfter)});
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return n;
  });
  if (!decoder.DecodePath(out.path)) return FailedAt::kPath;
  std::uint64_t count = 0;
  if (!decoder.DecodeCount(count)) return FailedAt::kCount;
  OlmZipEntry record;
  return decoder.DecodeRecords(count, record, out.entries) ? FailedAt::kNone : FailedAt::kRecord;
}

TEST(SnapshotFormat, EmptyIndexIsTwelveBytesPlusThePath) {
  TempDir dir;
  const WString archive = u"/home/ann/Outlook für Mac.olm";
  ASSERT_EQ(SaveSnapshot(WString::FromUtf8(dir.File("s.OLMKOVRIN")), archive, {}),
            SnapshotSaveResult::kSaved);
  const std::string bytes = ReadFileBytes(dir.File("s.OLMKOVRIN"));
  EXPECT_EQ(bytes, Le(2 * archive.size(), 4) + Utf16(archive) + Le(0, 8));
  EXPECT_EQ(bytes.size(), 12 + 2 * archive.size());
  Decoded decoded;
  ASSERT_EQ(Decode(bytes, decoded), FailedAt::kNone);
  EXPECT_EQ(decoded.path, archive);
  EXPECT_TRUE(decoded.entries.empty());
}

// Record k at its offsets; a character outside the Basic Multilingual Plane counts two units.
TEST(SnapshotFormat, RecordsStandInIndexOrderAtTheirOffsets) {
  const std::vector<OlmZipEntry> entries = {
      {u"Accounts/a@b.c/", 0x1122334455667788ull, 0, 0},
      {u"Local/\U0001F4E8 Post/message_00000.xml", 77, 0xFFFFFFFFFFFFFFFFull, 1ull << 40},
      {u"", 5, 6, 7},
  };
  std::string bytes;
  EncodeSnapshotHead(bytes, u"a.olm", entries.size());
  for (const OlmZipEntry& entry : entries) EncodeSnapshotRecord(bytes, entry);

  std::string expected = Le(10, 4) + Utf16(u"a.olm") + Le(3, 8);
  for (const OlmZipEntry& e : entries) {
    expected += Le(e.dataOffset, 8) + Le(e.compressedSize, 8) + Le(e.uncompressedSize, 8) +
                Le(2 * e.name.size(), 4) + Utf16(e.name);
  }
  EXPECT_EQ(bytes, expected);
  // The second name is 6 + 2 + 6 + 17 units: its nameBytes says 62.
  const std::size_t second = snapshotformat::kPathOffset + 10 + snapshotformat::kCountSize +
                             snapshotformat::kRecordFixedSize + 2 * entries[0].name.size();
  EXPECT_EQ(bytes.substr(second + snapshotformat::kNameBytesOffset, 4), Le(62, 4));
  EXPECT_EQ(bytes.substr(second + snapshotformat::kCompressedSizeOffset, 8),
            std::string(8, '\xFF'));

  Decoded decoded;
  ASSERT_EQ(Decode(bytes, decoded), FailedAt::kNone);
  EXPECT_EQ(decoded.path, u"a.olm");
  EXPECT_TRUE(decoded.entries == entries);
}

// Texts longer than the decoder reads at once, and texts cut at their first zero character as
// the load has always read them.
TEST(SnapshotFormat, LongTextsAndTextsWithAZeroCharacter) {
  const WString longPath(700000, u'\u00E9');
  const std::vector<OlmZipEntry> entries = {{WString(600001, u'x'), 1, 2, 3}};
  std::string bytes;
  EncodeSnapshotHead(bytes, longPath, 1);
  EncodeSnapshotRecord(bytes, entries[0]);
  Decoded decoded;
  ASSERT_EQ(Decode(bytes, decoded), FailedAt::kNone);
  EXPECT_EQ(decoded.path, longPath);
  EXPECT_TRUE(decoded.entries == entries);

  struct Cut {
    std::u16string stored;
    std::u16string read;
  };
  const Cut cuts[] = {
      {std::u16string(u"\0abc", 4), u""},
      {std::u16string(u"abc\0", 4), u"abc"},
      {std::u16string(u"Inbox\0hidden", 12), u"Inbox"},
      {std::u16string(u"abcdefgh\0", 9), u"abcdefgh"},
      // Units with their top bits set are no zero, whatever lanes they share.
      {u"\uFFFF\u8000\u0001\u0100\uFFFF\u8001", u"\uFFFF\u8000\u0001\u0100\uFFFF\u8001"},
  };
  for (const Cut& cut : cuts) {
    bytes.clear();
    EncodeSnapshotHead(bytes, cut.stored, 1);
    EncodeSnapshotRecord(bytes, OlmZipEntry{cut.stored, 1, 2, 3});
    decoded = {};
    ASSERT_EQ(Decode(bytes, decoded), FailedAt::kNone);
    EXPECT_EQ(decoded.path, cut.read);
    EXPECT_EQ(decoded.entries.at(0).name, cut.read);
  }
}

// Damaged and hostile files: each fails at the step that finds the fault, before anything of
// the announced size is allocated or read.
TEST(SnapshotFormat, DamagedSnapshotsFailAtTheStepThatFindsTheFault) {
  const std::string path = Le(4, 4) + Utf16(u"ab");
  const std::string record = Le(1, 8) + Le(2, 8) + Le(3, 8) + Le(2, 4) + Utf16(u"n");
  struct Case {
    const char* what;
    std::string bytes;
    FailedAt failedAt;
  };
  const Case cases[] = {
      {"empty file", "", FailedAt::kPath},
      {"three bytes of pathBytes", Le(0, 3), FailedAt::kPath},
      {"odd pathBytes", Le(3, 4) + "abc" + Le(0, 8), FailedAt::kPath},
      {"pathBytes past the end", Le(6, 4) + Utf16(u"ab"), FailedAt::kPath},
      {"pathBytes of 4 GB", Le(0xFFFFFFFE, 4) + Utf16(u"ab"), FailedAt::kPath},
      {"no count", path, FailedAt::kCount},
      {"seven bytes of count", path + Le(0, 7), FailedAt::kCount},
      {"count beyond the rest / 28", path + Le(2, 8) + record, FailedAt::kCount},
      {"count of 2^64 - 1", path + Le(~0ull, 8) + record, FailedAt::kCount},
      {"record cut in its sizes", path + Le(1, 8) + record.substr(0, 20) + std::string(8, 'x'),
       FailedAt::kRecord},
      {"odd nameBytes", path + Le(1, 8) + Le(1, 8) + Le(2, 8) + Le(3, 8) + Le(3, 4) + "abc",
       FailedAt::kRecord},
      {"nameBytes past the end", path + Le(1, 8) + Le(1, 8) + Le(2, 8) + Le(3, 8) + Le(4, 4) + "ab",
       FailedAt::kRecord},
      {"second record missing its name", path + Le(2, 8) + record + record.substr(0, 28),
       FailedAt::kRecord},
  };
  for (const Case& c : cases) {
    Decoded decoded;
    EXPECT_EQ(Decode(c.bytes, decoded), c.failedAt) << c.what;
  }
  // Trailing bytes after the last record are left unread, as the load always did.
  Decoded decoded;
  EXPECT_EQ(Decode(path + Le(1, 8) + record + "junk", decoded), FailedAt::kNone);

  // Records asked for beyond what the bytes left can hold get no room made for them.
  const std::string bytes = path + record;
  std::size_t at = 0;
  SnapshotDecoder decoder(bytes.size(), [&](void* buffer, std::size_t count) {
    const std::size_t n = std::min(count, bytes.size() - at);
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return n;
  });
  WString archivePath;
  ASSERT_TRUE(decoder.DecodePath(archivePath));
  OlmZipEntry entry;
  std::vector<OlmZipEntry> entries;
  EXPECT_FALSE(decoder.DecodeRecords(std::uint64_t{1} << 40, entry, entries));
  EXPECT_EQ(entries.capacity(), 0u);
}

// A file that ends before its length said (it shrank while being read) or whose read throws.
TEST(SnapshotFormat, ShortAndFailingReadsFailTheDecode) {
  std::string bytes;
  EncodeSnapshotHead(bytes, u"a.olm", 3);
  for (int i = 0; i < 3; ++i) EncodeSnapshotRecord(bytes, OlmZipEntry{u"Local/Inbox/", 1, 2, 3});
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{20}, bytes.size() - 1}) {
    Decoded decoded;
    EXPECT_NE(Decode(bytes, decoded, cut), FailedAt::kNone) << cut;
  }
  SnapshotDecoder throwing(bytes.size(), [](void*, std::size_t) -> std::size_t {
    throw std::runtime_error("I/O error");
  });
  WString archivePath;
  EXPECT_FALSE(throwing.DecodePath(archivePath));
  std::uint64_t count = 0;
  EXPECT_FALSE(throwing.DecodeCount(count));  // a failed decoder stays failed
}

// Saving: a folder that cannot take the file, and a write that fails half way, which leaves
// the older snapshot whole.
TEST(SnapshotFormat, SaveFailuresLeaveTheOlderSnapshot) {
  TempDir dir;
  EXPECT_EQ(SaveSnapshot(WString::FromUtf8(dir.File("missing/s.OLMKOVRIN")), u"a.olm", {}),
            SnapshotSaveResult::kNotCreated);
  const std::string older = "older snapshot";
  WriteFileBytes(dir.File("s.OLMKOVRIN"), older);
  std::vector<OlmZipEntry> entries(20000, OlmZipEntry{u"Accounts/a@b.c/Inbox/", 1, 2, 3});
  EXPECT_EXIT(
      {
        LimitFileSize(100000);
        std::_Exit(SaveSnapshot(WString::FromUtf8(dir.File("s.OLMKOVRIN")), u"a.olm", entries) ==
                           SnapshotSaveResult::kWriteFailed
                       ? 0
                       : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFileBytes(dir.File("s.OLMKOVRIN")), older);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
