/*
 * Provides the engine tests' helpers. CloseSequence takes the place of the message-box service and
 * the frame's process exit, and records boxes and the exit under a mutex until it is destroyed.
 * EngineFrameTest installs its dispatcher around the base fixture's set-up and tear-down.
 * OpenArchive queues the file dialog's answer before calling Open, then pumps until the worker
 * ends. WhileWorkerRuns and StopOnceTheTreeGrows drive Stop from a timer, while DragSash,
 * FolderNode, LogLines and FolderTreeLines read or move the frame's windows.
 */
#include "EngineTestSupport.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <chrono>

#include "app/dialogs/BrevindFileSettingDlg.h"
#include "app/shell/OutputWnd.h"
#include "app/tree/XHtmlTree.h"
#include "app/viewer/BrevindListCtrl.h"
#include "platform/ui/WxString.h"
#include "tools/fixture/OlmArchiveBuilder.h"

namespace {

void AppendTreeLines(CXHtmlTree* tree, HTREEITEM item, int depth, std::vector<std::string>& lines) {
  // Each line is indented two blanks per depth. Any check state other than Unchecked prints as
  // "x".
  lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                  tree->GetItemText(item).ToUtf8() + " " +
                  std::to_string(tree->GetItemImage(item)) + " " +
                  std::to_string(tree->GetItemData(item)) +
                  (tree->GetCheckState(item) != TreeCheck::Unchecked ? " x" : " -"));
  for (HTREEITEM c = tree->GetChildItem(item); c != nullptr; c = tree->GetNextSiblingItem(c)) {
    AppendTreeLines(tree, c, depth + 1, lines);
  }
}

CBrevindFileSettingDlg* OpenFileDialog() {
  // Returns the first top-level window that is the file dialog, or null when none is open.
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<CBrevindFileSettingDlg*>(window)) return dialog;
  }
  return nullptr;
}

}  // namespace

std::string SizeName(const wxSize& size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

CloseSequence::CloseSequence(CMainFrame* frame, std::function<void()> afterCloseAnswer)
    : afterCloseAnswer_(std::move(afterCloseAnswer)), previous_(SetMessageBoxService(this)) {
  frame->SetProcessExit([this, frame](int) {
    // The exit hook records whether the worker was still alive at the moment of exit.
    Add(frame->IsWorkerAlive() ? "exit before the worker ended" : "exit");
  });
}

CloseSequence::~CloseSequence() {
  SetMessageBoxService(previous_);
}

int CloseSequence::Show(HWND owner, const WString& text, const WString& caption, UINT style) {
  Add("box: " + text.ToUtf8());
  const int answer = MessageBoxRecorder::Show(owner, text, caption, style);
  // Only a Yes to the close question queues afterCloseAnswer. Any other box or answer is recorded
  // alone.
  if (text == u"Do you want to close the application?" && answer == IDYES) {
    wxTheApp->CallAfter(afterCloseAnswer_);
  }
  return answer;
}

void CloseSequence::Add(const std::string& event) {
  // The lock is needed because the exit hook and test marks may come from other threads.
  std::lock_guard lock(mutex_);
  events_.push_back(event);
}

std::vector<std::string> CloseSequence::Events() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock.
  return events_;
}

void EngineFrameTest::SetUp() {
  // The dispatcher goes in before the base set-up and comes out after the base tear-down, in
  // mirror order.
  previousDispatcher_ = SetUiDispatcher(&dispatcher_);
  ShellFrameTest::SetUp();
}

void EngineFrameTest::TearDown() {
  // The worker must end before the poll timer stops and the frame is torn down.
  WaitForWorker();
  pollTimer_.Stop();
  ShellFrameTest::TearDown();
  SetUiDispatcher(previousDispatcher_);
}

void EngineFrameTest::OpenArchive(const std::string& archivePath,
                                  const std::function<void()>& afterDialog) {
  const WString temp = TempBase();
  // Queued before OnOpenArchive, this runs on a later turn of the event loop, while the dialog is
  // open. Path and temp are copied because the call outlives this frame.
  wxTheApp->CallAfter([archivePath, temp, afterDialog] {
    CBrevindFileSettingDlg* dialog = OpenFileDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->m_editOlmPath->ChangeValue(wxString::FromUTF8(archivePath));
    dialog->m_editTempPath->ChangeValue(ToWx(temp));
    dialog->OnClickedOk();
    if (afterDialog) afterDialog();
  });
  frame_->OnOpenArchive();
  WaitForWorker();
}

void EngineFrameTest::OpenGeneratedArchive() {
  const std::string path = (scratch_.Path() / "Mailbox Export 2026.olm").string();
  OlmFixtureOptions options;
  options.accounts = 2;
  options.foldersPerAccount = 4;
  options.messagesPerFolder = 14;
  options.attachmentsPerMessage = 1;
  options.bodySize = 1200;
  BuildOlmArchive(path, options);
  OpenArchive(path);
}

void EngineFrameTest::OpenLongNamesArchive(std::size_t nameLength, int contacts) {
  const std::string path = (scratch_.Path() / "Long Names.olm").string();
  OlmFixtureOptions options;
  options.foldersPerAccount = 1;
  options.messagesPerFolder = 1;
  options.contacts = contacts;
  options.longMemberNameLength = nameLength;
  BuildOlmArchive(path, options);
  OpenArchive(path);
}

void EngineFrameTest::WhileWorkerRuns(std::function<bool()> step) {
  // A timer rather than a self-posting call: the modal loop of the file dialog must still be
  // able to end while the poll is pending.
  pollStarted_ = false;
  pollStep_ = std::move(step);
  pollTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (frame_->IsWorkerAlive()) {
      pollStarted_ = true;
      if (pollStep_()) pollTimer_.Stop();
    } else if (pollStarted_) {
      pollTimer_.Stop();
    }
  });
  // The poll runs every 2 ms.
  pollTimer_.Start(2);
}

UINT EngineFrameTest::StopOnceTheTreeGrows(const std::function<void()>& work, UINT fullTree) {
  constexpr int kAttempts = 5;
  UINT nodes = fullTree;
  // Retries while the tree still reached fullTree, up to five times. It may return fullTree when
  // every attempt missed.
  for (int attempt = 0; attempt < kAttempts && nodes >= fullTree; ++attempt) {
    boxes_.Clear();
    WhileWorkerRuns([this] {
      // Stop is pressed once the tree holds at least 50 nodes.
      if (frame_->GetFolderTree()->GetCount() < 50) return false;
      frame_->OnStop();
      return true;
    });
    work();
    nodes = frame_->GetFolderTree()->GetCount();
  }
  return nodes;
}

void EngineFrameTest::WaitForWorker() {
  if (frame_ == nullptr) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (frame_->IsWorkerAlive() && std::chrono::steady_clock::now() < deadline) PumpEvents(5);
  PumpEvents();
  ASSERT_FALSE(frame_->IsWorkerAlive()) << "the worker did not end";
}

void EngineFrameTest::DragSash(int dy) {
  wxWindow* area = frame_->GetOutputWnd()->GetParent();
  const wxRect pane = frame_->GetOutputWnd()->GetRect();
  // The press lands 3 pixels above the pane's top edge, at its horizontal middle.
  const wxPoint sash(pane.x + pane.width / 2, pane.y - 3);
  const auto mouse = [area](wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(area);
    // The left button counts as held for every event except the release.
    event.m_leftDown = type != wxEVT_LEFT_UP;
    area->GetEventHandler()->ProcessEvent(event);
    PumpEvents(20);
  };
  mouse(wxEVT_MOTION, sash);
  mouse(wxEVT_LEFT_DOWN, sash);
  // Moves in four equal steps: for dy = 40 the pointer goes to 10, 20, 30 and 40.
  for (int step = 1; step <= 4; ++step) mouse(wxEVT_MOTION, sash + wxPoint(0, dy * step / 4));
  mouse(wxEVT_LEFT_UP, sash + wxPoint(0, dy));
  PumpEvents(200);
}

HTREEITEM EngineFrameTest::FolderNode(const std::vector<std::string>& labels) {
  CXHtmlTree* tree = frame_->GetFolderTree();
  HTREEITEM node = tree->GetRootItem();
  for (const std::string& label : labels) {
    HTREEITEM child = tree->GetChildItem(node);
    // Takes the first child with the label. A later sibling with the same label is never reached.
    while (child != nullptr && tree->GetItemText(child).ToUtf8() != label) {
      child = tree->GetNextSiblingItem(child);
    }
    EXPECT_NE(child, nullptr) << label;
    if (child == nullptr) return nullptr;
    node = child;
  }
  return node;
}

std::vector<WString> EngineFrameTest::LogLines() const {
  std::vector<WString> lines;
  CBrevindListCtrl* log = frame_->GetLogList();
  // Only column 0 of each log row is read.
  for (int i = 0; i < log->GetItemCount(); ++i) lines.push_back(log->GetItemText(i, 0));
  return lines;
}

std::vector<std::string> EngineFrameTest::FolderTreeLines() const {
  std::vector<std::string> lines;
  CXHtmlTree* tree = frame_->GetFolderTree();
  // Each root and its siblings start at depth 0.
  for (HTREEITEM r = tree->GetRootItem(); r != nullptr; r = tree->GetNextSiblingItem(r)) {
    AppendTreeLines(tree, r, 0, lines);
  }
  return lines;
}
