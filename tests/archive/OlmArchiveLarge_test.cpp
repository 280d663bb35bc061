#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/OlmArchive.h"
#include "support/TempDir.h"
#include "tools/fixture/ZipWriter.h"

namespace {

// Deterministic filler (no "PK" pairs) so the archive is the same on every run.
std::string Filler(std::size_t size, unsigned seed) {
  std::string s(size, '\0');
  unsigned state = seed;
  for (auto& c : s) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>('a' + (state >> 24) % 26);
  }
  return s;
}

// Over 100 MB mixing every entry form a real export or a foreign writer produces: version-45
// entries with ZIP64 blocks (stored and deflated, UTF-8 names), multi-megabyte attachments, and
// deflated entries whose sizes are only in data descriptors.
TEST(LargeArchive, EveryEntryMatchesAnIndependentReaderAndExtractsExactly) {
  TempDir dir;
  const std::string path = dir.File("large.olm");
  std::vector<std::string> contents;
  {
    ZipWriter zip(path);
    for (int i = 0; i <= 3000; ++i) {  // the last one is no descriptor entry: it would keep sizes 0
      const bool attachmentFolder = i % 500 == 0;
      ZipEntrySpec spec;
      spec.versionNeeded = i % 7 == 3 ? 20 : 45;
      spec.flags = 0x0800;
      spec.zip64 = spec.versionNeeded == 45;
      spec.dataDescriptor = spec.versionNeeded == 20;
      spec.deflate = i % 3 != 0;
      if (attachmentFolder) {
        spec.name = "Accounts/kāra@example.com/com.microsoft.__Attachments/big_" +
                    std::to_string(i) + ".bin";
        spec.content = Filler(18 * 1024 * 1024, static_cast<unsigned>(i));
        spec.deflate = false;
        spec.versionNeeded = 45;
        spec.zip64 = true;
        spec.dataDescriptor = false;
      } else {
        spec.name =
            "Accounts/kāra@example.com/com.microsoft.__Messages/Boîte de réception/message_" +
            std::to_string(i) + ".xml";
        spec.content =
            "<emails><email>" + Filler(1000 + (i * 7919) % 30000, i) + "</email></emails>";
      }
      contents.push_back(spec.content);
      zip.Add(spec);
    }
    zip.Finish();
    ASSERT_GT(zip.Position(), 100u * 1024 * 1024);
  }

  COlmArchive archive;
  ProgressRecorder progress;
  ASSERT_TRUE(ScanFile(archive, path, &progress));
  const auto ours = RowsOf(archive);
  const auto theirs = ListWithPythonZipfile(path);
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], theirs[i]) << "entry " << i;

  for (std::size_t i = 0; i < archive.m_entries.size(); ++i) {
    const OlmZipEntry& entry = archive.m_entries[i];
    const std::unique_ptr<char, decltype(&FreeExtractedBuffer)> data(
        archive.ExtractEntry(entry, WString()), &FreeExtractedBuffer);
    ASSERT_TRUE(data) << i;
    ASSERT_EQ(std::string(data.get(), entry.uncompressedSize), contents[i]) << i;
    ASSERT_EQ(data.get()[entry.uncompressedSize], '\0');
  }
}

}  // namespace
