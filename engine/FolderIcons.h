// The folder-tree icon of one path component, chosen by well-known folder names.
#pragma once

#include "platform/WString.h"

// Image index in the folder-tree image list; letter case is ignored, the first match wins.
int FolderIconOfComponent(const WString& component);
