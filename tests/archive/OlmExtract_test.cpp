#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "ArchiveTestSupport.h"
#include "archive/OlmArchive.h"
#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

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
  // Stored data running past the end of the file: what is there, then zeros.
  Buffer b = Extract(OlmZipEntry{u"t", w.dataOffset + 3, 10, 10});
  ASSERT_TRUE(b);
  EXPECT_EQ(std::string(b.get(), 11), std::string("def") + std::string(8, '\0'));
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

TEST_F(ExtractTest, AHugeDeclaredSizeCostsOnlyTheBytesWritten) {
  ZipWriter zip(dir_.File("h.olm"));
  const auto w = zip.Add({.name = "h", .content = "<a>x</a>", .deflate = true});
  zip.Finish(false);
  Open("h.olm");
  const std::uint64_t declared = 1ULL << 30;  // a damaged header's 1 GB
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  Buffer b = Extract(EntryOf(w, declared));
  ASSERT_TRUE(b);
  EXPECT_STREQ(b.get(), "<a>x</a>");
  EXPECT_EQ(b[declared], '\0');
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's own bookkeeping touches memory of its own
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);  // KB
#endif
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
