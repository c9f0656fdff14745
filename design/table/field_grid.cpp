/*
 * Holds one cell's text as an editable copy and writes it to the table structure when the user
 * leaves the cell. Place copies the cell into editor_, Type and Backspace change the copy and set
 * modified_, and Commit hands it to the structure, which may refuse it. The moves commit before
 * they place, so a refused edit keeps its cell and its text; an empty name in the last of several
 * rows is deleted instead when the user goes back or up. Choices of type and index go straight to
 * the structure. The free functions at the top decide from the structure, its data driver and the
 * designer's state what each cell allows.
 */
#include "design/table/field_grid.h"

#include <algorithm>
#include <string>

#include "data/engine/engine_text.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/table_structure_object.h"
#include "engine/interp/text_utils.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

using data::CTableStructure;
using data::CVXEDataDriver;

bool IsNameLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0; }

// A character whose upper case is not exactly one code unit stays as it is, since the caller
// replaces one character by one.
char16_t UpperOf(char16_t c) {
  const std::u16string upper = data::UpperWide(std::u16string(1, c));
  return upper.size() == 1 ? upper[0] : c;
}

// Without a driver the answer is no, so blanks in names are then refused.
bool HasCapability(CTableStructure& s, CVXEDataDriver::Capability question) {
  CVXEDataDriver* driver = s.DataDriver();
  return driver && driver->Has(question);
}

// A missing driver or an unknown type (negative position) counts as fixed, which keeps the width
// and decimals cells closed.
bool TypeIsFixedWidth(CTableStructure& s, int row) {
  CVXEDataDriver* driver = s.DataDriver();
  const int type = s.FieldTypePosition(row);
  return !driver || type < 0 || driver->IsFixedWidth(static_cast<size_t>(type));
}

int TypeMaxDecimals(CTableStructure& s, int row) {
  CVXEDataDriver* driver = s.DataDriver();
  const int type = s.FieldTypePosition(row);
  return driver && type >= 0 ? driver->MaxDecimals(static_cast<size_t>(type)) : 0;
}

// A number typed into a width or decimals editor; false when it is none.
bool ReadGridNumber(const std::u16string& text, int& n) {
  // Only blanks at the ends are skipped: " 12 " gives 12, while "1 2" and "-5" are refused.
  const size_t a = text.find_first_not_of(u' '), b = text.find_last_not_of(u' ');
  if (a == std::u16string::npos) return false;
  long value = 0;
  for (size_t i = a; i <= b; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    value = value * 10 + (text[i] - u'0');
    // Tested after each digit, so a long row of digits stops here before value can overflow.
    // 1000000 itself still passes.
    if (value > 1000000) return false;
  }
  n = static_cast<int>(value);
  return true;
}

}  // namespace

bool IsRowEditable(CTableStructure& s, int state, int row) {
  if (IsReadOnlyDesignState(state)) return false;
  if (state == kDesignAddFieldsOnly && !s.IsNewField(row)) return false;
  return !s.IsKindLocked(row);
}

// `drawing` matters for the name column alone. When moving, the name can be entered even in a
// locked or read-only row, so each row has a cell where the cursor can land.
bool CanEnterCell(CTableStructure& s, int state, int kind, int row, bool drawing) {
  const bool editable = IsRowEditable(s, state, row);
  switch (kind) {
    case kGridNumber: return editable;
    case kGridName: return drawing ? editable : true;
    case kGridType: return editable;
    case kGridWidth: return editable && !TypeIsFixedWidth(s, row);
    case kGridDecimals:
      // The width must exceed the decimal allowance: with an allowance of 2, a width of 3 opens
      // the cell and a width of 2 does not.
      return editable && !TypeIsFixedWidth(s, row) && TypeMaxDecimals(s, row) > 0 &&
             s.FieldWidth(row) > s.DecimalAllowance();
    case kGridIndex: {
      CVXEDataDriver* driver = s.DataDriver();
      const int type = s.FieldTypePosition(row);
      if (!editable || !driver || type < 0 || !driver->IsIndexable(static_cast<size_t>(type))) return false;
      // Some drivers need a primary key before they can index; there the column stays closed until
      // the table has one.
      return !driver->Has(CVXEDataDriver::kIndexesNeedPrimaryKey) || s.HasPrimaryKey();
    }
    default: return false;
  }
}

// A mode out of range takes the nearest choice: 5 reads string 34022, -1 reads 34020.
std::u16string IndexChoiceText(int mode) { return std::u16string(ResourceString(34020 + std::clamp(mode, 0, 2))); }

std::u16string CellText(CTableStructure& s, int kind, int row) {
  auto number = [](int n) { return StrPrintf(u"%d", {n}); };
  switch (kind) {
    case kGridNumber: return number(row + 1);
    case kGridName: return s.IsBlankNewField(row) ? std::u16string() : s.FieldName(row);
    case kGridType: return s.FieldTypeName(row, false);
    case kGridWidth: return number(s.FieldWidth(row));
    case kGridDecimals: return number(s.FieldDecimals(row));
    case kGridIndex: return IndexChoiceText(s.FieldIndex(row));
    default: return {};
  }
}

// The case is settled before the leading-letter test, so that test sees the character that would
// be inserted. Table type 2 keeps the typed case, except for a character put at the very start
// with nothing selected.
char16_t FilterNameCharacter(CTableStructure& s, std::u16string_view, size_t caret, size_t selected, char16_t c) {
  if (c == u' ' && !HasCapability(s, CVXEDataDriver::kBlankNames)) return 0;
  const bool cantrix = s.TableType() == 2;
  if (!cantrix && !HasCapability(s, CVXEDataDriver::kMixedCaseNames)) c = UpperOf(c);
  else if (cantrix && caret == 0 && selected == 0) c = UpperOf(c);
  if (caret == 0 && HasCapability(s, CVXEDataDriver::kLeadingLetter) && !IsNameLetter(c)) return 0;
  return c;
}

// The length is taken after conversion to the narrow code page, where one character may need more
// than one byte. Without a driver there is no limit.
bool NameTooLong(CTableStructure& s, std::u16string_view text) {
  CVXEDataDriver* driver = s.DataDriver();
  return driver && data::WideToCurrent(text).size() > static_cast<size_t>(driver->MaxFieldNameLength());
}

CFieldGrid::CFieldGrid(CTableStructure* structure, int state, std::function<void(const std::u16string&)> message,
                       std::function<void()> beep)
    : s_(structure), state_(state), message_(std::move(message)), beep_(std::move(beep)) {}

// Only the row is brought into the new structure's range; the editor keeps its text until the next
// Place or Fill. The inner max gives 0 for a null or empty structure, because clamp needs an upper
// bound not below the lower one.
void CFieldGrid::SetStructure(CTableStructure* structure, int state) {
  s_ = structure;
  state_ = state;
  row_ = std::clamp(row_, 0, std::max(s_ ? s_->FieldCount() - 1 : 0, 0));
}

void CFieldGrid::Fill() {
  if (s_ && s_->FieldCount() == 0) s_->AppendField();
  row_ = 0;
  Place(0, kGridName);
}

// Discards whatever the editor held, so callers that want to keep an edit must call Commit first.
// A row outside the structure gives an empty text. Table mode ends here too.
void CFieldGrid::Place(int row, int kind) {
  row_ = row;
  column_ = kind;
  editor_ = s_ && row >= 0 && row < s_->FieldCount() ? CellText(*s_, kind, row) : std::u16string();
  modified_ = false;
  selectedAll_ = true;
  caret_ = selectionEnd_ = editor_.size();
  tableMode_ = false;
}

// Positions past the end are cut to the text's length and may come in either order: Select(5, 2)
// on eight characters selects from 2 to 5.
void CFieldGrid::Select(size_t from, size_t to) {
  from = std::min(from, editor_.size());
  to = std::min(to, editor_.size());
  if (from > to) std::swap(from, to);
  selectedAll_ = false;
  caret_ = from;
  selectionEnd_ = to;
}

void CFieldGrid::Backspace() {
  if (!s_ || !IsRowEditable(*s_, state_, row_)) return;
  if (selectedAll_) {
    editor_.clear();
    caret_ = selectionEnd_ = 0;
    selectedAll_ = false;
  } else if (selectionEnd_ > caret_) {
    editor_.erase(caret_, selectionEnd_ - caret_);
    selectionEnd_ = caret_;
  } else if (caret_ > 0) {
    editor_.erase(--caret_, 1);
    selectionEnd_ = caret_;
  } else {
    // Nothing stands before the caret, so the text is not marked as modified.
    return;
  }
  modified_ = true;
}

// Each character is judged alone: a refused one is skipped and the rest still go in. Typing "1a2"
// into a width cell gives "12".
void CFieldGrid::Type(std::u16string_view text) {
  if (!s_ || !IsRowEditable(*s_, state_, row_)) return;
  for (char16_t c : text) {
    const bool textCell = column_ == kGridName || column_ == kGridWidth || column_ == kGridDecimals;
    if (!textCell) continue;
    // The whole-text mark becomes a real range. It survives a refused character, so the first
    // accepted one still replaces the old text.
    if (selectedAll_) {
      caret_ = 0;
      selectionEnd_ = editor_.size();
      selectedAll_ = false;
    }
    caret_ = std::min(caret_, editor_.size());
    selectionEnd_ = std::clamp(selectionEnd_, caret_, editor_.size());
    const size_t selected = selectionEnd_ - caret_;
    char16_t in = c;
    if (column_ == kGridName) {
      in = FilterNameCharacter(*s_, editor_, caret_, selected, c);
      if (!in) {
        // A refused blank is dropped silently; other refused characters beep.
        if (c != u' ' && beep_) beep_();
        continue;
      }
    } else if (c < u'0' || c > u'9') {
      continue;
    }
    // The change is tried on a copy, so a name that would be too long leaves text, caret and
    // selection alone. The selection is taken out before measuring, so a name at the limit can
    // still be overtyped.
    std::u16string next = editor_;
    next.replace(caret_, selected, 1, in);
    if (column_ == kGridName && NameTooLong(*s_, next)) {
      if (beep_) beep_();
      continue;
    }
    editor_ = std::move(next);
    caret_ = selectionEnd_ = caret_ + 1;
    modified_ = true;
  }
}

void CFieldGrid::SetEditorText(std::u16string_view text) {
  editor_ = text;
  selectedAll_ = false;
  caret_ = selectionEnd_ = editor_.size();
  modified_ = true;
}

// Borrows the editor for another cell: the state is saved, Place and Commit do the work, and the
// state is put back. Place also clears table mode, in which Commit would return at once without
// writing.
bool CFieldGrid::ApplyCell(int row, int kind, std::u16string_view text) {
  if (!s_ || row < 0 || row >= s_->FieldCount()) return false;
  const int oldRow = row_, oldColumn = column_;
  const bool oldTableMode = tableMode_, oldModified = modified_, oldSelected = selectedAll_;
  const size_t oldCaret = caret_, oldSelectionEnd = selectionEnd_;
  const std::u16string oldEditor = editor_;
  Place(row, kind);
  SetEditorText(text);
  const bool ok = Commit();
  row_ = oldRow;
  column_ = oldColumn;
  tableMode_ = oldTableMode;
  // The target is the current cell, so its editor is refilled from the structure, also after a
  // refusal. For another cell the user's unfinished text, caret and selection come back untouched.
  if (oldRow == row && oldColumn == kind) {
    // The current editor shows the cell as it is now.
    editor_ = CellText(*s_, kind, row);
    modified_ = false;
    selectedAll_ = true;
    caret_ = selectionEnd_ = editor_.size();
  } else {
    editor_ = oldEditor;
    modified_ = oldModified;
    selectedAll_ = oldSelected;
    caret_ = oldCaret;
    selectionEnd_ = oldSelectionEnd;
  }
  return ok;
}

void CFieldGrid::ClearEditor() {
  editor_.clear();
  selectedAll_ = false;
  caret_ = selectionEnd_ = 0;
  modified_ = true;
}

// A refusal leaves editor_ and modified_ as they are, so the next attempt to leave the cell checks
// the same text again.
bool CFieldGrid::Commit() {
  if (!s_ || tableMode_) return true;
  CTableStructure& s = *s_;
  switch (column_) {
    case kGridName: {
      // An untouched name passes, except in a blank new field, which must be given a name before
      // the cursor may go on.
      if (!modified_ && !s.IsBlankNewField(row_)) return true;
      const std::u16string name = TrimBlanks(editor_);
      if (name.empty()) {
        Show(std::u16string(ResourceString(31330)));
        return false;
      }
      if (s.SetFieldName(row_, name)) {
        // Read back from the structure, so the editor shows the name as it is stored.
        editor_ = s.FieldName(row_);
        modified_ = false;
        return true;
      }
      switch (s.LastErrorCode()) {
        case data::kRefusedDuplicateName: Show(StrPrintfRes(31331, {name})); break;
        case data::kRefusedNameTooLong: Show(StrPrintfRes(31332, {name})); break;
        case data::kRefusedNameCharacters: Show(StrPrintfRes(31335, {s.RefusedNameChars(), name})); break;
        default: Show(StrPrintfRes(31333, {name})); break;
      }
      return false;
    }
    case kGridWidth: {
      if (!modified_) return true;
      const int low = s.MinWidthOf(row_), high = s.MaxWidthOf(row_);
      int n = 0;
      if (!ReadGridNumber(editor_, n) || n < low || n > high) {
        // Types with decimals get the message that also names the allowance; the others get one
        // that names the type.
        const int allowance = TypeMaxDecimals(s, row_) > 0 ? s.DecimalAllowance() : 0;
        if (allowance) Show(StrPrintfRes(31337, {low, high, allowance}));
        else Show(StrPrintfRes(31336, {s.FieldTypeName(row_, false), low, high}));
        return false;
      }
      if (!s.SetFieldWidth(row_, n)) {
        Show(std::u16string(ResourceString(31334)));
        return false;
      }
      modified_ = false;
      return true;
    }
    case kGridDecimals: {
      if (!modified_) return true;
      const int high = s.MaxDecimalsOf(row_), allowance = s.DecimalAllowance();
      int n = 0;
      // No lower bound is needed, because ReadGridNumber accepts no sign.
      if (!ReadGridNumber(editor_, n) || n > high) {
        if (allowance) Show(StrPrintfRes(31340, {high, allowance, s.FieldWidth(row_)}));
        else Show(StrPrintfRes(31339, {high}));
        return false;
      }
      if (!s.SetFieldDecimals(row_, n)) {
        Show(std::u16string(ResourceString(31338)));
        return false;
      }
      modified_ = false;
      return true;
    }
    default: return true;  // the combos commit on choosing
  }
}

// Five steps try each column from name to index once, wrapping at both ends. Going back from the
// index in a row whose type has a fixed width and no index, it passes decimals and width and stops
// at the type. s_ must not be null.
int CFieldGrid::FirstEnterableFrom(int row, int kind, int step) {
  for (int k = 0; k < 5; ++k) {
    if (CanEnterCell(*s_, state_, kind, row, false)) return kind;
    kind += step;
    if (kind > kGridIndex) kind = kGridName;
    if (kind < kGridName) kind = kGridIndex;
  }
  return kGridName;
}

// Judged by the editor's text, not the stored name, so a name the user has just erased counts too.
bool CFieldGrid::IsBlankTail() const {
  return s_ && column_ == kGridName && editor_.empty() && row_ == s_->FieldCount() - 1 && s_->FieldCount() > 1;
}

bool CFieldGrid::Tab(bool backward) {
  if (!s_) return false;
  if (tableMode_) {
    LeaveTableMode();
    return true;
  }
  const int count = s_->FieldCount();
  // Handled before Commit, which would refuse the empty name and hold the user in the row.
  if (backward && column_ == kGridName && editor_.empty()) {
    if (row_ == count - 1 && count > 1) {
      s_->DeleteField(row_);
      const int up = row_ - 1;
      Place(up, FirstEnterableFrom(up, kGridIndex, -1));
      return true;
    }
    if (count == 1 && !modified_) {
      EnterTableMode();
      return true;
    }
  }
  if (!Commit()) return false;
  if (backward && column_ == kGridName && row_ == 0) {
    EnterTableMode();
    return true;
  }
  if (backward) {
    // From any column right of the name this loop returns, since the name can always be entered;
    // the step to the row above is for the name column.
    for (int kind = column_ - 1; kind >= kGridName; --kind)
      if (CanEnterCell(*s_, state_, kind, row_, false)) {
        Place(row_, kind);
        return true;
      }
    const int up = row_ == 0 ? count - 1 : row_ - 1;
    Place(up, FirstEnterableFrom(up, kGridIndex, -1));
    return true;
  }
  for (int kind = column_ + 1; kind <= kGridIndex; ++kind)
    if (CanEnterCell(*s_, state_, kind, row_, false)) {
      Place(row_, kind);
      return true;
    }
  if (row_ + 1 < count) {
    Place(row_ + 1, kGridName);
    return true;
  }
  // A read-only grid goes round to the first row; otherwise Tab past the last cell adds a field.
  if (ReadOnly()) {
    Place(0, kGridName);
    return true;
  }
  return AddField();
}

bool CFieldGrid::MoveToRow(int row) {
  if (!s_) return false;
  tableMode_ = false;
  const int count = s_->FieldCount();
  row = std::clamp(row, 0, count - 1);
  if (row == row_) return true;
  // Going up from the empty last row removes it instead of committing it. The target lies above,
  // so its index stays valid.
  if (column_ == kGridName && editor_.empty() && row_ == count - 1 && count > 1 && row < row_) {
    s_->DeleteField(row_);
  } else if (!Commit()) {
    return false;
  }
  // The column is kept where the new row allows it, else the next one to the right that can be
  // entered is taken.
  Place(row, FirstEnterableFrom(row, column_, 1));
  return true;
}

bool CFieldGrid::Up() { return MoveToRow(row_ - 1); }

bool CFieldGrid::Down() {
  if (s_ && row_ == s_->FieldCount() - 1) {
    if (ReadOnly()) return true;
    return AddField();
  }
  return MoveToRow(row_ + 1);
}

// A page is at least one row, and MoveToRow cuts the target to the grid: from row 3 with 20 rows
// it goes to row 0.
bool CFieldGrid::PageUp(int rows, bool control) { return MoveToRow(control ? 0 : row_ - std::max(rows, 1)); }

// Stops at the last row and, unlike Down, adds no field there.
bool CFieldGrid::PageDown(int rows, bool control) {
  return MoveToRow(control && s_ ? s_->FieldCount() - 1 : row_ + std::max(rows, 1));
}

bool CFieldGrid::ChooseType(int typePosition) {
  if (!s_ || !IsRowEditable(*s_, state_, row_)) return false;
  // Choosing the type the field already has leaves the structure alone.
  if (typePosition == s_->FieldTypePosition(row_)) return true;
  if (!s_->SetFieldType(row_, typePosition)) {
    Show(s_->LastErrorText());
    return false;
  }
  if (column_ == kGridType) editor_ = CellText(*s_, kGridType, row_);
  return true;
}

// Asks CanEnterCell rather than IsRowEditable, since the index also depends on the type and
// perhaps on a primary key.
bool CFieldGrid::ChooseIndex(int mode) {
  if (!s_ || !CanEnterCell(*s_, state_, kGridIndex, row_, false)) return false;
  if (!s_->SetFieldIndex(row_, mode)) {
    Show(s_->LastErrorText());
    return false;
  }
  if (column_ == kGridIndex) editor_ = CellText(*s_, kGridIndex, row_);
  return true;
}

// Commit comes before the count test, so a bad edit is reported first. This is allowed in the
// state that only adds fields, where InsertField is refused.
bool CFieldGrid::AddField() {
  if (!s_ || ReadOnly() || !Commit()) return false;
  CVXEDataDriver* driver = s_->DataDriver();
  if (driver && s_->FieldCount() >= driver->MaxFieldCount()) {
    Show(std::u16string(ResourceString(33151)));
    return false;
  }
  if (!s_->AppendField()) {
    Show(s_->LastErrorText());
    return false;
  }
  Place(s_->FieldCount() - 1, kGridName);
  return true;
}

bool CFieldGrid::InsertField() {
  if (!s_ || ReadOnly() || state_ == kDesignAddFieldsOnly || tableMode_ || !Commit()) return false;
  CVXEDataDriver* driver = s_->DataDriver();
  if (driver && s_->FieldCount() >= driver->MaxFieldCount()) {
    Show(std::u16string(ResourceString(33151)));
    return false;
  }
  if (!s_->InsertField(row_)) {
    Show(s_->LastErrorText());
    return false;
  }
  // The new field stands at the current index, so the row number stays.
  Place(row_, kGridName);
  return true;
}

// The unfinished edit is dropped, not committed, as it may belong to the row being deleted.
void CFieldGrid::DeleteFieldRow(int row, bool move) {
  if (!s_ || row < 0 || row >= s_->FieldCount()) return;
  if (s_->FieldCount() > 1 || row != 0) {
    s_->DeleteField(row);
    // After the last row goes, the cursor moves to the new last one: deleting row 4 of five leads
    // to row 3.
    const int next = std::min(row, s_->FieldCount() - 1);
    Place(next, move ? kGridName : FirstEnterableFrom(next, column_, 1));
    return;
  }
  // The only field is replaced by a blank one, so the grid keeps a row to stand on.
  s_->DeleteField(0);
  s_->AppendField();
  Place(0, kGridName);
}

}  // namespace vorn
