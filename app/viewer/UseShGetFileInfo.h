// File icons by file name: the program's image lists of file-type icons (small 16 x 16 and
// large 32 x 32), filled on demand from the desktop's icon theme. An icon is chosen from the
// name's extension alone; the file need not exist. The lists live as long as the program and
// nobody destroys them.
#pragma once

#include <wx/imaglist.h>

#include "platform/WString.h"
#include "platform/WinTypes.h"

class CUseShGetFileInfo {
 public:
  virtual ~CUseShGetFileInfo() = default;

  wxImageList* GetSystemImageList(BOOL bSmall);
  // The index of the name's icon in the list of that size; callable from any thread. Names
  // whose type has no icon of its own get the generic document icon.
  int GetFileIconIndex(const WString& fileName, BOOL bSmall);
};
