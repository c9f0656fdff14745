// The inspector's row operations: edit styles and flags of a row, typed
// text, list choices, type changes and reference choices written into the
// member, recent texts, the drop-down lists, the builders and the reset to
// the default value.
#include <algorithm>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/objects/session_object.h"
#include "design/inspector/inspector_values.h"
#include "design/inspector/keeping_errors.h"
#include "design/inspector/prop_list_box.h"
#include "design/inspector/property_inspector.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/run_context.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "engine/services/procedure_design.h"
#include "engine/services/schedule.h"
#include "forms/core/control_builders.h"
#include "forms/core/form_interfaces.h"
#include "forms/services/builders.h"
#include "platform/char_services.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Text typed or chosen for a row is turned into a value here and written into the member through
// the row's enumerator. MakeFacts gathers what is known of a row, and the edit style derived from
// it decides how CommitRowText converts the text. The writes go through AssignRowValue, which
// shows errors and compares generation_ to learn whether the write rebuilt the rows; a nonzero
// answer means the row pointer still holds. AfterWrite then reads the member back into the row.
// The enumerator is shared between members, so MoveOnto has to succeed before it is asked about a
// row's member.
constexpr UINT kInformationIcon = 0x40;
constexpr unsigned kMessageNoObject = 31991, kMessageNoSourceEditor = 31989;
constexpr unsigned kTextObjectExpected = 20136, kTextCodeblockExpected = 20139;
constexpr int kIidTemplateBuilder = 13, kIidFieldListBuilder = 26, kIidValuesByName = 184;

// Only a method or event row whose value is one of these types can be changed by text; logical is
// the type AssignText writes to unlink a handler.
bool IsCodeOrUnlinked(const VarType& v) {
  return v.type == kTypeCodeblock || v.type == kTypeNullCode || v.type == kTypeLogical;
}

}  // namespace

// ---- style and flags ----

RowFacts CPropertyInspector::MakeFacts(PropValuePair* row) {
  // The facts point at the row's own value instead of copying it, so use them before the row is
  // written or rebuilt.
  RowFacts f;
  f.kind = row->kind;
  f.memberKind = row->memberKind;
  f.memberFlags = row->memberFlags;
  f.value = &row->value;
  f.designMode = designMode_ != 0;
  f.page = page_;
  f.hasRecentTexts = row->recentTexts && !row->recentTexts->empty();
  // A header row stands for no member. It is answered as a plain string row before the enumerator
  // or the object is asked anything.
  if (row->header) {
    f.kind = f.memberKind = kRowKindString;
    return f;
  }
  if (MoveOnto(row)) {
    IEnumProps* e = row->enumerator;
    f.memberWord = e->CurrentWord();
    f.typeMask = static_cast<uint32_t>(e->ExtraAccessor());
    // Builder(0) only asks whether the member has a builder of its own; RunRowBuilder calls
    // Builder(1) to run it.
    f.ownBuilder = e->Builder(0) != 0;
  }
  if (object_) {
    f.templateBuilder = object_->QueryInterface(kIidTemplateBuilder) != nullptr;
    f.fieldListBuilder = object_->QueryInterface(kIidFieldListBuilder) != nullptr;
    f.valuesByNameNone = row->kind == kRowKindListString && object_->QueryInterface(kIidValuesByName) &&
                         !(row->enumerator && row->enumerator->EnumString());
  }
  return f;
}

int CPropertyInspector::RowStyle(PropValuePair* row) { return RowEditStyle(MakeFacts(row)); }

uint16_t CPropertyInspector::GetRowEditFlags(int index) {
  PropValuePair* row = ListRow(index);
  return row ? RowEditFlags(MakeFacts(row)) : 0;
}

// Either bit is enough to make a row editable. An index without a row has flags 0 and therefore
// answers 1, display only.
int CPropertyInspector::IsRowDisplayOnly(int index) {
  return (GetRowEditFlags(index) & (0x01 | kEditButton)) ? 0 : 1;
}

int CPropertyInspector::IsRowValueDefault(int index) {
  PropValuePair* row = ListRow(index);
  // A missing row, a read-only member and a member that can't be reached all count as default,
  // which keeps CanResetRowToDefault from offering them.
  if (!row || !row->enumerator || (row->memberFlags & kMemberReadOnly)) return 1;
  if (!MoveOnto(row)) return 1;
  // Starts at 0, so if IsStreamed raises an error the row counts as holding its default.
  int stored = 0;
  RunKeepingError([&] { stored = row->enumerator->IsStreamed(); });
  return stored ? 0 : 1;
}

// The caller's text is left as it was when the index has no row.
void CPropertyInspector::GetRowValueText(int index, std::u16string& text) {
  if (const PropValuePair* row = ListRow(index)) text = row->valueText;
}

int CPropertyInspector::IsRowDateTime(int index) {
  PropValuePair* row = ListRow(index);
  if (!row) return 0;
  const int style = RowStyle(row);
  return style == kStyleDate || style == kStyleDateTime || style == kStyleTime ? 1 : 0;
}

// Answers 1 only when this call made the list. For a row showing "Arial", the text "Courier" makes
// the list Courier, Arial and answers 1; "courier" after that is known regardless of case, so the
// list stays as it is and the answer is 0.
int CPropertyInspector::RememberRowText(int index, std::u16string_view text) {
  PropValuePair* row = ListRow(index);
  if (!row || !RowKeepsRecentTexts(MakeFacts(row))) return 0;
  int made = 0;
  if (!row->recentTexts) {
    // With neither an old text to seed the list nor a new one to add, no list is made, since an
    // empty one would serve nothing.
    if (row->valueText.empty() && text.empty()) return 0;
    row->recentTexts = std::make_unique<std::deque<std::u16string>>();
    if (!row->valueText.empty()) row->recentTexts->push_back(row->valueText);
    made = 1;
  }
  if (!text.empty()) {
    auto& list = *row->recentTexts;
    const bool known =
        std::any_of(list.begin(), list.end(), [&](const std::u16string& t) { return CompareNoCase(t, text) == 0; });
    if (!known) list.emplace_front(text);
  }
  return made;
}

// ---- writing ----

void CPropertyInspector::ShowError(unsigned number, std::u16string_view argument) {
  App().MessageBox(ErrorMessageText(number, argument), caption_, kInformationIcon);
}

// An answer of 0 doesn't prove that nothing was written: it also stands for a write that succeeded
// but rebuilt the rows. Callers must leave the row alone after a 0, as it may be gone.
int CPropertyInspector::AssignRowValue(PropValuePair* row, const CVar& value) {
  if (!MoveOnto(row)) return 0;
  // The put can end in a rebuild of the rows, after which `row` no longer points at anything;
  // comparing this number afterwards is how that is noticed.
  const uint64_t generation = generation_;
  IEnumProps* enumerator = row->enumerator;
  rebuilding_ = false;
  std::u16string argument;
  const unsigned error = RunKeepingError([&] { enumerator->PutCurrentValue(value); }, &argument);
  const bool rebuilt = generation != generation_;
  if (error) {
    ShowError(error, argument);
  }
  // A rebuild counts as a change to the design even when the put itself ended in an error.
  if ((!error || rebuilt) && surface_) surface_->SetModified(true);
  if (rebuilt) return 0;
  // Puts the enumerator back on the row's member, should the write have moved it, before the
  // caller reads through it.
  MoveOnto(row);
  return error ? 0 : 1;
}

// The row takes what the member now holds, not what was typed, so a value the object adjusted
// shows as adjusted.
void CPropertyInspector::AfterWrite(PropValuePair* row) {
  ReadRow(row);
  if (row->kind == kRowKindName) UpdateTitle();
}

bool CPropertyInspector::AssignText(PropValuePair* row, std::u16string_view text) {
  const uint64_t generation = generation_;
  if (row->kind == kRowKindMethod || row->kind == kRowKindEvent) {
    if (!IsCodeOrUnlinked(row->value)) return false;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    // Blank text or the null word skips the evaluation and leaves `value` at logical false, which
    // unlinks the handler.
    const std::u16string trimmed = TrimBlanks(text);
    if (!trimmed.empty() && CompareNoCase(trimmed, NullWord()) != 0) {
      if (!EvaluateRowText(trimmed, false, true, value)) return false;
    }
    if (!AssignRowValue(row, value)) return false;
    if (generation == generation_) AfterWrite(row);
    return true;
  }
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  value.SetString(text);
  // Done before the write, while valueText is still the old text: a list made now is seeded with
  // it, and a text the member refuses can still be chosen again.
  if (row->listIndex >= 0) RememberRowText(row->listIndex, text);
  if (!AssignRowValue(row, value)) return false;
  AfterWrite(row);
  return true;
}

bool CPropertyInspector::AssignReadyValue(PropValuePair* row, const CVar& value, std::u16string_view shown) {
  const bool hadList = row->recentTexts != nullptr;
  if (row->listIndex >= 0) RememberRowText(row->listIndex, shown);
  if (!AssignRowValue(row, value)) {
    (void)hadList;  // the list's edit flags come again with the row's next refresh
    return false;
  }
  AfterWrite(row);
  // The text read back can differ from the one typed, so it is remembered too; when both are equal
  // apart from case the list gets one entry.
  if (row->listIndex >= 0) RememberRowText(row->listIndex, row->valueText);
  return true;
}

ISupports* CPropertyInspector::InspectedForm() { return ObjectMemberOf(object_, u"form"); }

bool CPropertyInspector::EvaluateRowText(std::u16string_view text, bool expectObject, bool report, CVar& out) {
  // Lets typed text refer to the inspected object's form as FORM. The binding has to exist before
  // the evaluation and last through it.
  VariableBinding binding(u"FORM", InspectedForm());
  const std::u16string trimmed = TrimBlanks(text);
  CVar result = LogicalFalseCell();
  ReleaseCellOnExit guard{result};
  std::u16string argument;
  const unsigned error = RunKeepingError(
      [&] {
        // There are two routes to a value. Text that must give an object, or that starts with a
        // brace such as {|| x}, is evaluated as an expression; other text is compiled as the body
        // of a code block.
        if (expectObject || (!trimmed.empty() && trimmed[0] == u'{')) {
          std::vector<uint8_t> buffer(kNestedBufferSize);
          CVar* value = EvaluateExpressionText(trimmed, buffer.data());
          if (!value) ThrowRuntimeError(PendingErrorNumber() ? PendingErrorNumber() : 63, Errors().sharedArgument);
          // The result is taken over while the evaluation buffer still exists, as the buffer ends
          // with this block.
          result.Assign(*value);
        } else if (!CompileCodeBlock(trimmed, result, false)) {
          ThrowRuntimeError(PendingErrorNumber() ? PendingErrorNumber() : 63, Errors().sharedArgument);
        }
      },
      &argument);
  if (error) {
    if (report) ShowError(error, argument);
    return false;
  }
  const uint8_t expected = expectObject ? kTypeObject : kTypeCodeblock;
  // An expression can evaluate without error and still be of the wrong type, for instance braces
  // that hold something other than a code block. With `report` off this only tells the caller that
  // the text names no object.
  if (result.type != expected) {
    if (report) ShowError(163, ResourceString(expectObject ? kTextObjectExpected : kTextCodeblockExpected));
    return false;
  }
  // The caller's cell is touched only on success, so after a false answer it still holds what it
  // held before.
  out.Release();
  out.Init();
  out.Assign(result);
  return true;
}

bool CPropertyInspector::TypeIntoRow(int index, std::u16string_view text) {
  if (!ListRow(index)) return false;
  SetCurrentRow(index, true);
  editText_ = text;
  // CommitRowText prefers the text of a visible editor to editText_, so the editor has to be given
  // the new text as well.
  if (propList_ && propList_->EditorVisible()) propList_->SetEditorText(text);
  int choice = -1;
  PropValuePair* row = CurrentPair();
  if (row && RowStyle(row) == kStyleList && MoveOnto(row)) {
    // Finds the list position of the typed text, ignoring case. Of equal entries the last one
    // wins, and without a match the choice stays -1, which makes CommitRowText take the number
    // from the text.
    const std::vector<std::u16string> entries = EnumEntries(row->enumerator->EnumString());
    for (size_t i = 0; i < entries.size(); ++i)
      if (CompareNoCase(entries[i], text) == 0) choice = static_cast<int>(i);
  }
  const bool written = CommitRowText(choice) != 0;
  // What was typed is gone from the editor either way: it is not committed again.
  if (propList_) propList_->ShowModelText();
  return written;
}

int CPropertyInspector::CommitRowText(int listChoice) {
  if (propList_ && propList_->EditorVisible()) editText_ = propList_->EditorText();
  PropValuePair* row = CurrentPair();
  if (!row || row->header) return 0;
  // This is a copy because the helpers below work on views of the text, which must not move if
  // editText_ changes during a write.
  const std::u16string text = editText_;
  int style = RowStyle(row);
  if ((style == kStyleText || style == kStyleReference) &&
      (row->kind == kRowKindObjectRef || row->kind == kRowKindString) && (row->memberFlags & kMemberReferenceByName)) {
    // For a member that takes either a name or an object, the text decides: if it evaluates to an
    // object the row becomes a reference, otherwise a string. The trial reports no error, because
    // failing is an ordinary outcome here, and the row keeps the new kind even if the write is
    // refused later.
    CVar probe = LogicalFalseCell();
    ReleaseCellOnExit guard{probe};
    if (!TrimBlanks(text).empty() && EvaluateRowText(text, true, false, probe)) {
      row->kind = kRowKindObjectRef;
      style = kStyleReference;
    } else {
      row->kind = kRowKindString;
      style = kStyleText;
    }
  }
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  switch (style) {
    case kStyleText:
      return AssignText(row, text) ? 1 : 0;
    case kStyleList:
      if (row->kind == kRowKindListString) return AssignText(row, text) ? 1 : 0;
      if (row->kind == kRowKindEnumerated) {
        MoveOnto(row);
        const std::vector<std::u16string> entries = EnumEntries(row->enumerator->EnumString());
        // For entries that carry their own numbers, or without a list choice, the number comes
        // from the text. Otherwise the position is the value: choice 2 writes 2.
        const int32_t number = EntriesNumbered(entries) || listChoice < 0 ? EntryNumber(text) : listChoice;
        value.SetInt(number);
        if (!AssignRowValue(row, value)) return 0;
        AfterWrite(row);
        return 1;
      }
      // List rows of the remaining kinds hold numbers and are converted like a number row.
      [[fallthrough]];
    case kStyleNumber:
      if (!NumberFromText(text, row->nullable != 0, value)) return 0;  // refused without a message
      if (!AssignRowValue(row, value)) return 0;
      AfterWrite(row);
      return 1;
    case kStyleLogical:
      LogicalFromText(text, row->nullable != 0, value);
      if (!AssignRowValue(row, value)) return 0;
      AfterWrite(row);
      return 1;
    case kStyleDate: case kStyleDateTime: case kStyleTime: {
      // The conversion would roll a thirteenth month into the next year: the
      // date is checked first.
      if (std::u16string message; style != kStyleTime && !DatePartIsValid(text, style == kStyleDateTime, message)) {
        App().MessageBox(message, caption_, kInformationIcon);
        return 0;
      }
      std::u16string argument;
      if (unsigned error = RunKeepingError([&] { ValueFromText(text, value, row->value, true); }, &argument)) {
        ShowError(error, argument);
        return 0;
      }
      return AssignReadyValue(row, value, text) ? 1 : 0;
    }
    case kStyleReference:
      // Blank text clears the reference by writing a null object; evaluating it would only give an
      // error.
      if (TrimBlanks(text).empty()) {
        value.SetFixedString(kTypeNullObject, 0);
      } else if (!EvaluateRowText(text, true, true, value)) {
        return 0;
      }
      return AssignReadyValue(row, value, text) ? 1 : 0;
    case kStyleCodeblock:
      if (!EvaluateRowText(text, false, true, value)) return 0;
      return AssignReadyValue(row, value, text) ? 1 : 0;
    default:
      return 0;
  }
}

// Writes while the user is still typing, for members flagged for it. The answer runs opposite to
// CommitRowText: 0 means the text was written, 1 that nothing was done or the write did not go
// through.
int CPropertyInspector::CommitRowTextLive() {
  if (propList_ && propList_->EditorVisible()) editText_ = propList_->EditorText();
  PropValuePair* row = CurrentPair();
  if (!row || RowStyle(row) != kStyleText || !(row->memberFlags & kMemberLiveTyping)) return 1;
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  value.SetString(editText_);
  // Held up only around this one write, so that code reached from it can tell the inspector's own
  // assignment from another change.
  selfAssigning_ = true;
  const int written = AssignRowValue(row, value);
  selfAssigning_ = false;
  if (!written) return 1;
  // The row takes the editor's text directly and doesn't read the member back as AfterWrite would,
  // so row and editor agree while typing goes on. The old content is released before the cell is
  // set up again.
  row->value.Release();
  row->value.Init();
  row->value.SetString(editText_);
  row->valueText = editText_;
  if (row->kind == kRowKindName) UpdateTitle();
  return 0;
}

// Answers 1 only when a value of the new type was written. An unknown type name, a header row, a
// failed conversion and an unchanged type all answer 0.
int CPropertyInspector::ChangeRowValueType(std::u16string_view typeName, std::u16string_view shown) {
  PropValuePair* row = CurrentPair();
  if (!row || row->header) return 0;
  const uint32_t bit = TypeBitFromName(typeName);
  if (!bit) return 0;
  std::u16string source(shown.empty() ? std::u16string_view(row->valueText) : shown);
  CVar current = LogicalFalseCell();
  ReleaseCellOnExit keep{current};
  current.Assign(row->value);
  // A code block changing to a plain type gives its result's text.
  if (current.type == kTypeCodeblock && bit != kTypeBitNull && bit != kTypeBitCodeblock) {
    // The block is run once and its result replaces it as the value to convert: {||1+1} gives 2,
    // and the conversion goes on from 2 and its text. If the run fails, the result stays logical
    // false.
    CVar result = LogicalFalseCell();
    ReleaseCellOnExit guard{result};
    void* code = current.GetCodeblock();
    ISupports* owner = object_;
    RunKeepingError([&] {
      GetNotifier().RunNow(owner, static_cast<TaskTarget>(reinterpret_cast<uintptr_t>(code)), 0, TaskCells{}, &result);
    });
    // A block whose result is another block has no plain text to offer, so "false" is used as the
    // source text.
    source = result.type == kTypeCodeblock ? u"false" : ValueToText(result);
    current.Release();
    current.Init();
    current.Assign(result);
  }
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  if (bit == kTypeBitObject) {
    // Character text is taken as an expression naming the object; a value of another type can't
    // name one and gets a new empty Object instead.
    const bool character = current.Is(kFlagCharacter) && !current.Is(kFlagNullKind);
    if (!character) {
      std::vector<uint8_t> buffer(kNestedBufferSize);
      RunKeepingError([&] {
        if (CVar* made = EvaluateExpressionText(u"new Object()", buffer.data())) value.Assign(*made);
      });
    } else if (TrimBlanks(source).empty() || !EvaluateRowText(source, true, true, value)) {
      // Blank text and text that failed to evaluate both arrive here. The failed one ends the
      // change, its error already shown, and the blank one becomes a null object.
      if (!TrimBlanks(source).empty()) return 0;
      value.SetFixedString(kTypeNullObject, 0);
    }
  } else if (bit == kTypeBitCodeblock) {
    if (current.type == kTypeCodeblock) {
      value.Assign(current);
    } else {
      // Blanks belong to the value of character, date and time data and are kept; for other types
      // leading ones are dropped. A number shown as "  12" becomes the block {||"12"}.
      const bool keepBlanks = current.Is(kFlagCharacter | kFlagDate | kFlagTime) && !current.Is(kFlagNullKind);
      std::u16string text = keepBlanks ? source : std::u16string(SkipSpaces(source.c_str()));
      std::u16string quoted;
      for (char16_t c : text) quoted += c;
      if (!EvaluateRowText(u"{||\"" + quoted + u"\"}", false, true, value)) value.SetString(u"");
    }
  } else if (!ConvertForTypeChange(bit, current, source, page_ == kPageEvents, value)) {
    return 0;
  }
  // A value that already has the wanted type is not written again, except for code blocks, which
  // go through even when the row holds one.
  if (value.type == row->value.type && bit != kTypeBitCodeblock) return 0;
  return AssignReadyValue(row, value, shown) ? 1 : 0;
}

int CPropertyInspector::CommitReferenceChoice(HWND dropDown) {
  PropValuePair* row = CurrentPair();
  if (!row || !dropDown) return 0;
  const LRESULT chosen = SendMessageW(dropDown, LB_GETCURSEL, 0, 0);
  // A list without a selection answers LB_ERR, which is -1.
  if (chosen < 0) return 0;
  // The item data is the object FillReferenceDropDown stored with the entry. An entry without one,
  // such as DEFAULT when the session has no default database, is refused below.
  auto* object = reinterpret_cast<ISupports*>(SendMessageW(dropDown, LB_GETITEMDATA, static_cast<WPARAM>(chosen), 0));
  if (!object) return 0;
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  value.SetObject(object);
  // The row's present text goes along as the one to remember; the new reference's text is added
  // once the member has been read back.
  return AssignReadyValue(row, value, row->valueText) ? 1 : 0;
}

// ---- drop-down lists ----

namespace {

struct DropEntry {
  std::u16string text;
  ISupports* object = nullptr;  // not counted: the surface's objects outlive the list
};

// The default session's default database object (the data layer keeps it).
ISupports* DefaultDatabaseEntry() {
  data::CDbSession* session = data::DefaultSession();
  return session && session->defaultDatabase ? session->defaultDatabaseObject : nullptr;
}

}  // namespace

// The mode bits are tested in order: types, then recent texts, then references; with none of them
// set the list shows the row's own choices. The texts are gathered first and sent to the list box
// at the end.
void CPropertyInspector::FillReferenceDropDown(HWND list, uint16_t mode, std::u16string_view, const RECT*,
                                               int* defaultIndex) {
  // The default's position is known only for logical and enumerated rows, so in the other modes it
  // stays -1.
  if (defaultIndex) *defaultIndex = -1;
  PropValuePair* row = CurrentPair();
  if (!row || !list) return;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::vector<DropEntry> entries;
  int selected = -1;
  if (mode & kEditTypeList) {
    uint32_t mask = 0;
    if (MoveOnto(row)) mask = static_cast<uint32_t>(row->enumerator->ExtraAccessor());
    if (row->category && row->category->id == 11) mask &= ~(kTypeBitObject | kTypeBitCodeblock);
    // Set after the member's own mask, which it replaces: on the events page a row can only be a
    // code block or null.
    if (page_ == kPageEvents) mask = kTypeBitCodeblock | kTypeBitNull;
    const uint32_t currentBit = ValueTypeBit(row->value);
    // Walks the type bits from 1 upward by doubling and stops after the code block bit, so a type
    // bit above that one would not be listed.
    for (uint32_t bit = 1; bit <= kTypeBitCodeblock; bit <<= 1) {
      if (!(mask & bit) || bit == kTypeBitSpecialDate || bit == kTypeBitSpecialTime) continue;
      // Taken before the entry is added, when the size is exactly the position the entry will get.
      if (bit == currentBit) selected = static_cast<int>(entries.size());
      entries.push_back({TypeBitName(bit), nullptr});
    }
  } else if (mode & kEditRecentList) {
    if (row->recentTexts)
      for (const std::u16string& text : *row->recentTexts) entries.push_back({text, nullptr});
  } else if (mode & kEditReferenceList) {
    // The member's name decides which objects can be offered, and it is compared in lower case.
    const std::u16string name = LowerText(row->name);
    // The surface's objects of a class with the names they go by: their own
    // name, else the member of the design that holds them; unnamed ones are
    // left out.
    std::vector<std::u16string> heldAs;
    auto collect = [&](std::u16string_view className, std::vector<ISupports*>& out) {
      heldAs.clear();
      if (surface_) surface_->CollectQueries(className, out, &heldAs);
      // Makes the held names as many as the objects, since nameOf reads both with one index. Names
      // added this way are empty, and addNamed leaves such entries out.
      heldAs.resize(out.size());
    };
    auto nameOf = [&](const std::vector<ISupports*>& objects, size_t i) {
      if (auto* named = QueryAs<IName>(objects[i], kIidName)) return named->NameText();
      return heldAs[i];
    };
    auto addNamed = [&](const std::u16string& text, ISupports* carried) {
      if (!text.empty()) entries.push_back({text, carried});
    };
    if (name == u"database" || name == u"session") {
      // "DEFAULT": the default session's database, the application's
      // session; a session without a default database offers no object.
      entries.push_back({u"DEFAULT", name == u"database" ? DefaultDatabaseEntry() : data::DefaultSessionObject()});
      std::vector<ISupports*> objects;
      collect(name, objects);
      for (size_t i = 0; i < objects.size(); ++i) addNamed(nameOf(objects, i), objects[i]);
    } else if (name == u"masterrowset" || name == u"mastersource" || name == u"lookuprowset" || name == u"rowset" ||
               name == u"datalink") {
      const bool master = name == u"masterrowset" || name == u"mastersource";
      const bool lookup = name == u"lookuprowset";
      ISupports* ownRowset = lookup ? ObjectMemberOf(object_, u"parent") : nullptr;
      // Rowsets are found through the objects that own them: an entry shows the query's name but
      // carries its rowset, which is what gets written to the member.
      for (const char16_t* className : {u"Query", u"StoredProc"}) {
        std::vector<ISupports*> queries;
        collect(className, queries);
        for (size_t i = 0; i < queries.size(); ++i) {
          ISupports* query = queries[i];
          ISupports* rowset = ObjectMemberOf(query, u"rowset");
          if (!rowset) continue;
          // Keeps an object from becoming its own master, whether the inspected object is the
          // query or its rowset.
          if (master && (query == object_ || rowset == object_)) continue;
          // The rowset that is the inspected object's own parent is not offered for a lookup.
          if (lookup && rowset == ownRowset) continue;
          addNamed(nameOf(queries, i), rowset);
        }
      }
    } else {
      std::vector<ISupports*> objects;
      collect(name == u"streamsource" ? u"StreamSource" : std::u16string_view(row->name), objects);
      for (size_t i = 0; i < objects.size(); ++i) addNamed(nameOf(objects, i), objects[i]);
    }
    ISupports* held = row->value.type == kTypeObject ? row->value.GetObject() : nullptr;
    for (size_t i = 0; i < entries.size(); ++i)
      if (held && entries[i].object == held) selected = static_cast<int>(i);
    // When the row holds none of the listed objects, the first entry is selected.
    if (selected < 0 && !entries.empty()) selected = 0;
  } else {
    const int style = RowStyle(row);
    if (style == kStyleLogical) {
      entries.push_back({u"false", nullptr});
      entries.push_back({u"true", nullptr});
      CVar standard = LogicalFalseCell();
      ReleaseCellOnExit guard{standard};
      if (MoveOnto(row) && row->enumerator->GetDefaultValue(standard) && defaultIndex)
        *defaultIndex = standard.ToLogical() ? 1 : 0;
    } else if (MoveOnto(row)) {
      for (std::u16string& entry : EnumEntries(row->enumerator->EnumString())) entries.push_back({entry, nullptr});
      CVar standard = LogicalFalseCell();
      ReleaseCellOnExit guard{standard};
      if (row->enumerator->GetDefaultValue(standard) && standard.Is(kFlagNumeric) && defaultIndex)
        *defaultIndex = standard.ToLong();
    }
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].text == row->valueText) selected = static_cast<int>(i);
  }
  for (const DropEntry& entry : entries) {
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
    // CommitReferenceChoice reads the object back from here. A negative position means the list
    // box didn't take the text, so there is no item to attach it to.
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry.object));
  }
  // `selected` counts in the order the entries were added, so the list box has to keep that order.
  if (selected >= 0) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// ---- builders ----

int CPropertyInspector::RunRowBuilder(uint16_t editFlags) {
  PropValuePair* row = CurrentPair();
  if (!row || row->header) return 0;
  const RowFacts facts = MakeFacts(row);
  // Reference rows pass even without a builder, because RunBuilderOfKind answers them by moving
  // the inspector to the object.
  if (!RowHasBuilder(facts) && row->kind != kRowKindObjectRef) return 0;
  if ((editFlags & kEditBuilder) && facts.ownBuilder) {
    const uint64_t generation = generation_;
    IEnumProps* enumerator = row->enumerator;
    intptr_t changed = 0;
    std::u16string argument;
    if (unsigned error = RunKeepingError([&] { changed = enumerator->Builder(1); }, &argument)) {
      ShowError(error, argument);
      return 0;
    }
    // As with a write, the builder may have rebuilt the rows. The design then counts as modified
    // even if the builder answered 0, and the row must not be read again.
    const bool rebuilt = generation != generation_;
    if ((changed || rebuilt) && surface_) surface_->SetModified(true);
    if (!rebuilt && changed) ReadRow(row);
    return changed ? 1 : 0;
  }
  return RunBuilderOfKind(row) ? 1 : 0;
}

bool CPropertyInspector::RunBuilderOfKind(PropValuePair* row) {
  if (row->kind == kRowKindObjectRef) {
    if (row->value.type != kTypeObject) {
      App().MessageBox(ResourceString(kMessageNoObject), caption_, kInformationIcon);
      return false;
    }
    ISupports* target = row->value.GetObject();
    // Changing the inspected object can drop the row and with it the row's hold on the target, so
    // a count of its own keeps the target alive until the queued release. The row must not be used
    // after SetObject.
    target->AddRef();
    SetObject(target, false, false);
    if (surface_) surface_->SelectObject(target, 0);
    ReleaseQueued(target);
    return true;
  }
  if (row->kind == kRowKindMethod || row->kind == kRowKindEvent) {
    // A handler that is already a code block has to evaluate before its builder opens below;
    // anything else goes to the method editor and never reaches the pickers.
    if (row->value.type == kTypeCodeblock) {
      CVar block = LogicalFalseCell();
      ReleaseCellOnExit guard{block};
      if (!EvaluateRowText(row->valueText, false, true, block)) return false;
    } else {
      // The design surface's method editor opens on the handler (made when
      // the event has none); without design tools for it, the message says so.
      // (The rows may be rebuilt meanwhile: the name is the call's own.)
      const std::u16string event = row->name;
      if (surface_ && OpenEventHandlerEditor(object_, event, static_cast<ISupports*>(surface_))) return true;
      App().MessageBox(ResourceString(kMessageNoSourceEditor), caption_, kInformationIcon);
      return false;
    }
  }
  // Text, kind and object are copied because the dialogs work on them; `text` comes back holding
  // the user's choice.
  std::u16string text = row->valueText;
  bool confirmed = false;
  std::u16string argument;
  const int kind = row->kind;
  ISupports* object = object_;
  const unsigned error = RunKeepingError(
      [&] {
        IPropertyPickers& pickers = PropertyPickers();
        switch (kind) {
          case kRowKindColor: confirmed = pickers.RunColorPropertyDialog(ResourceString(30064), text, nullptr); break;
          case kRowKindFieldLink: confirmed = pickers.RunFieldPicker(nullptr, text, object); break;
          // The template writes picture and function itself, as the control's own builder does.
          case kRowKindTemplate: confirmed = TemplateBuilder(object) != 0; break;
          default: confirmed = RunNamedPropertyBuilder(BuilderNameOfKind(kind), kind, text, object, nullptr); break;
        }
      },
      &argument);
  if (error) {
    ShowError(error, argument);
    return false;
  }
  if (!confirmed) return false;
  // These builders change the object themselves, so the row is only read again and no value is
  // assigned.
  if (kind == kRowKindTemplate || kind == kRowKindFieldList) {
    ReadRow(row);
    return true;
  }
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  if (kind == kRowKindMethod || kind == kRowKindEvent || kind == kRowKindCodeblock) {
    // The code-block builder answers the block's text; the row takes the block.
    if (!EvaluateRowText(text, false, true, value)) return false;
  } else if (kind == kRowKindPaperSize || kind == kRowKindPaperSource) {
    // The picker answers text, but paper size and source are stored as numbers; text that is no
    // number ends the builder without a write.
    if (!NumberFromText(text, false, value)) return false;
  } else {
    value.SetString(text);
  }
  return AssignReadyValue(row, value, text);
}

// ---- reset to default (2095) ----

bool CPropertyInspector::CanResetRowToDefault() {
  PropValuePair* row = CurrentPair();
  if (!row || row->header || IsRowValueDefault(CurrentRow())) return false;
  CVar standard = LogicalFalseCell();
  ReleaseCellOnExit guard{standard};
  standard.Assign(row->value);
  // Asks for the default without writing it, so a member that can't name one leaves the command
  // disabled.
  return MoveOnto(row) && row->enumerator->GetDefaultValue(standard);
}

bool CPropertyInspector::ResetRowToDefault() {
  PropValuePair* row = CurrentPair();
  if (!row || row->header || !MoveOnto(row)) return false;
  CVar standard = LogicalFalseCell();
  ReleaseCellOnExit guard{standard};
  standard.Assign(row->value);
  if (!row->enumerator->GetDefaultValue(standard)) return false;
  // The text about to be replaced is remembered first, so the user can choose it again after the
  // reset.
  if (row->listIndex >= 0) RememberRowText(row->listIndex, row->valueText);
  if (!AssignRowValue(row, standard)) return false;
  // The values are refreshed as a whole here, in place of the single row AfterWrite would read.
  RefreshValues();
  return true;
}

}  // namespace vorn
