#include "bench/support/ResultChecks.h"

#include <cctype>
#include <utility>

#include "app/grid/GridDisplayOrder.h"

namespace {

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

BenchFailure CheckEntriesRead(std::uint64_t listed, std::uint64_t read, const std::string& where) {
  if (read == listed) return std::nullopt;
  return std::to_string(listed - read) + " of " + std::to_string(listed) + " item entries of " +
         where + " failed to read";
}

BenchFailure CheckListedRows(int rows, std::uint64_t items) {
  if (rows >= 0 && static_cast<std::uint64_t>(rows) == items) return std::nullopt;
  return "the window lists " + std::to_string(rows) + " rows, the headless read " +
         std::to_string(items) + " items";
}

BenchFailure CheckPreviewPanes(const PreviewPanes& panes, PreviewShows shows,
                               const WString& rowHeader) {
  if (panes.header != rowHeader) {
    return "the preview's header shows \"" + panes.header.ToUtf8() + "\", not \"" +
           rowHeader.ToUtf8() + "\"";
  }
  if (shows == PreviewShows::kMessage) {
    if (!panes.browserShown || panes.bodyPageBytes <= 2) {
      return "the message's preview shows no body page";
    }
  } else if (!panes.fieldListShown || panes.fieldRows == 0) {
    return "the contact's preview shows no rows";
  }
  return std::nullopt;
}

BenchFailure CheckLoadRestoredScan(const IndexAndTree& scan, const IndexAndTree& load) {
  if (load.entries == scan.entries && load.treeItems == scan.treeItems) return std::nullopt;
  return "the load did not restore the scan";
}

BenchFailure CheckSortedBySubject(int shown, int rows, bool ascending, const RowText& subjectAt) {
  if (shown != rows) {
    return "the sort shows " + std::to_string(shown) + " of " + std::to_string(rows) + " rows";
  }
  std::wstring previous = rows > 0 ? GridSortKey(subjectAt(0)) : std::wstring();
  for (int i = 1; i < rows; ++i) {
    std::wstring key = GridSortKey(subjectAt(i));
    const int order = previous.compare(key);
    if (ascending ? order > 0 : order < 0) {
      return std::string("the ") + (ascending ? "ascending" : "descending") +
             " sort by Subject shows row " + std::to_string(i) + " out of order";
    }
    previous = std::move(key);
  }
  return std::nullopt;
}

BenchFailure CheckShownRows(int shown, int expected, const std::string& step) {
  if (shown == expected) return std::nullopt;
  return step + " shows " + std::to_string(shown) + " rows, not " + std::to_string(expected);
}

BenchFailure CheckFromFilter(int shown, int rows, const RowText& fromOfRow,
                             const std::string& text) {
  const std::string upperCaseText = UpperCase(text);
  int holding = 0;
  for (int n = 0; n < rows; ++n) {
    if (UpperCase(fromOfRow(n).ToUtf8()).find(upperCaseText) != std::string::npos) ++holding;
  }
  return CheckShownRows(shown, holding, "the filter \"" + text + "\" on From");
}

BenchFailure CheckReportRows(std::string_view report, int rows) {
  constexpr std::string_view kRowTag("<\0T\0R\0>\0", 8);
  std::size_t written = 0;
  for (std::size_t at = report.find(kRowTag); at != std::string_view::npos;
       at = report.find(kRowTag, at + kRowTag.size())) {
    // A match that starts inside a UTF-16 unit is no tag.
    if (at % 2 == 0) ++written;
  }
  if (written == static_cast<std::size_t>(rows) + 1) return std::nullopt;
  return "the report holds " + std::to_string(written) + " table rows for " + std::to_string(rows) +
         " grid rows and the header";
}

BenchFailure CheckTreeItems(std::size_t items, std::size_t folderEntries) {
  if (items == folderEntries + 1) return std::nullopt;
  return "the tree holds " + std::to_string(items) + " items for " + std::to_string(folderEntries) +
         " folder entries and the root";
}
