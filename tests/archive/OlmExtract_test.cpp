#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ArchiveTestSupport.h"
#include "archive/OlmArchive.h"
#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

constexpr char16_t kArchiveEndsEarly[] = u"the archive ends before this entry's data ends";
// The extraction's read and inflate pieces.
constexpr std::uint64_t kPiece = 16384;

struct BufferDeleter {
  void operator()(char* p) const { FreeExtractedBuffer(p); }
};
using Buffer = std::unique_ptr<char[], BufferDeleter>;

// A text that compresses well but is not trivially repetitive.
std::string Text(std::size_t size) {
  std::string s;
  unsigned state = 12345;
  while (s.size() < size) {
    state = state * 1103515245u + 12345u;
    s += "word" + std::to_string((state >> 16) % 97) + (state % 5 == 0 ? "\n" : " ");
  }
  s.resize(size);
  return s;
}

// A raw deflate stream of one stored block of `good` bytes followed by a block header whose
// length check fails.
std::string StoredBlocksThenCorruption(const std::string& good) {
  std::string s;
  s.push_back('\x00');  // not final, stored
  s.push_back(static_cast<char>(good.size() & 0xFF));
  s.push_back(static_cast<char>(good.size() >> 8));
  s.push_back(static_cast<char>(~good.size() & 0xFF));
  s.push_back(static_cast<char>((~good.size() >> 8) & 0xFF));
  s += good;
  s += std::string("\x00\x10\x00\x10\x00", 5);  // NLEN is not the complement of LEN
  s += std::string(100, 'j');
  return s;
}

class ExtractTest : public ::testing::Test {
 protected:
  void Open(const std::string& name) {
    archive_.m_file.Close();
    ASSERT_TRUE(archive_.m_file.OpenReadExclusive(WString::FromUtf8(dir_.File(name))));
  }
  Buffer Extract(const OlmZipEntry& entry) {
    return Buffer(archive_.ExtractEntry(entry, WString()));
  }
  Buffer Extract(const OlmZipEntry& entry, WString& readFailure) {
    return Buffer(archive_.ExtractEntry(entry, WString(), &readFailure));
  }
  static OlmZipEntry EntryOf(const ZipWrittenEntry& w, std::uint64_t uncompressed) {
    return OlmZipEntry{WString::FromUtf8(w.name), w.dataOffset, w.compressedSize, uncompressed};
  }

  TempDir dir_;
  COlmArchive archive_;
};

TEST_F(ExtractTest, StoredAndDeflatedContentComesBackWithATerminatingZero) {
  const std::string big = Text(200000);  // spans many 16 KB reads and steps
  ZipWriter zip(dir_.File("a.olm"));
  const auto empty = zip.Add({.name = "empty", .content = ""});
  const auto small = zip.Add({.name = "small", .content = std::string(4000, 'q'), .deflate = true});
  const auto large = zip.Add({.name = "large", .content = big, .deflate = true});
  // Equal sizes count as stored, whatever the header's method says.
  const auto same = zip.Add({.name = "same",
                             .content = "raw bytes",
                             .deflate = true,
                             .storedData = std::string("raw bytes")});
  zip.Finish(false);
  Open("a.olm");
  ASSERT_LT(small.compressedSize, 100u);

  Buffer b = Extract(EntryOf(empty, 0));
  ASSERT_TRUE(b);
  EXPECT_EQ(b[0], '\0');

  b = Extract(EntryOf(small, 4000));
  ASSERT_TRUE(b);
  EXPECT_EQ(std::string(b.get(), 4000), std::string(4000, 'q'));
  EXPECT_EQ(b[4000], '\0');

  b = Extract(EntryOf(large, big.size()));
  ASSERT_TRUE(b);
  EXPECT_EQ(std::string(b.get(), big.size()), big);
  EXPECT_EQ(b[big.size()], '\0');

  b = Extract(OlmZipEntry{u"same", same.dataOffset, 9, 9});
  ASSERT_TRUE(b);
  EXPECT_STREQ(b.get(), "raw bytes");
}

TEST_F(ExtractTest, CorruptDeflateKeepsTheOutputBeforeTheErrorAndZerosAfter) {
  const std::string good = Text(5000);
  ZipWriter zip(dir_.File("c.olm"));
  const auto corrupt = zip.Add({.name = "corrupt",
                                .content = "",
                                .deflate = true,
                                .storedData = StoredBlocksThenCorruption(good)});
  zip.Finish(false);
  Open("c.olm");
  Buffer b = Extract(EntryOf(corrupt, 8000));
  ASSERT_TRUE(b);
  EXPECT_EQ(std::string(b.get(), 5000), good);
  EXPECT_EQ(std::string(b.get() + 5000, 3001), std::string(3001, '\0'));
}

TEST_F(ExtractTest, OutputBeyondTheDeclaredSizeIsNotStored) {
  const std::string content = Text(40000);
  ZipWriter zip(dir_.File("o.olm"));
  const auto w = zip.Add({.name = "over", .content = content, .deflate = true});
  zip.Finish(false);
  Open("o.olm");
  // The first 16 KB step fits into 20000 bytes, the second would not.
  Buffer b = Extract(EntryOf(w, 20000));
  ASSERT_TRUE(b);
  EXPECT_EQ(std::string(b.get(), 16384), content.substr(0, 16384));
  EXPECT_EQ(std::string(b.get() + 16384, 20000 - 16384 + 1), std::string(20000 - 16384 + 1, '\0'));
}

TEST_F(ExtractTest, TruncatedStoredDataAndImpossibleSizes) {
  ZipWriter zip(dir_.File("t.olm"));
  const auto w = zip.Add({.name = "t", .content = "abcdef"});
  zip.Finish(false);
  Open("t.olm");
  // Stored data running past the end of the file: a read the file's end cut short.
  WString readFailure;
  EXPECT_FALSE(Extract(OlmZipEntry{u"t", w.dataOffset + 3, 10, 10}, readFailure));
  EXPECT_EQ(readFailure, kArchiveEndsEarly);
  // Sizes that a 32-bit buffer cannot hold give no buffer rather than a truncated one.
  EXPECT_FALSE(Extract(OlmZipEntry{u"t", w.dataOffset, 0x100000000ULL, 0x100000000ULL}));
  EXPECT_FALSE(Extract(OlmZipEntry{u"t", w.dataOffset, 10, 0xFFFFFFFFULL}));
  // Garbage that is no deflate stream at all.
  Buffer g = Extract(OlmZipEntry{u"t", w.dataOffset, 6, 50});
  ASSERT_TRUE(g);
  EXPECT_EQ(g[50], '\0');
  // No archive open: a failure of the file layer gives NULL.
  archive_.m_file.Close();
  EXPECT_FALSE(Extract(OlmZipEntry{u"t", 0, 1, 1}));
}

// A damaged header may declare any size up to the largest entry read as XML: the buffer costs
// only the bytes written. One byte more is refused before anything is allocated or read, as a
// small archive that inflates to gigabytes would otherwise be held as text several times over.
TEST_F(ExtractTest, DeclaredSizesUpToTheXmlEntryLimitCostOnlyTheBytesWritten) {
  ZipWriter zip(dir_.File("h.olm"));
  const auto w = zip.Add({.name = "h", .content = "<a>x</a>", .deflate = true});
  zip.Finish(false);
  Open("h.olm");
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  Buffer b = Extract(EntryOf(w, kMaxXmlEntrySize));
  ASSERT_TRUE(b);
  EXPECT_STREQ(b.get(), "<a>x</a>");
  EXPECT_EQ(b[kMaxXmlEntrySize], '\0');
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's own bookkeeping touches memory of its own
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);  // KB
#endif
  EXPECT_FALSE(Extract(EntryOf(w, kMaxXmlEntrySize + 1)));
  EXPECT_FALSE(Extract(
      OlmZipEntry{u"h", w.dataOffset, kMaxXmlEntrySize + 1, kMaxXmlEntrySize + 1}));  // stored
}

// The read system calls this process has made so far, or -1 where the system does not say.
long long ReadCallsSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "syscr:") return value;
  }
  return -1;
}

// Deflate data that the file cuts short, under a compressed size of 0xFFFFFFFF: the extraction
// fails at the first read that finds the end of the file, with the reason.
TEST_F(ExtractTest, InflationFailsWhereTheFileEnds) {
  const std::string content = Text(100000);
  const std::string deflated = ZipWriter::Deflate(content);
  const std::string cut = deflated.substr(0, deflated.size() / 2);
  ZipWriter zip(dir_.File("cut.olm"));
  const auto w = zip.Add({.name = "cut",
                          .content = content,
                          .deflate = true,
                          .storedData = cut,
                          .headerCompressedSize = 0xFFFFFFFF});
  zip.Finish(false);
  Open("cut.olm");
  if (ReadCallsSoFar() < 0) GTEST_SKIP() << "the system does not count read calls";
  const long long before = ReadCallsSoFar();
  WString readFailure;
  Buffer b = Extract(OlmZipEntry{u"cut", w.dataOffset, 0xFFFFFFFF, content.size()}, readFailure);
  const long long reads = ReadCallsSoFar() - before - 1;  // less the count's own read
  EXPECT_FALSE(b);
  EXPECT_EQ(readFailure, kArchiveEndsEarly);
  // Each 16 KB piece of the cut data is one read, then one that finds the end.
  EXPECT_LE(reads, static_cast<long long>(cut.size() / 16384 + 4));
}

// An archive cut after its scan (a copy still being written, a file replaced under the program):
// an entry whose data the file no longer holds whole is a failed read with the reason, stored or
// deflated, cut in its first or a later piece. An entry the file holds whole reads as before,
// also a deflated one whose last piece is shorter than a read piece and ends the file, so that
// its last read asks for more than the file has left.
TEST_F(ExtractTest, AnEntryTheFileEndsInIsAFailedReadWithTheReason) {
  const std::string stored = Text(50000);
  const std::string deflated = Text(200000);
  const std::string last = Text(110000);
  const std::string path = dir_.File("cut.olm");
  ZipWriter zip(path);
  const auto s = zip.Add({.name = "stored", .content = stored});
  const auto d = zip.Add({.name = "deflated", .content = deflated, .deflate = true});
  const auto l = zip.Add({.name = "last", .content = last, .deflate = true});
  zip.Finish(false);
  ASSERT_GT(d.compressedSize, 2 * kPiece);
  ASSERT_GT(l.compressedSize, kPiece);
  ASSERT_NE(l.compressedSize % kPiece, 0u);
  const std::uint64_t end = zip.Position();
  ASSERT_EQ(l.dataOffset + l.compressedSize, end);
  const std::string contents[] = {stored, deflated, last};

  ProgressRecorder progress;
  ASSERT_TRUE(ScanFile(archive_, path, &progress));
  ASSERT_EQ(archive_.m_entries.size(), 3u);
  // Cut to ever shorter lengths; each entry is whole (true) or cut.
  const struct {
    const char* what;
    std::uint64_t length;
    bool whole[3];
  } cases[] = {
      {"not cut", end, {true, true, true}},
      {"one byte short of the end", end - 1, {true, true, false}},
      {"in a later piece of deflated data", d.dataOffset + kPiece + 100, {true, false, false}},
      {"in the first piece of deflated data", d.dataOffset + 100, {true, false, false}},
      {"in stored data", s.dataOffset + stored.size() - 1, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::resize_file(path, c.length);
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      WString readFailure;
      Buffer b = Extract(archive_.m_entries[i], readFailure);
      if (c.whole[i]) {
        ASSERT_TRUE(b);
        EXPECT_EQ(std::string(b.get()), contents[i]);
        EXPECT_EQ(readFailure, u"");
      } else {
        EXPECT_FALSE(b);
        EXPECT_EQ(readFailure, kArchiveEndsEarly);
      }
    }
  }
}

TEST_F(ExtractTest, SampleArchiveEntriesMatchAnIndependentReader) {
  SKIP_WITHOUT_SAMPLE_ARCHIVE();
  const std::string sample = CopyOfSampleArchive(dir_);
  ProgressRecorder progress;
  ASSERT_TRUE(ScanFile(archive_, sample, &progress));
  const auto& entries = archive_.m_entries;
  const auto it = std::find_if(entries.begin(), entries.end(), [](const OlmZipEntry& e) {
    return e.name == u"Local/Address Book/Contacts.xml";
  });
  ASSERT_NE(it, entries.end());
  Buffer b = Extract(*it);
  ASSERT_TRUE(b);
  const std::string text(b.get(), it->uncompressedSize);
  EXPECT_EQ(text.find("<contacts"), 0u);
  EXPECT_NE(text.find("</contacts>"), std::string::npos);
}

}  // namespace
