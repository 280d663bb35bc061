// The grid's display order without a window: which rows pass the filter texts, in which order,
// and that row ids never change with either.
#include "app/grid/GridDisplayOrder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

constexpr int kSerialNo = 0;
constexpr int kTo = 3;
constexpr int kFrom = 4;
constexpr int kSubject = 5;

// Only the S.No., From and Subject texts are set; every other cell, To included, keeps its
// default, which the To filter case below relies on.
GridRow Row(std::u16string from, std::u16string subject, std::u16string number = u"") {
  GridRow row;
  row.cells[kSerialNo].text = std::move(number);
  row.cells[kFrom].text = std::move(from);
  row.cells[kSubject].text = std::move(subject);
  return row;
}

// m_order refers to m_rows, and members are built in declaration order, so the store exists before
// the order that reads it.
class GridDisplayOrderTest : public ::testing::Test {
 protected:
  // Looks up each id in display order in the store and takes that row's text in the given column;
  // every id the order returns is expected to be in the store.
  std::vector<std::u16string> Shown(int col) const {
    std::vector<std::u16string> texts;
    for (int id : m_order.GetRowIDs()) texts.push_back(m_rows.Find(id)->cells[col].text);
    return texts;
  }

  GridRowStore m_rows;
  GridDisplayOrder m_order{m_rows};
};

TEST_F(GridDisplayOrderTest, SortingReordersRowsWhoseIdsStay) {
  // TakeNewRows returns true because three rows become shown; their ids are 0, 1 and 2 in append
  // order.
  for (const char16_t* subject : {u"Alpha", u"Beta", u"Gamma"}) m_rows.Append(Row(u"", subject));
  EXPECT_TRUE(m_order.TakeNewRows());
  EXPECT_EQ(m_order.GetRowIDs(), (std::vector<int>{0, 1, 2}));

  // The first sort on a column is ascending and a second sort on the same column flips it, so
  // Alpha, Beta, Gamma (ids 0, 1, 2) show as 2, 1, 0.
  m_order.SortByColumn(kSubject);
  EXPECT_TRUE(m_order.IsSortAscending());
  m_order.SortByColumn(kSubject);
  EXPECT_FALSE(m_order.IsSortAscending());
  EXPECT_EQ(m_order.GetRowIDs(), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(m_order.GetRowIDAt(0), 2);
  // A display index past the end, or a negative one, gives -1 rather than an id.
  EXPECT_EQ(m_order.GetRowIDAt(3), -1);
  EXPECT_EQ(m_order.GetRowIDAt(-1), -1);

  // Another column replaces the sort and starts ascending; equal texts keep their order.
  m_order.SortByColumn(kFrom);
  EXPECT_EQ(m_order.GetSortColumn(), kFrom);
  EXPECT_TRUE(m_order.IsSortAscending());
  // All From texts are empty, so a stable sort leaves the append order 0, 1, 2.
  EXPECT_EQ(m_order.GetRowIDs(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GridDisplayOrderTest, SerialNumbersSortAsTexts) {
  // The texts are "1" to "12". Sorting compares them character by character, so "10" to "12" come
  // before "2". Sorting also picks up rows that were appended without a TakeNewRows call.
  for (int n = 1; n <= 12; ++n) {
    const std::string digits = std::to_string(n);
    m_rows.Append(Row(u"", u"", std::u16string(digits.begin(), digits.end())));
  }
  m_order.SortByColumn(kSerialNo);
  EXPECT_EQ(Shown(kSerialNo), (std::vector<std::u16string>{u"1", u"10", u"11", u"12", u"2", u"3",
                                                           u"4", u"5", u"6", u"7", u"8", u"9"}));
}

// The filter upper-cases both texts by Unicode's rules, whatever locale the process runs in
// (the program runs in the "C" locale, which knows only ASCII letters).
TEST_F(GridDisplayOrderTest, FilterMatchesInAnyLetterCaseOfAnyScript) {
  // Fixing the C locale means a match cannot come from locale case tables.
  std::setlocale(LC_ALL, "C");
  // Row ids follow the index in this vector, so ids 0 and 1 are the Bob texts and the last row,
  // with an empty From, matches none of the filters below.
  const std::vector<std::u16string> froms = {u"Bob <bob@example.com>",
                                             u"BOBBY",
                                             u"alice",
                                             u"\u00c9LISE Martin",
                                             u"\u00e9lise",
                                             u"\u0418\u0432\u0430\u043d",
                                             u"\u0399\u03a3\u039f\u03a3",
                                             u"\U00010400 deseret",
                                             u""};
  for (const std::u16string& from : froms) m_rows.Append(Row(from, u""));
  m_order.TakeNewRows();

  // Each case pairs a From filter with the ids it must leave shown, in display order.
  struct Case {
    std::u16string filter;
    std::vector<int> shown;
  } cases[] = {
      {u"bob", {0, 1}},
      {u"BoB", {0, 1}},
      {u"\u00e9li", {3, 4}},               // "éli" finds "ÉLISE" and "élise"
      {u"\u0438\u0432\u0430\u043d", {5}},  // "иван" finds "Иван"
      {u"\u03c3\u03bf\u03c3", {6}},        // Greek small sigma finds capital sigma
      {u"\U00010428", {7}},                // outside the Basic Multilingual Plane
      {u"@EXAMPLE.", {0}},
      {u"nobody", {}},
  };
  // SetFilterText replaces the From filter on every round, so each case is judged on its own. The
  // failure message narrows each char16_t, which reads correctly only for ASCII filters.
  for (const Case& c : cases) {
    m_order.SetFilterText(kFrom, c.filter);
    EXPECT_EQ(m_order.GetRowIDs(), c.shown) << std::string(c.filter.begin(), c.filter.end());
  }
  // With the filters cleared, all nine rows show again, the empty From row included.
  m_order.ClearFilters();
  EXPECT_EQ(m_order.GetRowCount(), static_cast<int>(froms.size()));
}

TEST_F(GridDisplayOrderTest, EveryFilterTextMustMatchItsOwnColumn) {
  m_rows.Append(Row(u"bob", u"four"));
  m_rows.Append(Row(u"bob", u"three"));
  m_rows.Append(Row(u"ann", u"fourteen"));
  // "B" matches both "bob" rows in From, and "OUR" matches "four" and "fourteen" in Subject. Only
  // row 0 passes both, because "ann" fails From and "three" fails Subject.
  m_order.SetFilterText(kFrom, u"B");
  m_order.SetFilterText(kSubject, u"OUR");
  EXPECT_EQ(m_order.GetRowIDs(), (std::vector<int>{0}));
  // A non-empty filter can never match an empty cell, so every row is hidden.
  m_order.SetFilterText(kTo, u"x");  // the To cells are all empty
  EXPECT_EQ(m_order.GetRowCount(), 0);
  // An empty text removes that column's filter. With only From "B" left, rows 0 and 1 show.
  m_order.SetFilterText(kTo, u"");
  m_order.SetFilterText(kSubject, u"");
  EXPECT_EQ(m_order.GetRowIDs(), (std::vector<int>{0, 1}));
}

TEST_F(GridDisplayOrderTest, NewRowsTakeTheirPlacesAndEmptyingKeepsSortAndFilter) {
  // A sort and a filter set before any row exists stay in force for rows taken later.
  m_order.SortByColumn(kSubject);
  m_order.SetFilterText(kFrom, u"b");
  for (const char16_t* subject : {u"d", u"b"}) m_rows.Append(Row(u"bob", subject));
  EXPECT_TRUE(m_order.TakeNewRows());
  EXPECT_FALSE(m_order.TakeNewRows()) << "nothing new";

  // Ids 2 to 4 follow ids 0 ("d") and 1 ("b"). The ascending Subject merge gives a(2), b(1), d(0),
  // e(4). Row 3 fails the filter, and "Bob" passes "b" regardless of letter case.
  m_rows.Append(Row(u"bob", u"a"));
  m_rows.Append(Row(u"ann", u"c"));  // hidden by the filter
  m_rows.Append(Row(u"Bob", u"e"));
  EXPECT_TRUE(m_order.TakeNewRows());
  EXPECT_EQ(Shown(kSubject), (std::vector<std::u16string>{u"a", u"b", u"d", u"e"}));
  EXPECT_EQ(m_order.GetRowIDs(), (std::vector<int>{2, 1, 0, 4}));

  m_rows.Append(Row(u"ann", u"f"));
  // Row 5 fails the filter, so nothing shown changes and the call returns false.
  EXPECT_FALSE(m_order.TakeNewRows()) << "a hidden row changes nothing shown";

  // After Clear the ids start again at 0, and Reset keeps the sort and the filter. That gives y=0
  // and x=1, with w=2 hidden, so the ascending order is 1, 0.
  m_rows.Clear();
  m_order.Reset();
  EXPECT_EQ(m_order.GetRowCount(), 0);
  for (const char16_t* subject : {u"y", u"x"}) m_rows.Append(Row(u"bob", subject));
  m_rows.Append(Row(u"ann", u"w"));
  m_order.TakeNewRows();
  EXPECT_EQ(m_order.GetRowIDs(), (std::vector<int>{1, 0}));
  EXPECT_EQ(m_order.GetSortColumn(), kSubject);
}

}  // namespace
