// Reading ahead on other threads: documents come in the walk's order whatever thread read them,
// failures come as no document, the text held at once stays under its limit, and a walk that
// stops early leaves nothing behind.
#include "archive/OlmEntryPrefetcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/OlmItemReader.h"
#include "tools/fixture/ZipWriter.h"

namespace {

class PrefetcherTest : public ::testing::Test {
 protected:
  // Entry i holds <e i="i"> padded to about size bytes; the entries listed in failing do not
  // extract (damaged deflate data) or do not parse.
  void Write(int count, std::size_t size, const std::vector<int>& noExtract,
             const std::vector<int>& noParse) {
    const std::string path = dir_.File("prefetch.olm");
    {
      ZipWriter zip(path);
      for (int i = 0; i < count; ++i) {
        std::string xml = "<e i=\"" + std::to_string(i) + "\">";
        xml += std::string(size > xml.size() + 4 ? size - xml.size() - 4 : 0, 'x') + "</e>";
        ZipEntrySpec spec{.name = "f/message_" + std::to_string(i) + ".xml", .content = xml};
        if (std::find(noExtract.begin(), noExtract.end(), i) != noExtract.end()) {
          spec.deflate = true;
          spec.storedData = std::string("\xFF\xFF\xFF\xFF", 4);
        }
        if (std::find(noParse.begin(), noParse.end(), i) != noParse.end()) spec.content = "<e>";
        zip.Add(spec);
      }
      zip.Finish();
    }
    ASSERT_TRUE(ScanFile(reader_.m_archive, path, nullptr));
  }

  std::vector<std::uint64_t> AllEntries() const {
    std::vector<std::uint64_t> all(reader_.m_archive.m_entries.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
  }

  // "i" of each document taken, "-" for a failed entry.
  static std::string Take(OlmEntryPrefetcher& prefetcher, std::size_t count) {
    std::string seen;
    for (std::size_t i = 0; i < count; ++i) {
      std::unique_ptr<TiXmlDocument> document = prefetcher.TakeNext();
      seen += document ? document->RootElement()->Attribute("i") : std::string("-");
      seen += " ";
      prefetcher.Release(std::move(document));
    }
    return seen;
  }

  TempDir dir_;
  COlmItemReader reader_;
};

TEST_F(PrefetcherTest, DocumentsComeInOrderAndFailuresAsNone) {
  Write(12, 200, {3}, {7, 11});
  OlmEntryPrefetcher prefetcher(reader_.m_archive, {0, 2, 3, 4, 7, 8, 11, 1});
  EXPECT_EQ(Take(prefetcher, 8), "0 2 - 4 - 8 - 1 ");
  EXPECT_EQ(prefetcher.TakeNext(), nullptr) << "nothing is left to take";
}

TEST_F(PrefetcherTest, TextHeldAtOnceStaysUnderTheLimit) {
  Write(200, 1000, {}, {});
  const struct {
    std::uint64_t limit;
    std::uint64_t peakAtMost;
  } cases[] = {
      {5000, 5000},  // five entries at a time
      {1000, 1000},  // one at a time
      {500, 1000},   // an entry larger than the limit is still read, alone
  };
  for (const auto& c : cases) {
    OlmEntryPrefetcher prefetcher(reader_.m_archive, AllEntries(), c.limit);
    std::string expected;
    for (int i = 0; i < 200; ++i) expected += std::to_string(i) + " ";
    EXPECT_EQ(Take(prefetcher, 200), expected) << c.limit;
    EXPECT_LE(prefetcher.PeakBytes(), c.peakAtMost) << c.limit;
    EXPECT_GT(prefetcher.PeakBytes(), 0u);
  }
}

TEST_F(PrefetcherTest, AWalkThatStopsEarlyEndsTheReadingThreads) {
  Write(300, 2000, {}, {});
  for (std::size_t taken : {0u, 1u, 50u}) {
    OlmEntryPrefetcher prefetcher(reader_.m_archive, AllEntries(), 20000);
    Take(prefetcher, taken);
  }
}

}  // namespace
