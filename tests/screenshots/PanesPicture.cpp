// The three panes together the way the main window shows them, filled from the sample archive:
// its folders in the tree, a message with its HTML body and attachments in the viewer, activity
// lines in the log.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <wx/panel.h>
#include <wx/webview.h>

#include <filesystem>
#include <string>

#include "Picture.h"
#include "app/shell/OutputWnd.h"
#include "app/shell/PanesTestSupport.h"
#include "app/tree/FileView.h"
#include "app/viewer/UseShGetFileInfo.h"
#include "archive/OlmArchive.h"
#include "platform/ui/ShowCommands.h"
#include "support/SampleArchive.h"

using namespace panes_test;

namespace {

const char kMessage[] = "Local/com.microsoft.__Messages/Outlook PST/Drafts/message_00001.xml";

// The match is case-insensitive, so "inbox" and "Inbox" both get 3, and any name not in the table,
// such as "Outlook PST", gets 10.
int FolderIcon(const WString& name) {
  static const std::pair<const char16_t*, int> kIcons[] = {
      {u"Junk Email", 14}, {u"Inbox", 3},        {u"Outbox", 6},   {u"RSS Feeds", 17},
      {u"Sent Items", 7},  {u"Drafts", 2},       {u"Calendar", 1}, {u"Tasks", 8},
      {u"Notes", 5},       {u"Address Book", 11}};
  for (const auto& [folder, icon] : kIcons) {
    if (name.CompareNoCase(folder) == 0) return icon;
  }
  return 10;
}

// One node per folder component, as a scan builds the tree.
void AddFolders(CXHtmlTree* tree, HTREEITEM root, const WString& path) {
  // Only components followed by a slash become nodes, and the text after the last slash is dropped
  // by the break. For example, "Local/Calendar/Calendar.xml" adds Local and then Calendar under
  // it, while a leading slash or "//" gives empty components that are skipped.
  HTREEITEM parent = root;
  size_t start = 0;
  while (start < path.size()) {
    const size_t slash = path.find(u'/', start);
    if (slash == WString::npos) break;
    const WString component = path.substr(start, slash - start);
    start = slash + 1;
    if (component.empty()) continue;
    // An existing child with the same text is reused, so entries that share a folder prefix share
    // nodes. The comparison is exact, so differently cased folders become separate nodes.
    HTREEITEM child = tree->GetChildItem(parent);
    while (child != nullptr && tree->GetItemText(child) != component) {
      child = tree->GetNextSiblingItem(child);
    }
    if (child == nullptr) {
      const int icon = FolderIcon(component);
      // New folders are appended last, checked, and their parent is expanded so the whole tree
      // shows in the picture.
      child = tree->InsertItem(component, icon, icon, parent, TVI_LAST);
      tree->SetCheck(child, true);
      tree->Expand(parent, TVE_EXPAND);
    }
    parent = child;
  }
}

// Returns an empty string when the element is missing or has no text, so callers never receive
// null.
std::string ElementText(TiXmlElement* parent, const char* name) {
  TiXmlElement* element = parent->FirstChildElement(name);
  return element != nullptr && element->GetText() != nullptr ? element->GetText() : "";
}

TEST(PanesPicture, TreeViewerAndLogFromTheSample) {
  SKIP_WITHOUT_SAMPLE_ARCHIVE();
  const std::string sample = SampleArchivePath().string();
  COlmArchive archive;
  ASSERT_TRUE(archive.ScanArchive(WString::FromUtf8(sample)));

  // The panes are placed by hand with 4-pixel margins. The tree spans x 4–304, the viewer spans x
  // 308–1276 and y 4–564, and the log spans y 568–796, fitting the 1280x800 frame.
  wxFrame* frame = MakeTestFrame(wxSize(1280, 800));
  auto* host = new wxPanel(frame);
  host->SetBackgroundColour(wxColour(214, 219, 233));

  auto* folders = new CFileView;
  ASSERT_TRUE(folders->Create(host, 311, nullptr));
  folders->SetSize(4, 4, 300, 792);
  auto* preview = new COutputWnd;
  ASSERT_TRUE(preview->Create(host, 324));
  preview->SetSize(308, 4, 968, 560);
  auto* activity = new COutputWnd;
  ASSERT_TRUE(activity->Create(host, 325));
  activity->SetSize(308, 568, 968, 228);

  CXHtmlTree* tree = folders->GetTreeCtrl();
  HTREEITEM root = tree->InsertItem(WString::FromUtf8(sample), 0, 0, TVI_ROOT, TVI_LAST);
  // Relationship entries are skipped, and only entries that are neither XML files nor attachments
  // feed folder paths to AddFolders.
  for (const OlmZipEntry& entry : archive.m_entries) {
    if (entry.name.Find(u".rels") >= 0) continue;
    if (entry.name.Find(u".xml") < 0 && entry.name.Find(u"com.microsoft.__Attachments") < 0) {
      AddFolders(tree, root, entry.name);
    }
  }

  const OlmZipEntry* message = nullptr;
  // If several entries matched, the last one would be kept, and the assertion below fails when
  // none does.
  for (const OlmZipEntry& entry : archive.m_entries) {
    if (entry.name == WString::FromUtf8(kMessage)) message = &entry;
  }
  ASSERT_NE(message, nullptr);
  // The extracted buffer is freed once parsed, before the document is read.
  char* buffer = archive.ExtractEntry(*message, WString());
  ASSERT_NE(buffer, nullptr);
  TiXmlDocument document;
  document.Parse(buffer);
  FreeExtractedBuffer(buffer);
  TiXmlElement* email = document.RootElement()->FirstChildElement("email");
  ASSERT_NE(email, nullptr);

  CBrevindStaticViewer* viewer = preview->GetPreviewViewer();
  preview->GetOutputTabs()->SetActiveTab(OUTPUT_TAB_VIEWER);
  viewer->ResetPreview();
  // When the first copy address has no address attribute, the To line falls back to an empty
  // address.
  const char* to = email->FirstChildElement("OPFMessageCopyToAddresses")
                       ->FirstChildElement("emailAddress")
                       ->Attribute("OPFContactEmailAddressAddress");
  // The subject comes from the message, while the sender and date are fixed text.
  viewer->SetHeader(WString::FromUtf8(ElementText(email, "OPFMessageCopySubject")),
                    u"Mia Hartley <mia.hartley@contoso.com>",
                    u"To: " + WString::FromUtf8(to ? to : ""), u"21/06/2018 18:12:40");
  CUseShGetFileInfo icons;
  TiXmlElement* attachments = email->FirstChildElement("OPFMessageCopyAttachmentList");
  // Each child of the attachment list gives one list row, with an icon looked up from its file
  // name.
  for (TiXmlElement* a = attachments ? attachments->FirstChildElement() : nullptr; a != nullptr;
       a = a->NextSiblingElement()) {
    const WString name = WString::FromUtf8(a->Attribute("OPFAttachmentName"));
    viewer->m_wndAttachmentList.InsertItem(viewer->m_wndAttachmentList.GetItemCount(), name,
                                           icons.GetFileIconIndex(name, TRUE));
  }
  viewer->ShowPanes(SW_SHOW, SW_HIDE);
  // Growing by one pixel and shrinking back sends the viewer two size changes that leave its size
  // as it was, so it lays itself out again with the new content.
  viewer->SetSize(viewer->GetSize() + wxSize(0, 1));
  viewer->SetSize(viewer->GetSize() - wxSize(0, 1));

  // The HTML body is written as a UTF-16 page in the build folder for the browser to load, and it
  // is removed after the picture.
  const auto body = std::filesystem::path(OLM_BINARY_DIR) / "panes_picture_body.html";
  WriteUtf16Page(body, ElementText(email, "OPFMessageCopyHTMLBody"));
  bool loaded = false;
  // Skip lets other handlers of the load event still see it.
  viewer->m_wndBrowser.GetWindow()->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& event) {
    loaded = true;
    event.Skip();
  });
  viewer->NavigatePreview(WString::FromUtf8(body.string()));

  CBrevindListCtrl* log = activity->GetLogList();
  const std::string lines[] = {
      sample + " File is selected for scanning....",
      "Zelqor Quillon Converter process starts.  Jun-21-2018(06-12-40-PM)",
      "Scanning process completed for selected file, click on folder to see email items.",
      "Drafts : 2 items listed.",
  };
  for (const std::string& line : lines)
    log->InsertItem(log->GetItemCount(), WString::FromUtf8(line));

  // The test waits up to 20 seconds for the page to load, then a further 1.5 seconds for it to
  // render.
  ASSERT_TRUE(PumpUntil([&] { return loaded; }));
  PumpFor(std::chrono::milliseconds(1500));

  SavePicture(frame, "panes");
  std::filesystem::remove(body);
  // One pump round after Destroy lets the pending destruction happen before the test ends.
  frame->Destroy();
  PumpOnce();
}

}  // namespace
