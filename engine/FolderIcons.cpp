/*
 * Looks up a folder-tree image index for one path component by a linear, case-insensitive scan of
 * a fixed name table, returning the first matching entry's index, or the shared fallback index
 * when no name matches.
 */
#include "engine/FolderIcons.h"

namespace {

struct FolderIcon {
  const char16_t* name;
  int icon;
};

// Image indexes of the folder images strip.
constexpr FolderIcon kFolderIcons[] = {
    {u"Junk E-mail", 14},    {u"Inbox", 3},
    {u"Outbox", 6},          {u"RSS Feeds", 17},
    {u"Sent Items", 7},      {u"Drafts", 2},
    {u"Deleted Items", 16},  {u"Large Mail", 15},
    {u"Unread Mail", 15},    {u"Categorized Mail", 15},
    {u"Search Folders", 15}, {u"Search", 15},
    {u"Calendar", 1},        {u"Tasks", 8},
    {u"Journal", 4},         {u"Notes", 5},
    {u"Contacts", 11},       {u"Address Book", 11},
};
constexpr int kOtherFolderIcon = 10;

}  // namespace

int FolderIconOfComponent(const WString& component) {
  for (const auto& entry : kFolderIcons) {
    // Several names share an index, so the table order only matters if a name repeats.
    if (component.CompareNoCase(entry.name) == 0) return entry.icon;
  }
  return kOtherFolderIcon;
}
