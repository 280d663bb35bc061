#include "app/viewer/BrevindTextCtrl.h"

#include "platform/Messages.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/WxString.h"

bool CBrevindTextCtrl::Create(wxWindow* parent, wxWindowID id, long style) {
  m_window = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                            style | wxTE_MULTILINE);
  return true;
}

void CBrevindTextCtrl::SetWindowText(const WString& text) {
  // A new text opens at its start, as the system's edit controls show it; GTK's view would keep
  // the caret, and so the view, at its end.
  RunOnUiThread([&] {
    m_window->ChangeValue(ToWx(text));
    m_window->SetInsertionPoint(0);
    m_window->ShowPosition(0);
  });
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
