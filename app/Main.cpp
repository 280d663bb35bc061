// The program's entry: the program's start-up choices are made before the toolkit starts, then
// the toolkit's application object hands start-up to theApp.
#include <wx/app.h>
#include <wx/init.h>

#include <memory>

#include "app/shell/ProgramStart.h"
#include "app/shell/SingleInstanceGuard.h"
#include "app/shell/TarnwickApp.h"
#include "platform/ui/WxDispatcher.h"

namespace {

class TarnwickWxApp : public wxApp {
 public:
  bool OnInit() override {
    services_ = std::make_unique<WxPlatformServices>();
    g_singleInstanceGuard.Create();
    return theApp.InitInstance() != FALSE;
  }

  int OnExit() override {
    services_.reset();
    return wxApp::OnExit();
  }

 private:
  std::unique_ptr<WxPlatformServices> services_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TarnwickWxApp);

int main(int argc, char** argv) {
  MakeProgramStartChoices();
  return wxEntry(argc, argv);
}
