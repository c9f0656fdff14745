// The debugger's modal dialogs over the templates of its language library:
// CDebuggerDlg (the help key: Help (9), F1 and the help command pass the
// dialog's context to the help request, 0 opens nothing), Go to line
// (1011), Breakpoints (1051), Breakpoint condition (1061), Tool windows
// (1071), Find (1100) and About (1001).
//
// The Breakpoints dialog lists the store's global conditions first, then
// file by file and line by line one row a condition (or one row for a line
// without any); global rows carry their index in the store's list, line
// rows -1. Every change goes to the store at once (the dialog keeps no
// copy): Delete removes the row's entry, Delete all clears the store,
// Condition runs the condition dialog and adds or changes the row, the
// Save check writes [Breakpoints] SaveBreakpoints. Go to ends the dialog
// with OK and the row's file and line in goToFile and goToLine, for the
// caller to show; `host` repaints the marks of the open windows.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "debugger/breakpoints.h"
#include "debugger/dialogs/msg_controls.h"
#include "host/framework/dialog.h"

namespace vorn::debugger {

class CDebuggerModuleView;
inline constexpr UINT kHelpButton = 9;

class CDebuggerDlg : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CDebuggerDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
  virtual UINT GetHelpContext() const { return 0; }
  UINT HelpContext(UINT) override { return GetHelpContext(); }

 private:
  void OnHelpButton();
  LRESULT OnHelpKey(WPARAM, LPARAM);
};

// About (1001): the picture is control 1003, a bitmap button of the
// stepskin library's class showing bitmap 1003 of the language library
// with purple (128, 0, 128) transparent; OK ends it, and it has no help.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg(HINSTANCE pictures, CWnd* parent) : CDialog(1001, parent), pictures_(pictures) {}
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return 0; }

 private:
  HINSTANCE pictures_;
};

class CGoToDlg : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CGoToDlg(int32_t line = 1, int32_t lowest = 1, int32_t highest = 1, CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 0; }
  void DoDataExchange(DataExchange& exchange) override;

  int line, lowest, highest;

 private:
  // The arrows (1013) follow the number typed and write the one they step to.
  void OnLineTyped();
  LRESULT OnArrows(WPARAM wParam, LPARAM lParam);

  CNumericEdit edit_;
};

struct BreakpointsDialogHost {
  std::function<void()> marksChanged;
};

class CBreakPointsDlg : public CDebuggerDlg {
  VORN_MESSAGE_MAP()

 public:
  CBreakPointsDlg(CWnd* parent, CBreakpointStore& store, BreakpointsDialogHost host = {});
  UINT GetHelpContext() const override { return 5000; }
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  int RowCount() const;
  int SelectedRow() const;
  std::u16string RowText(int row, int column) const;
  LPARAM RowValue(int row) const;
  int lastGlobalRow = -1;
  std::u16string goToFile;  // set by Go to
  int32_t goToLine = 0;

 private:
  void InsertRow(int index, const std::u16string& line, const std::u16string& file,
                 const std::u16string& condition, LPARAM value);
  void SetCell(int row, int column, const std::u16string& text);
  void SelectRow(int row);
  void RefreshButtons();
  void StoreColumnWidths();
  void OnGoTo();
  void OnDelete();
  void OnDeleteAll();
  void OnCondition();
  void OnSaveCheck();
  void OnListChanged(NMHDR*, LRESULT*);
  void OnListDoubleClick(NMHDR*, LRESULT*);

  CBreakpointStore& store_;
  BreakpointsDialogHost host_;
  CMsgListCtrl list_;
  CMsgButton buttons_[6];
};

class CBreakConditionDlg : public CDebuggerDlg {
  VORN_MESSAGE_MAP()

 public:
  CBreakConditionDlg(CWnd* parent, CBreakpointStore& store, int32_t line, std::u16string file,
                     std::u16string condition, int32_t globalIndex, int selectedRow);
  UINT GetHelpContext() const override { return 5001; }
  bool OnInitDialog() override;

  int32_t line;
  std::u16string condition, file;
  int32_t globalIndex;
  int selectedRow;
  bool global, openedGlobal;

 private:
  // New (1063) or Replace (1064): the dialog's result.
  int Apply(bool replace);
  void OnNew() { EndDialog(Apply(false)); }
  void OnReplace() { EndDialog(Apply(true)); }
  void OnScope();

  CBreakpointStore& store_;
  CMsgEdit edit_;
  CMsgButton buttons_[4];
};

// Find text (1100) over a source view's search state: the text (1101; Find
// 1106 enabled while it is not empty), whole words (1102, flag 16), match
// case (1103, flag 8), backward (1104, flag 4) or forward (1105). Every
// change of the text drops the view's selection and starts the search
// afresh (flag 2 set when the caret stands at the text's boundary the
// search moves away from, so reaching the other end asks nothing). Find
// runs the view's find-next and the dialog stays; Close ends it with the
// state kept for the next search.
class CFindDlg : public CDebuggerDlg {
  VORN_MESSAGE_MAP()

 public:
  CFindDlg(CDebuggerModuleView& view, CWnd* parent);
  UINT GetHelpContext() const override { return 145; }
  bool OnInitDialog() override;
  bool findEnabled = false;

 private:
  void OnTextChanged();
  void OnOption(UINT id);
  void OnFind();

  CDebuggerModuleView& view_;
  CMsgEdit edit_;
  CMsgButton buttons_[5];
};

// Tool windows (1071): which tool windows are open (list 1072: Watch, Call
// stack, Variables, Trace, Standard) and which may dock (list 10, the
// first four), tips (1074) and flat buttons (1075), from [Toolbars]. The
// windows' present visibility becomes their shown setting first
// (`storeVisibility`); OK writes every setting and has the windows shown,
// hidden and docked by them (`applyBars`); Cancel writes nothing.
struct ToolbarsDialogHost {
  std::function<void()> storeVisibility;
  std::function<void()> applyBars;
};

class CToolbarsDlg : public CDebuggerDlg {
  VORN_MESSAGE_MAP()

 public:
  CToolbarsDlg(CWnd* parent, ToolbarsDialogHost host = {});
  UINT GetHelpContext() const override { return 5002; }
  bool OnInitDialog() override;
  void OnOK() override;
  CMsgCheckListBox& OpenList() { return open_; }
  CMsgCheckListBox& DockableList() { return dockable_; }

 private:
  LRESULT OnDrawItem(WPARAM, LPARAM lParam);

  ToolbarsDialogHost host_;
  CMsgCheckListBox open_, dockable_;
  CMsgButton checks_[2];
};

// The debugger's properties (1081): the check boxes show [Options]
// ShowExceptions, StopProgramOnCloseDebugger, VariablesThis,
// VariablesGlobals, VariablesSystem (1083-1087) and [ScrivoEditor]
// TabbedWindow (1090); a click enables Apply (500). Apply, and OK while
// Apply is enabled, write them once: `variablesChanged` then refills the
// Variables window, and a changed TabbedWindow goes to `switchTabbed`,
// which reopens the source windows in the other form.
struct OptionsDialogHost {
  std::function<void()> variablesChanged;
  std::function<void(bool tabbed)> switchTabbed;
};

class COptionsDlg : public CDebuggerDlg {
  VORN_MESSAGE_MAP()

 public:
  COptionsDlg(CWnd* parent, OptionsDialogHost host = {});
  UINT GetHelpContext() const override { return 5003; }
  bool OnInitDialog() override;
  void OnOK() override;
  int applied = 0;  // how many times the dialog was applied

 private:
  void OnCheck(UINT);
  void OnApply();

  OptionsDialogHost host_;
  CMsgButton checks_[7];
};

}  // namespace vorn::debugger
