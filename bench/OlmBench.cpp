// olm-bench: times the archive reader on one archive.
//   olm-bench scan [--dump] FILE   index the archive; --dump prints the index as TSV
//   olm-bench read FILE            index, then extract, parse and read every item of every XML
//                                  entry, as listing every folder would
// Figures go to standard error, the dump to standard output.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "archive/OlmArchive.h"
#include "archive/OlmItemReader.h"
#include "archive/OlmItemWalk.h"
#include "bench/CpuTime.h"
#include "platform/WString.h"

namespace {

constexpr const char* kUsage =
    "usage: olm-bench scan [--dump] FILE\n"
    "       olm-bench read FILE\n";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void ReportRate(const char* what, std::uint64_t count, std::uint64_t bytes, double seconds) {
  const double mb = static_cast<double>(bytes) / 1e6;
  std::fprintf(stderr, "%s: %llu entries, %.1f MB in %.3f s, %.1f MB/s\n", what,
               static_cast<unsigned long long>(count), mb, seconds,
               seconds > 0 ? mb / seconds : 0.0);
}

// One line per entry in index order: name, data offset, compressed size, uncompressed size.
void DumpIndex(const COlmArchive& archive) {
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  for (const OlmZipEntry& entry : archive.m_entries) {
    const std::string name = entry.name.ToUtf8();
    std::fwrite(name.data(), 1, name.size(), stdout);
    std::printf("\t%llu\t%llu\t%llu\n", static_cast<unsigned long long>(entry.dataOffset),
                static_cast<unsigned long long>(entry.compressedSize),
                static_cast<unsigned long long>(entry.uncompressedSize));
  }
  std::fflush(stdout);
}

int Scan(const std::string& path, bool dump) {
  COlmArchive archive;
  const auto start = Clock::now();
  if (!archive.ScanArchive(WString::FromUtf8(path))) {
    std::fprintf(stderr, "olm-bench: cannot scan %s\n", path.c_str());
    return 1;
  }
  const double seconds = SecondsSince(start);
  ReportRate("scan", archive.m_entries.size(), archive.m_file.GetLength(), seconds);
  if (dump) DumpIndex(archive);
  return 0;
}

struct ReadCounts {
  std::uint64_t entries = 0;
  std::uint64_t read = 0;  // extracted and parsed
  std::uint64_t xmlBytes = 0;
  std::uint64_t items[static_cast<int>(OlmEntryKind::Message) + 1] = {};  // by kind
};

// Counts what the walk reads; never stops it.
class CountingListener : public OlmFolderListener {
 public:
  CountingListener(const std::vector<OlmZipEntry>& entries, ReadCounts& counts)
      : entries_(entries), counts_(counts) {}
  bool KeepGoing() override { return true; }
  void EntryListed(std::uint64_t index) override {
    ++counts_.entries;
    counts_.xmlBytes += entries_[index].uncompressedSize;
  }
  void ItemRead(std::uint64_t, const OlmItem& item) override {
    ++counts_.items[static_cast<int>(item.kind)];
  }
  void EntryRead(std::uint64_t, OlmEntryKind, std::uint32_t) override { ++counts_.read; }

 private:
  const std::vector<OlmZipEntry>& entries_;
  ReadCounts& counts_;
};

int Read(const std::string& path) {
  COlmItemReader reader;
  const auto start = Clock::now();
  if (!reader.m_archive.ScanArchive(WString::FromUtf8(path))) {
    std::fprintf(stderr, "olm-bench: cannot scan %s\n", path.c_str());
    return 1;
  }
  // Every folder in turn, as a click on each would list it: a folder's walk ends at the next
  // folder's entry, and the next walk starts behind it.
  ReadCounts counts;
  CountingListener listener(reader.m_archive.m_entries, counts);
  for (std::uint64_t next = 0; next < reader.m_archive.m_entries.size();) {
    next = WalkFolder(reader, next, listener) + 1;
  }
  const double seconds = SecondsSince(start);
  ReportRate("read", counts.entries, counts.xmlBytes, seconds);
  // The walk's own thread reads every item in order; the others extract and parse ahead. On a
  // machine shared with other work, these show what an idle one would take.
  std::fprintf(stderr, "read: CPU %.3f s on the walk's thread, %.3f s on all threads\n",
               CpuSeconds(RUSAGE_THREAD), CpuSeconds(RUSAGE_SELF));
  const auto count = [&](OlmEntryKind kind) {
    return static_cast<unsigned long long>(counts.items[static_cast<int>(kind)]);
  };
  std::fprintf(stderr,
               "read: %llu messages, %llu notes, %llu contacts, %llu groups, %llu events, "
               "%llu entries failed\n",
               count(OlmEntryKind::Message), count(OlmEntryKind::Notes),
               count(OlmEntryKind::Contacts), count(OlmEntryKind::Groups),
               count(OlmEntryKind::Calendar),
               static_cast<unsigned long long>(counts.entries - counts.read));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "scan") == 0) return Scan(argv[2], false);
  if (argc == 4 && std::strcmp(argv[1], "scan") == 0 && std::strcmp(argv[2], "--dump") == 0) {
    return Scan(argv[3], true);
  }
  std::fputs(kUsage, stderr);
  return 2;
}
