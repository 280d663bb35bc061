// The private window messages the parts of the system exchange (values as designed).
#pragma once

#include "platform/WinTypes.h"

constexpr UINT WM_TREE_ITEM_CLICKED = WM_USER + 150;   // 0x496
constexpr UINT WM_TREE_ITEM_RCLICKED = WM_USER + 152;  // 0x498
constexpr UINT WM_PROGRESS_RESET = WM_USER + 155;      // 0x49B
constexpr UINT WM_PROGRESS_STEP = WM_USER + 156;       // 0x49C
constexpr UINT WM_SHOW_PREVIEW = WM_USER + 165;        // 0x4A5
constexpr UINT WM_SHOW_OUTPUT_TAB = WM_USER + 179;     // 0x4B3
constexpr UINT WM_UPDATE_CAPTION = WM_USER + 181;      // 0x4B5
constexpr UINT WM_LOAD_PREVIEW_FILE = WM_USER + 182;   // 0x4B6
constexpr UINT WM_APPEND_LOG = WM_USER + 183;          // 0x4B7
