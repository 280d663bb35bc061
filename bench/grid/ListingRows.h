// Rows as the folder listing makes them for a large mail folder, shared by the grid's and the
// report's benchmarks.
#pragma once

#include <string>

#include "app/grid/BrevindGridCtrl.h"

// Default row count for the grid and report benchmarks; the report benchmark's ROWS argument
// replaces it.
inline constexpr int kBenchRows = 100000;

// Builds row n from n alone, so the same n always gives the same row. Every third row (n = 0, 3,
// 6) is unread and every fifth (n = 0, 5, 10) has an attachment.
inline GridRow ListingRow(int n) {
  using Grid = CBrevindGridCtrl;
  GridRow row;
  row.cells[Grid::kSerialNo] = {WString::FromUtf8(std::to_string(n + 1)),
                                Grid::kImageNormalPriority};
  row.cells[Grid::kItemType] = {u"Email", n % 3 == 0 ? Grid::kImageUnread : Grid::kImageRead};
  if (n % 5 == 0) row.cells[Grid::kAttachment] = {u"Yes", Grid::kImageAttachment};
  row.cells[Grid::kTo].text = u"Archive Owner <owner@example.com>";
  // Senders repeat every 613 rows: rows 0 and 613 both get "Sender 0".
  row.cells[Grid::kFrom].text = WString::FromUtf8("Sender " + std::to_string(n % 613) + " <s" +
                                                  std::to_string(n % 613) + "@example.org>");
  // Subject numbers spread over 0 to 99999: n = 13 gives 102947 % 100000 = 2947.
  row.cells[Grid::kSubject].text =
      WString::FromUtf8("Re: status report " + std::to_string((n * 7919) % kBenchRows));
  // The day runs from 10 to 27 and the month from 1 to 9: n = 0 gives 10/01/2021.
  row.cells[Grid::kDateTime].text = WString::FromUtf8(std::to_string(10 + n % 18) + "/0" +
                                                      std::to_string(1 + n % 9) + "/2021 12:34:56");
  return row;
}
