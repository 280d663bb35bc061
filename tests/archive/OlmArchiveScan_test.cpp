#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "ArchiveTestSupport.h"
#include "archive/OlmArchive.h"
#include "archive/OlmMessages.h"
#include "platform/MessageBox.h"
#include "support/ReadGate.h"
#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

using Message = ProgressRecorder::Message;

constexpr std::size_t kPiece = 0x100000;

std::string LocalHeaderBytes(std::uint16_t version, std::uint16_t flags, std::uint32_t compressed,
                             std::uint32_t uncompressed, std::uint16_t nameLength,
                             std::uint16_t extraLength) {
  std::string h = "PK\x03\x04";
  auto put16 = [&](std::uint16_t v) {
    h.push_back(static_cast<char>(v & 0xFF));
    h.push_back(static_cast<char>(v >> 8));
  };
  auto put32 = [&](std::uint32_t v) {
    put16(static_cast<std::uint16_t>(v & 0xFFFF));
    put16(static_cast<std::uint16_t>(v >> 16));
  };
  put16(version);
  put16(flags);
  put16(0);
  put16(0);
  put16(0);
  put32(0);
  put32(compressed);
  put32(uncompressed);
  put16(nameLength);
  put16(extraLength);
  return h;
}

class ScanTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageBoxService(&boxes_); }
  void TearDown() override { SetMessageBoxService(nullptr); }

  BOOL Scan(const std::string& path) { return ScanFile(archive_, path, &progress_); }

  TempDir dir_;
  MessageBoxRecorder boxes_;
  ProgressRecorder progress_;
  COlmArchive archive_;
};

TEST_F(ScanTest, EmptyOrMissingFileFailsWithItsMessageAndNoProgress) {
  WriteFileBytes(dir_.File("empty.olm"), "");
  EXPECT_FALSE(Scan(dir_.File("empty.olm")));
  EXPECT_FALSE(archive_.m_file.IsOpen());

  archive_.m_entries.push_back(OlmZipEntry{u"kept", 1, 2, 3});
  archive_.m_hWndNotify = &progress_;
  EXPECT_FALSE(archive_.ScanArchive(WString::FromUtf8(dir_.File("missing.olm"))));
  EXPECT_EQ(archive_.m_entries.size(), 1u);  // the index is left to its users

  EXPECT_EQ(boxes_.Texts(), (std::vector<WString>{u"file size zero .returning.......",
                                                  u"cant open source file......."}));
  EXPECT_TRUE(progress_.messages.empty());
}

TEST_F(ScanTest, FileWithoutSignatureGivesNoEntriesAndFullProgress) {
  WriteFileBytes(dir_.File("plain"), std::string(5000, 'x'));
  EXPECT_TRUE(Scan(dir_.File("plain")));
  EXPECT_TRUE(archive_.m_entries.empty());
  EXPECT_EQ(progress_.messages,
            (std::vector<Message>{{WM_PROGRESS_RESET, 0, 1000}, {WM_PROGRESS_STEP, 1000, 0}}));

  // One step per 10000 bytes searched, by file position.
  progress_.messages.clear();
  WriteFileBytes(dir_.File("plain2"), std::string(25000, 'x'));
  EXPECT_TRUE(Scan(dir_.File("plain2")));
  EXPECT_EQ(progress_.messages, (std::vector<Message>{{WM_PROGRESS_RESET, 0, 1000},
                                                      {WM_PROGRESS_STEP, 400, 0},
                                                      {WM_PROGRESS_STEP, 800, 0},
                                                      {WM_PROGRESS_STEP, 1000, 0}}));
}

TEST_F(ScanTest, IndexesStoredDeflatedZip64AndDescriptorEntriesWithTrueOffsets) {
  ZipWriter zip(dir_.File("mixed.olm"));
  zip.Add({.name = "Accounts/", .content = "", .versionNeeded = 45, .zip64 = true});
  zip.Add({.name = "stored.xml", .content = "<a>stored</a>"});
  zip.Add({.name = "deflated.xml", .content = std::string(5000, 'z'), .deflate = true});
  zip.Add({.name = "Ordner/Grüße.xml",
           .content = "<b/>",
           .versionNeeded = 45,
           .flags = 0x0800,
           .zip64 = true});
  zip.Add({.name = "descriptor.xml",
           .content = std::string(3000, 'd'),
           .deflate = true,
           .dataDescriptor = true});
  zip.Add({.name = "last.xml", .content = "end"});
  zip.Finish();
  ASSERT_TRUE(Scan(dir_.File("mixed.olm")));
  EXPECT_EQ(RowsOf(archive_), ListWithPythonZipfile(dir_.File("mixed.olm")));
  ASSERT_EQ(archive_.m_entries.size(), 6u);
  EXPECT_EQ(archive_.m_entries[3].name, u"Ordner/Grüße.xml");
  ASSERT_EQ(archive_.m_headerOffsets.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(archive_.m_headerOffsets[i], zip.Entries()[i].headerOffset);
  }
  EXPECT_TRUE(archive_.m_file.IsOpen());  // extraction reads through it
  EXPECT_EQ(progress_.messages.front(), (Message{WM_PROGRESS_RESET, 0, 1000}));
  EXPECT_EQ(progress_.messages.back(), (Message{WM_PROGRESS_STEP, 1000, 0}));
}

TEST_F(ScanTest, RejectedCandidateSkipsThirtyBytes) {
  // A signature whose name length is 1025 is rejected; a real header starting within its 30
  // bytes is not found, one starting right after them is.
  std::string bytes = LocalHeaderBytes(20, 0, 0, 0, 1025, 0);
  bytes.replace(10, 4, "PK\x03\x04");  // inside the rejected 30 bytes
  const std::string next = LocalHeaderBytes(20, 0, 1, 1, 1, 0) + "h" + "X";
  bytes += LocalHeaderBytes(20, 0, 1, 1, 1, 0) + "n" + "Y";
  bytes += next;
  WriteFileBytes(dir_.File("rejected"), bytes);
  ASSERT_TRUE(Scan(dir_.File("rejected")));
  ASSERT_EQ(archive_.m_entries.size(), 2u);
  EXPECT_EQ(archive_.m_entries[0].name, u"n");
  EXPECT_EQ(archive_.m_entries[0].dataOffset, 30u + 31u);
  EXPECT_EQ(archive_.m_entries[1].name, u"h");
}

TEST_F(ScanTest, SignaturesInsideSkippedDataAreNeverTested) {
  // Data of 3 MB that is full of fake headers, across several 1 MB pieces.
  std::string data;
  while (data.size() < 3 * kPiece) data += LocalHeaderBytes(20, 0, 0, 0, 3, 0) + "bad" + "....";
  ZipWriter zip(dir_.File("fakes.olm"));
  zip.Add({.name = "big.bin", .content = data});
  zip.Add({.name = "after.xml", .content = "<x/>"});
  zip.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("fakes.olm")));
  ASSERT_EQ(archive_.m_entries.size(), 2u);
  EXPECT_EQ(archive_.m_entries[1].name, u"after.xml");
}

TEST_F(ScanTest, HeaderAcrossAPieceBoundaryIsFoundWhole) {
  ZipWriter zip(dir_.File("boundary.olm"));
  zip.AddRaw(std::string(kPiece - 10, 'x'));
  zip.Add({.name = "straddles.xml", .content = "<s/>"});
  zip.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("boundary.olm")));
  ASSERT_EQ(archive_.m_entries.size(), 1u);
  EXPECT_EQ(archive_.m_headerOffsets[0], kPiece - 10);
  EXPECT_EQ(archive_.m_entries[0].uncompressedSize, 4u);
}

// In normal mode only flag bit 3 sends the search for sizes to the 16 bytes before the next
// header. A re-packed archive marks its non-ASCII directories with the UTF-8 flag alone and zero
// sizes: they keep their zero sizes instead of reading their own name's bytes as sizes.
TEST_F(ScanTest, DataDescriptorRuleOfNormalMode) {
  const std::string descriptor("\0\0\0\0\0\0\0\0\x07\0\0\0\x09\0\0\0", 16);
  ZipWriter zip(dir_.File("dd.olm"));
  zip.Add({.name = "a.xml", .content = std::string(700, 'a'), .dataDescriptor = true});
  zip.Add({.name = "\xC3\x9C"
                   "bersicht/",
           .content = "",
           .flags = 0x0800});
  zip.Add({.name = "utf8.xml", .content = "", .flags = 0x0808, .storedData = std::string("")});
  zip.AddRaw(descriptor);
  zip.Add({.name = "bit4.xml", .content = "", .flags = 0x0010, .storedData = std::string("")});
  zip.AddRaw(descriptor);
  zip.Add({.name = "c.xml", .content = std::string(10, 'c'), .dataDescriptor = true});
  zip.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("dd.olm")));
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected = {
      {700, 700},  // its own descriptor
      {0, 0},      // UTF-8 flag alone
      {7, 9},      // descriptor flag with the UTF-8 flag
      {0, 0},      // another flag above bit 3
      {0, 0},      // the last header found keeps its zero sizes
  };
  ASSERT_EQ(archive_.m_entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(archive_.m_entries[i].compressedSize, expected[i].first) << i;
    EXPECT_EQ(archive_.m_entries[i].uncompressedSize, expected[i].second) << i;
  }
}

// Names of normal-mode headers with the UTF-8 flag are decoded as UTF-8, as re-packing tools
// write them; without the flag each byte stays the character of the same code.
TEST_F(ScanTest, NormalModeNamesFollowTheUtf8Flag) {
  ZipWriter zip(dir_.File("names.olm"));
  zip.Add({.name = "\xC3\x9Cn/", .content = "", .flags = 0x0800});
  zip.Add({.name = "Gr\xC3\xBC\xC3\x9F\x65.xml", .content = "<g/>", .flags = 0x0800});
  zip.Add({.name = "\xC3\xBC", .content = "x"});
  zip.Add({.name = "bad\xFF.xml", .content = "<b/>", .flags = 0x0800});
  zip.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("names.olm")));
  const std::vector<WString> expected = {u"\u00DCn/", u"Gr\u00FC\u00DFe.xml", u"\u00C3\u00BC",
                                         u"bad\uFFFD.xml"};
  ASSERT_EQ(archive_.m_entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(archive_.m_entries[i].name, expected[i]) << i;
  }
}

TEST_F(ScanTest, Zip64ModeIsChosenByVersion45Exactly) {
  ZipWriter zip(dir_.File("modes.olm"));
  // Version 45 with a ZIP64 block: sizes from the block, uncompressed first.
  zip.Add({.name = "block",
           .content = "abc",
           .versionNeeded = 45,
           .zip64 = true,
           .zip64CompressedSize = 3,
           .zip64UncompressedSize = 3});
  // Version 45 without an extra field: the header's own sizes.
  zip.Add({.name = "\xC3\xBC", .content = "hello", .versionNeeded = 45});
  // Version 46 is normal mode: the name is taken byte for byte.
  zip.Add({.name = "\xC3\xBC", .content = "x", .versionNeeded = 46});
  zip.Add({.name = "tail", .content = "t"});
  zip.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("modes.olm")));
  ASSERT_EQ(archive_.m_entries.size(), 4u);
  EXPECT_EQ(archive_.m_entries[0].compressedSize, 3u);
  EXPECT_EQ(archive_.m_entries[1].name, u"\u00FC");
  EXPECT_EQ(archive_.m_entries[1].compressedSize, 5u);
  EXPECT_EQ(archive_.m_entries[2].name, u"\u00C3\u00BC");
}

TEST_F(ScanTest, Zip64BlockSizesAreTakenUncompressedFirst) {
  ZipWriter zip(dir_.File("order.olm"));
  zip.Add({.name = "a",
           .content = "abcd",
           .versionNeeded = 45,
           .zip64 = true,
           .storedData = std::string("abcd"),
           .zip64CompressedSize = 4,
           .zip64UncompressedSize = 999});
  zip.Add({.name = "b", .content = "b"});
  zip.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("order.olm")));
  ASSERT_EQ(archive_.m_entries.size(), 2u);
  EXPECT_EQ(archive_.m_entries[0].uncompressedSize, 999u);
  EXPECT_EQ(archive_.m_entries[0].compressedSize, 4u);
}

TEST_F(ScanTest, Zip64SizePastTheEndMovesTheSearchOneByteBehindTheExtraField) {
  ZipWriter zip(dir_.File("past.olm"));
  const auto& damaged = zip.Add({.name = "d",
                                 .content = "",
                                 .versionNeeded = 45,
                                 .zip64 = true,
                                 .storedData = std::string(""),
                                 .zip64CompressedSize = 0x7FFFFFFFFFFFULL});
  const std::uint64_t extraEnd = damaged.dataOffset;
  zip.AddRaw("P");  // the byte the search skips
  zip.Add({.name = "found", .content = "f"});
  zip.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("past.olm")));
  ASSERT_EQ(archive_.m_headerOffsets.size(), 2u);
  EXPECT_EQ(archive_.m_headerOffsets[1], extraEnd + 1);
}

TEST_F(ScanTest, DamagedHeadersNeverCrashOrLoop) {
  // Truncated headers, names and extra fields running past the end, sizes that overflow.
  const std::string cases[] = {
      LocalHeaderBytes(20, 0, 0, 0, 0, 0).substr(0, 29),
      LocalHeaderBytes(45, 0, 0xFFFFFFFF, 0xFFFFFFFF, 500, 300) + "abc",
      LocalHeaderBytes(20, 0x0008, 0, 0, 4, 0) + "name",
      LocalHeaderBytes(20, 0, 0xFFFFFFF0, 0, 0, 0) + LocalHeaderBytes(20, 0, 0, 0, 0, 0),
      LocalHeaderBytes(45, 0, 0xFFFFFFFF, 0, 0, 20) + std::string(12, '\0') +
          std::string(8, '\xFF'),
  };
  for (const auto& bytes : cases) {
    WriteFileBytes(dir_.File("damaged"), bytes);
    EXPECT_TRUE(Scan(dir_.File("damaged")));
    for (const auto& e : archive_.m_entries) EXPECT_LE(e.name.size(), 1024u);
  }
}

TEST_F(ScanTest, SecondScanReplacesOffsetsAndAppendsToTheIndex) {
  ZipWriter one(dir_.File("one.olm"));
  one.Add({.name = "1", .content = "1"});
  one.Finish(false);
  ZipWriter two(dir_.File("two.olm"));
  two.Add({.name = "2a", .content = "2"});
  two.Add({.name = "2b", .content = "2"});
  two.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("one.olm")));
  archive_.m_hWndNotify = &progress_;
  ASSERT_TRUE(archive_.ScanArchive(WString::FromUtf8(dir_.File("two.olm"))));
  EXPECT_EQ(archive_.m_headerOffsets.size(), 2u);
  EXPECT_EQ(archive_.m_entries.size(), 3u);
  File other;
  EXPECT_TRUE(other.OpenReadExclusive(WString::FromUtf8(dir_.File("one.olm"))));  // closed
}

// Clearing the index gives its memory back: a small archive scanned after a large one holds
// only what it needs.
TEST_F(ScanTest, ClearingTheIndexGivesItsMemoryBack) {
  ZipWriter large(dir_.File("large.olm"));
  for (int i = 0; i < 3000; ++i) large.Add({.name = "f" + std::to_string(i), .content = "x"});
  large.Finish(false);
  ZipWriter small(dir_.File("small.olm"));
  small.Add({.name = "a", .content = "x"});
  small.Add({.name = "b", .content = "y"});
  small.Finish(false);
  ASSERT_TRUE(Scan(dir_.File("large.olm")));
  ASSERT_EQ(archive_.m_entries.size(), 3000u);
  archive_.ClearIndex();
  EXPECT_EQ(archive_.m_entries.capacity(), 0u);
  EXPECT_EQ(archive_.m_headerOffsets.capacity(), 0u);
  ASSERT_TRUE(archive_.ScanArchive(WString::FromUtf8(dir_.File("small.olm"))));
  EXPECT_EQ(archive_.m_entries.capacity(), 2u);
}

// Asks the scan to stop at one of its progress steps, as Close does from the UI thread while a
// pass runs.
class StopAtStep : public ProgressRecorder {
 public:
  StopAtStep(COlmArchive& archive, std::size_t step) : archive_(archive), step_(step) {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    ProgressRecorder::HandleMessage(message, wParam, lParam);
    if (message == WM_PROGRESS_STEP && ++steps_ == step_) {
      archive_.m_bStopScan = 1;
      messagesAtStop = messages.size();
    }
    return 1;
  }
  std::size_t messagesAtStop = 0;

 private:
  COlmArchive& archive_;
  std::size_t step_;
  std::size_t steps_ = 0;
};

// A stop request ends either pass at its next header: no progress follows it, and the scan fails
// without a box, leaves the index as it found it and closes the file. The next scan runs whole.
TEST_F(ScanTest, AStopRequestEndsEitherPassAndLeavesTheIndexAsItFoundIt) {
  const std::string path = dir_.File("many.olm");
  ZipWriter zip(path);
  for (int i = 0; i < 3000; ++i)
    zip.Add({.name = "f" + std::to_string(i) + ".xml", .content = "x"});
  zip.Finish(false);
  // The second pass's steps start again from 0.
  ASSERT_TRUE(Scan(path));
  std::size_t firstPassSteps = 0;
  for (std::size_t i = 2; i < progress_.messages.size(); ++i) {
    if (progress_.messages[i].wParam < progress_.messages[i - 1].wParam) {
      firstPassSteps = i - 1;  // after the reset
      break;
    }
  }
  ASSERT_GE(firstPassSteps, 3000u);  // one per header at least

  const OlmZipEntry kept{u"kept", 1, 2, 3};
  const struct {
    const char* pass;
    std::size_t step;
  } cases[] = {{"first pass", 1}, {"second pass", firstPassSteps + 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pass);
    StopAtStep progress(archive_, c.step);
    archive_.ClearIndex();
    archive_.m_entries.push_back(kept);
    archive_.m_bStopScan = 0;
    archive_.m_hWndNotify = &progress;
    EXPECT_FALSE(archive_.ScanArchive(WString::FromUtf8(path)));
    ASSERT_GT(progress.messagesAtStop, 0u);
    EXPECT_EQ(progress.messages.size(), progress.messagesAtStop);
    ASSERT_EQ(archive_.m_entries.size(), 1u);
    EXPECT_EQ(archive_.m_entries[0].name, kept.name);
    EXPECT_EQ(archive_.m_entries.capacity(), 1u);  // the room reserved for the index went too
    EXPECT_TRUE(archive_.m_headerOffsets.empty());
    EXPECT_FALSE(archive_.m_file.IsOpen());
    EXPECT_TRUE(archive_.m_readFailure.empty());
  }
  EXPECT_TRUE(boxes_.Calls().empty());
  archive_.m_bStopScan = 0;
  ASSERT_TRUE(Scan(path));
  EXPECT_EQ(archive_.m_entries.size(), 3000u);
}

// Records, at each progress message, how many reads of the archive the gate has seen.
class ReadsAtProgress : public ProgressRecorder {
 public:
  explicit ReadsAtProgress(const ReadGate& gate) : gate_(gate) {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    ProgressRecorder::HandleMessage(message, wParam, lParam);
    reads.push_back(gate_.ReadCount());
    return 1;
  }
  std::vector<std::uint64_t> reads;

 private:
  const ReadGate& gate_;
};

// A read call that fails (a disk pulled, a share gone) ends either pass as a stop does: the scan
// fails without a box, drops the entries it had added and the header offsets, closes the file so
// that others may lock it, and gives the system's words for the cause.
TEST_F(ScanTest, AFailedReadEndsEitherPassLikeAStopAndSaysWhy) {
  // Entries with data descriptors: the second pass reads each descriptor from the file.
  const std::string path = dir_.File("descriptors.olm");
  ZipWriter zip(path);
  for (int i = 0; i < 20; ++i) {
    zip.Add({.name = "Local/Inbox/m" + std::to_string(i) + ".xml",
             .content = "<emails/>",
             .dataDescriptor = true});
  }
  zip.Finish();
  // A clean scan, counting reads. Its last messages are one step per header of the second pass,
  // sent before each header is read, and the final step.
  std::uint64_t firstPassReads = 0;
  std::uint64_t allReads = 0;
  {
    ReadGate counting(path, ReadGate::FailingReads{});
    ReadsAtProgress progress(counting);
    archive_.m_hWndNotify = &progress;
    archive_.ClearIndex();
    ASSERT_TRUE(archive_.ScanArchive(WString::FromUtf8(path)));
    ASSERT_EQ(archive_.m_entries.size(), 20u);
    firstPassReads = progress.reads[progress.reads.size() - 20 - 1];
    allReads = counting.ReadCount();
  }
  ASSERT_GE(firstPassReads, 1u);
  ASSERT_GT(allReads, firstPassReads);  // the second pass reads too

  const OlmZipEntry kept{u"kept", 1, 2, 3};
  const struct {
    const char* read;
    ReadGate::FailingReads failing;
  } cases[] = {
      {"the first", {.first = 1, .count = 1}},
      {"the first pass's last", {.first = firstPassReads, .count = 1}},
      {"the second pass's first", {.first = firstPassReads + 1, .count = 1}},
      {"the last", {.first = allReads, .count = 1}},
      {"every one", {.first = 1, .count = ReadGate::kEveryRead}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    archive_.ClearIndex();
    archive_.m_entries.push_back(kept);
    archive_.m_hWndNotify = &progress_;
    {
      ReadGate gate(path, c.failing);
      EXPECT_FALSE(archive_.ScanArchive(WString::FromUtf8(path)));
      EXPECT_EQ(gate.FailedCount(), 1u);
    }
    EXPECT_EQ(archive_.m_readFailure, u"Input/output error");
    ASSERT_EQ(archive_.m_entries.size(), 1u);
    EXPECT_EQ(archive_.m_entries[0].name, kept.name);
    EXPECT_EQ(archive_.m_entries.capacity(), 1u);
    EXPECT_TRUE(archive_.m_headerOffsets.empty());
    EXPECT_FALSE(archive_.m_file.IsOpen());
    File other;
    EXPECT_TRUE(other.OpenReadExclusive(WString::FromUtf8(path)));
  }
  EXPECT_TRUE(boxes_.Calls().empty());
  // The next scan of a sound disk runs whole and has nothing to say.
  ASSERT_TRUE(Scan(path));
  EXPECT_EQ(archive_.m_entries.size(), 20u);
  EXPECT_TRUE(archive_.m_readFailure.empty());
}

// A progress window that fails, as fail does, at the scan's first progress step.
class FailingProgress : public ProgressRecorder {
 public:
  explicit FailingProgress(std::function<void()> fail) : fail_(std::move(fail)) {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    ProgressRecorder::HandleMessage(message, wParam, lParam);
    if (message == WM_PROGRESS_STEP) fail_();
    return 1;
  }

 private:
  std::function<void()> fail_;
};

// Whatever else ends a scan, here the progress window failing, ends it as a failed read does and
// says what it was: memory that could not be had in the system's words, a failure that has words
// of its own in those, and anything else as an unknown error.
TEST_F(ScanTest, AnyOtherFailureEndsTheScanLikeAFailedReadAndSaysWhatItWas) {
  const std::string path = dir_.File("small.olm");
  ZipWriter zip(path);
  for (int i = 0; i < 3; ++i) zip.Add({.name = "Local/Inbox/m" + std::to_string(i) + ".xml"});
  zip.Finish();
  const OlmZipEntry kept{u"kept", 1, 2, 3};
  const struct {
    const char* thrown;
    std::function<void()> fail;
    WString told;
  } cases[] = {
      {"no memory", [] { throw std::bad_alloc(); }, u"Cannot allocate memory"},
      {"an exception with words", [] { throw std::runtime_error("the progress bar is gone"); },
       u"the progress bar is gone"},
      {"something that is no exception", [] { throw 42; }, u"Unknown error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thrown);
    FailingProgress progress(c.fail);
    archive_.ClearIndex();
    archive_.m_entries.push_back(kept);
    archive_.m_hWndNotify = &progress;
    EXPECT_FALSE(archive_.ScanArchive(WString::FromUtf8(path)));
    EXPECT_EQ(archive_.m_readFailure, c.told);
    ASSERT_EQ(archive_.m_entries.size(), 1u);
    EXPECT_EQ(archive_.m_entries[0].name, kept.name);
    EXPECT_FALSE(archive_.m_file.IsOpen());
  }
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(ScanTest, SampleArchiveMatchesAnIndependentReader) {
  SKIP_WITHOUT_SAMPLE_ARCHIVE();
  const std::string sample = CopyOfSampleArchive(dir_);
  ASSERT_TRUE(Scan(sample));
  EXPECT_EQ(archive_.m_entries.size(), 53u);
  EXPECT_EQ(RowsOf(archive_), ListWithPythonZipfile(sample));
}

}  // namespace
