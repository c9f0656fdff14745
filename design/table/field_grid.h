// The field grid of the table designer without its window: six columns
// (number, name, type, width, decimals, index) over a table structure
// object, which cells may be entered (CanEnterCell), the text a cell
// shows, the ranges of the width and decimals editors, the name editor's
// typing rules, the commit of an edited cell with its messages, and the
// current cell's moves (Tab, Enter, the arrows, pages, adding, inserting
// and deleting rows, table mode). The designer's view hosts it and its
// editors show what it holds; the test verbs drive it the same way.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vorn::data {
class CTableStructure;
}

namespace vorn {

enum GridColumnKind : int {
  kGridNumber = 0,
  kGridName = 1,
  kGridType = 2,
  kGridWidth = 3,
  kGridDecimals = 4,
  kGridIndex = 5,
};

// The designer's states (the structure's table state): 2 only added fields
// may change, 3 to 6 read-only.
constexpr int kDesignAddFieldsOnly = 2;
inline bool IsReadOnlyDesignState(int state) { return state >= 3 && state <= 6; }

// Whether a row may be edited in a designer of that state.
bool IsRowEditable(data::CTableStructure& s, int state, int row);
bool CanEnterCell(data::CTableStructure& s, int state, int kind, int row, bool drawing);
// The text a cell shows (an empty name for a blank new field).
std::u16string CellText(data::CTableStructure& s, int kind, int row);
// The index cell's choices: none, ascending and, where the driver keeps
// them, descending.
std::u16string IndexChoiceText(int mode);

// The name editor's rules for one typed character at `caret` of `text`
// (with no selection when `selected` is 0): the character to insert, or 0
// when it is refused with a beep.
char16_t FilterNameCharacter(data::CTableStructure& s, std::u16string_view text, size_t caret, size_t selected,
                             char16_t c);
// A name longer than the driver's maximum (counted in narrow characters)
// after an insertion: cut by the one character just typed, with a beep.
bool NameTooLong(data::CTableStructure& s, std::u16string_view text);

class CFieldGrid {
 public:
  // `message` shows a refusal (a message box over the designer); `beep`
  // the warning sound.
  CFieldGrid(data::CTableStructure* structure, int state, std::function<void(const std::u16string&)> message,
             std::function<void()> beep);

  void SetStructure(data::CTableStructure* structure, int state);
  data::CTableStructure* Structure() const { return s_; }
  int State() const { return state_; }
  bool ReadOnly() const { return IsReadOnlyDesignState(state_); }

  // FillFieldList: a structure without fields gets a blank new one.
  void Fill();
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool TableMode() const { return tableMode_; }
  void EnterTableMode() { tableMode_ = true; }
  void LeaveTableMode() { tableMode_ = false; }

  // The active editor's text and its modified mark (name, width, decimals).
  const std::u16string& EditorText() const { return editor_; }
  bool EditorModified() const { return modified_; }
  // Typing into the active editor: the name rules of the structure apply
  // to each character; the number editors take digits only. In a row that
  // may not be edited nothing goes in.
  void Type(std::u16string_view text);
  void SetEditorText(std::u16string_view text);  // as a paste: no typing rules
  void ClearEditor();
  // Where typing goes in the editor's text: the caret at `at`, or a
  // selection from `from` to `to` that the next character replaces. A
  // freshly placed cell has its whole text selected.
  void PlaceCaret(size_t at) { Select(at, at); }
  void Select(size_t from, size_t to);
  size_t Caret() const { return caret_; }
  bool WholeTextSelected() const { return selectedAll_; }
  // Backspace: the selection, else the character before the caret, goes.
  void Backspace();

  // The current cell becomes (row, kind): the editor is filled from it.
  void Place(int row, int kind);
  // CommitCellEdit: false when the edit was refused (the message shown).
  bool Commit();
  // The keyboard steps; false when a refusal kept the cell.
  bool Tab(bool backward);
  bool Up();
  bool Down();
  bool PageUp(int rows, bool control);
  bool PageDown(int rows, bool control);
  // Choosing in the type combo (the type's position in the driver's list)
  // and in the index combo (0, 1, 2).
  bool ChooseType(int typePosition);
  bool ChooseIndex(int mode);
  // Commands 3011 (add), 3012 (insert) and 3013 (delete the current row).
  bool AddField();
  bool InsertField();
  void DeleteFieldRow(int row, bool move);
  // A value written into a cell from elsewhere (the inspector) is
  // committed by the cell's rules, with their messages; the current cell
  // stays where it was. False when it was refused.
  bool ApplyCell(int row, int kind, std::u16string_view text);
  // Whether the current cell is the empty name of the last row of several:
  // the blank tail a save leaves out.
  bool IsBlankTail() const;

 private:
  bool MoveToRow(int row);
  int FirstEnterableFrom(int row, int kind, int step);
  void Show(const std::u16string& text) { if (message_) message_(text); }

  data::CTableStructure* s_;
  int state_;
  std::function<void(const std::u16string&)> message_;
  std::function<void()> beep_;
  int row_ = 0, column_ = kGridName;
  bool tableMode_ = false;
  std::u16string editor_;
  bool modified_ = false;
  bool selectedAll_ = false;  // placed without a click: typing replaces the text
  size_t caret_ = 0, selectionEnd_ = 0;  // in editor_; a selection when they differ
};

}  // namespace vorn
