// What the screen shows in a rectangle, as the X server shows it (web pages and other processes'
// drawing included): ImageMagick's import reads the root window's pixels into a PNG file. The
// screenshot tool's pictures and the tests that look at the screen read it the same way.
#pragma once

#include <wx/gdicmn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Writes the screen's pixels under rect (in screen coordinates) to file; false when it cannot.
inline bool WriteScreenPixels(const wxRect& rect, const std::filesystem::path& file) {
  const std::string command = "import -window root -crop " + std::to_string(rect.width) + "x" +
                              std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
                              std::to_string(rect.y) + " +repage '" + file.string() + "'";
  return std::system(command.c_str()) == 0;
}
