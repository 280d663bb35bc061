// What the screen shows in a rectangle, as the X server shows it (web pages and other processes'
// drawing included): ImageMagick's import reads the root window's pixels into a PNG file. The
// screenshot tool's pictures and the tests that look at the screen read it the same way.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

// Writes the screen's pixels under rect (in screen coordinates) to file; false when it cannot.
inline bool WriteScreenPixels(const wxRect& rect, const std::filesystem::path& file) {
  const std::string command = "import -window root -crop " + std::to_string(rect.width) + "x" +
                              std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
                              std::to_string(rect.y) + " +repage '" + file.string() + "'";
  return std::system(command.c_str()) == 0;
}

// What the screen shows in rect, read through file; an invalid image when it cannot be read.
inline wxImage ScreenPixels(const wxRect& rect, const std::filesystem::path& file) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  return WriteScreenPixels(rect, file) ? wxImage(file.string()) : wxImage();
}

// The pixels that differ from the image's most common colour (a page's background): a line of
// text covers a few thousand, a blank page none.
inline int PixelsOffBackground(const wxImage& image) {
  if (!image.IsOk()) return 0;
  std::map<unsigned, int> counts;
  const unsigned char* rgb = image.GetData();
  const int pixels = image.GetWidth() * image.GetHeight();
  for (int i = 0; i < pixels; ++i, rgb += 3) ++counts[(rgb[0] << 16) | (rgb[1] << 8) | rgb[2]];
  int background = 0;
  for (const auto& [colour, count] : counts) background = std::max(background, count);
  return pixels - background;
}
