/*
 * Applies the start-up choices: the web view renderer first, then the toolkit's release defaults.
 */
#include "app/shell/ProgramStart.h"

#include <wx/app.h>

#include "platform/WebViewRenderer.h"

void MakeProgramStartChoices() {
  ChooseWebViewRenderer();
  wxDISABLE_DEBUG_SUPPORT();
}
