// olm-bench: times the archive reader on one archive.
//   olm-bench scan [--dump] FILE   index the archive; --dump prints the index as TSV
//   olm-bench read FILE            index, then extract, parse and read every item of every XML
//                                  entry, as listing every folder would
//   olm-bench xml-memory [LIMIT]   the XML library's heap bytes per node of each kind, and the
//                                  peak memory of parsing entries at the reader's limits, each
//                                  in a child process stopped after LIMIT seconds (300)
//   olm-bench snapshot FILE COUNT OUT   index FILE and write a scan snapshot of COUNT entries,
//                                  its index repeated as often as needed (not timed)
//   olm-bench save SNAPSHOT OUT    read SNAPSHOT (not timed), then time saving its index as the
//                                  new file OUT
//   olm-bench write SNAPSHOT OUT   read SNAPSHOT (not timed), then time one plain write of its
//                                  bytes as the new file OUT: the yardstick of the save, timed
//                                  the same way in a process of its own
//   olm-bench load SNAPSHOT        time reading SNAPSHOT into an index, as the load does
// Figures go to standard error, the dump to standard output. A run that did not do its work
// (no entries, an entry that failed, a file of the wrong size) prints no figure: it ends with
// the reason and exit status 1.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/OlmArchive.h"
#include "archive/OlmItemReader.h"
#include "archive/OlmItemWalk.h"
#include "archive/SnapshotFormat.h"
#include "archive/XmlNestingCheck.h"
#include "bench/CpuTime.h"
#include "bench/support/ChildMeasurement.h"
#include "bench/support/ResultChecks.h"
#include "platform/File.h"
#include "platform/WString.h"

namespace {

constexpr const char* kUsage =
    "usage: olm-bench scan [--dump] FILE\n"
    "       olm-bench read FILE\n"
    "       olm-bench xml-memory [LIMIT_SECONDS]\n"
    "       olm-bench snapshot FILE COUNT OUT\n"
    "       olm-bench save SNAPSHOT OUT\n"
    "       olm-bench write SNAPSHOT OUT\n"
    "       olm-bench load SNAPSHOT\n";

using Clock = std::chrono::steady_clock;

// Prints why the run failed; returns the exit status of a failed run.
[[gnu::format(printf, 1, 2)]] int Failed(const char* format, ...) {
  std::fputs("olm-bench: ", stderr);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  return 1;
}

// Scans the archive; false, with the reason printed, when it cannot be read or holds no entry
// (a file that is not an archive scans to nothing).
bool ScanOrFail(COlmArchive& archive, const std::string& path) {
  if (!archive.ScanArchive(WString::FromUtf8(path))) {
    Failed("cannot scan %s", path.c_str());
    return false;
  }
  if (archive.m_entries.empty()) {
    Failed("%s holds no entries: it is not an archive", path.c_str());
    return false;
  }
  return true;
}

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
  if (!ScanOrFail(archive, path)) return 1;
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
  if (!ScanOrFail(reader.m_archive, path)) return 1;
  // Every folder in turn, as a click on each would list it: a folder's walk ends at the next
  // folder's entry, and the next walk starts behind it.
  ReadCounts counts;
  CountingListener listener(reader.m_archive.m_entries, counts);
  for (std::uint64_t next = 0; next < reader.m_archive.m_entries.size();) {
    next = WalkFolder(reader, next, listener) + 1;
  }
  const double seconds = SecondsSince(start);
  if (counts.entries == 0) return Failed("%s holds no item entries to read", path.c_str());
  if (const BenchFailure failure = CheckEntriesRead(counts.entries, counts.read, path)) {
    return Failed("%s", failure->c_str());
  }
  ReportRate("read", counts.entries, counts.xmlBytes, seconds);
  // The walk's own thread reads every item in order; the others extract and parse ahead. On a
  // machine shared with other work, these show what an idle one would take.
  std::fprintf(stderr, "read: CPU %.3f s on the walk's thread, %.3f s on all threads\n",
               CpuSeconds(RUSAGE_THREAD), CpuSeconds(RUSAGE_SELF));
  const auto count = [&](OlmEntryKind kind) {
    return static_cast<unsigned long long>(counts.items[static_cast<int>(kind)]);
  };
  std::fprintf(stderr, "read: %llu messages, %llu notes, %llu contacts, %llu groups, %llu events\n",
               count(OlmEntryKind::Message), count(OlmEntryKind::Notes),
               count(OlmEntryKind::Contacts), count(OlmEntryKind::Groups),
               count(OlmEntryKind::Calendar));
  return 0;
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Heap bytes in use (the allocator's own count, large blocks included).
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Parses count copies of piece under one root and reports the heap the document holds per copy;
// false when the parse failed (the figure would be that of a failed parse).
bool MeasurePerNode(const char* what, std::string_view piece, std::size_t count) {
  const std::string xml = "<r>" + Repeat(piece, count) + "</r>";
  TiXmlDocument doc;
  const std::size_t before = HeapInUse();
  doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
  const double perNode = static_cast<double>(HeapInUse() - before) / static_cast<double>(count);
  if (doc.Error()) {
    Failed("the parse of %s failed", what);
    return false;
  }
  std::fprintf(stderr, "%-44s %6.0f bytes\n", what, perNode);
  return true;
}

// A "VmRSS:"-style field of /proc/self/status in KiB, or 0.
long StatusKib(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, field, std::strlen(field)) == 0)
      kib = std::atol(line + std::strlen(field));
  }
  std::fclose(status);
  return kib;
}

// The longest a measuring child may take unless told otherwise; the largest entries parse in a
// few seconds.
constexpr unsigned kMeasurementLimitSeconds = 300;

// The cycle of one entry (its buffer as extraction hands it over, check, parse, clear), run in
// the measuring child: prints the peak memory of the cycle, the buffer and everything the parse
// held at its height. Returns the child's exit status: 1, with the reason printed, when the
// entry was not parsed or refused as expected.
int MeasureEntryCycle(const char* what, bool parses, const std::function<std::string()>& make) {
  std::string xml = make();
  char* buffer = AllocateEntryBuffer(xml.size() + 1);
  std::memcpy(buffer, xml.data(), xml.size());
  const int length = static_cast<int>(xml.size());
  const double mib = static_cast<double>(xml.size()) / (1 << 20);
  std::string().swap(xml);
  // Resets the peak to the present, which holds the buffer.
  if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", clear);
    std::fclose(clear);
  }
  const long before = StatusKib("VmRSS:");
  COlmItemReader reader;
  const bool parsed = reader.ParseXmlBuffer(buffer, length);
  reader.ClearDocument();
  const long peak = StatusKib("VmHWM:");
  if (parsed != parses) return Failed("%s was %s", what, parses ? "refused" : "parsed");
  std::fprintf(stderr, "%-52s %6.1f MiB entry, %s, peak %6.0f MiB\n", what, mib,
               parsed ? "parsed" : "refused", mib + static_cast<double>(peak - before) / 1024);
  return 0;
}

// Measures the cycle of one entry in a child process given limitSeconds; false, with the reason
// printed, when the entry was not parsed or refused as expected or the child did not end well.
bool MeasurePeak(const char* what, bool parses, unsigned limitSeconds,
                 const std::function<std::string()>& make) {
  const std::optional<std::string> failure =
      MeasureInChild(what, limitSeconds, [&] { return MeasureEntryCycle(what, parses, make); });
  if (failure) Failed("%s", failure->c_str());
  return !failure;
}

// The heap per node, then the peak of each entry at the limits, each child given limitSeconds.
int XmlMemory(unsigned limitSeconds) {
  TiXmlBase::SetCondenseWhiteSpace(false);
  std::fprintf(stderr, "heap per node (200,000 each):\n");
  const std::size_t count = 200000;
  bool measured = MeasurePerNode("empty element <a/>", "<a/>", count) &&
                  MeasurePerNode("empty element with a 26-character name",
                                 "<abcdefghijklmnopqrstuvwxyz/>", count) &&
                  MeasurePerNode("element with an attribute <a b=\"\"/>", "<a b=\"\"/>", count) &&
                  MeasurePerNode("element with a text <a>x</a>", "<a>x</a>", count) &&
                  MeasurePerNode("comment <!---->", "<!---->", count) &&
                  MeasurePerNode("CDATA section", "<![CDATA[]]>", count) &&
                  MeasurePerNode("declaration <?xml ?>", "<?xml ?>", count);
  if (!measured) return 1;

  std::fprintf(stderr, "peak memory of one entry at the limits:\n");
  const std::size_t maxBytes = kMaxXmlEntrySize;
  const std::size_t nodes = kMaxXmlNodes;
  measured = MeasurePeak("largest node count, empty elements", true, limitSeconds,
                         [&] { return "<r>" + Repeat("<a/>", nodes - 1) + "</r>"; }) &&
             MeasurePeak("largest node count, names filling the largest entry", true, limitSeconds,
                         [&] {
                           const std::string name(maxBytes / nodes - 4, 'n');
                           return "<r>" + Repeat("<" + name + "/>", nodes - 1) + "</r>";
                         }) &&
             MeasurePeak("largest node count, texts filling the largest entry", true, limitSeconds,
                         [&] {
                           const std::string text(maxBytes / (nodes / 2) - 8, 't');
                           return "<r>" + Repeat("<a>" + text + "</a>", nodes / 2 - 1) + "</r>";
                         }) &&
             MeasurePeak("one text filling the largest entry", true, limitSeconds,
                         [&] { return "<r>" + std::string(maxBytes - 8, 't') + "</r>"; }) &&
             MeasurePeak("one node over the largest node count", false, limitSeconds,
                         [&] { return "<r>" + Repeat("<a/>", nodes) + "</r>"; });
  return measured ? 0 : 1;
}

int MakeSnapshot(const std::string& path, std::uint64_t count, const std::string& out) {
  if (count == 0) return Failed("a snapshot needs at least one entry");
  COlmArchive archive;
  if (!ScanOrFail(archive, path)) return 1;
  std::vector<OlmZipEntry> entries;
  entries.reserve(count);
  while (entries.size() < count) {
    entries.push_back(archive.m_entries[entries.size() % archive.m_entries.size()]);
  }
  if (SaveSnapshot(WString::FromUtf8(out), WString::FromUtf8(path), entries) !=
      SnapshotSaveResult::kSaved) {
    return Failed("cannot save %s", out.c_str());
  }
  return 0;
}

// The load's reading: the path, the count, then each record into one entry copied into the
// index. False, with the reason printed, when the file is no snapshot or holds no entry.
bool LoadSnapshot(const std::string& path, WString& archivePath,
                  std::vector<OlmZipEntry>& entries) {
  File file;
  if (!file.OpenReadExclusive(WString::FromUtf8(path))) {
    Failed("cannot open %s", path.c_str());
    return false;
  }
  SnapshotDecoder decoder(file.GetLength(), [&file](void* buffer, std::size_t count) {
    return file.Read(buffer, count);
  });
  std::uint64_t count = 0;
  const bool decoded = decoder.DecodePath(archivePath) && decoder.DecodeCount(count);
  OlmZipEntry entry;
  if (!decoded || !decoder.DecodeRecords(count, entry, entries)) {
    Failed("%s is not a scan snapshot", path.c_str());
    return false;
  }
  if (entries.empty()) {
    Failed("%s holds no entries", path.c_str());
    return false;
  }
  return true;
}

int Load(const std::string& path) {
  WString archivePath;
  std::vector<OlmZipEntry> entries;
  const auto start = Clock::now();
  if (!LoadSnapshot(path, archivePath, entries)) return 1;
  const double seconds = SecondsSince(start);
  ReportRate("load", entries.size(), std::filesystem::file_size(path), seconds);
  return 0;
}

// Times write(), which makes the new file out, the same way for the save and its yardstick: on
// a fresh file, after the writes of earlier runs have gone to the disk (so that neither pays for
// another's), with no flush of its own (the save does none). Checks that out holds size bytes.
int TimeFreshWrite(const char* what, const std::string& out, std::uint64_t entries,
                   std::uint64_t size, const std::function<bool()>& write) {
  if (std::filesystem::exists(out)) {
    return Failed("%s exists: the %s is timed on a new file", out.c_str(), what);
  }
  ::sync();
  const auto start = Clock::now();
  if (!write()) return Failed("the %s of %s failed", what, out.c_str());
  const double seconds = SecondsSince(start);
  std::error_code error;
  const std::uintmax_t written = std::filesystem::file_size(out, error);
  if (error || written != size) {
    return Failed("the %s wrote %ju bytes to %s, not %llu", what, error ? 0 : written, out.c_str(),
                  static_cast<unsigned long long>(size));
  }
  ReportRate(what, entries, size, seconds);
  return 0;
}

// Saves the index read from the snapshot at path: the same bytes as the snapshot itself.
int Save(const std::string& path, const std::string& out) {
  WString archivePath;
  std::vector<OlmZipEntry> entries;
  if (!LoadSnapshot(path, archivePath, entries)) return 1;
  return TimeFreshWrite("save", out, entries.size(), std::filesystem::file_size(path), [&] {
    return SaveSnapshot(WString::FromUtf8(out), archivePath, entries) == SnapshotSaveResult::kSaved;
  });
}

// Writes the snapshot's bytes in one write to a new file.
int Write(const std::string& path, const std::string& out) {
  WString archivePath;
  std::vector<OlmZipEntry> entries;
  if (!LoadSnapshot(path, archivePath, entries)) return 1;
  std::string bytes(std::filesystem::file_size(path), '\0');
  {
    File snapshot;
    if (!snapshot.OpenReadExclusive(WString::FromUtf8(path)) ||
        snapshot.Read(bytes.data(), bytes.size()) != bytes.size()) {
      return Failed("cannot read %s", path.c_str());
    }
  }
  return TimeFreshWrite("plain write", out, entries.size(), bytes.size(), [&] {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written;
  });
}

// A whole number of seconds above 0, or nothing.
std::optional<unsigned> Seconds(std::string_view text) {
  unsigned seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds == 0) return std::nullopt;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "snapshot") == 0) {
    return MakeSnapshot(argv[2], std::strtoull(argv[3], nullptr, 10), argv[4]);
  }
  if (argc == 4 && std::strcmp(argv[1], "save") == 0) return Save(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "load") == 0) return Load(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "xml-memory") == 0) {
    return XmlMemory(kMeasurementLimitSeconds);
  }
  if (argc == 3 && std::strcmp(argv[1], "xml-memory") == 0) {
    if (const std::optional<unsigned> limit = Seconds(argv[2])) return XmlMemory(*limit);
  }
  if (argc == 3 && std::strcmp(argv[1], "scan") == 0) return Scan(argv[2], false);
  if (argc == 4 && std::strcmp(argv[1], "scan") == 0 && std::strcmp(argv[2], "--dump") == 0) {
    return Scan(argv[3], true);
  }
  std::fputs(kUsage, stderr);
  return 2;
}
