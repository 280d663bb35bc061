// olm-bench: times the archive reader on one archive.
//   olm-bench scan [--dump] FILE   index the archive; --dump prints the index as TSV
// Figures go to standard error, the dump to standard output.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "archive/OlmArchive.h"
#include "platform/WString.h"

namespace {

constexpr const char* kUsage = "usage: olm-bench scan [--dump] FILE\n";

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "scan") == 0) return Scan(argv[2], false);
  if (argc == 4 && std::strcmp(argv[1], "scan") == 0 && std::strcmp(argv[2], "--dump") == 0) {
    return Scan(argv[3], true);
  }
  std::fputs(kUsage, stderr);
  return 2;
}
