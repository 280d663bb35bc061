// What the benchmarks that run windows share: an application object that starts nothing of its
// own, and a turn of the UI thread's event loop.
#pragma once

#include <wx/app.h>

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

inline void Pump() {
  wxTheApp->Yield(true);
  wxTheApp->ProcessPendingEvents();
}
