// The scanner reads only the bytes around each header, in pieces of changing size. These tests
// hold it against the reference scan, which tests every position of the whole file in memory, one
// byte at a time: the header offsets, the index and every progress message must be the same, for
// realistic archives, for names and gaps that cross every piece size, and for damaged bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ArchiveTestSupport.h"
#include "archive/OlmArchive.h"
#include "platform/MessageBox.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "tools/fixture/OlmArchiveBuilder.h"
#include "tools/fixture/ZipWriter.h"
#include "tools/reference/ReferenceScan.h"

namespace {

class ScanReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageBoxService(&boxes_); }
  void TearDown() override { SetMessageBoxService(nullptr); }

  // Scans path with the archive reader and compares everything with the reference.
  void ExpectSameAsReference(const std::string& path) {
    const ReferenceScan expected = ScanInMemory(ReadFileBytes(path));
    ProgressRecorder progress;
    COlmArchive archive;
    ASSERT_TRUE(ScanFile(archive, path, &progress));
    EXPECT_EQ(archive.m_headerOffsets, expected.offsets);
    EXPECT_EQ(RowsOf(archive), expected.rows);
    EXPECT_EQ(progress.messages, expected.progress);
  }

  std::string Path(const std::string& name) const { return dir_.File(name); }

  TempDir dir_;
  MessageBoxRecorder boxes_;
};

ZipEntrySpec Entry(std::string name, std::string content, bool zip64) {
  ZipEntrySpec spec;
  spec.name = std::move(name);
  spec.content = std::move(content);
  spec.zip64 = zip64;
  spec.versionNeeded = zip64 ? 45 : 20;
  return spec;
}

// Names of 1 to 1024 bytes (around every piece and read size), ZIP64 and normal headers, gaps
// of foreign bytes from a few bytes to several megabytes, data descriptors and deflated data.
void WriteBoundaryArchive(const std::string& path) {
  ZipWriter zip(path);
  std::mt19937 random(7);
  const std::size_t nameLengths[] = {1,   70,  200, 225, 226,  227, 240,
                                     255, 256, 300, 511, 1000, 1024};
  for (std::size_t n : nameLengths) {
    for (bool zip64 : {true, false}) {
      zip.Add(
          Entry(std::string(n - 1, zip64 ? 'z' : 'n') + "\xC3", std::string(n % 97, 'd'), zip64));
    }
  }
  std::string noise(3 * 0x100000 + 123, '\0');
  for (char& c : noise) c = static_cast<char>(random() % 200 + 1);  // never "P" 03 04 by luck
  zip.AddRaw(noise);
  zip.Add(Entry("after the noise.xml", "<a/>", true));
  zip.AddRaw("PK\x03\x04 too short for a header");
  ZipEntrySpec descriptor = Entry(std::string(400, 'q'), std::string(70000, 'x'), false);
  descriptor.dataDescriptor = true;
  zip.Add(descriptor);
  ZipEntrySpec deflated = Entry("deflated.xml", std::string(50000, 'y'), true);
  deflated.deflate = true;
  zip.Add(deflated);
  ZipEntrySpec longName = Entry(std::string(1025, 'r'), "rejected name length", false);
  zip.Add(longName);
  zip.Add(Entry(std::string("with\0nul.xml", 12), "nul", false));
  zip.Finish();
}

// Runs of small entries, which the scanner reads in windows that hold many headers, between
// entries large enough to be jumped over: headers, names and ZIP64 sizes fall across window ends
// at every offset, and descriptor entries send the search through their data.
void WriteSmallAndLargeEntriesArchive(const std::string& path) {
  ZipWriter zip(path);
  std::mt19937 random(5);
  for (int run = 0; run < 4; ++run) {
    for (int k = 0; k < 1500; ++k) {
      const bool zip64 = random() % 2 == 0;
      ZipEntrySpec spec = Entry(std::string(1 + random() % 300, static_cast<char>('a' + run)),
                                std::string(random() % 4000, 'm'), zip64);
      spec.dataDescriptor = !zip64 && random() % 10 == 0;
      zip.Add(spec);
    }
    zip.Add(Entry("large " + std::to_string(run), std::string(run * 200000 + 20000, 'L'),
                  run % 2 == 0));
  }
  zip.Finish();
}

TEST_F(ScanReferenceTest, RealisticArchivesMatchTheReference) {
  OlmFixtureOptions options;
  options.accounts = 2;
  options.foldersPerAccount = 4;
  options.messagesPerFolder = 6;
  options.attachmentsPerMessage = 2;
  options.attachmentSize = 300000;  // more than a first-pass piece of some pieces apart
  BuildOlmArchive(Path("stored.olm"), options);
  ExpectSameAsReference(Path("stored.olm"));

  options.deflate = true;
  options.attachmentsPerMessage = 0;
  BuildOlmArchive(Path("deflated.olm"), options);
  ExpectSameAsReference(Path("deflated.olm"));
}

TEST_F(ScanReferenceTest, NamesAndGapsAroundEveryPieceSizeMatchTheReference) {
  WriteBoundaryArchive(Path("boundaries.zip"));
  ExpectSameAsReference(Path("boundaries.zip"));
}

TEST_F(ScanReferenceTest, SmallEntriesReadInWindowsAndLargeOnesJumpedOverMatchTheReference) {
  WriteSmallAndLargeEntriesArchive(Path("small-and-large.zip"));
  ExpectSameAsReference(Path("small-and-large.zip"));
}

TEST_F(ScanReferenceTest, DamagedBytesMatchTheReference) {
  // Random bytes overwritten in a small archive: headers with lying sizes, names and extra
  // fields that run past the end, signatures where none belong.
  OlmFixtureOptions options;
  options.foldersPerAccount = 2;
  options.messagesPerFolder = 3;
  options.bodySize = 300;
  options.attachmentsPerMessage = 1;
  options.attachmentSize = 2000;
  options.contacts = options.groups = options.calendarEvents = options.notes = 1;
  BuildOlmArchive(Path("base.olm"), options);
  const std::string base = ReadFileBytes(Path("base.olm"));
  std::mt19937 random(11);
  for (int round = 0; round < 150; ++round) {
    std::string damaged = base;
    const int flips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < flips; ++i) {
      damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
    }
    if (round % 5 == 0) damaged.resize(random() % damaged.size() + 1);
    WriteFileBytes(Path("damaged.olm"), damaged);
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameAsReference(Path("damaged.olm"));
  }
}

}  // namespace
