/*
 * Checks the results of a benchmark step against what the step should show. Each check returns
 * nothing when they agree, and otherwise a sentence that names the step and the figures that
 * differ. The sort check and the filter check share one first pass, which rejects ids outside 0 to
 * rows - 1 and ids shown twice. After it, the sort check tests the order of the rows and the
 * filter check tests each row's From text, ending with a plain count check. The report check
 * counts UTF-16 row tags in the report file's raw bytes.
 */
#include "bench/support/ResultChecks.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/grid/GridDisplayOrder.h"

namespace {

std::string UpperCase(std::string text) {
  // Casting to unsigned char keeps bytes above 127, such as UTF-8 continuation bytes, from
  // reaching toupper as negative values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Why the rows a step shows are not each a row made (ids 0 to rows - 1) at most once; what names
// the step. Nothing when they are.
BenchFailure FindUnknownOrRepeatedRow(const std::vector<int>& shownIds, int rows,
                                      const std::string& what) {
  // Taking the max with 0 keeps a negative rows from becoming a huge size. When rows <= 0, every
  // id fails the range test.
  std::vector<bool> seen(static_cast<std::size_t>(std::max(rows, 0)));
  for (const int id : shownIds) {
    if (id < 0 || id >= rows) {
      return what + " shows a row with id " + std::to_string(id) + ", which no row made has";
    }
    if (seen[static_cast<std::size_t>(id)]) {
      return what + " shows the row with id " + std::to_string(id) + " more than once";
    }
    seen[static_cast<std::size_t>(id)] = true;
  }
  return std::nullopt;
}

}  // namespace

BenchFailure CheckEntriesRead(std::uint64_t listed, std::uint64_t read, const std::string& where) {
  // Entries listed but not read count as failed: 10 listed and 8 read gives "2 of 10 item entries
  // ... failed to read".
  if (read == listed) return std::nullopt;
  return std::to_string(listed - read) + " of " + std::to_string(listed) + " item entries of " +
         where + " failed to read";
}

BenchFailure CheckListedRows(int rows, std::uint64_t items) {
  // The sign test comes before the cast, so a count of -1 cannot become a huge unsigned value that
  // is compared with items.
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
    // A body page of 2 bytes or fewer counts as no page.
    if (!panes.browserShown || panes.bodyPageBytes <= 2) {
      return "the message's preview shows no body page";
    }
  } else if (!panes.fieldListShown || panes.fieldRows == 0) {
    return "the contact's preview shows no rows";
  }
  return std::nullopt;
}

BenchFailure CheckLoadRestoredScan(const IndexAndTree& scan, const IndexAndTree& load) {
  if (load.entries.size() != scan.entries.size()) {
    return "the load restored " + std::to_string(load.entries.size()) +
           " entries, the scan found " + std::to_string(scan.entries.size());
  }
  for (std::size_t i = 0; i < scan.entries.size(); ++i) {
    // Entries are compared whole and by position, so a load that restores the same entries in
    // another order fails at the first entry that moved.
    if (load.entries[i] != scan.entries[i]) {
      return "the load's entry " + std::to_string(i) + " (\"" + load.entries[i].name.ToUtf8() +
             "\") is not the scan's (\"" + scan.entries[i].name.ToUtf8() + "\")";
    }
  }
  if (load.treeItems == scan.treeItems) return std::nullopt;
  return "the load's folder tree holds " + std::to_string(load.treeItems) + " items, the scan's " +
         std::to_string(scan.treeItems);
}

BenchFailure CheckSortedBySubject(const std::vector<int>& shownIds, const ShownText& shownSubject,
                                  int rows, bool ascending, const RowText& subjectOfRow) {
  const int shown = static_cast<int>(shownIds.size());
  if (shown != rows) {
    return "the sort shows " + std::to_string(shown) + " of " + std::to_string(rows) + " rows";
  }
  const std::string sort =
      std::string("the ") + (ascending ? "ascending" : "descending") + " sort by Subject";
  if (BenchFailure failure = FindUnknownOrRepeatedRow(shownIds, rows, sort)) return failure;
  // previous starts empty and is only compared from i = 1 on.
  std::wstring previous;
  for (int i = 0; i < rows; ++i) {
    const int id = shownIds[static_cast<std::size_t>(i)];
    const WString text = shownSubject(i);
    const WString made = subjectOfRow(id);
    // A sort that moved the texts between the rows, instead of the rows, shows sorted texts.
    if (text != made) {
      return sort + " shows the row with id " + std::to_string(id) + " with \"" + text.ToUtf8() +
             "\", not the Subject it was made with (\"" + made.ToUtf8() + "\")";
    }
    // Order is judged on GridSortKey of the subject the row was made with, not on its raw text.
    std::wstring key = GridSortKey(made);
    const int order = previous.compare(key);
    // Equal neighbouring keys give order 0 and pass in either direction. An ascending sort fails
    // only when the previous key is greater.
    if (i > 0 && (ascending ? order > 0 : order < 0)) {
      return sort + " shows row " + std::to_string(i) + " out of order";
    }
    previous = std::move(key);
  }
  return std::nullopt;
}

BenchFailure CheckShownRows(int shown, int expected, const std::string& step) {
  if (shown == expected) return std::nullopt;
  return step + " shows " + std::to_string(shown) + " rows, not " + std::to_string(expected);
}

BenchFailure CheckFromFilter(const std::vector<int>& shownIds, int rows, const RowText& fromOfRow,
                             const std::string& text) {
  const std::string filter = "the filter \"" + text + "\" on From";
  if (BenchFailure failure = FindUnknownOrRepeatedRow(shownIds, rows, filter)) return failure;
  const std::string upperCaseText = UpperCase(text);
  const auto holds = [&](int id) {
    return UpperCase(fromOfRow(id).ToUtf8()).find(upperCaseText) != std::string::npos;
  };
  for (const int id : shownIds) {
    if (!holds(id)) {
      return filter + " shows the row with id " + std::to_string(id) +
             ", whose From does not hold the text";
    }
  }
  int holding = 0;
  // Counts every row made whose From holds the text. A filter that drops a matching row then
  // fails, because it shows fewer rows than hold the text.
  for (int id = 0; id < rows; ++id) holding += holds(id) ? 1 : 0;
  return CheckShownRows(static_cast<int>(shownIds.size()), holding, filter);
}

BenchFailure CheckReportRows(std::string_view report, int rows) {
  // The tag <TR> in UTF-16LE, where each ASCII byte is followed by a zero byte, making 8 bytes;
  // the explicit length keeps the zeros.
  constexpr std::string_view kRowTag("<\0T\0R\0>\0", 8);
  std::size_t written = 0;
  for (std::size_t at = report.find(kRowTag); at != std::string_view::npos;
       at = report.find(kRowTag, at + kRowTag.size())) {
    // A match that starts inside a UTF-16 unit is no tag.
    if (at % 2 == 0) ++written;
  }
  // One tag per grid row plus one for the header row: 3 grid rows need 4 tags.
  if (written == static_cast<std::size_t>(rows) + 1) return std::nullopt;
  return "the report holds " + std::to_string(written) + " table rows for " + std::to_string(rows) +
         " grid rows and the header";
}

BenchFailure CheckTreeItems(std::size_t items, std::size_t folderEntries) {
  // One tree item per folder entry plus the root: 4 folder entries need 5 items.
  if (items == folderEntries + 1) return std::nullopt;
  return "the tree holds " + std::to_string(items) + " items for " + std::to_string(folderEntries) +
         " folder entries and the root";
}
