// The checks the window benchmarks make of their results, kept apart from the timed work so that
// bench_tests can run each on a good result and on a spoiled one. A check returns why the result
// is wrong, in the words the benchmark stops with, or nothing when it is right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/OlmZipEntry.h"
#include "platform/WString.h"

using BenchFailure = std::optional<std::string>;

// A cell's text of the grid row with this id, as the benchmark made the row. A row's id is its
// place among the rows the benchmark made, in the order it made them.
using RowText = std::function<WString(int)>;

// A headless read: every item entry it listed was read (extracted and parsed); where names what
// was read ("the folder Inbox", an archive's path).
BenchFailure CheckEntriesRead(std::uint64_t listed, std::uint64_t read, const std::string& where);

// The listing: the window lists a row per item the headless read of the folder found.
BenchFailure CheckListedRows(int rows, std::uint64_t items);

// What a preview must show.
enum class PreviewShows { kMessage, kContact };

// The preview's panes after a click, as the main frame holds them.
struct PreviewPanes {
  WString header;  // the header's subject
  bool browserShown = false;
  std::uintmax_t bodyPageBytes = 0;  // the size of the body page's file; 0 when it is missing
  bool fieldListShown = false;
  int fieldRows = 0;
};

// The preview shows the row's header and, for a message, its body page (more than the
// byte-order mark) in the browser; for a contact, its name/value rows.
BenchFailure CheckPreviewPanes(const PreviewPanes& panes, PreviewShows shows,
                               const WString& rowHeader);

// What a scan or a snapshot load left in the main window.
struct IndexAndTree {
  std::span<const OlmZipEntry> entries;
  std::size_t treeItems = 0;
};

// The snapshot's load restored the scan's index, every entry with all its values in the scan's
// order, and a folder tree of as many items.
BenchFailure CheckLoadRestoredScan(const IndexAndTree& scan, const IndexAndTree& load);

// The text a cell of the grid shows in the row at this display position.
using ShownText = std::function<WString(int)>;

// The grid shows each of the `rows` rows made once (shownIds: the ids in display order), with the
// Subject it was made with (shownSubject: the Subject shown at a display position), sorted by that
// Subject in the user's collation in this direction.
BenchFailure CheckSortedBySubject(const std::vector<int>& shownIds, const ShownText& shownSubject,
                                  int rows, bool ascending, const RowText& subjectOfRow);

// The grid shows `expected` rows after the step.
BenchFailure CheckShownRows(int shown, int expected, const std::string& step);

// The filter text on From shows (shownIds: the ids in display order) each row, of the `rows`
// made, whose From holds the text in any case, and no other (the texts are ASCII).
BenchFailure CheckFromFilter(const std::vector<int>& shownIds, int rows, const RowText& fromOfRow,
                             const std::string& text);

// The report (UTF-16LE bytes) holds a table row per grid row and the header's.
BenchFailure CheckReportRows(std::string_view report, int rows);

// The folder tree holds an item per folder entry, and the root.
BenchFailure CheckTreeItems(std::size_t items, std::size_t folderEntries);
