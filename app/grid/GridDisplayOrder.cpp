/*
 * Keeps the list of row ids the grid shows: a row is kept when its upper-cased cells contain every
 * upper-cased filter text, and while a column is sorted the ids are ordered by collation keys
 * cached per row id. TakeNewRows is meant to be called again and again; it uses m_taken to see
 * only rows appended since the last call and merges them into the sorted list. SortByColumn,
 * SetFilterText and ClearFilters each recompute the whole list through Rebuild. The key cache is
 * only ever extended, and it is dropped when the sort column changes or the store is emptied.
 */
#include "app/grid/GridDisplayOrder.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <locale>
#include <stdexcept>

#include "platform/TextCodec.h"

namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Calls each(codePoint) for every character of a UTF-16 text; an unpaired surrogate is passed
// on as it is.
template <typename Each>
void ForEachCodePoint(std::u16string_view text, Each each) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Two units make one code point, e.g. 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    each(c);
  }
}

// The C library's Unicode character classes, which the "C.UTF-8" locale carries whatever the
// process's own locale is; the "C" locale (ASCII letters only) where it is missing.
locale_t UnicodeCharacterLocale() {
  // Built once on first use and kept for the rest of the process.
  static const locale_t locale = [] {
    locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return unicode != static_cast<locale_t>(nullptr)
               ? unicode
               : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  return locale;
}

std::u16string UpperCased(std::u16string_view text) {
  const locale_t locale = UnicodeCharacterLocale();
  std::u16string upper;
  upper.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) {
    // ASCII is upper-cased directly, with no locale call.
    if (c < 0x80) {
      upper.push_back(static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c));
    } else {
      // towupper_l maps one code point to one code point, so each character still gives exactly
      // one character.
      AppendCodePoint(upper, static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)));
    }
  });
  return upper;
}

// The user's locale, as the comparison of sorted texts uses it.
const std::collate<wchar_t>& UserCollation() {
  // std::locale("") throws when the environment names a locale that cannot be made; the classic
  // locale is used then.
  static const std::locale locale = [] {
    try {
      return std::locale("");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return std::use_facet<std::collate<wchar_t>>(locale);
}

}  // namespace

std::wstring GridSortKey(std::u16string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) { wide.push_back(static_cast<wchar_t>(c)); });
  // The transformed key compares with plain string comparison the way the original texts compare
  // under collate::compare.
  return UserCollation().transform(wide.data(), wide.data() + wide.size());
}

bool GridDisplayOrder::TakeNewRows() {
  const int count = m_rows.Count();
  if (count == m_taken) return false;
  // The store holds fewer rows than were taken, so it was emptied, and possibly refilled, without
  // Reset. Old ids now name other rows, so the keys are dropped and everything is rebuilt.
  if (count < m_taken) {
    m_sortKeys.clear();
    Rebuild();
    return true;
  }
  std::vector<int> added;
  for (int id = m_taken; id < count; ++id) {
    const GridRow* row = m_rows.Find(id);
    if (row != nullptr && PassesFilter(*row)) added.push_back(id);
  }
  // Rows the filter rejects are counted as taken too, so they are not checked again; a later
  // filter change rebuilds from all rows.
  m_taken = count;
  if (added.empty()) return false;
  const auto oldEnd = static_cast<std::ptrdiff_t>(m_displayed.size());
  if (m_sortColumn >= 0) {
    ExtendSortKeys(count);
    const auto before = [this](int a, int b) { return SortsBefore(a, b); };
    // Only the new batch is sorted, and it is then merged with the list that is already in order.
    std::sort(added.begin(), added.end(), before);
    m_displayed.insert(m_displayed.end(), added.begin(), added.end());
    std::inplace_merge(m_displayed.begin(), m_displayed.begin() + oldEnd, m_displayed.end(),
                       before);
  } else {
    m_displayed.insert(m_displayed.end(), added.begin(), added.end());
  }
  return true;
}

void GridDisplayOrder::Reset() {
  m_displayed.clear();
  m_sortKeys.clear();
  m_taken = 0;
}

void GridDisplayOrder::SortByColumn(int col) {
  if (col < 0 || col >= kGridColumnCount) return;
  // Clicking column 3 while it is ascending gives descending, and clicking it again gives
  // ascending. Clicking any other column starts ascending.
  m_sortAscending = !(m_sortColumn == col && m_sortAscending);
  // Keeping the same column only flips the direction, so the cached keys stay valid.
  if (m_sortColumn != col) m_sortKeys.clear();
  m_sortColumn = col;
  Rebuild();
}

void GridDisplayOrder::SetFilterText(int col, std::u16string_view text) {
  if (col < 0 || col >= kGridColumnCount) return;
  m_filters[col] = UpperCased(text);
  Rebuild();
}

void GridDisplayOrder::ClearFilters() {
  for (std::u16string& filter : m_filters) filter.clear();
  Rebuild();
}

int GridDisplayOrder::GetRowIDAt(int displayIndex) const {
  if (displayIndex < 0 || displayIndex >= GetRowCount()) return -1;
  return m_displayed[displayIndex];
}

bool GridDisplayOrder::PassesFilter(const GridRow& row) const {
  for (int col = 0; col < kGridColumnCount; ++col) {
    if (m_filters[col].empty()) continue;
    // Each cell is upper-cased again on every check; only the filter is upper-cased ahead, in
    // SetFilterText.
    if (UpperCased(row.cells[col].text).find(m_filters[col]) == std::u16string::npos) return false;
  }
  return true;
}

// Rows with equal texts keep the order in which they were added.
bool GridDisplayOrder::SortsBefore(int a, int b) const {
  const int order = m_sortKeys[a].compare(m_sortKeys[b]);
  // Breaking ties by id keeps equal texts in the order they were added and never returns true both
  // ways.
  if (order == 0) return a < b;
  return m_sortAscending ? order < 0 : order > 0;
}

void GridDisplayOrder::ExtendSortKeys(int rowCount) {
  m_sortKeys.reserve(rowCount);
  // Starts at the current cache size, so only ids without a key get one; an id with no row gets an
  // empty key.
  for (int id = static_cast<int>(m_sortKeys.size()); id < rowCount; ++id) {
    const GridRow* row = m_rows.Find(id);
    m_sortKeys.push_back(row != nullptr ? GridSortKey(row->cells[m_sortColumn].text)
                                        : std::wstring());
  }
}

void GridDisplayOrder::Rebuild() {
  const int count = m_rows.Count();
  std::vector<int> shown;
  shown.reserve(count);
  for (int id = 0; id < count; ++id) {
    const GridRow* row = m_rows.Find(id);
    if (row != nullptr && PassesFilter(*row)) shown.push_back(id);
  }
  if (m_sortColumn >= 0) {
    ExtendSortKeys(count);
    std::sort(shown.begin(), shown.end(), [this](int a, int b) { return SortsBefore(a, b); });
  }
  // Rows appended after count was read are left for the next TakeNewRows.
  m_taken = count;
  m_displayed = std::move(shown);
}
