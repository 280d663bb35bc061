/*
 * Wraps a multi-line text control. Setting and reading the text and changing editability are each
 * routed through RunOnUiThread. Showing the control and testing its visibility go straight to the
 * shared window helpers.
 */
#include "app/BrevindTextCtrl.h"

#include "app/ShowCommands.h"
#include "platform/Messages.h"
#include "platform/ui/WxString.h"

bool CBrevindTextCtrl::Create(wxWindow* parent, wxWindowID id, long style) {
  // wxTE_MULTILINE is always added to whatever style the caller passes, so the control is never
  // single-line.
  m_window = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                            style | wxTE_MULTILINE);
  return true;
}

void CBrevindTextCtrl::SetWindowText(const WString& text) {
  RunOnUiThread([&] { m_window->ChangeValue(ToWx(text)); });
}

WString CBrevindTextCtrl::GetWindowText() const {
  WString text;
  RunOnUiThread([&] { text = FromWx(m_window->GetValue()); });
  return text;
}

void CBrevindTextCtrl::SetReadOnly(bool readOnly) {
  RunOnUiThread([&] { m_window->SetEditable(!readOnly); });
}

void CBrevindTextCtrl::ShowWindow(int command) {
  ShowWindowCommand(m_window, command);
}

bool CBrevindTextCtrl::IsWindowVisible() const {
  return IsWindowShown(m_window);
}
