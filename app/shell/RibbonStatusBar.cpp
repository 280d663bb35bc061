/*
 * Implements the status bar's progress gauge and its placement. Any thread may store a range or
 * position in the gauge's atomics and raise its changed flag. A 50 ms timer on the UI thread
 * repaints the bar from those values while it is shown. The status bar creates the gauge and sizes
 * it to a fixed band on each resize.
 */
#include "app/shell/RibbonStatusBar.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "app/shell/AppGlobals.h"
#include "app/shell/CommandIds.h"
#include "platform/ui/WxString.h"

namespace {

// The desktop theme draws progress bars a few pixels tall; the status bar's gauge fills its
// place.
void FillGaugeHeight(wxGauge* gauge) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(
      provider, "progressbar trough, progressbar progress { min-height: 14px; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(gauge->GetHandle()),
                                 GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context holds its own reference to the provider, so this one can be dropped.
  g_object_unref(provider);
}

}  // namespace

ProgressGauge::ProgressGauge(wxWindow* parent, int id)
    : wxGauge(parent, id, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH),
      repaintTimer_(this) {
  FillGaugeHeight(this);
  Bind(wxEVT_TIMER, &ProgressGauge::OnRepaintTimer, this);
}

// The bar repaints only while it is shown; it shows the latest values when it appears.
bool ProgressGauge::Show(bool show) {
  if (show) {
    Repaint();
    repaintTimer_.Start(kRepaintIntervalMs);
  } else {
    repaintTimer_.Stop();
  }
  return wxGauge::Show(show);
}

void ProgressGauge::SetRange(int lower, int upper) {
  lower_.store(lower);
  upper_.store(upper);
  position_.store(lower);
  changed_.store(true);
}

void ProgressGauge::SetPos(int position) {
  position_.store(position);
  changed_.store(true);
}

// wxGauge counts from 0: the bar shows the position's distance from the lower bound.
void ProgressGauge::Repaint() {
  // Cleared before the values are read, so a store made during the read raises the flag again and
  // the next tick shows it.
  changed_.store(false);
  const int lower = lower_.load();
  // Example: lower 10, upper 20 and position 25 give a span of 10 and a value of 10; equal bounds
  // still give a span of 1.
  const int span = std::max(upper_.load() - lower, 1);
  const int value = std::clamp(position_.load() - lower, 0, span);
  if (wxGauge::GetRange() != span) wxGauge::SetRange(span);
  if (wxGauge::GetValue() != value) wxGauge::SetValue(value);
}

void ProgressGauge::OnRepaintTimer(wxTimerEvent&) {
  if (changed_.load()) Repaint();
}

CRibbonStatusBarCls::CRibbonStatusBarCls(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_SIZEGRIP | wxSTB_SHOW_TIPS | wxFULL_REPAINT_ON_RESIZE) {
  SetStatusText(ToWx(kProductTitle));
  m_wndProgress = new ProgressGauge(this, ID_PROGRESS_GAUGE);
  Bind(wxEVT_SIZE, &CRibbonStatusBarCls::OnSize, this);
}

// For a bar 1000 wide: x 280, width 440, y 3, height 17.
wxRect CRibbonStatusBarCls::GaugeRect(int barWidth) {
  const int right = barWidth - kGaugeLeft;
  return wxRect(kGaugeLeft, kGaugeTop, std::max(right - kGaugeLeft, 0), kGaugeBottom - kGaugeTop);
}

void CRibbonStatusBarCls::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (m_wndProgress == nullptr) return;
  m_wndProgress->SetSize(GaugeRect(event.GetSize().GetWidth()));
  m_wndProgress->Refresh();
}
