// The ids of the main window's commands and of its parts, as designed.
#pragma once

// Ribbon and frame command ids.
constexpr int ID_VIEW_APPLOOK_FIRST = 210;
constexpr int ID_VIEW_APPLOOK_LAST = 215;
constexpr int ID_VIEW_CAPTION_BAR = 221;
constexpr int ID_OPEN_ARCHIVE = 313;
constexpr int ID_STOP_PROCESS = 314;
constexpr int ID_SAVE_LOG = 317;
constexpr int ID_LOAD_SNAPSHOT = 318;
constexpr int ID_SAVE_SNAPSHOT = 319;
constexpr int ID_HELP_PAGE = 322;
constexpr int ID_ABOUT_BOX = 323;
constexpr int ID_EXPORT_HTML = 343;
// Window ids of the frame's parts.
constexpr int ID_FOLDER_LIST_PANE = 311;
constexpr int ID_OUTPUT_PANE = 324;
constexpr int ID_PROGRESS_GAUGE = 337;
