// The grid with realistic rows, sorted by date, one row selected.
#include <string>

#include "Picture.h"
#include "app/grid/GridTestSupport.h"

namespace {

using Grid = CBrevindGridCtrl;

// The content of one grid row: the type text with its image, the priority image that goes in the
// serial-number cell, and the attachment flag and text columns.
struct Item {
  const char* type;
  int typeImage;
  int priorityImage;
  bool attachment;
  const char* to;
  const char* from;
  const char* subject;
  const char* date;
};

// There are twelve rows with dates written day/month/year, from 04/02/2021 to 17/02/2021. The rows
// mix German, Japanese and accented names, and the contact, group, appointment and one mail have
// empty To and From fields.
const Item kItems[] = {
    {"Email", Grid::kImageRead, Grid::kImageNormalPriority, false, "Team <team@northwind.example>",
     "Ana Lima <ana.lima@northwind.example>", "Quarterly planning: agenda and rooms",
     "04/02/2021 09:12:44"},
    {"Email", Grid::kImageUnread, Grid::kImageHighPriority, true, "me@northwind.example",
     "Jörg Maßmann <joerg@lieferant.example>", "Angebot Nr. 2021-117 (überarbeitet)",
     "05/02/2021 16:40:03"},
    {"Email", Grid::kImageRead, Grid::kImageNormalPriority, true, "me@northwind.example",
     "Billing <billing@cloudhost.example>", "Your invoice for January is ready",
     "06/02/2021 07:00:00"},
    {"Email", Grid::kImageRead, Grid::kImageLowPriority, false, "me@northwind.example",
     "Newsletter <news@bikes.example>", "Spring service checklist for your bike",
     "07/02/2021 11:25:51"},
    {"Email", Grid::kImageUnread, Grid::kImageNormalPriority, false,
     "Ana Lima <ana.lima@northwind.example>", "me@northwind.example", "Re: Quarterly planning",
     "08/02/2021 08:03:19"},
    {"Contact", Grid::kImageContact, Grid::kImageLowPriority, true, "", "", "Chloé Durand",
     "09/02/2021 10:44:37"},
    {"Email", Grid::kImageGroup, Grid::kImageLowPriority, false, "", "", "Project Falcon team",
     "10/02/2021 13:30:00"},
    {"IPM.Appointment", Grid::kImageCalendar, Grid::kImageLowPriority, false, "", "",
     "Dentist appointment", "11/02/2021 15:15:00"},
    {"Email", Grid::kImageUnread, Grid::kImageNormalPriority, false, "", "",
     "Ideas for the offsite", "12/02/2021 18:02:11"},
    {"Email", Grid::kImageRead, Grid::kImageNormalPriority, true, "me@northwind.example",
     "山田 太郎 <yamada@example.jp>", "会議の資料を送ります", "15/02/2021 02:48:09"},
    {"Email", Grid::kImageRead, Grid::kImageHighPriority, false, "ops@northwind.example",
     "Monitoring <alerts@northwind.example>", "[ALERT] Disk usage above 90% on db-02",
     "16/02/2021 03:14:15"},
    {"Email", Grid::kImageUnread, Grid::kImageNormalPriority, true, "me@northwind.example",
     "Sam Okafor <sam@studio.example>", "Photos from Saturday", "17/02/2021 20:21:22"},
};

using GridPicture = GridWindowTest;

TEST_F(GridPicture, RealisticRowsSortedByDate) {
  for (const Item& item : kItems) {
    GridRow row;
    // The serial number is the row count before the add plus one, so the first item gets "1", the
    // second "2" and so on. The priority image rides in this cell.
    row.cells[Grid::kSerialNo] = {WString::FromUtf8(std::to_string(m_grid->GetRowCount() + 1)),
                                  item.priorityImage};
    row.cells[Grid::kItemType] = {WString::FromUtf8(item.type), item.typeImage};
    // The attachment cell is filled only for items that have one, and the other rows keep the
    // default empty cell.
    if (item.attachment) row.cells[Grid::kAttachment] = {u"Yes", Grid::kImageAttachment};
    row.cells[Grid::kTo].text = WString::FromUtf8(item.to);
    row.cells[Grid::kFrom].text = WString::FromUtf8(item.from);
    row.cells[Grid::kSubject].text = WString::FromUtf8(item.subject);
    row.cells[Grid::kDateTime].text = WString::FromUtf8(item.date);
    m_grid->AddRow(row);
  }
  // This is called once, after all twelve AddRow calls.
  m_grid->ShowNewRows();
  // Sorting goes through a header click on the date column, as a user would do it, so the
  // selection below is made on the sorted order.
  ClickHeader(Grid::kDateTime);
  LeftClickRow(3);
  SavePicture(m_frame, "grid");
}

}  // namespace
