/*
 * Turns a dataSource text into an array and the array into tab texts, for the controls that
 * implement TabBoxProps. AccessArraySource is the way in for a read or a write: it has
 * EvaluateArraySource parse and evaluate a new text, then stores text and array together so that
 * they stay a pair. ArraySourceTexts and ArraySourceBound read the stored pair later and treat an
 * empty cell as no source. The two operations at the top carry the language's property calls to
 * the control.
 */
#include "controls/simple/tab_sources.h"

#include <iterator>

#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/objects/class_maps.h"
#include "forms/core/control_base.h"

namespace vorn {

namespace {

constexpr size_t kSourceBufferSize = 8192;

// A free cell counts as no source in either mode; the flag adds null and logical values, which
// would otherwise reach the type mismatch error.
bool HoldsNoSource(const CVar& value, bool nullOrLogicalIsNone) {
  if (value.type == kTypeFree) return true;
  return nullOrLogicalIsNone && value.Is(kFlagLogical | kFlagNullKind);
}

// TabBoxProps is not derived from ISupports, so the pointer goes to the panel object first and
// then across by dynamic_cast, which gives null for a control without these properties.
TabBoxProps* PropsOf(ISupports* iface) {
  return dynamic_cast<TabBoxProps*>(static_cast<CPellanPanelObject*>(iface));
}

// value->integer carries the new value in and the answer out, on a read as well as on a write.
intptr_t CurSelOperation(ISupports* iface, AccessorValue* value, int set) {
  if (TabBoxProps* props = PropsOf(iface)) value->integer = props->CurSel(value->integer, set != 0);
  return 0;
}

intptr_t DataSourceOperation(ISupports* iface, AccessorValue* value, int set) {
  if (TabBoxProps* props = PropsOf(iface); props && value->cell) props->DataSource(*AsCVar(value->cell), set != 0);
  return 0;
}

// clang-format off
const MemberRecord kTabPropsRows[] = {
    //       number                name           cat type            flags interface        op
    Property(kTabCurSelRecord,     u"curSel",     0,  kMemberInteger, 0,    kIidTabBoxProps, kTabPropsSlotCurSel, {1, 0, nullptr}),
    Property(kTabDataSourceRecord, u"dataSource", 0,  kMemberValue,   0,    kIidTabBoxProps, kTabPropsSlotDataSource),
};
// clang-format on

}  // namespace

// Each control class that shares these properties may call this from its own registration; the
// guard keeps the records from being added twice.
void RegisterTabBoxPropsOperations() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kTabPropsRows, std::size(kTabPropsRows));
  RegisterInterfaceOperation(kIidTabBoxProps, kTabPropsSlotCurSel, CurSelOperation);
  RegisterInterfaceOperation(kIidTabBoxProps, kTabPropsSlotDataSource, DataSourceOperation);
}

bool EvaluateArraySource(std::u16string_view text, CVar& value) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  // For "ARRAY {1,2}" the blank is at 5, the keyword is "ARRAY" and the expression "{1,2}". A lone
  // "ARRAY" has no blank and is ignored without an error.
  const size_t blank = text.find(u' ');
  if (text.empty() || blank == std::u16string_view::npos) return false;
  if (!CPellanPanelObject::MatchesKeywordAbbrev(text.substr(0, blank), u"ARRAY")) return false;
  const std::u16string_view expression = text.substr(blank + 1);
  std::vector<uint8_t> buffer(kSourceBufferSize);
  CVar* cell = EvaluateExpressionText(expression, buffer.data());
  if (!cell) {
    // The evaluation's own error number is passed on; 63 is raised when none is pending.
    const unsigned n = PendingErrorNumber();
    ThrowRuntimeError(n ? n : 63, Errors().sharedArgument);
  }
  ISupports* object = cell->type == kTypeObject ? cell->GetObject() : nullptr;
  // The object is stored in value before the evaluated cell is released, so it is held throughout.
  // The type error below waits until that cell has been emptied.
  if (object) value.SetObject(object);
  cell->Release();
  cell->type = kTypeFree;
  cell->flags = 0;
  if (!object) ThrowRuntimeError(kErrorTypeMismatch, expression);
  return true;
}

bool AccessArraySource(CVar& cell, bool set, std::u16string& text, CVar& value) {
  bool changed = false;
  if (set) {
    const std::u16string given = ValueToText(cell);
    CVar evaluated{};
    if (EvaluateArraySource(given, evaluated)) {
      // Reached after the evaluation has succeeded; an error thrown there leaves text and value
      // untouched.
      value.Release();
      value.MakeEmpty();
      value.SetObject(evaluated.GetObject());
      evaluated.Release();
      text = given;
      changed = true;
    }
  }
  // The given text is let go once: the answer takes the cell afresh.
  cell.Release();
  cell.MakeEmpty();
  cell.SetString(std::u16string_view(text));
  return changed;
}

std::vector<std::u16string> ArraySourceTexts(const CVar& value, std::u16string_view text, bool nullOrLogicalIsNone) {
  std::vector<std::u16string> texts;
  if (HoldsNoSource(value, nullOrLogicalIsNone)) return texts;
  CFixedArray* array = ArrayOf(value);
  if (!array) ThrowRuntimeError(kErrorTypeMismatch, text);
  // Array elements count from 1. An element without an address is skipped, so the list can be
  // shorter than the array.
  for (int32_t i = 1; i <= array->Count(); ++i)
    if (const CVar* element = array->ElementAddress(i)) texts.push_back(ValueToText(*element));
  return texts;
}

int32_t ArraySourceBound(const CVar& value, std::u16string_view text, bool nullOrLogicalIsNone) {
  if (HoldsNoSource(value, nullOrLogicalIsNone)) return 1;
  CFixedArray* array = ArrayOf(value);
  if (!array) ThrowRuntimeError(kErrorTypeMismatch, text);
  return array->Count();
}

}  // namespace vorn
