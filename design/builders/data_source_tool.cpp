/*
 * Builds the texts that link a control to its data, in a dialog for list sources and another for
 * the Editor, with pickers for a field or an alias. Each source dialog keeps one text per kind
 * and, in SwitchKind, saves the edit under the old kind before it shows the new one. The build
 * button passes the text to a picker or another tool, and OnOK checks it before the caller's value
 * changes. The pickers need an open table, so AskForOpenTable runs before them; a table opened on
 * the way becomes the view of the object's form through MakeOpenedTableTheView once the pick is
 * confirmed.
 */
#include "design/builders/data_source_tool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/the_app.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "design/builders/array_tool.h"
#include "design/builders/small_tools.h"
#include "design/dialogs/dialog_items.h"
#include "design/inspector/keeping_errors.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/alias_names.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/objects/method_args.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "forms/core/control_base.h"
#include "forms/language/form_object.h"
#include "forms/services/builders.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

// EN_CHANGE also arrives when the program itself writes the edit, so OnTextChanged has to check
// the kind first.
const MessageMapEntry CDataSourceTool::messageEntries[] = {
    VORN_CONTROL(CBN_SELCHANGE, kDataSourceKinds, CDataSourceTool::OnKindChanged),
    VORN_CONTROL(EN_CHANGE, kDataSourceText, CDataSourceTool::OnTextChanged),
    VORN_COMMAND(kDataSourceBuild, CDataSourceTool::OnBuild),
};
const MessageMap CDataSourceTool::messageMap{"CDataSourceTool", &CSavePositionDialog::messageMap,
                                             CDataSourceTool::messageEntries};
// Here the buttons do not depend on what is typed, so there is no entry for EN_CHANGE.
const MessageMapEntry CEdDataSourceTool::messageEntries[] = {
    VORN_CONTROL(CBN_SELCHANGE, kDataSourceKinds, CEdDataSourceTool::OnKindChanged),
    VORN_COMMAND(kDataSourceBuild, CEdDataSourceTool::OnBuild),
};
const MessageMap CEdDataSourceTool::messageMap{"CEdDataSourceTool", &CSavePositionDialog::messageMap,
                                               CEdDataSourceTool::messageEntries};
const MessageMapEntry CFieldPicker::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kFieldPickerTables, CFieldPicker::OnTableChanged),
    VORN_CONTROL(LBN_DBLCLK, kFieldPickerFields, CFieldPicker::OnFieldDoubleClick),
};
const MessageMap CFieldPicker::messageMap{"CFieldPicker", &CSavePositionDialog::messageMap,
                                          CFieldPicker::messageEntries};

const MessageMapEntry CAliasPicker::messageEntries[] = {
    VORN_COMMAND(kAliasPickerOpen, CAliasPicker::OnOpenTable),
    VORN_CONTROL(LBN_DBLCLK, kAliasPickerList, CAliasPicker::OnAliasDoubleClick),
};
const MessageMap CAliasPicker::messageMap{"CAliasPicker", &CSavePositionDialog::messageMap, CAliasPicker::messageEntries};


namespace {

// The limit set on the edits and the length read back from them are the same, so a typed text is
// never cut on reading.
constexpr int kSourceTextCapacity = 254;
// The combo's texts of the dataSource kinds (the combo index is the kind)
// and of the Editor's two kinds.
constexpr unsigned kKindTexts[] = {30081, 30083, 30087, 30084, 30085};
constexpr unsigned kEditorKindTexts[] = {30082, 30083};
constexpr unsigned kArrayFocusHint = 31916, kFieldFocusHint = 31917,
                   kFileFocusHint = 31915, kEditorFileHint = 31918, kEditorFieldHint = 31919;
constexpr unsigned kNoTableInUse = 32091;
constexpr unsigned kFieldMissing = 31614, kNotCharacterField = 10050, kOpenTableQuestion = 32090,
                   kEditorTitle = 32180, kEditorNote = 32220, kFilterLabel = 30090, kFreeFieldsItem = 30089;
// The filters' names (30091 + filter code; filter 10's name follows the
// names-and-values list's headers at 30102).
constexpr unsigned kFilterNames = 30091, kLastFilter = 10, kLastFilterName = 30102;

void FillCombo(HWND combo, const unsigned* texts, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // The message needs a terminated text, hence the copy of the resource's view.
    const std::u16string text(ResourceString(texts[i]));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// A word matches a keyword when, both upper-cased, it equals the first
// max(4, its length) characters of the keyword.
bool MatchesKeyword(std::u16string_view word, std::u16string_view keyword) {
  // For FILENAME, "FILE" and "FILENA" match; "FIL" is too short, "FILES" differs in its fifth
  // letter, and "FILENAMES" is longer than the keyword.
  if (word.size() < 4 || word.size() > keyword.size()) return false;
  return EqualsAsciiNoCase(word, keyword.substr(0, word.size()));
}

// The work areas holding a table, in order.
std::vector<int> AreasInUse() {
  std::vector<int> areas;
  data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
  // The loop stops before kInternalArea, so that area is neither listed nor counted as in use.
  for (int area = 0; area < data::CWorkAreaContext::kInternalArea; ++area)
    if (set.DriverOf(area)) areas.push_back(area);
  return areas;
}

// The alias of every work area in use, in work-area order, each with its
// work area's number as item data.
void AddAliasesInUse(HWND list) {
  for (int area : AreasInUse()) {
    const std::u16string alias = data::GetWorkAreaAliasText(area);
    // The item data goes to the index the list answers, which need not be the last one if the list
    // sorts. A negative answer means that nothing was added. FillFields later reads the area from
    // this data instead of working it out from the alias.
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(alias.c_str()));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), area);
  }
}

// The type is filled only when error is 0; the argument belongs to the error's message.
struct ResolvedField {
  unsigned error = 0;
  std::u16string argument;
  char16_t type = 0;
};

// A field reference resolved as the interpreter resolves a field name in a
// work area: 63 when it does not parse, 25 when no open table has it.
ResolvedField ResolveFieldReference(std::u16string_view text) {
  ResolvedField out;
  out.error = RunKeepingError(
      [&] {
        // The alias as the interpreter reads one (178 for an unknown one);
        // the field is looked for by its name in the table open there, so
        // that a field no program has named yet is found too.
        const size_t arrow = text.find(u"->");
        // In "cust->name" the arrow is at 4, so the alias is "cust" and the name starts at 6. A
        // text without an arrow is a name as a whole and is looked for in the selected work area.
        const std::u16string name = TrimBlanks(arrow == std::u16string_view::npos ? text : text.substr(arrow + 2));
        data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
        int32_t handle = set.DriverHandleOf(set.Selected());
        if (arrow != std::u16string_view::npos) {
          // The pending number is cleared first, so that the one read after a failed parse comes
          // from this parse and not from something earlier.
          Errors().current = 0;
          const uint32_t reference = ParseFieldReference(text.substr(0, arrow), kFieldRefAliasOnly);
          if (reference == kFieldRefFailed)
            ThrowRuntimeError(PendingErrorNumber() ? PendingErrorNumber() : 63, Errors().sharedArgument);
          // The upper 16 bits of the reference are the work area's handle: 0x00030000 gives 3.
          handle = static_cast<int32_t>(reference >> 16);
        }
        if (name.empty() || !data::IsPlainName(name)) ThrowRuntimeError(63, std::u16string(text));
        data::CFenwaDriver* driver = data::DriverOfHandle(handle);
        // A handle without a driver gives no cell, and so ends in the same error 25 as a field the
        // table does not have.
        VarType* cell = driver ? driver->FieldCellByName(name) : nullptr;
        if (!cell) ThrowRuntimeError(25, name);
        out.type = driver->FieldTypeLetter(*cell);
      },
      &out.argument);
  return out;
}

}  // namespace

// ---- the texts

DataSourceText ReadDataSourceText(std::u16string_view value, bool notebook) {
  // Leading blanks go, the first word is upper-cased, one blank after it.
  std::u16string normal(value.substr(std::min(value.find_first_not_of(u' '), value.size())));
  while (!normal.empty() && normal.back() == u' ') normal.pop_back();
  // For "  file  people.dat " the word is "FILE" and the rest "people.dat". Trailing blanks are
  // already gone, so a blank found here always has a character after it and the search for the
  // rest cannot fail.
  const size_t blank = normal.find(u' ');
  const std::u16string word = AsciiUpperText(normal.substr(0, blank));
  std::u16string rest = blank == std::u16string::npos ? u"" : normal.substr(normal.find_first_not_of(u' ', blank));
  if (notebook) return {kSourceArray, rest};
  struct Keyword {
    std::u16string_view word;
    int kind;
  };
  // The keywords differ within their first four letters, so a word can match only one of them and
  // their order here does not matter.
  static constexpr Keyword kOrder[] = {{u"FILENAME", kSourceFile},
                                       {u"STRUCTURE", kSourceStructure},
                                       {u"ARRAY", kSourceArray},
                                       {u"TABLES", kSourceTables},
                                       {u"FIELD", kSourceField}};
  for (const Keyword& k : kOrder)
    if (MatchesKeyword(word, k.word)) return {k.kind, rest};
  // Without a keyword the text counts as an array expression and is kept exactly as given, outer
  // blanks included: "{1,2}" comes back whole.
  return {kSourceArray, std::u16string(value)};
}

std::u16string_view DataSourceKeyword(int kind) {
  // The index is the kind, so the order is fixed. "FILE" is enough for ReadDataSourceText, which
  // accepts four letters of FILENAME. A kind outside 0 to 4 gives an empty word.
  static constexpr std::u16string_view kWords[] = {u"ARRAY", u"FIELD", u"FILE", u"STRUCTURE", u"TABLES"};
  return kind >= 0 && kind < 5 ? kWords[kind] : std::u16string_view();
}

// Turns a control's kind into the filter code that FieldPassesFilter understands: kind 13 gives 2,
// which lets only logical fields through. No object, an object that is no control, or a kind not
// listed gives 0, which lets every field through.
int FieldKindForControl(ISupports* object) {
  auto* control = object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
  if (!control) return 0;
  switch (control->Kind()) {
    case 7: case 9: return 1;
    case 8: return 5;
    case 10: case 11: case 40: case 41: return 10;
    case 12: case 45: return 6;
    case 13: case 42: return 2;
    case 14: return 8;
    case 15: case 38: return 7;
    case 16: case 43: return 4;
    default: return 0;
  }
}

// Codes without a case, such as 3 and 9, let every field through, as 0 does. Filter 8 takes types
// "Y" and "D" but not "C"; filter 7 takes "C" and "M" but no numbers.
bool FieldPassesFilter(char16_t type, int filter) {
  const bool number = type == u'N' || type == u'F' || type == u'I' || type == u'+' || type == u'Y';
  switch (filter) {
    case 0: return true;
    case 1: return number;                                            // scroll bars
    case 2: return type == u'L';                                       // check boxes
    case 4: return type == u'B' || type == u'G';                       // images
    case 5: return type == u'G';                                       // OLE
    case 6: return type == u'C' || number;                             // radio buttons
    case 7: return type == u'C' || type == u'M';                       // editors
    case 8: return number || type == u'D';                             // spin boxes
    case 10: return type == u'C' || number || type == u'D' || type == u'L';  // lists
    default: return true;
  }
}

// Filter 4 gives 30095, filter 10 gives 30102 instead of 30101, and a negative filter is named
// like 0.
unsigned FilterNameId(int filter) {
  return filter == kLastFilter ? kLastFilterName : kFilterNames + static_cast<unsigned>(std::max(filter, 0));
}

bool AnyWorkAreaInUse() { return !AreasInUse().empty(); }

// Nothing is returned, so a caller that has to know whether a table was opened asks
// AnyWorkAreaInUse afterwards.
void RunSetViewTo(std::u16string_view file) {
  const std::optional<std::u16string> name = QuoteNameIfNeeded(file);
  if (!name) return;  // a name no quoting can keep from adding to the command
  const std::u16string command = u"SET VIEW TO " + *name;
  if (CTheApp* app = TheApp()) {
    app->RunCommand(command);
    return;
  }
  RunCommandLine(command);
}

// The loop asks again when the chosen file did not lead to an open table; cancelling the file
// choice ends it. `file` is written only when a file was chosen here, so with a table already open
// it stays as it was, and callers take an empty one to mean that nothing was opened.
bool EnsureTableOpen(HWND owner, std::u16string& file) {
  while (!AnyWorkAreaInUse()) {
    std::u16string name;
    if (!ChooseTableFile(OwnerOf(owner), name)) break;
    RunSetViewTo(name);
    file = name;
  }
  return AnyWorkAreaInUse();
}

// ---- the dataSource builder

CDataSourceTool::CDataSourceTool(ISupports* edited, std::u16string& text, CWnd* parent)
    : CSavePositionDialog(kDataSourceTemplate, parent, u"DataSourceTool"), object(edited), value(text) {
  // A notebook gets only the array kind, which limits both the combo and the reading of the text.
  auto* control = edited ? QueryAs<CPellanPanelObject>(edited, kIidControl) : nullptr;
  notebook = control && control->Kind() == kKindNoteBook;
}

bool CDataSourceTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  edit.Attach(kDataSourceText, this, 0, 0);
  SendDlgItemMessageW(hwnd, kDataSourceText, EM_LIMITTEXT, kSourceTextCapacity, 0);
  FillCombo(vorn::GetDlgItem(hwnd, kDataSourceKinds), kKindTexts, notebook ? 1 : 5);
  const DataSourceText read = ReadDataSourceText(value, notebook);
  kind = read.kind;
  // Only the array, field and file kinds have a remembered text, so the kind is checked before
  // each use as an index.
  if (kind <= kSourceFile) remembered[kind] = read.text;
  SetDlgItemTextW(hwnd, kDataSourceText, read.text.c_str());
  // Setting the selection by message does not send CBN_SELCHANGE, so SwitchKind is called by hand.
  // The kind, the edit and the combo must all be set by then: it first saves the edit under the
  // current kind and then takes the kind from the combo.
  SendDlgItemMessageW(hwnd, kDataSourceKinds, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
  SwitchKind();
  return result;
}

void CDataSourceTool::SwitchKind() {
  // At this point `kind` is still the one being left, so the edit's text is saved for it. Going
  // from array to field and back brings the array's text back.
  if (kind <= kSourceFile) remembered[kind] = DialogItemText(hwnd, kDataSourceText, kSourceTextCapacity);
  const LRESULT chosen = SendDlgItemMessageW(hwnd, kDataSourceKinds, CB_GETCURSEL, 0, 0);
  // No selection counts as the array kind. A kind without a remembered text leaves the edit
  // showing what it held.
  kind = chosen < 0 ? kSourceArray : static_cast<int>(chosen);
  if (kind <= kSourceFile) SetDlgItemTextW(hwnd, kDataSourceText, remembered[kind].c_str());
  const unsigned focusHints[] = {kArrayFocusHint, kFieldFocusHint, kFileFocusHint};
  edit.SetMessage(kind <= kSourceFile ? focusHints[kind] : 0, 0);
  // For an array both buttons depend on the text, so OnTextChanged sets them. The other kinds
  // always allow OK, and only a field has something to build.
  if (kind == kSourceArray) {
    OnTextChanged();
    return;
  }
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), kTrue);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kDataSourceBuild), kind == kSourceField ? kTrue : kFalse);
}

void CDataSourceTool::OnTextChanged() {
  if (kind != kSourceArray) return;
  const std::u16string text = TrimBlanks(DialogItemText(hwnd, kDataSourceText, kSourceTextCapacity));
  // The array tool is offered for an empty text or one in braces: "{1,2}" enables it, while a name
  // such as "aList" disables it but may still be confirmed. An empty text can be built but not
  // confirmed.
  const bool literal = text.empty() || (text.front() == u'{' && text.back() == u'}');
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kDataSourceBuild), literal ? kTrue : kFalse);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), text.empty() ? kFalse : kTrue);
}

void CDataSourceTool::OnBuild() {
  std::u16string text = DialogItemText(hwnd, kDataSourceText, kSourceTextCapacity);
  bool built = false;
  if (kind == kSourceArray) {
    built = RunArrayTool(text, hwnd);
  } else if (kind == kSourceField) {
    std::u16string argument;
    // The filter -1 leaves the choice of fields to the object's kind. An error raised in the
    // picker is shown here, and `built` stays false, so the edit keeps its text.
    if (const unsigned error = RunKeepingError([&] { built = RunFieldPicker(hwnd, text, object, -1); }, &argument))
      ShowErrorText(error, argument);
  }
  if (built) SetDlgItemTextW(hwnd, kDataSourceText, text.c_str());
  vorn::SetFocus(hwnd);
}

void CDataSourceTool::OnOK() {
  const std::u16string text = TrimBlanks(DialogItemText(hwnd, kDataSourceText, kSourceTextCapacity));
  if (kind == kSourceArray) {
    // Only a text that does not compile is refused; what it evaluates to is the list's business.
    std::u16string argument;
    const unsigned error = RunKeepingError(
        [&] {
          std::vector<uint8_t> buffer(kNestedBufferSize);
          // Cleared so that the number read below belongs to this evaluation.
          Errors().current = 0;
          // The value is cleared at once, because only the compilation matters. When there is no
          // value, error 63 alone is raised again; any other, for instance from a variable that
          // does not exist yet, lets the text pass.
          if (CVar* result = EvaluateExpressionText(text, buffer.data())) {
            result->Clear();
          } else if (PendingErrorNumber() == 63) {
            ThrowRuntimeError(63, Errors().sharedArgument);
          }
        },
        &argument);
    if (error == 63) {
      ShowErrorText(63, argument);
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kDataSourceText));
      return;
    }
  } else if (kind == kSourceField) {
    if (text.empty()) {
      App().MessageBox(ResourceString(kFieldMissing), ResourceString(1100), MB_ICONEXCLAMATION);
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kDataSourceText));
      return;
    }
    // A reference that does not parse or resolve is shown and kept for correction.
    const ResolvedField field = ResolveFieldReference(text);
    if (field.error) {
      ShowErrorText(field.error, field.argument);
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kDataSourceText));
      return;
    }
  }
  // A field "cust->name" is written as "FIELD cust->name". With no text the keyword is followed by
  // one blank, which ReadDataSourceText drops again.
  value = std::u16string(DataSourceKeyword(kind)) + u" " + text;
  EndDialog(IDOK);
}

// The tool works on a copy, so `text` changes only after OK.
bool RunDataSourceDialog(HWND owner, std::u16string& text, ISupports* object) {
  std::u16string edited = text;
  CDataSourceTool tool(object, edited, OwnerOf(owner));
  if (tool.DoModal() != IDOK) return false;
  text = edited;
  return true;
}

// ---- the Editor's dataLink

CEdDataSourceTool::CEdDataSourceTool(VarType& cell, CWnd* parent)
    : CSavePositionDialog(kDataSourceTemplate, parent, u"EdDataSourceTool"), value(cell) {}

// Gives back what AssignValue took when OnInitDialog kept a linked object.
CEdDataSourceTool::~CEdDataSourceTool() { heldObject.Release(); }

bool CEdDataSourceTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  SetWindowText(std::u16string(ResourceString(kEditorTitle)));
  SetDlgItemTextW(hwnd, kDataSourceNote, std::u16string(ResourceString(kEditorNote)).c_str());
  edit.Attach(kDataSourceText, this, 0, 0);
  SendDlgItemMessageW(hwnd, kDataSourceText, EM_LIMITTEXT, kSourceTextCapacity, 0);
  FillCombo(vorn::GetDlgItem(hwnd, kDataSourceKinds), kEditorKindTexts, 2);
  std::u16string text;
  if (value.Is(kFlagCharacter)) {
    const std::u16string whole(value.View());
    const std::u16string start(whole.substr(std::min(whole.find_first_not_of(u' '), whole.size())));
    const size_t blank = start.find(u' ');
    // The whole first word must be "FILE" here, in any case: "file notes.txt" is the file kind
    // with "notes.txt", while "FILENAME notes.txt" is taken as a field text.
    if (EqualsAsciiNoCase(start.substr(0, blank), u"FILE")) {
      kind = 0;
      text = blank == std::u16string::npos ? u"" : TrimBlanks(start.substr(blank));
    } else {
      kind = 1;
      text = whole;
    }
  } else {
    // A value that is no text belongs to the field kind. A linked object is kept in heldObject,
    // and its text serves for display; for other values the edit starts empty.
    kind = 1;
    if (value.type == kTypeObject) {
      AssignValue(value, heldObject);
      text = ValueText(value);
    }
  }
  remembered[kind] = text;
  SetDlgItemTextW(hwnd, kDataSourceText, text.c_str());
  SendDlgItemMessageW(hwnd, kDataSourceKinds, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
  SwitchKind();
  return result;
}

// The edit is enabled first and turned off again at the end only for the field kind with a linked
// object, so that leaving that kind makes it writable.
void CEdDataSourceTool::SwitchKind() {
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kDataSourceText), kTrue);
  remembered[kind] = DialogItemText(hwnd, kDataSourceText, kSourceTextCapacity);
  const LRESULT chosen = SendDlgItemMessageW(hwnd, kDataSourceKinds, CB_GETCURSEL, 0, 0);
  kind = chosen == 0 ? 0 : 1;
  SetDlgItemTextW(hwnd, kDataSourceText, remembered[kind].c_str());
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kDataSourceBuild), kTrue);
  edit.SetMessage(kind == 0 ? kEditorFileHint : kEditorFieldHint, 0);
  // With a linked object OnOK writes the object back and not the text, so the text is only shown.
  if (kind == 1 && heldObject.type == kTypeObject)
    vorn::EnableWindow(vorn::GetDlgItem(hwnd, kDataSourceText), kFalse);
}

void CEdDataSourceTool::OnBuild() {
  std::u16string text = DialogItemText(hwnd, kDataSourceText, kSourceTextCapacity);
  if (kind == 0) {
    FileDialogRequest request;
    request.pattern = text;
    request.title = std::u16string(ResourceString(32221));
    FileDialogAnswer answer;
    if (App().GetFileDialogFull(request, answer) && !answer.names.empty())
      SetDlgItemTextW(hwnd, kDataSourceText, answer.names[0].c_str());
  } else {
    bool built = false;
    std::u16string argument;
    // Filter 7 offers only "C" and "M" fields, the types that OnOK accepts. Since no object is
    // passed, the filter is used as given and a table opened on the way is not made any form's
    // view.
    if (const unsigned error = RunKeepingError([&] { built = RunFieldPicker(hwnd, text, nullptr, 7); }, &argument))
      ShowErrorText(error, argument);
    if (built) SetDlgItemTextW(hwnd, kDataSourceText, text.c_str());
  }
  vorn::SetFocus(hwnd);
}

void CEdDataSourceTool::OnOK() {
  const std::u16string text = TrimBlanks(DialogItemText(hwnd, kDataSourceText, kSourceTextCapacity));
  CVar written = LogicalFalseCell();
  // Releases the cell on every way out, including the returns after a refused field.
  ReleaseCellOnExit guard{written};
  if (kind == 0) {
    // An empty file text stores an empty text without the keyword.
    written.SetString(text.empty() ? u"" : u"FILE " + text);
  } else if (heldObject.type == kTypeObject) {
    // The linked object goes back as an object, not as the text shown for it.
    AssignValue(heldObject, written);
  } else if (!text.empty()) {
    const ResolvedField field = ResolveFieldReference(text);
    if (field.error) {
      ShowErrorText(field.error, field.argument);
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kDataSourceText));
      return;
    }
    // The Editor shows a text: a character field or a text memo.
    if (field.type != u'C' && field.type != u'M') {
      // The picker's filter does not cover a typed reference, so the type is checked again: a
      // field of type "N" resolves but is refused here.
      App().MessageBox(ResourceString(kNotCharacterField), ResourceString(1100), MB_ICONEXCLAMATION);
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kDataSourceText));
      return;
    }
    written.SetString(text);
  } else {
    // An empty field text closes the dialog with OK and leaves the value as it was.
    EndDialog(IDOK);
    return;
  }
  AssignValue(written, value);
  EndDialog(IDOK);
}

bool RunEdDataSourceDialog(HWND owner, VarType& value, ISupports*) {
  CEdDataSourceTool tool(value, OwnerOf(owner));
  return tool.DoModal() == IDOK;
}

// ---- the field picker

CFieldPicker::CFieldPicker(std::u16string_view start, int fieldFilter, CWnd* parent)
    : CSavePositionDialog(kFieldPickerTemplate, parent, u"FieldPicker"), initial(start), filter(fieldFilter) {}

bool CFieldPicker::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  HWND tables = vorn::GetDlgItem(hwnd, kFieldPickerTables);
  AddAliasesInUse(tables);
  const size_t arrow = initial.find(u"->");
  // The first table is the fallback when the start text has no arrow or its alias is not in the
  // list.
  LRESULT table = 0;
  if (arrow != std::u16string::npos) {
    const std::u16string alias = TrimBlanks(initial.substr(0, arrow));
    const LRESULT found =
        SendMessageW(tables, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(alias.c_str()));
    if (found >= 0) table = found;
  }
  SendMessageW(tables, LB_SETCURSEL, static_cast<WPARAM>(table), 0);
  // The fields are those of the selected table, so the selection comes first. FillFields selects
  // the first field; the search below then moves to the wanted one, and when the filter has left
  // that one out the first stays selected.
  FillFields();
  if (arrow != std::u16string::npos) {
    const std::u16string field = TrimBlanks(initial.substr(arrow + 2));
    HWND fields = vorn::GetDlgItem(hwnd, kFieldPickerFields);
    const LRESULT found =
        field.empty() ? -1
                      : SendMessageW(fields, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(field.c_str()));
    if (found >= 0) SendMessageW(fields, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  }
  return result;
}

// Runs at the start and again whenever another table is chosen, so the old fields are removed
// first. A work area without a driver gives an empty list, which turns OK off.
void CFieldPicker::FillFields() {
  HWND tables = vorn::GetDlgItem(hwnd, kFieldPickerTables), fields = vorn::GetDlgItem(hwnd, kFieldPickerFields);
  SendMessageW(fields, LB_RESETCONTENT, 0, 0);
  const LRESULT selected = SendMessageW(tables, LB_GETCURSEL, 0, 0);
  if (selected >= 0) {
    const int area = static_cast<int>(SendMessageW(tables, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    if (data::CFenwaDriver* driver = data::CurrentWorkAreaSet().DriverOf(area)) {
      for (uint16_t i = 0; i < driver->FieldCount(); ++i) {
        VarType* cell = driver->FieldCellAt(i);
        if (!cell || !FieldPassesFilter(driver->FieldTypeLetter(*cell), filter)) continue;
        const std::u16string name = driver->FieldNameWide(*cell);
        SendMessageW(fields, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      }
    }
  }
  const bool any = SendMessageW(fields, LB_GETCOUNT, 0, 0) > 0;
  if (any) SendMessageW(fields, LB_SETCURSEL, 0, 0);
  PlaceFilterLabel();
  // With no field to take, Cancel is the default and OK is off.
  SendMessage(DM_SETDEFID, any ? IDOK : IDCANCEL);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), any ? kTrue : kFalse);
}

void CFieldPicker::PlaceFilterLabel() {
  // FillFields calls this for every table, but the label may be placed only once, as each further
  // pass would move it up and enlarge it again.
  if (labelPlaced_) return;
  labelPlaced_ = true;
  HWND label = vorn::GetDlgItem(hwnd, kFieldPickerFilter);
  if (!label) return;
  const std::u16string text = FormatString(kFilterLabel, {ResourceString(FilterNameId(filter))});
  SetWindowTextW(label, text.c_str());
  // A label wider than its place takes two lines, growing upwards.
  HDC dc = GetDC(label);
  // The width has to be measured in the label's own font, as a fresh device context holds another
  // one. The old font goes back before the context is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  // With the top at 50 and a height of 10, a label that is too wide moves to 40 with a height of
  // 20, so its lower edge stays at 60.
  const RECT place = ItemRectInDialog(hwnd, label);
  const int height = place.bottom - place.top;
  if (size.cx > place.right - place.left)
    vorn::MoveWindow(label, place.left, place.top - height, place.right - place.left, 2 * height, kTrue);
}

void CFieldPicker::OnOK() {
  HWND tables = vorn::GetDlgItem(hwnd, kFieldPickerTables), fields = vorn::GetDlgItem(hwnd, kFieldPickerFields);
  const LRESULT table = SendMessageW(tables, LB_GETCURSEL, 0, 0), field = SendMessageW(fields, LB_GETCURSEL, 0, 0);
  // Without both a table and a field the dialog stays open. The result has the form
  // "alias->field", which ResolveFieldReference splits again.
  if (table < 0 || field < 0) return;
  result = ListBoxItemText(tables, static_cast<int>(table)) + u"->" + ListBoxItemText(fields, static_cast<int>(field));
  EndDialog(IDOK);
}

namespace {

// With no table in use the user is asked to open one first (No: nothing
// happens); the table opened, if one was, in `opened`.
bool AskForOpenTable(HWND owner, std::u16string& opened) {
  if (!AnyWorkAreaInUse()) {
    const std::u16string question(ResourceString(kOpenTableQuestion).substr(0, 200));
    if (App().MessageBox(question, ResourceString(1100), MB_YESNO | MB_ICONASTERISK) != IDYES) return false;
  }
  // With a table in use this answers true at once and leaves `opened` empty.
  return EnsureTableOpen(owner, opened);
}

// A table a picker opened becomes the view of the object's form, marked
// set so that the designer writes it; a refused assignment is reported
// and the pick still stands.
void MakeOpenedTableTheView(ISupports* object, const std::u16string& opened) {
  if (opened.empty() || !object) return;
  ISupports* form = nullptr;
  // The search starts at the object itself and climbs by "parent" until a form is found or there
  // is no parent left; without a form nothing is assigned.
  for (ISupports* at = object; at && !form;) {
    if (FormObjectOf(at)) form = at;
    else at = ObjectMemberOf(at, u"parent");
  }
  if (!form) return;
  std::u16string argument;
  const unsigned error = RunKeepingError(
      [&] {
        CVar cell = LogicalFalseCell();
        cell.SetString(opened);
        SetMemberByName(form, u"view", cell);
        cell.Release();
        // Marked only after the assignment went through: an error raised there skips this line.
        MarkMemberSet(form, u"view");
      },
      &argument);
  if (error) ShowErrorText(error, argument);
}

}  // namespace

bool RunFieldPicker(HWND owner, std::u16string& text, ISupports* object, int filter) {
  // An object's own kind overrides the filter passed in. Without an object a negative filter
  // becomes 0, which shows every field.
  if (object || filter < 0) filter = FieldKindForControl(object);
  std::u16string opened;
  if (!AskForOpenTable(owner, opened)) return false;
  CFieldPicker picker(text, filter, OwnerOf(owner));
  if (picker.DoModal() != IDOK) return false;
  // The text is stored before the view is assigned, so a form that refuses the view does not undo
  // the pick. After a Cancel a table opened here stays open, but no view is set.
  text = picker.result;
  MakeOpenedTableTheView(object, opened);
  return true;
}

// ---- the alias picker

CAliasPicker::CAliasPicker(std::u16string_view view, CWnd* parent)
    : CSavePositionDialog(kAliasPickerTemplate, parent, u"AliasPicker"), viewFile(view) {}

bool CAliasPicker::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  FillAliases();
  return result;
}

void CAliasPicker::FillAliases() {
  HWND list = vorn::GetDlgItem(hwnd, kAliasPickerList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  AddAliasesInUse(list);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
}

void CAliasPicker::OnOpenTable() {
  std::u16string name;
  if (ChooseTableFile(this, name)) {
    RunSetViewTo(name);
    viewFile = name;
    viewOpened = true;
  }
  // Asked even when no file was chosen, so the list and the buttons always follow the tables
  // really open. Filling the list again moves the selection back to the first alias.
  const bool any = AnyWorkAreaInUse();
  if (any) {
    FillAliases();
  } else {
    App().MessageBox(std::u16string(ResourceString(kNoTableInUse)), ResourceString(1100), MB_OK);
  }
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), any ? kTrue : kFalse);
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kAliasPickerList), any ? kTrue : kFalse);
  vorn::SetFocus(vorn::GetDlgItem(hwnd, kAliasPickerOpen));
}

void CAliasPicker::OnOK() {
  HWND list = vorn::GetDlgItem(hwnd, kAliasPickerList);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // With nothing selected the dialog stays open.
  if (at < 0) return;
  alias = ListBoxItemText(list, static_cast<int>(at));
  EndDialog(IDOK);
}

bool RunAliasPicker(HWND owner, ISupports* object) {
  std::u16string opened;
  if (!AskForOpenTable(nullptr, opened)) return false;
  CAliasPicker picker(opened, OwnerOf(owner));
  // The picker starts with the table opened before it, if there was one; a table opened inside it
  // later replaces that file. The view is assigned only after OK.
  picker.viewOpened = !opened.empty();
  if (picker.DoModal() != IDOK) return false;
  if (picker.viewOpened) MakeOpenedTableTheView(object, picker.viewFile);
  // A work-area letter or number names the work area, not a table: the
  // Browse keeps it in the reserved form.
  std::u16string alias = picker.alias;
  // A name that IsValidAliasName refuses, such as the work-area letter "A", becomes ":A:".
  if (!IsValidAliasName(alias, false)) alias = u":" + alias + u":";
  if (object) {
    CVar cell = LogicalFalseCell();
    cell.SetString(alias);
    // Unlike the view, this assignment is not wrapped, so an error it raises goes on to the caller
    // and the member is not marked.
    SetMemberByName(object, u"alias", cell);
    cell.Release();
    MarkMemberSet(object, u"alias");
  }
  return true;
}

}  // namespace vorn
