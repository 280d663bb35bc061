// Times Export on the main frame with 100,000 rows in the grid: from the save dialog's OK to
// the report file closed (the success message follows the close at once), best of 5, with the
// same file written each time (warm cache).
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/MainFrame.h"
#include "app/shell/TarnwickApp.h"
#include "bench/grid/ListingRows.h"
#include "bench/support/WxBench.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/ui/FilePickers.h"
#include "platform/ui/WxDispatcher.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

// The dialog's answer, and the moment the user pressed OK.
class ChosenAtOnce : public FilePickerRecorder {
 public:
  std::optional<WString> PickSaveFile(wxWindow* owner, const SaveFileRequest& request) override {
    QueueAnswer(path);
    auto answer = FilePickerRecorder::PickSaveFile(owner, request);
    pressedOk = Clock::now();
    return answer;
  }
  WString path;
  Clock::time_point pressedOk;
};

constexpr char16_t kSavedMessage[] = u"Saving completed, list data is saved in HTML file.";

// The moment the success message appears, right after the file was closed.
class SavedMessageTime : public MessageBoxRecorder {
 public:
  int Show(HWND owner, const WString& text, const WString& caption, UINT style) override {
    if (text == kSavedMessage) shown = Clock::now();
    return MessageBoxRecorder::Show(owner, text, caption, style);
  }
  std::optional<Clock::time_point> shown;
};

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("olm-report-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  int status = 0;
  {
    WxPlatformServices services(false);
    ShellOpenRecorder shell;
    ShellOpenService* previousShell = SetShellOpenService(&shell);
    ChosenAtOnce picker;
    picker.path = WString::FromUtf8((folder / "report.html").string());
    FilePickerService* previousPicker = SetFilePickerService(&picker);
    theApp.SetProfilePath((folder / "profile.ini").string());

    auto* frame = new CMainFrame();
    frame->SetProcessExit([](int) {});
    if (!frame->LoadFrame(wxSize(1200, 800))) return 2;
    frame->Show();
    for (int n = 0; n < kBenchRows; ++n) frame->m_pItemGrid->AddRow(ListingRow(n));
    frame->m_pItemGrid->ShowNewRows();

    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
      // A new name each time, so the dialog asks nothing about replacing a file.
      std::filesystem::remove(folder / "report.html");
      SavedMessageTime boxes;
      MessageBoxService* previousBoxes = SetMessageBoxService(&boxes);
      frame->OnExportHtml();
      SetMessageBoxService(previousBoxes);
      if (!boxes.shown) {
        std::fprintf(stderr, "the export failed\n");
        status = 1;
        break;
      }
      best = std::min(
          best, std::chrono::duration<double, std::milli>(*boxes.shown - picker.pressedOk).count());
    }
    std::printf("export of %d rows, dialog OK to file closed (best of %d): %8.1f ms, %ju bytes\n",
                kBenchRows, kRuns, best,
                static_cast<std::uintmax_t>(std::filesystem::file_size(folder / "report.html")));
    frame->Destroy();
    wxTheApp->ProcessIdle();
    SetFilePickerService(previousPicker);
    SetShellOpenService(previousShell);
  }
  std::filesystem::remove_all(folder);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return status;
}
