/*
 * Provides shared helpers for the archive tests. ListWithPythonZipfile runs python3's zipfile
 * module on an archive and parses its output into one EntryRow per entry, holding the name, the
 * offset of the entry's data, the compressed size and the uncompressed size. This gives an
 * independent reference to compare against. CopyOfSampleArchive copies the sample archive into a
 * temporary directory, so that a test can change the copy without touching the original.
 */
#include "ArchiveTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

// For each entry in local-header order, the script reads the fixed 30-byte local header and takes
// the name and extra-field lengths from bytes 26 to 29. The data then starts at header offset + 30
// + n + e, and the script prints one tab-separated line per entry.
constexpr const char* kLister = R"PY(
import struct, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[1], 'rb') as f:
    for info in sorted(z.infolist(), key=lambda i: i.header_offset):
        f.seek(info.header_offset)
        header = f.read(30)
        n, e = struct.unpack('<HH', header[26:30])
        data_offset = info.header_offset + 30 + n + e
        sys.stdout.write('%s\t%d\t%d\t%d\n' % (info.filename, data_offset, info.compress_size, info.file_size))
)PY";

}  // namespace

std::vector<EntryRow> ListWithPythonZipfile(const std::string& path) {
  const std::string command = "/usr/bin/python3 -c \"$OLM_LISTER\" '" + path + "'";
  ::setenv("OLM_LISTER", kLister, 1);
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run python3");
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  // A nonzero exit status, for example when the file is not a zip archive, turns into an exception
  // rather than an empty list.
  if (::pclose(pipe) != 0) throw std::runtime_error("python3 zipfile listing failed");
  std::vector<EntryRow> rows;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, offset, compressed, uncompressed;
    std::getline(fields, name, '\t');
    std::getline(fields, offset, '\t');
    std::getline(fields, compressed, '\t');
    std::getline(fields, uncompressed, '\t');
    // std::stoull throws if a field is empty or not a number, so a malformed line ends the listing
    // with an exception.
    rows.emplace_back(name, std::stoull(offset), std::stoull(compressed),
                      std::stoull(uncompressed));
  }
  return rows;
}

std::string CopyOfSampleArchive(const TempDir& dir) {
  const std::string copy = dir.File("outlook_example.olm");
  std::filesystem::copy_file(SampleArchivePath(), copy);
  // Sets the copy's mode to exactly owner read and write, whatever mode the sample file had, so
  // that tests can rewrite it.
  std::filesystem::permissions(
      copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return copy;
}
