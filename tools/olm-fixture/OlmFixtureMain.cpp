// olm-fixture: writes a realistic Outlook-for-Mac archive of the requested shape.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/fixture/OlmArchiveBuilder.h"

namespace {

// Printed to stderr before exit status 2, both for a bad option and when no output path is given;
// the defaults in parentheses are only text, and the code never reads them.
constexpr const char* kUsage =
    "usage: olm-fixture [options] OUTPUT.olm\n"
    "  --accounts N         mail accounts (1)\n"
    "  --folders N          mail folders per account (3)\n"
    "  --messages N         messages per folder (10)\n"
    "  --body-size BYTES    plain-text body per message; K and M suffixes allowed (2000)\n"
    "  --attachments N      attachments per message (0)\n"
    "  --attachment-size B  bytes per attachment (4096)\n"
    "  --contacts N         contacts in the address book (10)\n"
    "  --groups N           contact groups (2)\n"
    "  --events N           calendar events (10)\n"
    "  --notes N            notes (5)\n"
    "  --deflate            deflate every file entry instead of storing it\n"
    "  --seed N             seed of the pseudo-random content (1)\n";

// A non-negative decimal number with an optional K or M (binary) suffix; false when malformed.
bool ParseSize(std::string_view text, std::uint64_t& out) {
  if (text.empty()) return false;
  std::uint64_t factor = 1;
  if (text.back() == 'K' || text.back() == 'k') factor = 1024;
  if (text.back() == 'M' || text.back() == 'm') factor = 1024 * 1024;
  // Only one suffix letter is removed: "2KK" keeps a K and fails the digit check, and a bare "K"
  // is left empty and fails below.
  if (factor != 1) text.remove_suffix(1);
  // Twelve digits keep value under 10^12, so even the M factor of 2^20 stays far below 2^64; for
  // example, "3K" gives 3 * 1024 = 3072.
  if (text.empty() || text.size() > 12) return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  out = value * factor;
  return true;
}

// A pointer to the member of OlmFixtureOptions that the flag sets, so that one loop in ApplyOption
// serves every flag in kCounts.
struct CountOption {
  std::string_view flag;
  int OlmFixtureOptions::*field;
};
struct SizeOption {
  std::string_view flag;
  std::size_t OlmFixtureOptions::*field;
};

const CountOption kCounts[] = {
    {"--accounts", &OlmFixtureOptions::accounts},
    {"--folders", &OlmFixtureOptions::foldersPerAccount},
    {"--messages", &OlmFixtureOptions::messagesPerFolder},
    {"--attachments", &OlmFixtureOptions::attachmentsPerMessage},
    {"--contacts", &OlmFixtureOptions::contacts},
    {"--groups", &OlmFixtureOptions::groups},
    {"--events", &OlmFixtureOptions::calendarEvents},
    {"--notes", &OlmFixtureOptions::notes},
};
const SizeOption kSizes[] = {
    {"--body-size", &OlmFixtureOptions::bodySize},
    {"--attachment-size", &OlmFixtureOptions::attachmentSize},
};

// Applies the option at argv[i] (and its value), advancing i; false when it is not valid.
bool ApplyOption(int argc, char** argv, int& i, OlmFixtureOptions& options) {
  const std::string_view flag = argv[i];
  if (flag == "--deflate") {
    options.deflate = true;
    return true;
  }
  // Every flag but --deflate needs a value, so a flag that ends the command line fails here.
  if (i + 1 >= argc) return false;
  std::uint64_t value = 0;
  // The value is parsed before the flag is matched, so --seed also takes K and M suffixes, and an
  // unknown flag with a good number still ends at the final false.
  if (!ParseSize(argv[i + 1], value)) return false;
  for (const auto& option : kCounts) {
    // A count over ten million matches no entry and falls through to false; the limit also keeps
    // the cast to int in range.
    if (flag == option.flag && value <= 10'000'000) {
      options.*option.field = static_cast<int>(value);
      // Skips over the value, so main's loop goes on at the next argument.
      ++i;
      return true;
    }
  }
  for (const auto& option : kSizes) {
    // Sizes must fit in 32 bits: 4096M is 2^32 and is refused.
    if (flag == option.flag && value < (1ULL << 32)) {
      options.*option.field = static_cast<std::size_t>(value);
      ++i;
      return true;
    }
  }
  if (flag == "--seed") {
    options.seed = value;
    ++i;
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  OlmFixtureOptions options;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    // The first argument not starting with '-' becomes the output; any later one goes to
    // ApplyOption, which matches it to no flag and rejects it.
    if (argv[i][0] != '-' && output.empty()) {
      output = argv[i];
    } else if (!ApplyOption(argc, argv, i, options)) {
      std::cerr << "olm-fixture: bad option " << argv[i] << "\n" << kUsage;
      return 2;
    }
  }
  if (output.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  // The exit status is 0 when the archive was built and 1 when building threw.
  try {
    const OlmFixtureSummary summary = BuildOlmArchive(output, options);
    std::cerr << output << ": " << summary.entries.size() << " entries, " << summary.messages
              << " messages, " << summary.attachments << " attachments, " << summary.fileBytes
              << " bytes\n";
  } catch (const std::exception& e) {
    std::cerr << "olm-fixture: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
