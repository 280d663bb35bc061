// The window benchmarks' result checks pass a good result and stop a spoiled one with the reason
// the benchmark prints. The good grid and report results come from the grid's own display order
// and report table.
#include "bench/support/ResultChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/grid/GridDisplayOrder.h"
#include "app/grid/GridHtmlTable.h"
#include "platform/TextCodec.h"

namespace {

// These are indices into GridRow::cells. Both the fixture and the grid's sort and filter calls use
// them, so they must name the same columns.
constexpr int kFrom = 4;
constexpr int kSubject = 5;

// What a check found: "" when it passed.
std::string Found(const BenchFailure& failure) {
  // A passing check yields no value. Mapping that to "" lets each expectation compare the reason
  // text directly.
  return failure.value_or("");
}

TEST(ResultChecksTest, EveryListedEntryMustBeRead) {
  EXPECT_EQ(Found(CheckEntriesRead(5, 5, "the folder Inbox")), "");
  // The reason counts the unread entries as listed minus read: 5 − 4 = 1.
  EXPECT_EQ(Found(CheckEntriesRead(5, 4, "the folder Inbox")),
            "1 of 5 item entries of the folder Inbox failed to read");
}

TEST(ResultChecksTest, ListingRowsMustBeTheHeadlessReadsItems) {
  EXPECT_EQ(Found(CheckListedRows(3, 3)), "");
  // Too few rows fail, and so do too many, with the same wording.
  EXPECT_EQ(Found(CheckListedRows(2, 3)), "the window lists 2 rows, the headless read 3 items");
  EXPECT_EQ(Found(CheckListedRows(4, 3)), "the window lists 4 rows, the headless read 3 items");
}

TEST(ResultChecksTest, PreviewPanesMustShowTheRowsHeaderAndItsBodyOrRows) {
  const WString header = u"benchmark item";
  // A message needs its body flag set with more than 2 bytes. A contact needs its rows flag set
  // with at least one row.
  const PreviewPanes message{header, true, 120, false, 0};
  const PreviewPanes contact{header, false, 0, true, 5};
  const std::string noBody = "the message's preview shows no body page";
  const std::string noRows = "the contact's preview shows no rows";
  const struct {
    PreviewPanes panes;
    PreviewShows shows;
    std::string found;
  } cases[] = {
      {message, PreviewShows::kMessage, ""},
      {contact, PreviewShows::kContact, ""},
      // The byte-order mark alone.
      {{header, true, 2, false, 0}, PreviewShows::kMessage, noBody},
      {{header, true, 0, false, 0}, PreviewShows::kMessage, noBody},
      {{header, false, 120, false, 0}, PreviewShows::kMessage, noBody},
      {{header, false, 0, true, 0}, PreviewShows::kContact, noRows},
      {{header, false, 0, false, 5}, PreviewShows::kContact, noRows},
      {{u"", true, 120, false, 0},
       PreviewShows::kMessage,
       "the preview's header shows \"\", not \"benchmark item\""},
  };
  // Each expected reason is also printed, so a failing case names itself.
  for (const auto& c : cases) {
    EXPECT_EQ(Found(CheckPreviewPanes(c.panes, c.shows, header)), c.found) << c.found;
  }
}

TEST(ResultChecksTest, SnapshotLoadMustRestoreEveryEntryOfTheScanAndTheTree) {
  // These are three entries of one scan: two message files and their folder. Each spoiled case
  // below differs from this list in one way only.
  const std::vector<OlmZipEntry> scan = {
      {u"Accounts/a/com.microsoft.__Messages/Inbox/message_00001.xml", 120, 800, 2400},
      {u"Accounts/a/com.microsoft.__Messages/Inbox/message_00002.xml", 1010, 800, 2400},
      {u"Accounts/a/com.microsoft.__Messages/Inbox/", 1900, 0, 0},
  };
  // with spoils a fresh copy of the scan, so one case's change never leaks into the next.
  const auto with = [&](const std::function<void(std::vector<OlmZipEntry>&)>& spoil) {
    std::vector<OlmZipEntry> entries = scan;
    spoil(entries);
    return entries;
  };
  // A changed offset or size leaves the name as it was. The reason then names the same path twice,
  // which shows the check compares more than names.
  const std::string secondIsNot =
      "the load's entry 1 (\"Accounts/a/com.microsoft.__Messages/Inbox/message_00002.xml\") is "
      "not the scan's (\"Accounts/a/com.microsoft.__Messages/Inbox/message_00002.xml\")";
  const struct {
    std::vector<OlmZipEntry> load;
    std::size_t loadTreeItems;
    std::string found;
  } cases[] = {
      {scan, 4, ""},
      {with([](auto& e) { e.pop_back(); }), 4, "the load restored 2 entries, the scan found 3"},
      {with([](auto& e) { e.push_back(e.back()); }), 4,
       "the load restored 4 entries, the scan found 3"},
      {with([](auto& e) { std::swap(e[0], e[2]); }), 4,
       "the load's entry 0 (\"Accounts/a/com.microsoft.__Messages/Inbox/\") is not the scan's "
       "(\"Accounts/a/com.microsoft.__Messages/Inbox/message_00001.xml\")"},
      {with([](auto& e) { e[1].name = u"Accounts/a/other.xml"; }), 4,
       "the load's entry 1 (\"Accounts/a/other.xml\") is not the scan's "
       "(\"Accounts/a/com.microsoft.__Messages/Inbox/message_00002.xml\")"},
      {with([](auto& e) { e[1].dataOffset += 1; }), 4, secondIsNot},
      {with([](auto& e) { e[1].compressedSize = 0; }), 4, secondIsNot},
      {with([](auto& e) { e[1].uncompressedSize = 800; }), 4, secondIsNot},
      {scan, 3, "the load's folder tree holds 3 items, the scan's 4"},
  };
  for (const auto& c : cases) {
    // The scan side stays fixed at the three entries and 4 tree items. Only the loaded side
    // varies.
    EXPECT_EQ(Found(CheckLoadRestoredScan({scan, 4}, {c.load, c.loadTreeItems})), c.found)
        << c.found;
  }
}

TEST(ResultChecksTest, TreeMustHoldAnItemPerFolderAndTheRoot) {
  // The tree needs one item per folder entry plus the root: 3 folders give 4 items, and 3 items
  // fail.
  EXPECT_EQ(Found(CheckTreeItems(4, 3)), "");
  EXPECT_EQ(Found(CheckTreeItems(3, 3)),
            "the tree holds 3 items for 3 folder entries and the root");
}

// Builds rows in rows_ and gets displayed ids from a real GridDisplayOrder. The checks then judge
// what the grid itself produced.
class GridResultChecksTest : public ::testing::Test {
 protected:
  // Row ids follow append order from 0. The sort test below relies on this when it asserts the ids
  // 3, 1, 4, 0, 2.
  void Add(std::u16string from, std::u16string subject) {
    GridRow row;
    row.cells[kFrom].text = std::move(from);
    row.cells[kSubject].text = std::move(subject);
    rows_.Append(std::move(row));
  }
  // Rows with these Subjects in a grid's store.
  static void Fill(GridRowStore& rows, const std::vector<std::u16string>& subjects) {
    for (const std::u16string& subject : subjects) {
      GridRow row;
      row.cells[kSubject].text = subject;
      rows.Append(std::move(row));
    }
  }

  // The ids a grid of these rows shows after the step.
  template <typename Step>
  static std::vector<int> Shown(const GridRowStore& rows, Step step) {
    GridDisplayOrder order(rows);
    // The rows are taken in before the step runs, so the step sorts or filters every row in the
    // store.
    order.TakeNewRows();
    step(order);
    return order.GetRowIDs();
  }
  template <typename Step>
  std::vector<int> Shown(Step step) {
    return Shown(rows_, step);
  }

  // Checks the sort a grid of the rows shown (by default the rows made) shows with these ids.
  BenchFailure CheckSorted(const std::vector<int>& ids, bool ascending,
                           const GridRowStore* shown = nullptr) {
    // Shown texts come from shownRows, while the Subject each row was made with and the row count
    // always come from rows_. A store whose texts were moved is caught this way.
    const GridRowStore& shownRows = shown != nullptr ? *shown : rows_;
    const auto shownSubject = [&](int displayIndex) {
      const GridRow* row = shownRows.Find(ids[static_cast<std::size_t>(displayIndex)]);
      // An id the shown store lacks gives an empty text, so the check can report the unknown id
      // itself.
      return row != nullptr ? row->cells[kSubject].text : WString();
    };
    return CheckSortedBySubject(ids, shownSubject, rows_.Count(), ascending,
                                [&](int id) { return rows_.Find(id)->cells[kSubject].text; });
  }

  BenchFailure CheckFiltered(const std::vector<int>& shown) {
    // The filter text is fixed to match the SetFilterText call in the filter test.
    return CheckFromFilter(
        shown, rows_.Count(), [&](int id) { return rows_.Find(id)->cells[kFrom].text; },
        "sender 6");
  }

  GridRowStore rows_;
};

TEST_F(GridResultChecksTest, SortMustShowEveryRowInOrder) {
  for (const char16_t* subject : {u"status 2", u"Beta", u"status 10", u"alpha", u"Status 1"}) {
    Add(u"", subject);
  }
  // Sorting the same column a second time reverses it. The descending list passes only as
  // descending.
  std::vector<int> ascending = Shown([](GridDisplayOrder& o) { o.SortByColumn(kSubject); });
  std::vector<int> descending = Shown([](GridDisplayOrder& o) {
    o.SortByColumn(kSubject);
    o.SortByColumn(kSubject);
  });
  EXPECT_EQ(Found(CheckSorted(ascending, true)), "");
  EXPECT_EQ(Found(CheckSorted(descending, false)), "");
  // An ascending order judged as descending first breaks at display index 1.
  EXPECT_EQ(Found(CheckSorted(ascending, false)),
            "the descending sort by Subject shows row 1 out of order");

  // Dropping the last id leaves 4 of the 5 rows.
  const std::vector<int> oneLost(ascending.begin(), ascending.end() - 1);
  EXPECT_EQ(Found(CheckSorted(oneLost, true)), "the sort shows 4 of 5 rows");
  // Swapping the last two ascending ids puts index 4 out of order. The reason names index 4, where
  // the order first breaks.
  std::swap(ascending[3], ascending[4]);
  EXPECT_EQ(Found(CheckSorted(ascending, true)),
            "the ascending sort by Subject shows row 4 out of order");
  std::swap(descending[0], descending[1]);
  EXPECT_EQ(Found(CheckSorted(descending, false)),
            "the descending sort by Subject shows row 1 out of order");
}

// In a large grid subjects repeat, so a row shown in place of others can keep the count and the
// order: the rows are told apart by id.
TEST_F(GridResultChecksTest, SortMustShowEachRowOnce) {
  for (const char16_t* subject : {u"status", u"status", u"status", u"status", u"status"}) {
    Add(u"", subject);
  }
  // All Subjects are equal, so any permutation of ids 0 to 4 is sorted. Only repeated or unknown
  // ids can fail.
  EXPECT_EQ(Found(CheckSorted({4, 0, 2, 1, 3}, true)), "");
  EXPECT_EQ(Found(CheckSorted({2, 2, 2, 2, 2}, true)),
            "the ascending sort by Subject shows the row with id 2 more than once");
  EXPECT_EQ(Found(CheckSorted({0, 1, 2, 3, 5}, false)),
            "the descending sort by Subject shows a row with id 5, which no row made has");
  EXPECT_EQ(Found(CheckSorted({0, 1, -1, 3, 4}, true)),
            "the ascending sort by Subject shows a row with id -1, which no row made has");
}

// A sort that moves the texts between the rows, instead of the rows, shows sorted texts: each row
// must show the Subject it was made with.
TEST_F(GridResultChecksTest, SortMustShowEachRowWithTheSubjectItWasMadeWith) {
  for (const char16_t* subject : {u"delta", u"bravo", u"echo", u"alpha", u"charlie"}) {
    Add(u"", subject);
  }
  const auto sortedIn = [](const GridRowStore& rows) {
    return Shown(rows, [](GridDisplayOrder& o) { o.SortByColumn(kSubject); });
  };
  // Each row holds the next one's Subject, and the grid sorts them.
  GridRowStore moved;
  // Sorted by these moved texts, the order starts alpha, which is held by id 2. Id 2 was made with
  // "echo", so the first row shown already fails.
  Fill(moved, {u"bravo", u"echo", u"alpha", u"charlie", u"delta"});
  EXPECT_EQ(Found(CheckSorted(sortedIn(moved), true, &moved)),
            "the ascending sort by Subject shows the row with id 2 with \"alpha\", not the Subject "
            "it was made with (\"echo\")");
  // The rows in their order, the first two (ids 3 and 1) showing each other's Subject.
  const std::vector<int> sorted = sortedIn(rows_);
  // alpha, bravo, charlie, delta and echo were made as ids 3, 1, 4, 0 and 2.
  ASSERT_EQ(sorted, (std::vector<int>{3, 1, 4, 0, 2}));
  GridRowStore swapped;
  // Ids 1 and 3 trade Subjects here. At id 3 the reason is the Subject mismatch, not a break in
  // the order.
  Fill(swapped, {u"delta", u"alpha", u"echo", u"bravo", u"charlie"});
  EXPECT_EQ(Found(CheckSorted(sorted, true, &swapped)),
            "the ascending sort by Subject shows the row with id 3 with \"bravo\", not the Subject "
            "it was made with (\"alpha\")");
}

TEST_F(GridResultChecksTest, FilterMustShowEachRowWhoseFromHoldsItsTextOnce) {
  // "sender 6" matches ids 0, 2 and 4 regardless of case ("Sender 6", "SENDER 60", "sender 612").
  // "Sender 16" does not hold it, nor does "Sender 7".
  for (const char16_t* from : {u"Sender 6 <s6@example.org>", u"Sender 16 <s16@example.org>",
                               u"SENDER 60 <s60@example.org>", u"Sender 7 <s7@example.org>",
                               u"sender 612 <s612@example.org>"}) {
    Add(from, u"");
  }
  const std::vector<int> shown =
      Shown([](GridDisplayOrder& o) { o.SetFilterText(kFrom, u"sender 6"); });
  ASSERT_EQ(shown, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(Found(CheckFiltered(shown)), "");
  const struct {
    std::vector<int> shown;
    std::string found;
  } spoiled[] = {
      // The filter kept a row it should have dropped.
      {{0, 2, 3, 4},
       "the filter \"sender 6\" on From shows the row with id 3, whose From does "
       "not hold the text"},
      // It dropped one it should have kept.
      {{0, 4}, "the filter \"sender 6\" on From shows 2 rows, not 3"},
      // A right count, but one of the rows is another's copy, or one without the text.
      {{0, 2, 2}, "the filter \"sender 6\" on From shows the row with id 2 more than once"},
      {{0, 1, 4},
       "the filter \"sender 6\" on From shows the row with id 1, whose From does not "
       "hold the text"},
      {{0, 2, 5}, "the filter \"sender 6\" on From shows a row with id 5, which no row made has"},
  };
  // Each spoiled list must stop with its own reason. A count, a repeat or a stray id is reported
  // as it is found.
  for (const auto& c : spoiled) EXPECT_EQ(Found(CheckFiltered(c.shown)), c.found) << c.found;
  // Clearing the filters is judged by the count alone: shown rows against rows made.
  EXPECT_EQ(Found(CheckShownRows(5, 5, "clearing the filters")), "");
  EXPECT_EQ(Found(CheckShownRows(3, 5, "clearing the filters")),
            "clearing the filters shows 3 rows, not 5");
}

TEST_F(GridResultChecksTest, ReportMustHoldATableRowPerGridRow) {
  Add(u"Sender 1", u"first");
  // In UTF-16LE this subject holds the bytes of "<TR>" starting inside a unit: no tag.
  Add(u"Sender 2", u"\u3C41\u5400\u5200\u3E00\u4E00");
  Add(u"Sender 3", u"third");
  // Builds a whole page around the grid's own table and encodes it UTF-16LE, as the benchmark's
  // report is.
  const auto report = [&](const std::vector<int>& ids) {
    WString html(u"<html><body>");
    AppendGridHtmlTable(rows_, ids, html);
    html += u"</body></html>";
    return EncodeUtf16Le(html);
  };
  EXPECT_EQ(Found(CheckReportRows(report({0, 1, 2}), 3)), "");
  // Two grid ids plus the header give 3 table rows. Three grid rows need 4.
  EXPECT_EQ(Found(CheckReportRows(report({0, 2}), 3)),
            "the report holds 3 table rows for 3 grid rows and the header");
}

}  // namespace
