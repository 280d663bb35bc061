// The grid row of one listed item and the locator that finds the item again.
#include "engine/ItemRows.h"

#include <cstdlib>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/MainFrame.h"

namespace {

constexpr char16_t kInvalidDate[] = u"Invalid DateTime";
constexpr char16_t kAttachmentText[] = u"Yes";
constexpr char16_t kContactType[] = u"Contact";
constexpr char16_t kMailType[] = u"Email";
constexpr char16_t kAppointmentType[] = u"IPM.Appointment";

// The years the designed date type can hold.
constexpr int kFirstShownYear = 100;
// A local year outside 100 to 9999 shows "Invalid DateTime". For example, year 50 or year 10000
// both get that text instead of a formatted date.
constexpr int kLastShownYear = 9999;

// Message priorities with an image of their own.
constexpr std::int32_t kLowPriority = 4;
// Priority 4 gets the low-priority image and priority 2 the high-priority image; any other value
// gets the normal one.
constexpr std::int32_t kHighPriority = 2;

using Grid = CBrevindGridCtrl;

int PriorityImage(std::int32_t priority) {
  if (priority == kLowPriority) return Grid::kImageLowPriority;
  if (priority == kHighPriority) return Grid::kImageHighPriority;
  return Grid::kImageNormalPriority;
}

// Overwrites both the text and the image of the cell; the column must be a valid index into
// row.cells.
void SetCell(GridRow& row, int column, WString text, int image = kNoImage) {
  row.cells[column].text = std::move(text);
  row.cells[column].image = image;
}

// Groups, Notes and Message map to their own locator kinds; every other entry kind, including
// Contacts and Calendar, becomes Contact.
OlmItemKind LocatorKindOf(OlmEntryKind kind) {
  switch (kind) {
    case OlmEntryKind::Groups:
      return OlmItemKind::ContactGroup;
    case OlmEntryKind::Notes:
      return OlmItemKind::Note;
    case OlmEntryKind::Message:
      return OlmItemKind::Message;
    default:
      return OlmItemKind::Contact;
  }
}

}  // namespace

WString ItemDateText(const OlmDate& date, const char* format) {
  // An absent date gives empty text, and so does any exception thrown by the conversion or
  // formatting.
  if (!date) return WString();
  try {
    SYSTEMTIME local;
    if (!FileTimeToLocalSystemTime(*date, local) || local.wYear < kFirstShownYear ||
        local.wYear > kLastShownYear) {
      return kInvalidDate;
    }
    return FormatDateTime(local, format);
  } catch (...) {
    return WString();
  }
}

WString CMainFrame::Utf8ToCString(const char* text) {
  return m_itemReader.Utf8ToCString(text);
}

GridRow CMainFrame::MakeItemRow(const OlmItem& item, int rowNumber) {
  const auto text = [this](const OlmText& field) {
    // An absent field gives an empty cell rather than a conversion of null.
    return field ? Utf8ToCString(field->c_str()) : WString();
  };
  GridRow row;
  // Every row starts with the low-priority image on its serial cell; message rows then replace it
  // with their own priority's image.
  SetCell(row, Grid::kSerialNo, WString::FromUtf8(std::to_string(rowNumber)),
          Grid::kImageLowPriority);
  switch (item.kind) {
    case OlmEntryKind::Contacts:
    case OlmEntryKind::Groups: {
      const OlmContactRecord& contact = *item.contact;
      if (item.kind == OlmEntryKind::Contacts) {
        SetCell(row, Grid::kItemType, kContactType, Grid::kImageContact);
        // A contact without a common name falls back to its first name.
        SetCell(row, Grid::kSubject,
                text(contact.commonName ? contact.commonName : contact.firstName));
      } else {
        SetCell(row, Grid::kItemType, kMailType, Grid::kImageGroup);
        SetCell(row, Grid::kSubject, text(contact.displayName));
      }
      if (contact.addPicture)
        SetCell(row, Grid::kAttachment, kAttachmentText, Grid::kImageAttachment);
      SetCell(row, Grid::kDateTime, ItemDateText(contact.modDate));
      break;
    }
    case OlmEntryKind::Calendar:
      SetCell(row, Grid::kItemType, kAppointmentType, Grid::kImageCalendar);
      SetCell(row, Grid::kSubject, text(item.event->summary));
      SetCell(row, Grid::kDateTime, ItemDateText(item.event->modDate));
      break;
    // Any kind not handled above is read as a message, so item.message must be set for it.
    default: {
      const OlmMessageRecord& message = *item.message;
      row.cells[Grid::kSerialNo].image = PriorityImage(message.priority);
      SetCell(row, Grid::kItemType, kMailType,
              message.isRead != 0 ? Grid::kImageRead : Grid::kImageUnread);
      if (message.attachmentList != nullptr) {
        SetCell(row, Grid::kAttachment, kAttachmentText, Grid::kImageAttachment);
      }
      SetCell(row, Grid::kTo, text(message.toAddresses));
      SetCell(row, Grid::kFrom, text(message.fromAddresses));
      SetCell(row, Grid::kSubject, text(message.subject));
      // The received time is preferred; the modification date is used only when there is none.
      SetCell(row, Grid::kDateTime,
              ItemDateText(message.receivedTime ? message.receivedTime : message.modDate));
      break;
    }
  }
  return row;
}

void CMainFrame::AddItemRow(const OlmItem& item, std::uint64_t entryIndex) {
  // Row numbers count from 1: with 5 rows already in the grid, the new row gets number 6.
  GridRow row = MakeItemRow(item, m_pItemGrid->GetRowCount() + 1);
  // The row's data word owns a zero-filled heap record; FreeItemLocators releases it.
  auto* locator = static_cast<OlmItemLocator*>(std::calloc(1, sizeof(OlmItemLocator)));
  // If the allocation fails, no row is added, so the grid and m_itemLocators stay in step.
  if (locator == nullptr) return;
  // The locator is recorded before its fields are set, so FreeItemLocators releases it along with
  // all the others.
  m_itemLocators.push_back(locator);
  locator->entryIndex = entryIndex;
  locator->itemKind = LocatorKindOf(item.kind);
  locator->elementOrdinal = item.elementOrdinal;
  row.data = reinterpret_cast<std::uintptr_t>(locator);
  m_pItemGrid->AddRow(std::move(row));
}
