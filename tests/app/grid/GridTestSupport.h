// Shared pieces of the grid tests: a window that hosts the grid, a frame stand-in that records
// the grid's messages, event pumping and synthetic mouse presses.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "app/grid/BrevindGridCtrl.h"
#include "app/shell/TarnwickView.h"
#include "support/EventPump.h"
#include "support/RecordingTarget.h"

// A row as the folder listing builds it: texts of the seven columns and their images.
inline GridRow MakeRow(const std::u16string& to, const std::u16string& from,
                       const std::u16string& subject, const std::u16string& date = u"") {
  GridRow row;
  row.cells[CBrevindGridCtrl::kTo].text = to;
  row.cells[CBrevindGridCtrl::kFrom].text = from;
  row.cells[CBrevindGridCtrl::kSubject].text = subject;
  row.cells[CBrevindGridCtrl::kDateTime].text = date;
  return row;
}

class GridWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Item grid", wxPoint(0, 0), wxSize(1000, 560));
    m_view = new CTarnwickView(m_frame, &m_target);
    m_grid = m_view->GetGridCtrl();
    m_frame->Show();
    m_frame->SendSizeEvent();
    PumpRounds(5);
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  // Adds rows with these subjects (To and From from the tables given) and shows them.
  std::vector<int> AddSubjects(const std::vector<std::u16string>& subjects,
                               const std::vector<std::u16string>& froms = {}) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      const std::u16string from = i < froms.size() ? froms[i] : u"";
      ids.push_back(m_grid->AddRow(MakeRow(u"", from, subjects[i])));
    }
    m_grid->ShowNewRows();
    return ids;
  }

  std::vector<std::u16string> DisplayedColumn(int col) const {
    std::vector<std::u16string> texts;
    for (int i = 0; i < m_grid->GetDisplayedRowCount(); ++i) {
      texts.push_back(m_grid->FindRowByID(m_grid->GetRowIDAt(i))->cells[col].text);
    }
    return texts;
  }

  // A button press in one of the grid's windows at a point of that window.
  static void Press(wxWindow* window, wxEventType type, wxPoint point) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(window);
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    event.m_rightDown = type == wxEVT_RIGHT_DOWN;
    window->GetEventHandler()->ProcessEvent(event);
  }

  // The middle of a displayed row's Subject cell, in the rows' window.
  wxPoint RowPoint(int displayIndex) const {
    const wxRect cell = m_grid->CellToRect(displayIndex, CBrevindGridCtrl::kSubject);
    return m_grid->CalcScrolledPosition(wxPoint(cell.x + 10, cell.y + cell.height / 2));
  }

  int ColumnLeft(int col) const {
    int left = 0;
    for (int c = 0; c < col; ++c) left += m_grid->GetColSize(c);
    return left;
  }

  void LeftClickRow(int displayIndex) {
    Press(m_grid->GetGridWindow(), wxEVT_LEFT_DOWN, RowPoint(displayIndex));
    Press(m_grid->GetGridWindow(), wxEVT_LEFT_UP, RowPoint(displayIndex));
  }

  // A full click (press and release) on a column header at height y of the header window.
  void ClickHeader(int col, int y) {
    const int x =
        m_grid->CalcScrolledPosition(wxPoint(ColumnLeft(col) + m_grid->GetColSize(col) / 2, 0)).x;
    Press(m_grid->GetGridColLabelWindow(), wxEVT_LEFT_DOWN, wxPoint(x, y));
    Press(m_grid->GetGridColLabelWindow(), wxEVT_LEFT_UP, wxPoint(x, y));
  }
  void ClickHeader(int col) { ClickHeader(col, m_grid->GetHeaderHeight() / 2); }

  RecordingTarget m_target;
  wxFrame* m_frame = nullptr;
  CTarnwickView* m_view = nullptr;
  CBrevindGridCtrl* m_grid = nullptr;
};
