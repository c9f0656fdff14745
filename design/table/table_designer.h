// The table designer's document and its openers. CREATE (opcode 190) and
// MODIFY STRUCTURE (opcode 259) open it on a new table or on the selected
// work area's table, which is closed for the design and opened again in
// the same work area when the designer closes; the frame's file actions
// open it by a table name that may carry a ":database:" prefix. The
// document owns the table structure object and the field grid over it;
// Save creates the table or restructures it in one step (asking first
// when data would be lost), and closing sends every live object named
// "Designer" onNotify with "TABLE_DESIGNER_CLOSE" and the table's name.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "design/table/field_grid.h"
#include "engine/objects/file_names.h"
#include "engine/objects/supports.h"
#include "host/framework/document.h"

namespace vorn::data {
class CDatabase;
class CTableStructure;
}

namespace vorn {

class CTableDesignerWnd;

// The options of SaveDesign (the callers' rows of the save table).
struct SaveDesignFlags {
  bool keepDesigning = false;
  bool force = false;
  bool saveAs = false;
  bool checkKeys = false;
  bool okCancel = false;
};

// The document of the table designer's template (1122): the designer list
// owns it, so it outlives its views and is never deleted by them.
class CTableDesignerDoc final : public CDocument {
 public:
  // OpenDesignerWindow: a designer on an existing table (a new structure
  // read from it) or on a new one (the given structure or a blank one);
  // null when the structure cannot be made, with the engine's error shown.
  static CTableDesignerDoc* Open(bool existing, int workArea, const TableFileSpec& spec, data::CDatabase* database,
                                 data::CTableStructure* built);
  // The designers open now, the most recent last.
  static const std::vector<std::unique_ptr<CTableDesignerDoc>>& OpenDesigners();
  static CTableDesignerDoc* Active();

  ~CTableDesignerDoc() override;
  // The program's end asks: the save question unless saved for closing.
  bool SaveModified() override;
  // A preview's designer closes when its view goes with the window it was
  // moved into.
  void OnChangedViewList() override;
  // Made while a file preview opens: read-only, in no work area, its frame
  // never shown; the preview takes its view into its own window.
  bool Embedded() const { return embedded_; }
  data::CTableStructure* Structure() const { return structure_; }
  CFieldGrid& Grid() { return grid_; }
  // The designer state (2 add fields only, 3 to 6 read-only, 0 editable).
  int State() const;
  bool ReadOnly() const { return IsReadOnlyDesignState(State()); }
  // The frame's title: the table's file title, " - ", string 31311 and
  // the state's text in parentheses.
  std::u16string Title() const;
  // MakeQualifiedTableName of the structure.
  std::u16string DisplayName(bool newName) const;

  bool SaveDesign(const SaveDesignFlags& flags);
  // The view's commands (2018 Save, 2019 Save As, 2020 Save and Close,
  // 3000 table mode, 3011 add, 3012 insert, 3013 delete, 3014 go to a
  // field, 3017 manage indexes, 3020 the primary key): false when the
  // command was refused or is disabled.
  bool RunCommand(int id);
  bool CommandEnabled(int id);
  // Command 3101 in two steps: the save (OK/Cancel for a new table) and,
  // once the window may go, the designer closed and the table shown in a
  // browse form in the work area it is opened in again.
  bool SaveForRun();
  void RunTable();
  // The status pane's text (string 30019 with the row and the count).
  std::u16string StatusText() const;
  // The window (none in a program without windows) shows the grid again
  // after a change made without it.
  CTableDesignerWnd* Window() const { return window_; }
  void Changed();
  void WindowGone() { window_ = nullptr; }
  // Closing as the frame asks: a save with the question unless saved for
  // closing; false keeps the designer open. The document then goes.
  bool Close();

  // ---- the inspector ----
  // What it shows for the designer: nothing without a structure, the
  // structure in table mode, else the current row's field object. The
  // shown field's name, width and decimals are remembered; `changed` tells
  // whether they differ from what was remembered for that field before.
  ISupports* InspectedObject(bool* changed = nullptr);
  // Chosen in the inspector: a field's object makes its row current (as
  // Go To Field does), any other object enters table mode.
  void SelectInspected(ISupports* object);
  // The inspector wrote into the shown field: a new name or width goes
  // through the grid's rules and messages (a refusal puts the old value
  // back); in a read-only designer nothing it wrote stays. The structure
  // then tells the designer (AttachDesigner) that it changed elsewhere.
  void TakeInspectorChange();

 private:
  CTableDesignerDoc();
  bool ChooseTableFileName(bool saveAs, TableFileSpec& spec, bool& chosen);
  bool CommitStructure(bool askDataLoss, bool checkKeys);
  bool CheckKeysBeforeSave();
  bool ReopenStructure();
  void ShowMessage(const std::u16string& text);
  void Closed();
  // The structure calls back when it changed elsewhere.
  void AttachToStructure();
  void StructureChangedElsewhere();

  data::CTableStructure* structure_ = nullptr;  // counted
  CFieldGrid grid_;
  int workArea_ = -1;
  bool closing_ = false;
  bool saving_ = false;
  bool embedded_ = false;
  CTableDesignerWnd* window_ = nullptr;
  // The field the inspector shows, as it was when shown (-1: none).
  int inspectedRow_ = -1;
  ISupports* inspectedField_ = nullptr;  // compared only, never used
  std::u16string inspectedName_;
  int inspectedWidth_ = 0, inspectedDecimals_ = 0, inspectedType_ = -1, inspectedIndex_ = 0;
};

// MakeQualifiedTableName: ":database:" and the untitled text for a table
// without a name; with a name, ":database:name" in a named database or for
// a new name, else the name's file part.
std::u16string MakeQualifiedTableName(data::CTableStructure& s, bool newName);

// The frame's file actions and previews: a table name with an optional
// ":database:" prefix, or an empty name for a new table. 241 with the
// database's name when it cannot be found or opened.
void OpenTableDesignerForFile(std::u16string_view name);

// A file preview's table designer: the designer made for the table, whose
// view the preview moves into its window; null when none was made (an
// error is not raised into the preview). No second document is made.
HWND OpenTableDesignerPreview(std::u16string_view name, HWND* secondDocument);

// The table expert, which the experts' floor registers: it builds a new
// table's structure from sample tables and answers its end code (-2 a
// blank design, -3 the table was written, -4 the structure is designed;
// anything else opens nothing). Without one, asking for it raises 198.
using TableExpertRunner = int (*)(data::CTableStructure& structure, bool choicePage);
void RegisterTableExpert(TableExpertRunner runner);
// What a save of a new table and the expert share: the new table's file
// asked in the save dialog when it has no name yet or `saveAs` (false when
// declined; `chosen` when one was asked), and the key check before a save
// (false: do not save).
bool ChooseTableFileNameFor(TableFileSpec& spec, bool saveAs, bool& chosen);
bool CheckTableKeysBeforeSave(data::CTableStructure& s, bool readOnly);

// Registers the handlers of CREATE and MODIFY STRUCTURE, and the opener
// the viewer form's structure command reaches.
void RegisterTableDesigner();

}  // namespace vorn
