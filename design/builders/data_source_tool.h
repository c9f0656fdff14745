// The data-binding builders: the dataSource text of list boxes, combo
// boxes and notebooks (CDataSourceTool, template 1200: the kind in combo
// 201, its text in edit 202, the kind's builder behind button 203), the
// Editor's dataLink (CEdDataSourceTool, the same template: a FILE name or
// a FIELD reference), and the field picker over the tables open in work
// areas (CFieldPicker, template 1202: the aliases in list 201, their fields
// in list 202, the filter's label in static 203), which opens a table
// first, with SET VIEW TO, when none is open; and the Browse's alias
// picker (CAliasPicker, template 1206: the aliases in list 201, button 200
// opens another table). A picker that opened a table makes it the form's
// view.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/msg_edit.h"
#include "design/dialogs/save_position_dialog.h"
#include "engine/interp/value.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kDataSourceTemplate = 1200, kFieldPickerTemplate = 1202, kAliasPickerTemplate = 1206;
inline constexpr int kAliasPickerList = 201, kAliasPickerOpen = 200;
inline constexpr int kDataSourceKinds = 201, kDataSourceText = 202, kDataSourceBuild = 203, kDataSourceNote = 204;
inline constexpr int kFieldPickerTables = 201, kFieldPickerFields = 202, kFieldPickerFilter = 203;

// The kinds of a dataSource text, in the order of the combo.
enum DataSourceKind { kSourceArray = 0, kSourceField = 1, kSourceFile = 2, kSourceStructure = 3, kSourceTables = 4 };

// A dataSource text read: the kind its first word names (the four-letter
// rule, tried as "filename", STRUCTURE, ARRAY, TABLES, FIELD) and the text
// after it; a word that names none gives the ARRAY kind with the whole
// value. A notebook knows ARRAY alone: everything after the first word.
struct DataSourceText {
  int kind = kSourceArray;
  std::u16string text;
};
DataSourceText ReadDataSourceText(std::u16string_view value, bool notebook);
// The keyword a kind writes before its text.
std::u16string_view DataSourceKeyword(int kind);

// The field filter that suits a control (0: every field).
int FieldKindForControl(ISupports* object);
// Whether a field of the type letter passes a filter.
bool FieldPassesFilter(char16_t typeLetter, int filter);
// The string that names the kinds a filter passes.
unsigned FilterNameId(int filter);
// Whether any work area of the current set holds a table.
bool AnyWorkAreaInUse();
// "SET VIEW TO" and the file, quoted only when it needs it, run as a typed
// command (echoed in the command window when there is one).
void RunSetViewTo(std::u16string_view file);
// While no table is open, asks for a table file and opens it; `file` gets
// the name opened. Whether a table is open now.
bool EnsureTableOpen(HWND owner, std::u16string& file);

class CDataSourceTool : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CDataSourceTool(ISupports* object, std::u16string& value, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 405; }

  ISupports* object;
  bool notebook = false;
  std::u16string& value;
  std::u16string remembered[3];  // ARRAY, FIELD, FILE
  int kind = kSourceArray;
  CMsgEdit edit;

 private:
  void SwitchKind();
  void OnKindChanged() { SwitchKind(); }
  void OnTextChanged();
  void OnBuild();
};

class CEdDataSourceTool : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CEdDataSourceTool(VarType& value, CWnd* parent);
  ~CEdDataSourceTool() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1021; }

  VarType& value;
  std::u16string remembered[2];  // FILE, FIELD
  int kind = 1;                  // 0 FILE, 1 FIELD
  CVar heldObject = LogicalFalseCell();  // a Field object the cell held at the start
  CMsgEdit edit;

 private:
  void SwitchKind();
  void OnKindChanged() { SwitchKind(); }
  void OnBuild();
};

class CFieldPicker : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CFieldPicker(std::u16string_view initial, int filter, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 406; }

  std::u16string initial, result;
  int filter;

 private:
  void FillFields();
  void PlaceFilterLabel();
  void OnTableChanged() { FillFields(); }
  void OnFieldDoubleClick() { OnOK(); }
  bool labelPlaced_ = false;
};

class CAliasPicker : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CAliasPicker(std::u16string_view viewFile, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 402; }

  std::u16string viewFile, alias;
  bool viewOpened = false;

 private:
  void FillAliases();
  void OnOpenTable();
  void OnAliasDoubleClick() { OnOK(); }
};

// The launchers: on OK the value holds the new text (the field picker's
// "alias->field"); an Editor's dataLink cell is written by its dialog.
bool RunDataSourceDialog(HWND owner, std::u16string& text, ISupports* object);
bool RunEdDataSourceDialog(HWND owner, VarType& value, ISupports* object);
bool RunFieldPicker(HWND owner, std::u16string& text, ISupports* object, int filter);
// The Browse's alias builder: the chosen alias is the object's alias (a
// reserved one, as a work-area letter, written ":A:"), marked set.
bool RunAliasPicker(HWND owner, ISupports* object);

}  // namespace vorn
