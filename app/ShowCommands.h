// Show commands for the windows' ShowWindow operations, with the values the system uses.
#pragma once

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
