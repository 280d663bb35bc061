// The item grid as the report's HTML table: a head row with the names of all columns, then one
// row per given row id, each line ending in CR LF.
#pragma once

#include <vector>

#include "app/grid/GridRowStore.h"
#include "platform/WString.h"

// Appends the table of the rows with these ids, in this order, to html. A cell's text is
// written as it is shown, "&nbsp;" when it is empty, with "&", "<" and ">" escaped so that no
// text becomes markup or a character reference; quotes stay as they are.
void AppendGridHtmlTable(const GridRowStore& rows, const std::vector<int>& rowIds, WString& html);
