// The main window's status bar: the product title pane and the progress gauge that the
// archive scan and the folder listing drive.
#pragma once

#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdint>

// A progress bar whose range and position may be set from any thread at any rate: the values
// are stored at once and the bar, while shown, repaints from them on the UI thread a few times
// a second.
class ProgressGauge : public wxGauge {
 public:
  ProgressGauge(wxWindow* parent, int id);

  // Thread-safe.
  void SetRange(int lower, int upper);
  void SetPos(int position);
  int GetPos() const { return position_.load(); }
  int GetLower() const { return lower_.load(); }
  int GetUpper() const { return upper_.load(); }

  bool Show(bool show = true) override;
  // Shows the stored values now (UI thread).
  void Repaint();

 private:
  static constexpr int kRepaintIntervalMs = 50;

  void OnRepaintTimer(wxTimerEvent&);

  std::atomic<int> lower_{0};
  std::atomic<int> upper_{100};
  std::atomic<int> position_{0};
  std::atomic<bool> changed_{false};
  wxTimer repaintTimer_;
};

class CRibbonStatusBarCls : public wxStatusBar {
 public:
  // Left, top and bottom edge of the gauge; its right edge is the bar's width less the left.
  static constexpr int kGaugeLeft = 280;
  static constexpr int kGaugeTop = 3;
  static constexpr int kGaugeBottom = 20;

  explicit CRibbonStatusBarCls(wxWindow* parent);

  // The gauge's rectangle for a bar of this width (no width when the bar is 560 or narrower).
  static wxRect GaugeRect(int barWidth);

  ProgressGauge* m_wndProgress = nullptr;

 private:
  void OnSize(wxSizeEvent& event);
};
