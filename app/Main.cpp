// Start-up of the windowed program. Until the main frame lands this shows a placeholder window.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

class PlaceholderApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Zelqor Quillon Converter(Demo) v18.0",
                              wxDefaultPosition, wxSize(800, 500));
    new wxStaticText(frame, wxID_ANY, "The main window is not built yet (placeholder).");
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(PlaceholderApp);
