// Times Export on the main frame with 100,000 rows (or ROWS) in the grid: from the save
// dialog's OK to the report file closed (the success message follows the close at once), best of
// 5, with the same file written each time (warm cache). Each export is checked: the success
// message alone, and one table row in the report per grid row.
//   olm-report-bench [ROWS]   (under Xvfb)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/MainFrame.h"
#include "bench/grid/ListingRows.h"
#include "bench/support/WxBench.h"
#include "platform/ui/FilePickers.h"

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

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// One export through the dialog; the milliseconds from its OK to the file closed. Stops the run
// unless the success message alone appeared and the report holds every row.
double ExportOnce(CMainFrame& frame, const ChosenAtOnce& picker, int rows) {
  // The report of the last round is removed first, so the dialog asks nothing about replacing it.
  std::filesystem::remove(picker.path.ToUtf8());
  SavedMessageTime boxes;
  MessageBoxService* previousBoxes = SetMessageBoxService(&boxes);
  frame.OnExportHtml();
  SetMessageBoxService(previousBoxes);
  ExpectBoxes(boxes, {kSavedMessage}, "the export");
  StopIfFailed(CheckReportRows(FileBytes(picker.path.ToUtf8()), rows));
  return std::chrono::duration<double, std::milli>(*boxes.shown - picker.pressedOk).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : kBenchRows;
  BenchScratch scratch("report");
  return RunBench(argc, argv, [&](MessageBoxRecorder&) {
    ChosenAtOnce picker;
    picker.path = WString::FromUtf8(scratch.File("report.html"));
    FilePickerService* previousPicker = SetFilePickerService(&picker);

    auto* frame = ShowMainFrame(wxSize(1200, 800));
    for (int n = 0; n < rows; ++n) frame->m_pItemGrid->AddRow(ListingRow(n));
    frame->m_pItemGrid->ShowNewRows();

    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) best = std::min(best, ExportOnce(*frame, picker, rows));
    std::printf(
        "export of %d rows, dialog OK to file closed (best of %d): %8.1f ms, %ju bytes\n", rows,
        kRuns, best,
        static_cast<std::uintmax_t>(std::filesystem::file_size(scratch.File("report.html"))));
    frame->Destroy();
    wxTheApp->ProcessIdle();
    SetFilePickerService(previousPicker);
    return 0;
  });
}
