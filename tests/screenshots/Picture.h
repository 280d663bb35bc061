// The screenshot tool's one way of writing a picture: what a window shows on screen, saved as
// <build>/screenshots/<name>.png. A picture is one TEST in this folder that builds a window the
// way the program shows it and ends with SavePicture; scripts/screenshots.sh runs them all.
#pragma once

#include <gtest/gtest.h>
#include <wx/window.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "support/EventPump.h"
#include "support/ScreenPixels.h"

inline std::filesystem::path PictureFolder() {
  return std::filesystem::path(OLM_BINARY_DIR) / "screenshots";
}

// Raises the window, lets it paint (web pages and deferred layouts included) and writes the
// screen's pixels under its rectangle (ImageMagick's import reads them as the X server shows them).
inline void SavePicture(wxWindow* window, const std::string& name) {
  window->Raise();
  window->Refresh();
  window->Update();
  for (int round = 0; round < 10; ++round) {
    PumpRounds(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const wxRect rect = window->GetScreenRect();
  std::filesystem::create_directories(PictureFolder());
  const std::filesystem::path file = PictureFolder() / (name + ".png");
  ASSERT_TRUE(WriteScreenPixels(rect, file)) << "cannot write " << file;
  std::cout << "wrote " << file.string() << "\n";
}
