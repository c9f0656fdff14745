// The command window's input pane: a source editor whose text is the
// history of the statements typed. Enter runs the cursor's line (or the
// marked lines, joined by ";") through the command runner; a history line
// that is edited and left without running gets its old text back; the
// history keeps its last 512 lines; commands run for the user elsewhere
// are appended and run from here.
#pragma once

#include <string>
#include <string_view>

#include "app/command_window.h"
#include "editor/editor_pane.h"
#include "editor/editor_printing.h"

namespace vorn {
class CDualPaneView;
}

namespace vorn::editor {

inline constexpr int32_t kHistoryLimit = 512;

// A line's text for the runner: tabs and line feeds become blanks, a
// carriage return ";" unless the line feed after it ends the text (then a
// blank).
std::u16string FoldCommandText(std::u16string text);

class CCommandWnd : public CScrivoEditorPane, public IPrintingPane {
  VORN_MESSAGE_MAP()

 public:
  explicit CCommandWnd(CScrivoGlobal& global);
  ~CCommandWnd() override;
  // Appends the text as the newest history line and runs it.
  void RunCommandText(std::u16string_view text);
  // Inserts the text at the cursor and has it run as if Enter was pressed.
  void PutText(std::u16string_view text);
  void RunCurrentLine();
  // F2 to F10 with a text: typed; false for another key or an empty slot.
  bool TypeFunctionKey(UINT key);
  void SnapshotLine();
  bool RestoreEditedLine();
  bool TrimHistory();
  // The history's lines, for callers and tests.
  std::u16string LineText(int32_t line);
  int32_t LineCount();
  bool Executing() const { return executing_; }
  // The command window's view this pane is the input pane of (null when
  // it stands elsewhere).
  CDualPaneView* FrameView();
  // Where a folded line goes (the application's command runner).
  using Runner = void (*)(std::u16string_view line);
  static void SetRunner(Runner runner);

  // Printed, the window is its history, under the frame's title.
  bool PrintWindow(CWnd* owner, CTZWPrintInfo& info, bool dialogFlag) override;
  void BeginPrinting(HDC dc, CTZWPrintInfo& info) override;
  void PrepareDC(HDC, CTZWPrintInfo& info) override { printSteps_.PrepareDC(info); }
  void PrintPage(HDC dc, CTZWPrintInfo& info) override { printSteps_.PrintPage(dc, info); }
  void EndPrinting(HDC, CTZWPrintInfo&) override { printSteps_.EndPrinting(); }

  static CCommandWnd* Current();
  // A pane made for the command window's frame goes with its window.
  bool deleteWithWindow = false;

 protected:
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  // No undo recording while a list runs, no auto-indent, the cursor free
  // below the last line, no right-margin line.
  void ApplyKindOptions() override;
  void PostNcDestroy() override {
    if (deleteWithWindow) delete this;
  }

 private:
  LRESULT OnPutTextMessage(WPARAM, LPARAM);
  LRESULT OnPaneActivated(WPARAM, LPARAM);
  void OnClearResults();
  bool OnEditCommand(HandlerCall& call);
  void OnUpdateEditCommand(CommandUpdate* update);
  LRESULT OnButtonDownInHistory(WPARAM, LPARAM);
  LRESULT OnButtonUpInHistory(WPARAM, LPARAM);
  void OnProperties();
  void OnRunLineCommand() { RunCurrentLine(); }
  void RunLine(std::u16string text);
  void AppendHistoryLine(const std::u16string& line);
  int32_t CursorLine();
  int CursorColumn();
  bool executing_ = false;
  uint16_t pressFreedBits_ = 0;  // the cursor's freedoms a press took away until its release
  // What printing knows of the window: its history's view, the frame's title.
  class PrintSite;
  std::unique_ptr<PrintSite> printSite_;
  CEditorPrintSteps printSteps_;
  // The text of the history line the cursor stands on, as it was when the
  // cursor came there.
  struct Snapshot {
    int32_t line = 0;
    std::u16string text;
    bool held = false;
  } snapshot_;
};

// The command window's frame makes its input pane through this from now on.
void RegisterCommandWindowPane();
void UnregisterCommandWindowPane();

}  // namespace vorn::editor
