// The scanner reads only the bytes around each header, in pieces of changing size. These tests
// hold it against a reference that tests every position of the whole file in memory, one byte
// at a time: the header offsets, the index and every progress message must be the same, for
// realistic archives, for names and gaps that cross every piece size, and for damaged bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/OlmArchive.h"
#include "archive/OlmMessages.h"
#include "archive/ZipFormat.h"
#include "platform/MessageBox.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "tools/fixture/OlmArchiveBuilder.h"
#include "tools/fixture/ZipWriter.h"

namespace {

using namespace zipformat;
using Message = ProgressRecorder::Message;

struct ReferenceScan {
  std::vector<std::uint64_t> offsets;
  std::vector<EntryRow> rows;
  std::vector<Message> progress;
};

// Little-endian values at any offset; bytes past the end of the file read as zero.
class Bytes {
 public:
  explicit Bytes(std::string data) : data_(std::move(data)) {}
  std::uint64_t Size() const { return data_.size(); }
  unsigned char At(std::uint64_t i) const {
    return i < data_.size() ? static_cast<unsigned char>(data_[i]) : 0;
  }
  std::uint64_t Le(std::uint64_t at, int width) const {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | At(at + static_cast<std::uint64_t>(i));
    return v;
  }
  // Bytes [at, at + n) up to the first NUL.
  std::string CString(std::uint64_t at, std::uint64_t n) const {
    std::string s;
    for (std::uint64_t i = 0; i < n && At(at + i) != 0; ++i)
      s.push_back(static_cast<char>(At(at + i)));
    return s;
  }

 private:
  std::string data_;
};

WPARAM Permille(std::uint64_t part, std::uint64_t whole) {
  return static_cast<WPARAM>(1000.0 * static_cast<double>(part) / static_cast<double>(whole));
}

void ReferenceFirstPass(const Bytes& f, ReferenceScan& out) {
  const std::uint64_t length = f.Size();
  std::uint64_t p = 0;
  while (p <= length && length - p >= kLocalHeaderSize) {
    if (f.Le(p, 4) != kLocalHeaderSignature) {
      ++p;
      if (p % 10000 == 0) out.progress.push_back({WM_PROGRESS_STEP, Permille(p, length), 0});
      continue;
    }
    const auto versionNeeded = f.Le(p + 4, 2), flags = f.Le(p + 6, 2);
    const auto compressed = f.Le(p + 18, 4), n = f.Le(p + 26, 2), e = f.Le(p + 28, 2);
    if (versionNeeded >= 0x8000 || flags >= 0x8000 || e >= 0x8000 || n > 1024) {
      p += kLocalHeaderSize;
    } else {
      out.offsets.push_back(p);
      std::uint64_t size = compressed;
      if (compressed == 0xFFFFFFFF) {
        size = f.Le(p + 30 + n + 12, 8);
        if (size > length || p + size > length) size = 1;
      }
      const std::uint64_t behind = p + 30 + n + e;
      p = size > UINT64_MAX - behind ? UINT64_MAX : behind + size;
    }
    out.progress.push_back({WM_PROGRESS_STEP, Permille(std::min(p, length), length), 0});
  }
}

void ReferenceSecondPass(const Bytes& f, ReferenceScan& out) {
  const std::uint64_t length = f.Size();
  const std::size_t count = out.offsets.size();
  for (std::size_t k = 0; k < count; ++k) {
    out.progress.push_back({WM_PROGRESS_STEP, Permille(k, count), 0});
    const std::uint64_t at = out.offsets[k];
    if (f.Le(at, 4) != kLocalHeaderSignature) continue;
    const auto n = f.Le(at + 26, 2), e = f.Le(at + 28, 2);
    const bool nameInFile = at + 30 + n < length;
    const std::uint64_t dataOffset = at + 30 + n + e;
    std::uint64_t compressed = f.Le(at + 18, 4), uncompressed = f.Le(at + 22, 4);
    const std::string name = nameInFile ? f.CString(at + 30, n) : std::string();
    if (f.Le(at + 4, 2) == kZip64Version) {
      if (dataOffset < length && e >= 20 && f.Le(at + 30 + n, 2) == 1) {
        uncompressed = f.Le(at + 30 + n + 4, 8);
        compressed = f.Le(at + 30 + n + 12, 8);
      }
      out.rows.emplace_back(COlmArchive::EntryNameToCString(name.c_str()).ToUtf8(), dataOffset,
                            compressed, uncompressed);
      continue;
    }
    const auto flags = f.Le(at + 6, 2);
    if ((flags & 0x0008) != 0 && k + 1 < count && at + 42 < length && compressed == 0 &&
        uncompressed == 0) {
      compressed = f.Le(out.offsets[k + 1] - 16 + 8, 4);
      uncompressed = f.Le(out.offsets[k + 1] - 16 + 12, 4);
    }
    if (!nameInFile) continue;
    WString decoded;
    if ((flags & 0x0800) != 0) {
      decoded = COlmArchive::EntryNameToCString(name.c_str());
    } else {
      for (unsigned char c : name) decoded.push_back(c);
    }
    out.rows.emplace_back(decoded.ToUtf8(), dataOffset, compressed, uncompressed);
  }
  out.progress.push_back({WM_PROGRESS_STEP, 1000, 0});
}

ReferenceScan ScanInMemory(const std::string& data) {
  const Bytes f(data);
  ReferenceScan out;
  out.progress.push_back({WM_PROGRESS_RESET, 0, 1000});
  ReferenceFirstPass(f, out);
  ReferenceSecondPass(f, out);
  return out;
}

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
