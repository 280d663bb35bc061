// A program whose main() forgets to choose WebKit's renderer: it starts the toolkit as the GUI
// test suites do, but without ChooseWebViewRenderer(), and makes a web view in a window. Exit
// status 0 when the view was made, 2 when the toolkit did not start, 3 when the desktop has no
// HTML view.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "platform/ui/SafeWebView.h"

namespace {

class ForgetfulApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new ForgetfulApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "web view without a renderer choice");
  SafeWebView view;
  const bool made = view.Create(frame, wxID_ANY);
  frame->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return made ? 0 : 3;
}
