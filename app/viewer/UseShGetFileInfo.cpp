#include "app/viewer/UseShGetFileInfo.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/Messages.h"
#include "platform/ui/WxString.h"

namespace {

constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;
// Index of the generic document icon, the first icon of each list.
constexpr int kGenericIcon = 0;
const char* const kGenericIconName = "text-x-generic";

// One list of file icons of one size and the index of each extension's icon in it.
struct FileIconList {
  int size = 0;
  wxImageList* list = nullptr;
  std::map<wxString, int> indexByExtension;
};

// A plain page with a folded corner, for a desktop without an icon theme.
wxBitmap DrawPlainDocument(int size) {
  wxBitmap bitmap(size, size);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const int left = size / 8;
  const int right = size - size / 8 - 1;
  const int fold = size / 4;
  const wxPoint page[] = {
      {left, 0}, {right - fold, 0}, {right, fold}, {right, size - 1}, {left, size - 1}};
  dc.SetPen(wxPen(wxColour(120, 120, 120)));
  dc.SetBrush(wxBrush(wxColour(250, 250, 250)));
  dc.DrawPolygon(5, page);
  dc.DrawLine(right - fold, 0, right - fold, fold);
  dc.DrawLine(right - fold, fold, right, fold);
  dc.SelectObject(wxNullBitmap);
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(255, 255, 255);
  return wxBitmap(image);
}

wxBitmap ThemeIcon(const wxString& name, int size) {
  return wxArtProvider::GetBitmap(name, wxART_OTHER, wxSize(size, size));
}

// The shared MIME database's generic icon of each type ("application/msword" gives
// "x-office-document"), from the generic-icons files of the system's data folders.
const std::map<wxString, wxString>& GenericIcons() {
  static const std::map<wxString, wxString> icons = [] {
    std::map<wxString, wxString> byType;
    wxString folders;
    if (!wxGetEnv("XDG_DATA_DIRS", &folders) || folders.empty())
      folders = "/usr/local/share:/usr/share";
    for (const wxString& folder : wxSplit(folders, ':')) {
      wxTextFile file(folder + "/mime/generic-icons");
      if (!wxFileName::FileExists(file.GetName()) || !file.Open()) continue;
      for (size_t i = 0; i < file.GetLineCount(); ++i) {
        byType.emplace(file[i].BeforeFirst(':'), file[i].AfterFirst(':'));
      }
    }
    return byType;
  }();
  return icons;
}

// The theme's icon names for a MIME type, most specific first: "image/jpeg" gives "image-jpeg",
// its generic icon if the database names one, then "image-x-generic".
std::vector<wxString> IconNamesFor(const wxString& mimeType) {
  std::vector<wxString> names;
  if (mimeType.empty()) return names;
  wxString dashed = mimeType;
  dashed.Replace("/", "-");
  names.push_back(dashed);
  const auto generic = GenericIcons().find(mimeType);
  if (generic != GenericIcons().end()) names.push_back(generic->second);
  names.push_back(mimeType.BeforeFirst('/') + "-x-generic");
  return names;
}

wxString MimeTypeOf(const wxString& extension) {
  if (extension.empty() || wxTheMimeTypesManager == nullptr) return wxString();
  std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
  wxString mimeType;
  if (type == nullptr || !type->GetMimeType(&mimeType)) return wxString();
  return mimeType.Lower();
}

void AddGenericIcon(FileIconList& icons) {
  wxBitmap generic = ThemeIcon(kGenericIconName, icons.size);
  if (!generic.IsOk()) generic = DrawPlainDocument(icons.size);
  icons.list->Add(generic);
}

FileIconList& IconsOfSize(BOOL bSmall) {
  static FileIconList small{kSmallIcon, nullptr, {}};
  static FileIconList large{kLargeIcon, nullptr, {}};
  FileIconList& icons = bSmall ? small : large;
  if (icons.list == nullptr) {
    icons.list = new wxImageList(icons.size, icons.size, true);
    AddGenericIcon(icons);
  }
  return icons;
}

int IconIndexFor(FileIconList& icons, const wxString& extension) {
  if (extension.empty()) return kGenericIcon;
  const auto known = icons.indexByExtension.find(extension);
  if (known != icons.indexByExtension.end()) return known->second;
  int index = kGenericIcon;
  for (const wxString& name : IconNamesFor(MimeTypeOf(extension))) {
    const wxBitmap icon = ThemeIcon(name, icons.size);
    if (icon.IsOk()) {
      index = icons.list->Add(icon);
      break;
    }
  }
  icons.indexByExtension.emplace(extension, index);
  return index;
}

}  // namespace

wxImageList* CUseShGetFileInfo::GetSystemImageList(BOOL bSmall) {
  wxImageList* list = nullptr;
  RunOnUiThread([&] { list = IconsOfSize(bSmall).list; });
  return list;
}

int CUseShGetFileInfo::GetFileIconIndex(const WString& fileName, BOOL bSmall) {
  int index = kGenericIcon;
  RunOnUiThread([&] {
    const wxString extension = wxFileName(ToWx(fileName)).GetExt().Lower();
    index = IconIndexFor(IconsOfSize(bSmall), extension);
  });
  return index;
}
