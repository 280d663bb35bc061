// Helpers of the pane tests: event pumping, a worker thread whose window calls are served by the
// test's UI thread, and a message target that records what it receives.
#pragma once

#include <wx/app.h>
#include <wx/frame.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Messages.h"
#include "platform/TextCodec.h"
#include "support/EventPump.h"
#include "support/RecordingTarget.h"

namespace panes_test {

// Runs work on a thread of its own while this (the UI) thread serves its window calls.
inline void RunOnWorker(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  PumpUntil([&] { return done.load(); }, std::chrono::minutes(2));
  worker.join();
}

// A top-level window at a fixed place and size (there is no window manager under Xvfb).
inline wxFrame* MakeTestFrame(const wxSize& size) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "test", wxPoint(0, 0), size);
  frame->Show();
  return frame;
}

// Writes a preview page as the program does: byte-order mark FF FE, then UTF-16LE.
inline void WriteUtf16Page(const std::filesystem::path& path, const std::string& html) {
  std::ofstream file(path, std::ios::binary);
  file.write("\xFF\xFE", 2);
  const std::string bytes = EncodeUtf16Le(DecodeUtf8(html));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace panes_test
