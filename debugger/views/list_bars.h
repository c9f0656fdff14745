// The Stack and Trace windows: palette bars holding one report-mode list
// each. The Stack window lists the call levels of the last stop (line,
// procedure, file; the row's item data the engine's level word, the first
// row counting as level 0) and goes to a level: its file's source window
// at its line and the Variables window refilled for it. The Trace window
// collects the trace text of the stop reports, one row a report, its
// single column widening to the widest text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "debugger/bars/palette_bar.h"
#include "debugger/values.h"
#include "host/os/list_view.h"

namespace vorn::debugger {

class CDebuggerListView : public CWnd {
 public:
  // Kind: -1 the base, 1 the trace list, 2 the stack list.
  virtual int Kind() const { return -1; }
  virtual bool CreateList(CWnd* parent);
  void Clear();
  int Count() const;
  std::u16string Text(int row, int column) const;
  void SetText(int row, int column, const std::u16string& text);
  LPARAM Data(int row) const;
  // The remembered row, else the first selected one; -1 for none.
  int SelectedRow() const;
  void Remember(int row) { selected_ = row; }
  int ColumnWidth(int column) const;
  // The focus and presses are the bar's rules.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  int selected_ = -1;
};

class CDebuggerStackView : public CDebuggerListView {
 public:
  int Kind() const override { return 2; }
  bool CreateList(CWnd* parent) override;
  // A row appended; false when the list refused it or one of its texts.
  bool AddFrame(const StackFrame& frame);
  // The level a row stands for: 0 for the first, else its item data.
  int32_t FrameLevel(int row) const;
};

class CDebuggerTraceView : public CDebuggerListView {
 public:
  int Kind() const override { return 1; }
  bool CreateList(CWnd* parent) override;
  bool AddLine(const std::u16string& text);
};

// What the Stack window asks of its owner when it goes to a level.
class IStackOwner {
 public:
  virtual ~IStackOwner() = default;
  // Opens or activates the file's source window at the line; false when
  // it could not be opened.
  virtual bool ShowFrameSource(const std::u16string& file, int32_t line) = 0;
  virtual void RefillVariablesForLevel(int32_t level) = 0;
  virtual void BarShown(CPaletteBar& bar) = 0;
};

class CStackPaletteBar : public CPaletteBar {
 public:
  CStackPaletteBar(IStackOwner& owner, CFrameWnd* frame);
  bool CreateContents() override;
  void AfterShown() override { owner_.BarShown(*this); }
  void SetPosition(const RECT& r) override;

  void ClearFrames();
  bool AddFrame(const StackFrame& frame);
  void SetTopLine(int32_t line);
  // Row -1: the selected row. Does nothing for a row without file or line.
  void GoToFrame(int row);
  CDebuggerStackView* View() const { return view_.get(); }

 protected:
  bool OnChildNotification(NMHDR* header, LRESULT* result) override;

 private:
  IStackOwner& owner_;
  std::unique_ptr<CDebuggerStackView> view_;
};

class CTracePaletteBar : public CPaletteBar {
 public:
  explicit CTracePaletteBar(CFrameWnd* frame);
  bool CreateContents() override;
  void AppendTrace(const std::u16string& text);
  void ClearTrace();
  CDebuggerTraceView* View() const { return view_.get(); }

 private:
  std::unique_ptr<CDebuggerTraceView> view_;
};

}  // namespace vorn::debugger
