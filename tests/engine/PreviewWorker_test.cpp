// The item preview through the real frame: a click on a grid row reads the item from the archive
// again and fills the viewer (header, panes, name/value rows, attachment names with icons, the
// message body page), with its refusals and failures. Archives are written here or are the real
// sample; rows and locators are those a listing of the archive makes.
#include <gtest/gtest.h>
#include <wx/webview.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/TabWnd.h"
#include "app/viewer/BrevindStaticViewer.h"
#include "app/viewer/UseShGetFileInfo.h"
#include "archive/OlmMessages.h"
#include "platform/TextCodec.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/LoopbackServer.h"
#include "support/ReadGate.h"
#include "support/SampleArchive.h"
#include "support/ScopedTimeZone.h"
#include "tools/fixture/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

// The busy box text, compared against the text of the box a refused click shows.
constexpr char16_t kBusyMessage[] = u"Please stop the running process to continue the process.";
// The single box text that every item failing to parse, extract or read shows.
constexpr char16_t kExceptionMessage[] = u"Exception Thrown";

// A body with German and Japanese text, to check that the page file holds each character in
// UTF-16LE.
const std::string kMessageHtml =
    "<html><body><p>Grüße aus Zürich</p><p>日本語のテキスト</p></body></html>";

// Escapes the four characters that would break XML text or a double-quoted attribute. Apostrophes
// are kept, because every attribute written here uses double quotes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// Builds a document holding one email. The From, To, received time and plain body are fixed; the
// subject, the HTML body and the attachment names vary.
std::string MessageXml(const std::string& subject, const std::string* html,
                       const std::vector<std::string>& attachmentNames) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><emails><email>";
  // The attachment list element is written only when there are names, so a message given no names
  // has no attachment list at all.
  if (!attachmentNames.empty()) {
    xml += "<OPFMessageCopyAttachmentList>";
    for (const std::string& name : attachmentNames) {
      xml += "<messageAttachment OPFAttachmentContentType=\"application/octet-stream\"";
      // An empty name writes no OPFAttachmentName attribute; the expected attachment lists leave
      // such an attachment out.
      if (!name.empty()) xml += " OPFAttachmentName=\"" + Escaped(name) + "\"";
      xml += "/>";
    }
    xml += "</OPFMessageCopyAttachmentList>";
  }
  xml +=
      "<OPFMessageCopyBody>plain body</OPFMessageCopyBody>"
      "<OPFMessageCopyFromAddresses><emailAddress "
      "OPFContactEmailAddressAddress=\"ann@example.com\" "
      "OPFContactEmailAddressName=\"Ann\"/></OPFMessageCopyFromAddresses>"
      "<OPFMessageCopyReceivedTime>2021-03-05T14:07:09</OPFMessageCopyReceivedTime>"
      "<OPFMessageCopyToAddresses><emailAddress OPFContactEmailAddressAddress=\"bo@example.com\" "
      "OPFContactEmailAddressName=\"Bö\"/></OPFMessageCopyToAddresses>";
  // A null html writes no HTML body element, which leads to a page that holds only the byte-order
  // mark.
  if (html != nullptr)
    xml += "<OPFMessageCopyHTMLBody>" + Escaped(*html) + "</OPFMessageCopyHTMLBody>";
  xml += "<OPFMessageCopySubject>" + Escaped(subject) + "</OPFMessageCopySubject>";
  return xml + "</email></emails>";
}

// A grid row that no listing of the archive makes (a damaged or changed archive): the cells the
// header reads and the row's locator.
struct ManualRow {
  // Index of the archive entry the row points at.
  std::uint64_t entryIndex;
  // Which element inside the entry, counted from 1 across every child element, whatever its name.
  // Messages use 0.
  std::uint32_t ordinal;
  const char* to;
  const char* from;
  const char* subject;
  const char* date;
};

// Works on the frame, scratch folder and message-box recorder that EngineFrameTest provides
// (frame_, scratch_, boxes_).
class PreviewWorkerTest : public EngineFrameTest {
 protected:
  // Entry indexes of the archive Archive() writes.
  enum Entry : std::uint64_t {
    // These numbers must match the order of the add calls in Archive(), as its index comments
    // show. An entry added or moved there shifts every entry after it.
    kRichMessage = 2,
    kPlainMessage,
    kBrokenMessage,
    kUnreadableMessage,
    kContacts = 7,
    kGroups,
    kCalendar = 10,
    kNotes = 12,
    kTextFile,
    kTopLevelContacts,
  };

  // UTC0 keeps the received time 14:07:09 and the calendar start time as stored.
  ScopedTimeZone zone_{"UTC0"};

  // Writes the test archive into the scratch folder and returns its path. A non-empty hostileHtml
  // replaces the rich message's HTML body.
  std::string Archive(const std::string& hostileHtml = std::string()) {
    const std::string path = (scratch_.Path() / "items.olm").string();
    ZipWriter zip(path);
    // Folder entries are stored rather than deflated, and every entry is written with the same
    // version, flags and zip64 form.
    auto add = [&](const std::string& name, const std::string& content, bool deflate = true) {
      zip.Add({.name = name,
               .content = content,
               .deflate = deflate,
               .versionNeeded = 45,
               .flags = 0x0800,
               .zip64 = true});
    };
    // hostileHtml.empty() picks the default body, so an empty string can never serve as a hostile
    // body.
    const std::string html = hostileHtml.empty() ? kMessageHtml : hostileHtml;
    add("Local/", "", false);             // 0
    add("Local/Inbox/", "", false);       // 1
    // Seven names: the empty one must vanish from the strip, the override and the tab are shown
    // changed, and the Arabic name with its direction mark is shown as stored.
    add("Local/Inbox/message_00000.xml",  // 2
        MessageXml("Grüße – Ångström 日本", &html,
                   {"Bericht Q3.pdf", "", "Фото.jpg", "notes", "rtl\u202Egpj.exe",
                    "\u062A\u0642\u0631\u064A\u0631\u200F.pdf", "tab\there.txt"}));
    add("Local/Inbox/message_00001.xml", MessageXml("no html", nullptr, {}));  // 3
    // The XML stops in the middle of an element, so it fails to parse while the entry itself
    // extracts.
    add("Local/Inbox/message_00002.xml",
        "<emails><email><OPFMessageCopySubject>"  // 4
        "cut off</OPFMessageCopy");
    // storedData replaces the entry's compressed bytes, so the entry is still listed but its data
    // does not inflate.
    zip.Add({.name = "Local/Inbox/message_00003.xml",  // 5: data that does not inflate
             .content = MessageXml("lost", nullptr, {}),
             .deflate = true,
             .versionNeeded = 45,
             .flags = 0x0800,
             .zip64 = true,
             .storedData = std::string("\xFF\xFF\xFF\xFF not deflate data", 22)});
    add("Local/Address Book/", "", false);  // 6
    // The <unexpected/> between the two contacts takes ordinal 2, so Zoë is ordinal 3.
    add("Local/Address Book/Contacts.xml",  // 7
        "<contacts><contact><OPFContactCopyFirstName>Ann</OPFContactCopyFirstName>"
        "<OPFContactCopyLastName>Lee</OPFContactCopyLastName></contact>"
        "<unexpected/>"
        "<contact><OPFContactCopyFirstName>Zoë</OPFContactCopyFirstName>"
        "<OPFContactCopyLastName>Ångström</OPFContactCopyLastName>"
        "<OPFContactCopyBusinessCompany>Café Größe</OPFContactCopyBusinessCompany>"
        "<OPFContactCopyBirthday>1980-02-29T12:00:00</OPFContactCopyBirthday>"
        "<OPFContactCopyNotesPlain>plain notes</OPFContactCopyNotesPlain>"
        "<OPFContactCopyNotes>Notizen: schön</OPFContactCopyNotes>"
        "<OPFContactAddPicture>/9j/4AAQSkZJRg==</OPFContactAddPicture></contact></contacts>");
    // Two members: the expected rows show type 0 as SMTP and type 1 as an empty type.
    add("Local/Address Book/Groups.xml",  // 8
        "<groups><group><OPFGroupCopyDisplayName>Team</OPFGroupCopyDisplayName>"
        "<OPFGroupCopyNotesPlain>group notes</OPFGroupCopyNotesPlain>"
        "<OPFGroupCopyMemberList>"
        "<emailAddress OPFContactEmailAddressAddress=\"ann@example.com\" "
        "OPFContactEmailAddressName=\"Ann Lee\" OPFContactEmailAddressType=\"0\"/>"
        "<emailAddress OPFContactEmailAddressAddress=\"zoe@example.com\" "
        "OPFContactEmailAddressName=\"Zoë\" OPFContactEmailAddressType=\"1\"/>"
        "</OPFGroupCopyMemberList></group></groups>");
    add("Local/Calendar/", "", false);  // 9
    // Free/busy status 1 must show as STATUS:TENTATIVE; the plain description must win over the
    // other one.
    add("Local/Calendar/Calendar.xml",  // 10
        "<appointments><appointment>"
        "<OPFCalendarEventCopySummary>Réunion</OPFCalendarEventCopySummary>"
        "<OPFCalendarEventCopyLocation>Sala Ñ</OPFCalendarEventCopyLocation>"
        "<OPFCalendarEventCopyStartTime>2021-03-05T14:07:09</OPFCalendarEventCopyStartTime>"
        "<OPFCalendarEventCopyFreeBusyStatus>1</OPFCalendarEventCopyFreeBusyStatus>"
        "<OPFCalendarEventCopyDescriptionPlain>plain text</OPFCalendarEventCopyDescriptionPlain>"
        "<OPFCalendarEventCopyDescription>Beschreibung</OPFCalendarEventCopyDescription>"
        "</appointment></appointments>");
    add("Local/Notes/", "", false);  // 11
    // The first note has only escaped HTML text. The second has both texts, and its non-HTML text
    // is the one expected.
    add("Local/Notes/Notes.xml",     // 12
        "<notes><note><OPFNoteCopyTitle>first</OPFNoteCopyTitle>"
        "<OPFNoteCopyText>&lt;p&gt;html only&lt;/p&gt;</OPFNoteCopyText></note>"
        "<note><OPFNoteCopyNonHTMLText>Einkaufsliste: Äpfel</OPFNoteCopyNonHTMLText>"
        "<OPFNoteCopyText>&lt;p&gt;html&lt;/p&gt;</OPFNoteCopyText></note></notes>");
    // Not an .xml entry, so a row pointing at it previews nothing.
    add("Local/Inbox/readme.txt", "not an item");                               // 13
    // A top-level entry named exactly Contacts.xml that holds a message. It must preview as a
    // message, not as contacts.
    add("Contacts.xml", MessageXml("a message after all", &kMessageHtml, {}));  // 14
    // The archive is finished before OpenArchive reads it.
    zip.Finish();
    return path;
  }

  // Lists the folder whose node is reached from the root by these labels, as a click on it does;
  // returns the id of the row the listing made for the item at (entryIndex, ordinal).
  int Listed(const std::vector<std::string>& folder, std::uint64_t entryIndex,
             std::uint32_t ordinal) {
    // A folder that cannot be found returns -1, which the callers' ASSERT_GE stops on.
    HTREEITEM node = FolderNode(folder);
    if (node == nullptr) return -1;
    // The tree click must be taken (1); the listing then runs on the worker and must end before
    // the grid is read.
    EXPECT_EQ(
        SendMessage(frame_, WM_TREE_ITEM_CLICKED, TVHT_ONITEMLABEL, reinterpret_cast<LPARAM>(node)),
        1);
    WaitForWorker();
    // Clears any boxes the listing showed, so a test sees only the boxes of its own click.
    boxes_.Clear();
    // Walks the row ids from 0 up to the row count, so it expects the listing's ids to run densely
    // from 0. Each row's data holds its locator.
    for (int id = 0; id < frame_->m_pItemGrid->GetRowCount(); ++id) {
      const auto* locator =
          reinterpret_cast<const OlmItemLocator*>(frame_->m_pItemGrid->FindRowByID(id)->data);
      if (locator->entryIndex == entryIndex && locator->elementOrdinal == ordinal) return id;
    }
    ADD_FAILURE() << "no listed row for entry " << entryIndex << " element " << ordinal;
    return -1;
  }

  // The header texts of a grid row: subject, from, to, date.
  std::vector<WString> HeaderOf(int id) {
    // Cell 5 holds the subject, 4 the From, 3 the To and 6 the date, which is the order
    // ViewerHeader uses.
    const GridRow row = *frame_->m_pItemGrid->FindRowByID(id);
    return {row.cells[5].text, row.cells[4].text, row.cells[3].text, row.cells[6].text};
  }
  std::vector<WString> ViewerHeader() {
    // Uses the same order as HeaderOf, so the two vectors can be compared directly.
    return {Viewer().m_strSubject, Viewer().m_strFrom, Viewer().m_strTo, Viewer().m_strDate};
  }

  // Adds a row with its locator that no listing made; returns the row's id.
  int AddRow(const ManualRow& listed) {
    // The locator is kept in the frame's locator list, like those a listing makes, and is always
    // of the Message kind.
    auto* locator = static_cast<OlmItemLocator*>(std::malloc(sizeof(OlmItemLocator)));
    *locator = {listed.entryIndex, OlmItemKind::Message, listed.ordinal};
    frame_->m_itemLocators.push_back(locator);
    GridRow row;
    row.cells[3].text = WString::FromUtf8(listed.to);
    row.cells[4].text = WString::FromUtf8(listed.from);
    row.cells[5].text = WString::FromUtf8(listed.subject);
    row.cells[6].text = WString::FromUtf8(listed.date);
    // The row's data holds the locator's address as an integer, which is what Listed and the
    // preview read back.
    row.data = reinterpret_cast<std::uintptr_t>(locator);
    // The returned id is what Click sends.
    return frame_->m_pItemGrid->AddRow(row);
  }

  // The grid's click on the row; waits until the preview has ended.
  LRESULT Click(int id) {
    // The grid's preview message carries the row id in wParam and returns 1 when the preview
    // starts, 0 when it is refused. The result is kept, then the worker is awaited.
    const LRESULT started = SendMessage(frame_, WM_SHOW_PREVIEW, static_cast<WPARAM>(id), 0);
    WaitForWorker();
    return started;
  }

  CBrevindStaticViewer& Viewer() { return *frame_->m_pPreviewViewer; }

  // Column 0 of the attachment list holds the names as shown.
  std::vector<std::string> Attachments() {
    std::vector<std::string> names;
    for (int i = 0; i < Viewer().m_wndAttachmentList.GetItemCount(); ++i) {
      names.push_back(Viewer().m_wndAttachmentList.GetItemText(i, 0).ToUtf8());
    }
    return names;
  }

  // Column 0 of the field list holds the label, column 1 the value.
  std::vector<std::pair<std::string, std::string>> Rows() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < Viewer().m_wndFieldList.GetItemCount(); ++i) {
      rows.emplace_back(Viewer().m_wndFieldList.GetItemText(i, 0).ToUtf8(),
                        Viewer().m_wndFieldList.GetItemText(i, 1).ToUtf8());
    }
    return rows;
  }

  // A missing label returns a marker text rather than an empty string, so it can never match an
  // expected empty value, and the failure names the row.
  std::string Row(const std::string& label) {
    for (const auto& [name, value] : Rows()) {
      if (name == label) return value;
    }
    return "<no row " + label + ">";
  }

  std::vector<std::string> TempFiles() {
    std::vector<std::string> names;
    // The error_code overload makes a missing folder give an empty list instead of throwing.
    const fs::path folder = fs::path(TempBase().ToUtf8()) / "ZelqorQUILLONTmpv2";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  std::string FileBytes(const WString& path) { return ReadFileBytes(path.ToUtf8()); }

  // The form a body page must take: the bytes FF FE, then the HTML decoded from UTF-8 and encoded
  // as UTF-16LE.
  std::string Utf16Page(const std::string& html) {
    return "\xFF\xFE" + EncodeUtf16Le(DecodeUtf8(html));
  }
};

TEST_F(PreviewWorkerTest, EachKindFillsItsPanes) {
  OpenArchive(Archive());
  const std::vector<std::string> inbox = {"Local", "Inbox"};
  const std::vector<std::string> addressBook = {"Local", "Address Book"};
  const std::vector<std::string> calendar = {"Local", "Calendar"};
  const std::vector<std::string> notes = {"Local", "Notes"};
  // subject nullptr skips the subject check. textPane and fieldList are the panes expected to be
  // visible. text is the text pane's content, and someRows checks only the rows it names.
  const struct {
    const char* what;
    std::vector<std::string> folder;  // empty: a row no listing makes
    std::uint64_t entry;
    std::uint32_t ordinal;
    const char* subject;
    bool textPane;
    bool fieldList;
    std::string text;
    std::vector<std::string> attachments;
    std::size_t rowCount;
    std::vector<std::pair<std::string, std::string>> someRows;
  } cases[] = {
      {"message",
       inbox,
       kRichMessage,
       0,
       "Grüße – Ångström 日本",
       false,
       false,
       "",
       // A name that reorders itself shows the override as U+FFFD and a control as a blank;
       // Arabic and the direction marks show as stored.
       {"Bericht Q3.pdf", "Фото.jpg", "notes", "rtl\uFFFDgpj.exe",
        "\u062A\u0642\u0631\u064A\u0631\u200F.pdf", "tab here.txt"},
       0,
       {}},
      {"contact with picture, plain notes over rich notes",
       addressBook,
       kContacts,
       3,
       "Zoë",
       true,
       true,
       "plain notes",
       {"ContactPicture.jpg"},
       66,
       {{"Full Name", "Zoë Ångström "},
        {"Company", "Café Größe"},
        {"Birthday", "1980,02,29"},
        {"Note", "plain notes"},
        {"Age", ""}}},
      {"contact without picture",
       addressBook,
       kContacts,
       1,
       "Ann",
       true,
       true,
       "",
       {},
       66,
       {{"Full Name", "Ann Lee "}, {"Note", ""}}},
      {"element of another name at the ordinal",
       addressBook,
       kContacts,
       2,
       "",
       true,
       true,
       "",
       {},
       66,
       {{"Full Name", ""}}},
      {"group",
       addressBook,
       kGroups,
       1,
       "Team",
       true,
       true,
       "group notes",
       {},
       2,
       {{"Ann Lee", "SMTP,ann@example.com"}, {"Zoë", ",zoe@example.com"}}},
      {"calendar event",
       calendar,
       kCalendar,
       1,
       "Réunion",
       true,
       true,
       "plain text",
       {},
       15,
       {{"Summary", "Réunion"},
        {"Location", "Sala Ñ"},
        {"Appointment Start", "20210305T140709"},
        {"Show As", "STATUS:TENTATIVE"},
        {"Description", "plain text"}}},
      {"note with both texts",
       notes,
       kNotes,
       2,
       nullptr,
       true,
       false,
       "Einkaufsliste: Äpfel",
       {},
       0,
       {}},
      {"note with its HTML text only",
       notes,
       kNotes,
       1,
       "first",
       true,
       false,
       "html only",
       {},
       0,
       {}},
      {"ordinal beyond the last element", {}, kContacts, 9, "x", true, true, "", {}, 0, {}},
      {"ordinal 0 in an entry of elements", {}, kCalendar, 0, "x", true, true, "", {}, 0, {}},
  };
  // Gives, for each attachment name, the icon index the list is expected to show.
  CUseShGetFileInfo icons;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases with an empty folder use a row no listing makes, so ordinals that lead nowhere can be
    // tried.
    const int id = c.folder.empty() ? AddRow({c.entry, c.ordinal, "", "", "x", ""})
                                    : Listed(c.folder, c.entry, c.ordinal);
    ASSERT_GE(id, 0);
    // Only boxes from this click count; the preview of every kind must show none.
    boxes_.Clear();
    ASSERT_EQ(Click(id), 1);
    // After the worker ends, the running flag must be clear again.
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
    EXPECT_TRUE(boxes_.Calls().empty());
    // The viewer's header comes from the grid row's cells, for every kind of item.
    EXPECT_EQ(ViewerHeader(), HeaderOf(id));
    if (c.subject != nullptr) {
      EXPECT_EQ(Viewer().m_strSubject.ToUtf8(), c.subject);
    }
    EXPECT_EQ(Viewer().m_wndRichEdit.IsWindowVisible(), c.textPane);
    EXPECT_EQ(Viewer().m_wndFieldList.IsWindowVisible(), c.fieldList);
    EXPECT_FALSE(Viewer().m_wndEdit.IsWindowVisible());
    EXPECT_TRUE(Viewer().m_wndAttachmentList.IsWindowVisible());
    // The browser shows only when neither the text pane nor the field list does, which here means
    // only for messages.
    EXPECT_EQ(Viewer().m_wndBrowser.GetWindow()->IsShown(), !c.textPane && !c.fieldList);
    EXPECT_EQ(Viewer().m_wndRichEdit.GetWindowText().ToUtf8(), c.text);
    EXPECT_EQ(Attachments(), c.attachments);
    wxListItem item;
    // Each attachment's image index must equal the system icon index for its name.
    for (std::size_t i = 0; i < c.attachments.size(); ++i) {
      item.SetId(static_cast<long>(i));
      item.SetMask(wxLIST_MASK_IMAGE);
      ASSERT_TRUE(Viewer().m_wndAttachmentList.GetWindow()->GetItem(item));
      EXPECT_EQ(item.GetImage(), icons.GetFileIconIndex(WString::FromUtf8(c.attachments[i]), TRUE))
          << c.attachments[i];
    }
    EXPECT_EQ(Rows().size(), c.rowCount);
    for (const auto& [label, value] : c.someRows) EXPECT_EQ(Row(label), value) << label;
    // Each preview leaves output tab 1 active.
    EXPECT_EQ(frame_->GetOutputTabs()->GetActiveTab(), 1);
  }
  // The message's header as the listing's row shows it.
  EXPECT_EQ(HeaderOf(Listed(inbox, kRichMessage, 0)),
            (std::vector<WString>{u"Grüße – Ångström 日本", u"Ann<ann@example.com>",
                                  u"Bö<bo@example.com>", u"05/03/2021 14:07:09"}));
}

// The body page holds the message's HTML body as UTF-16LE behind FF FE, named like the blank
// page; the blank page is gone once handed over, and each click empties the folder first.
TEST_F(PreviewWorkerTest, MessageBodyPagesAndTheTemporaryFolder) {
  // Only one message's page may be in the temporary folder at a time.
  OpenArchive(Archive());
  const int rich = Listed({"Local", "Inbox"}, kRichMessage, 0);
  ASSERT_EQ(Click(rich), 1);
  // One file after a click: the blank page is gone and only the body page is left.
  ASSERT_EQ(TempFiles().size(), 1u);
  const WString firstPage = frame_->m_strPreviewFile;
  EXPECT_EQ(fs::path(firstPage.ToUtf8()).filename().string(), TempFiles()[0]);
  // The page name starts with Tmp and ends in .html.
  EXPECT_EQ(TempFiles()[0].rfind("Tmp", 0), 0u);
  EXPECT_EQ(fs::path(TempFiles()[0]).extension(), ".html");
  // The page holds the rich message's HTML body, in UTF-16LE behind its byte-order mark.
  EXPECT_EQ(FileBytes(firstPage), Utf16Page(kMessageHtml));

  // The next click empties the folder before writing, so the first page is removed.
  ASSERT_EQ(Click(Listed({"Local", "Inbox"}, kPlainMessage, 0)), 1);
  ASSERT_EQ(TempFiles().size(), 1u) << "only the second message's page is left";
  EXPECT_NE(frame_->m_strPreviewFile, firstPage);
  // A message without an HTML body still gets a page of its own, holding only the byte-order mark.
  EXPECT_EQ(FileBytes(frame_->m_strPreviewFile), "\xFF\xFE") << "no HTML body: an empty page";

  // An entry named exactly "Contacts.xml" holds a message.
  ASSERT_EQ(Click(Listed({"Local", "Inbox", "readme.txt"}, kTopLevelContacts, 0)), 1);
  // The entry's name alone does not make it contacts; its message body is written as a page.
  EXPECT_EQ(FileBytes(frame_->m_strPreviewFile), Utf16Page(kMessageHtml));
  // A message shows no field list, even when it comes from a Contacts.xml entry.
  EXPECT_EQ(Rows().size(), 0u);
  EXPECT_FALSE(Viewer().m_wndFieldList.IsWindowVisible());
}

TEST_F(PreviewWorkerTest, FailuresAndRowsThatLeadNowhere) {
  OpenArchive(Archive());
  const struct {
    const char* what;
    ManualRow row;
    bool gone;
    std::vector<std::u16string> boxes;
    // header is the subject the viewer must show. It comes from the row even when the item fails,
    // and it stays empty for a row id that is no longer in the grid.
    const char* header;
  } cases[] = {
      {"entry that does not parse",
       {kBrokenMessage, 0, "", "", "broken", ""},
       false,
       {kExceptionMessage},
       "broken"},
      {"entry that does not extract",
       {kUnreadableMessage, 0, "", "", "unreadable", ""},
       false,
       {kExceptionMessage},
       "unreadable"},
      {"entry without .xml", {kTextFile, 0, "", "", "readme", ""}, false, {}, "readme"},
      {"index beyond the entries", {1000, 0, "", "", "beyond", ""}, false, {}, "beyond"},
      {"row id no longer in the grid", {kRichMessage, 0, "", "", "gone", ""}, true, {}, ""},
  };
  // A row that previews well, clicked after each failure to check that the failure left nothing
  // behind.
  const int good = Listed({"Local", "Calendar"}, kCalendar, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    int id = AddRow(c.row);
    // Shifting the id by 1000 sends the click to an id the grid does not hold.
    if (c.gone) id += 1000;
    // The click's result is not checked, because a failure may end the preview either way.
    Click(id);
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
    std::vector<std::u16string> texts;
    for (const auto& call : boxes_.Calls()) {
      texts.push_back(call.text);
      // Every box is owned by the frame.
      EXPECT_EQ(call.owner, frame_);
    }
    EXPECT_EQ(texts, c.boxes);
    EXPECT_EQ(Viewer().m_strSubject.ToUtf8(), c.header);
    EXPECT_EQ(Attachments().size(), 0u);
    EXPECT_EQ(Rows().size(), 0u);
    EXPECT_FALSE(Viewer().m_wndRichEdit.IsWindowVisible());
    EXPECT_EQ(frame_->GetOutputTabs()->GetActiveTab(), 1);
    // Even a failing preview removes the blank page once it has been handed over.
    EXPECT_TRUE(TempFiles().empty()) << "the blank page went once handed over";
    // The reader's XML document is emptied after every preview, failed or not.
    EXPECT_TRUE(frame_->m_itemReader.m_xmlDoc.NoChildren()) << "no document is left behind";

    // The next click previews without Stop.
    boxes_.Clear();
    // No Stop is needed between a failed preview and the next one.
    ASSERT_EQ(Click(good), 1);
    EXPECT_TRUE(boxes_.Calls().empty());
    EXPECT_EQ(Row("Summary"), "Réunion");
  }
  // A row without a locator ends as quietly as a row that went.
  boxes_.Clear();
  // A row whose data holds no locator.
  GridRow bare;
  bare.cells[5].text = u"no locator";
  // Such a row must end like a row that has gone: no box, an empty subject and tab 1 active.
  Click(frame_->m_pItemGrid->AddRow(bare));
  EXPECT_EQ(theApp.IsProcessRunning(), 0);
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(Viewer().m_strSubject, u"");
  EXPECT_EQ(frame_->GetOutputTabs()->GetActiveTab(), 1);
}

// A read of the archive that fails (a failing disk) or comes back short (an archive cut since its
// scan) keeps the box of an item that cannot be read and logs why; a damaged entry has no reason
// to give and logs nothing.
TEST_F(PreviewWorkerTest, AnItemThatCouldNotBeReadKeepsItsBoxAndLogsWhy) {
  // The path is kept so that the read gate and the cut can act on the archive file itself.
  const std::string path = Archive();
  OpenArchive(path);
  // The offset where the calendar entry's data starts, taken from the archive's scan. Cutting at
  // it plus 5 leaves only 5 bytes of that data.
  const std::uint64_t calendarData = frame_->m_itemReader.m_archive.m_entries[kCalendar].dataOffset;
  const struct {
    const char* what;
    std::vector<std::string> folder;  // empty: a row no listing makes
    std::uint64_t entry;
    // ReadGate's failing reads: from read 1 on, every read fails.
    ReadGate::FailingReads failing;
    std::uint64_t cutTo;  // 0: the archive stays whole
    std::vector<std::u16string> logged;
  } cases[] = {
      {"every read fails",
       {"Local", "Inbox"},
       kRichMessage,
       {.first = 1, .count = ReadGate::kEveryRead},
       0,
       {u"The item could not be read: Input/output error."}},
      {"a damaged entry", {}, kUnreadableMessage, {}, 0, {}},
      // Last, as it spoils the archive.
      {"the archive cut in the entry's data",
       {"Local", "Calendar"},
       kCalendar,
       {},
       calendarData + 5,
       {u"The item could not be read: the archive ends before this entry's data ends."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = c.folder.empty() ? AddRow({c.entry, 0, "", "", "x", ""})
                                    : Listed(c.folder, c.entry, c.entry == kCalendar ? 1 : 0);
    ASSERT_GE(id, 0);
    // Only the log lines written after this point are compared.
    const std::size_t linesBefore = LogLines().size();
    boxes_.Clear();
    // The archive is cut after the listing and before the click, so the scan still holds the
    // entry's full length.
    if (c.cutTo != 0) fs::resize_file(path, c.cutTo);
    {
      // The gate lasts only for this click, so later reads go through normally.
      ReadGate gate(path, c.failing);
      ASSERT_EQ(Click(id), 1);
    }
    // Each failure, whether a read or a damaged entry, shows the exception box exactly once.
    EXPECT_EQ(boxes_.Texts(), std::vector<WString>{kExceptionMessage});
    const std::vector<WString> lines = LogLines();
    // The lines logged since the click must be exactly the expected ones; for the damaged entry
    // there are none.
    EXPECT_EQ(
        std::vector<WString>(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end()),
        std::vector<WString>(c.logged.begin(), c.logged.end()));
    // The header still comes from the row.
    EXPECT_EQ(ViewerHeader(), HeaderOf(id));
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
  }
}

// Writes into the temporary folder that fail (the file-size limit stands in for a full disk): a
// body page that could not be written is told in a warning box and the log with the file and why,
// an empty page only in the log; the preview shows all else as it would.
TEST_F(PreviewWorkerTest, APageThatCouldNotBeWrittenIsToldWithTheFileAndWhy) {
  // With the size limit the temporary folder cannot take the pages; the rest of the preview must
  // still be shown.
  OpenArchive(Archive());
  const WString unknown = u"An unknown error occurred while accessing ";  // "file too large"
  const WString emptyPage = u"The empty preview page could not be written. " + unknown;
  const WString bodyPage = u"The message body could not be shown. " + unknown;
  const struct {
    const char* what;
    rlim_t limit;
    std::uint64_t entry;
    // The blank page is longer than 100 bytes, so it fails under both limits. The plain message's
    // body page is only its two-byte mark, so it fits under 100.
    bool bodyFails;  // besides the empty page, which is longer than either limit
    std::vector<std::string> attachments;
  } cases[] = {
      {"no byte can be written",
       0,
       kRichMessage,
       true,
       {"Bericht Q3.pdf", "Фото.jpg", "notes", "rtl\uFFFDgpj.exe",
        "\u062A\u0642\u0631\u064A\u0631\u200F.pdf", "tab here.txt"}},
      {"a body page shorter than the empty page", 100, kPlainMessage, false, {}},
  };
  // A line that tells a page of the temporary folder.
  const WString pagePrefix = frame_->GetTempFolder() + u"Tmp";
  // Checks that the line starts with the lead text followed by the page path, and ends with
  // ".html." (the extension and the closing full stop).
  const auto expectTellsAPage = [&](const WString& line, const WString& lead) {
    EXPECT_EQ(line.Left(lead.GetLength() + pagePrefix.GetLength()), lead + pagePrefix);
    EXPECT_EQ(line.Right(6), u".html.");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = Listed({"Local", "Inbox"}, c.entry, 0);
    const std::size_t linesBefore = LogLines().size();
    {
      // The limit lasts only for this click, so the checks below can read and list files.
      ScopedFileSizeLimit full(c.limit);
      ASSERT_EQ(Click(id), 1);
    }
    const std::vector<WString> lines = LogLines();
    // One log line for the blank page, and a second one when the body page fails too.
    ASSERT_EQ(lines.size(), linesBefore + (c.bodyFails ? 2 : 1));
    expectTellsAPage(lines[linesBefore], emptyPage);
    if (c.bodyFails) {
      expectTellsAPage(lines[linesBefore + 1], bodyPage);
      // The warning box shows exactly the body page's log line; the blank page's failure goes only
      // to the log.
      EXPECT_EQ(boxes_.Texts(), std::vector<WString>{lines[linesBefore + 1]});
      ASSERT_EQ(boxes_.Calls().size(), 1u);
      EXPECT_EQ(boxes_.Calls()[0].style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
      EXPECT_EQ(boxes_.Calls()[0].caption, kProductTitle);
      EXPECT_EQ(boxes_.Calls()[0].owner, frame_);
      // A body page that fails is removed, so no partial page is left.
      EXPECT_TRUE(TempFiles().empty()) << "no part of a page is left";
    } else {
      EXPECT_TRUE(boxes_.Calls().empty());
      EXPECT_EQ(TempFiles().size(), 1u);
      // The body page written under the limit holds only its byte-order mark.
      EXPECT_EQ(FileBytes(frame_->m_strPreviewFile), "\xFF\xFE");
    }
    EXPECT_EQ(ViewerHeader(), HeaderOf(id));
    // The attachment names are still listed when the page could not be written.
    EXPECT_EQ(Attachments(), c.attachments);
    EXPECT_EQ(theApp.IsProcessRunning(), 0);
  }
}

TEST_F(PreviewWorkerTest, AClickWhileWorkRunsIsRefusedAndChangesNothing) {
  OpenArchive(Archive());
  const int first = Listed({"Local", "Calendar"}, kCalendar, 1);
  // The second row is never previewed, so any id after the first serves.
  const int second = first + 1;
  ASSERT_EQ(Click(first), 1);
  const std::vector<std::string> pages = TempFiles();
  // Marks work as running, so the preview is refused.
  theApp.SetProcessRunning(1);
  boxes_.Clear();
  // A refused click returns 0 and shows the busy box instead.
  EXPECT_EQ(Click(second), 0);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, kBusyMessage);
  EXPECT_EQ(boxes_.Calls()[0].caption, kProductTitle);
  // The previewed row, the header, the rows and the temporary files all stay as the first click
  // left them.
  EXPECT_EQ(frame_->m_nPreviewRow, first);
  EXPECT_EQ(Viewer().m_strSubject, u"Réunion");
  EXPECT_EQ(Row("Summary"), "Réunion");
  EXPECT_EQ(TempFiles(), pages);
  // The running flag is cleared so the frame's teardown is not refused.
  theApp.SetProcessRunning(0);
}

// A hostile body previewed from an archive: no script effect, no request, no navigation.
TEST_F(PreviewWorkerTest, AHostileMessageRunsNothingFetchesNothingAndGoesNowhere) {
  // The server counts every request made to it; the page must make none.
  LoopbackServer server;
  // A local page that the hostile body tries to reach by refresh, iframe and links.
  const fs::path secret = scratch_.Path() / "secret.html";
  std::ofstream(secret) << "<html><head><title>secret</title></head></html>";
  const std::string local = "file://" + secret.string();
  // The title stays "hostile" only if neither the script nor the onload handler ran and the page
  // never moved. The stylesheet, image and frame would each fetch from the server.
  const std::string html =
      "<html><head><title>hostile</title>"
      "<meta http-equiv=\"refresh\" content=\"1; url=" +
      local +
      "\">"
      "<link rel=\"stylesheet\" href=\"" +
      server.Url("/style.css") +
      "\">"
      "<script>document.title = 'script ran';</script></head>"
      "<body onload=\"document.title = 'handler ran'\">"
      "<img src=\"" +
      server.Url("/pixel.png") +
      "\">"
      "<iframe src=\"" +
      server.Url("/frame") +
      "\"></iframe>"
      "<iframe src=\"" +
      local +
      "\"></iframe>"
      "<a id=\"remote\" href=\"" +
      server.Url("/clicked") +
      "\">remote</a>"
      "<a id=\"local\" href=\"" +
      local +
      "\">local</a>"
      "<a id=\"window\" target=\"_blank\" href=\"" +
      local + "\">window</a></body></html>";
  OpenArchive(Archive(html));
  wxWebView* browser = Viewer().m_wndBrowser.GetWindow();
  ASSERT_EQ(Click(Listed({"Local", "Inbox"}, kRichMessage, 0)), 1);
  // Waits until the preview page has loaded under its own title.
  ASSERT_TRUE(PumpUntil([&] { return browser->GetCurrentTitle() == "hostile"; }));
  const wxString page = browser->GetCurrentURL();
  // The browser shows the preview page file itself, as a file URL.
  EXPECT_EQ(page, wxString::FromUTF8("file://" + frame_->m_strPreviewFile.ToUtf8()));
  for (const char* link : {"remote", "local", "window"}) {
    SCOPED_TRACE(link);
    // Each link is clicked from the test's script. None of the three may change the page, a link
    // with target _blank included.
    browser->RunScript(wxString::Format("document.getElementById('%s').click();", link));
    // Gives any navigation half a second to happen before checking.
    PumpFor(std::chrono::milliseconds(500));
    EXPECT_EQ(browser->GetCurrentTitle(), "hostile");
    EXPECT_EQ(browser->GetCurrentURL(), page);
  }
  // Long enough for the refresh tag's second.
  PumpFor(std::chrono::milliseconds(1000));
  EXPECT_EQ(browser->GetCurrentTitle(), "hostile");
  EXPECT_EQ(browser->GetCurrentURL(), page);
  // No fetch from the stylesheet, image, frame or link reached the server.
  EXPECT_EQ(server.Requests(), 0);
}

// The real sample: its contacts, groups, events, note and messages with attachments.
TEST_F(PreviewWorkerTest, TheSampleArchivePreviewsEveryKind) {
  // The test is skipped when the sample archive is not available.
  SKIP_WITHOUT_SAMPLE_ARCHIVE();
  const fs::path copy = scratch_.Path() / "sample.olm";
  // The sample is previewed from a copy in the scratch folder, never in place.
  fs::copy_file(SampleArchivePath(), copy);
  OpenArchive(copy.string());
  boxes_.Clear();
  // Finds the entry index by its full name; a missing name records a failure and yields 0.
  auto indexOf = [&](const std::string& name) {
    const auto& entries = frame_->m_itemReader.m_archive.m_entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].name.ToUtf8() == name) return static_cast<std::uint64_t>(i);
    }
    ADD_FAILURE() << name;
    return std::uint64_t{0};
  };
  const std::uint64_t contacts = indexOf("Local/Address Book/Contacts.xml");
  const std::uint64_t groups = indexOf("Local/Address Book/Groups.xml");
  const std::uint64_t calendar = indexOf("Local/Calendar/Calendar.xml");
  const std::uint64_t notes = indexOf("Local/Notes/Notes.xml");
  const std::uint64_t drafts =
      indexOf("Local/com.microsoft.__Messages/Outlook PST/Drafts/message_00000.xml");

  // Ordinal 2 of the sample's contacts entry is the contact with these values.
  ASSERT_EQ(Click(Listed({"Local", "Address Book"}, contacts, 2)), 1);
  EXPECT_EQ(Row("Full Name"), "Jane Clarence Doe Esq ");
  EXPECT_EQ(Row("Company"), "Burns Nuclear Plant");
  EXPECT_EQ(Rows().size(), 66u);
  // Jane's plain note, not the 1.5 kB of HTML and style sheet that the archive also holds.
  EXPECT_EQ(Viewer().m_wndRichEdit.GetWindowText().ToUtf8(), "This is a note about jane doe\n");
  EXPECT_EQ(Row("Note"), "This is a note about jane doe\n");

  ASSERT_EQ(Click(Listed({"Local", "Address Book"}, groups, 1)), 1);
  const std::vector<std::pair<std::string, std::string>> members = {
      {"Jane Doe", ",jane.doe@acme.com"}, {"Bart Simpson", ",bart@simpsonggggg.com"}};
  EXPECT_EQ(Rows(), members);

  ASSERT_EQ(Click(Listed({"Local", "Calendar"}, calendar, 2)), 1);
  EXPECT_EQ(Rows().size(), 15u);
  EXPECT_EQ(Row("Summary"), "Weekly Recurring meeting");
  EXPECT_EQ(Row("Location"), "your place, then mine");
  EXPECT_EQ(Row("Appointment Start"), "20180618T173000");
  EXPECT_EQ(Row("Show As"), "TRANSP:TRANSPARENT");
  EXPECT_EQ(Row("Time Zone String"), "(UTC-07:00) Mountain Time (US & Canada)");
  EXPECT_EQ(Row("Alarm Minutes"), "15");  // 900 seconds before 17:30

  // The sample's note at ordinal 1 holds only HTML; its text is shown and no field list.
  ASSERT_EQ(Click(Listed({"Local", "Notes"}, notes, 1)), 1);
  // "note 1" exists only as HTML: its text.
  EXPECT_EQ(Viewer().m_wndRichEdit.GetWindowText().ToUtf8(), "This is my note");
  EXPECT_FALSE(Viewer().m_wndFieldList.IsWindowVisible());

  // The draft is listed from its folder deep under Local.
  const int draft =
      Listed({"Local", "com.microsoft.__Messages", "Outlook PST", "Drafts"}, drafts, 0);
  ASSERT_EQ(Click(draft), 1);
  EXPECT_EQ(Viewer().m_strSubject, u"パーティーは何時ですか？");
  // The header follows the row for this Japanese subject too.
  EXPECT_EQ(ViewerHeader(), HeaderOf(draft));
  const std::vector<std::string> attachments = {"017091.docx", "037025.docx", "000038.xls"};
  EXPECT_EQ(Attachments(), attachments);
  const std::string page = FileBytes(frame_->m_strPreviewFile);
  // The sample's HTML body page starts with the same byte-order mark.
  EXPECT_EQ(page.substr(0, 2), "\xFF\xFE");
  // The page must be longer than 39000 bytes.
  EXPECT_GT(page.size(), 39000u * 2 / 2);
  // The whole walk through the sample must show no box.
  EXPECT_TRUE(boxes_.Calls().empty());
}

}  // namespace
