// Scalar types and constants of the window-message and boolean conventions the system is written
// in. They keep their traditional names so the code reads like its design.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Base of the private window messages.
constexpr UINT WM_USER = 0x0400;
