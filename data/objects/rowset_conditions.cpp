#include "data/objects/rowset_conditions.h"

#include <charconv>
#include <memory>

#include "data/engine/data_objects.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/workarea/record_filter.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/operators.h"
#include "engine/interp/value_text.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "vxe/filter.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNoLocate = 381;
constexpr unsigned kErrorNoFieldObject = 40;
constexpr unsigned kErrorBadArgument = 163;
constexpr int32_t kCanGetRowEvent = 81;
// Engine priorities: a rowset's expression filter 5, its record-filter event 6.
constexpr uint16_t kExpressionPriority = 5;
constexpr uint16_t kEventPriority = 6;

// One condition on the cursor: the language condition and its engine filter.
// The options (filterOptions or locateOptions, as they were when the
// condition was applied) say how its texts are compared.
struct Condition {
  Condition(CRowset& r, std::u16string_view text, int32_t textOptions)
      : owner(&r), filter(CFilter::kFor, 0, ConditionCode{nullptr, std::u16string(text), {}}), options(textOptions) {}
  CRowset* owner;
  CFilter filter;
  int32_t options = 0;
  vxe::FilterHandle handle = 0;
};

// Leaves a callback's failure as the current error, raised by the cursor
// once the engine call that offered the record returns.
void LeaveError(CVXERowSet& cursor, unsigned number, std::u16string_view argument) {
  cursor.NoteFilterError(number ? number : 69, argument);
}

uint16_t ExpressionCallback(void* data, uint8_t* record, uint32_t recordNo) {
  auto* condition = static_cast<Condition*>(data);
  CRowset& r = *condition->owner;
  // After a failure the rest of the scan is not evaluated.
  if (r.Native()->FilterErrorPending()) return vxe::kFilterPass;
  CountFilterCallback();
  int value;
  {
    OfferedRecord offered(r, record, recordNo);
    RowsetFieldScope scope(r);
    // Its texts compare as the engine compares those of its tree.
    ConditionTextRule texts;
    texts.partial = (condition->options & CFilter::kMatchPartialLength) != 0;
    texts.ignoreCase = (condition->options & CFilter::kIgnoreCase) != 0;
    value = condition->filter.EvaluateCurrent(&texts);
  }
  if (value < 0) {
    PendingFilterError error = FilterError();
    FilterError() = PendingFilterError{};
    LeaveError(*r.Native(), error.number, error.argument);
    return vxe::kFilterPass;
  }
  return value ? vxe::kFilterPass : vxe::kFilterReject;
}

uint16_t EventCallback(void* data, uint8_t* record, uint32_t recordNo) {
  CRowset& r = *static_cast<CRowset*>(data);
  if (r.Native()->FilterErrorPending() || !r.dispatch) return vxe::kFilterPass;
  unsigned number = 0;
  std::u16string argument;
  bool accepted = true;
  {
    OfferedRecord offered(r, record, recordNo);
    try {
      const EventResult answer = FireEvent81(r.dispatch);
      if (answer) {
        const CVar& v = answer.Value();
        if (v.type == kTypeLogical || v.type == kTypeNullLogical) accepted = v.type == kTypeLogical && v.Int() != 0;
        else number = kErrorBadArgument, argument = u"Logical";
      }
    } catch (const RuntimeError& e) {
      number = e.number;
      argument = e.argument;
    } catch (const CException&) {
      number = 69;
    }
  }
  if (number) {
    LeaveError(*r.Native(), number, argument);
    return vxe::kFilterPass;
  }
  return accepted ? vxe::kFilterPass : vxe::kFilterReject;
}

class Conditions final : public IRowsetConditions {
 public:
  explicit Conditions(CRowset& r) : rowset_(r) {}

  // The filter of the `filter` text (or of a form) goes onto the cursor.
  void SetExpressionFilter(std::u16string_view text) {
    DropExpressionFilter();
    expression_ = std::make_unique<Condition>(rowset_, text, rowset_.filterOptions);
    Install(*expression_, true);
  }
  bool DropExpressionFilter() {
    if (!expression_) return false;
    Uninstall(*expression_);
    expression_.reset();
    return true;
  }
  Condition& SetLocate(std::u16string_view text) {
    DropLocate();
    DropLocateKey();
    locate_ = std::make_unique<Condition>(rowset_, text, rowset_.locateOptions);
    Install(*locate_, false);
    return *locate_;
  }
  void DropLocate() {
    if (!locate_) return;
    Uninstall(*locate_);
    locate_.reset();
  }
  Condition* Locate() { return locate_.get(); }

  // The key of the last locate through the index: its bytes, how many of
  // them must match (0 all) and how many key fields they cover.
  struct LocateKey {
    std::vector<uint8_t> bytes;
    uint16_t length = 0, fieldCount = 0;
  };
  void SetLocateKey(LocateKey key) {
    DropLocate();
    locateKey_ = std::move(key);
  }
  void DropLocateKey() { locateKey_ = LocateKey{}; }
  const LocateKey* IndexLocate() const { return locateKey_.bytes.empty() ? nullptr : &locateKey_; }

  // Answers 1 when the filter was installed now, -1 when removed, 0 else.
  int SyncEvent() {
    CVXERowSet* cursor = rowset_.Native();
    const bool open = cursor && cursor->IsOpen() && rowset_.handle;
    const uint64_t binding = open ? HandlerBinding() : 0;
    const bool wanted = binding != 0;
    // Another handler is installed afresh, so that no row keeps the old one's answer.
    if (wanted == (eventFilter_ != 0) && binding == eventBinding_) return 0;
    eventBinding_ = binding;
    if (eventFilter_ && open) {
      vxe::DeactivateFilter(rowset_.handle, eventFilter_);
      vxe::DropFilter(rowset_.handle, eventFilter_);
    }
    eventFilter_ = 0;
    if (wanted) {
      cursor->ResetEdit();
      Result r = vxe::AddFilter(rowset_.handle, &rowset_, kEventPriority, true, nullptr, EventCallback, eventFilter_);
      if (r == 0) r = vxe::ActivateFilter(rowset_.handle, eventFilter_);
      if (r) {
        eventFilter_ = 0;
        EngineCheck(r, true);
      }
    }
    if (open) cursor->ReadCursorProps();
    return wanted ? 1 : -1;
  }

  void CursorOpened() override {
    // A new cursor: what the old one held is installed afresh.
    eventFilter_ = 0;
    eventBinding_ = 0;
    if (expression_) Install(*expression_, true);
    if (locate_) Install(*locate_, false);
    SyncEvent();
  }
  bool FiltersRows() const override { return (expression_ && expression_->handle) || eventFilter_; }
  void CursorClosing() override {
    // The engine drops a cursor's filters with it.
    if (expression_) expression_->handle = 0;
    if (locate_) locate_->handle = 0;
    eventFilter_ = 0;
  }

 private:
  // The routine the canGetRow event runs (0: none).
  uint64_t HandlerBinding() {
    if (!rowset_.dispatch || !ObjectHasEventHandler(rowset_.dispatch, kCanGetRowEvent)) return 0;
    CVar handler;
    handler.MakeEmpty();
    if (!GetMemberByName(rowset_.dispatch, u"canGetRow", handler)) return 0;
    const uint64_t binding =
        handler.type == kTypeCodeblock || handler.type == kTypeFunctionPointer ? handler.RoutineOf() : 1;
    handler.Release();
    return binding;
  }
  // What the engine can evaluate of the condition goes to it as a tree; the
  // callback evaluates the whole condition on the records the tree passes,
  // and alone when the engine refuses the tree.
  void Install(Condition& c, bool active) {
    bool whole = false;
    const std::vector<uint8_t> tree = c.filter.RowsetTree(*rowset_.Native(), c.options, whole);
    c.handle = 0;
    Result r = 1;
    if (!tree.empty())
      r = vxe::AddFilter(rowset_.handle, &c, kExpressionPriority, true, tree.data(),
                         whole ? nullptr : ExpressionCallback, c.handle);
    if (r) r = vxe::AddFilter(rowset_.handle, &c, kExpressionPriority, true, nullptr, ExpressionCallback, c.handle);
    if (r == 0 && active) r = vxe::ActivateFilter(rowset_.handle, c.handle);
    if (r) {
      c.handle = 0;
      EngineCheck(r, true);
    }
  }
  void Uninstall(Condition& c) {
    if (!c.handle || !rowset_.handle) return;
    vxe::DeactivateFilter(rowset_.handle, c.handle);
    vxe::DropFilter(rowset_.handle, c.handle);
    c.handle = 0;
  }

  CRowset& rowset_;
  std::unique_ptr<Condition> expression_, locate_;
  LocateKey locateKey_;
  vxe::FilterHandle eventFilter_ = 0;
  uint64_t eventBinding_ = 0;
};

Conditions& ConditionsOf(CRowset& r) {
  if (!r.conditions) r.conditions = std::make_unique<Conditions>(r);
  return static_cast<Conditions&>(*r.conditions);
}

bool CursorReady(CRowset& r) { return r.Native() && r.Native()->IsOpen() && r.handle; }

// The first row the conditions let through, from the start.
bool MoveToFirst(CRowset& r) {
  CVXERowSet& cursor = *r.Native();
  cursor.CheckResult(vxe::SetToBegin(r.handle));
  return cursor.Move(1) != 0;
}

bool IsIdentifier(std::u16string_view name) {
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80; };
  if (name.empty() || !letter(name[0])) return false;
  for (char16_t c : name)
    if (!letter(c) && !(c >= u'0' && c <= u'9')) return false;
  return true;
}

// A number as the condition language reads it: "." as the decimal point.
std::u16string NumberLiteral(const CVar& value) {
  if (value.Is(kFlagFloating) || !value.Is(kFlagNumeric)) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, ValueToDouble(value)).ptr;
    return std::u16string(buffer, end);
  }
  const std::string digits = std::to_string(ValueToLong(value));
  return std::u16string(digits.begin(), digits.end());
}

// A typed text between delimiters it does not hold.
std::u16string TextLiteral(std::u16string_view text) {
  const struct {
    char16_t open, close;
  } delimiters[] = {{u'\'', u'\''}, {u'"', u'"'}, {u'[', u']'}};
  for (const auto& d : delimiters)
    if (text.find(d.open) == std::u16string_view::npos && text.find(d.close) == std::u16string_view::npos)
      return d.open + std::u16string(text) + d.close;
  ThrowRuntimeError(kErrorBadArgument, u"Character");
}

std::u16string ValueLiteral(const CVar& value, int32_t length) {
  if (value.Is(kFlagCharacter)) return TextLiteral(value.View());
  if (value.Is(kFlagNumeric)) return NumberLiteral(value);
  if (value.Is(kFlagLogical)) return value.Int() ? u".T." : u".F.";
  if (value.Is(kFlagDate) || value.Is(kFlagTime)) return u"{" + ValueToText(value) + u"}";
  if (value.type == kTypeNull || (value.type >= kTypeNullInteger && value.type <= kTypeNullObject)) return u"null";
  (void)length;
  return ValueToText(value);
}

}  // namespace

std::u16string ConditionTextOfForm(CRowset& r) {
  std::u16string text;
  CObjectArray* array = ObjectArrayOf(r.fields);
  CVXERowSet& cursor = *r.Native();
  const int32_t options = cursor.RecordState() == CVXERowSet::kLocateForm ? r.locateOptions : r.filterOptions;
  const bool partial = (options & CFilter::kMatchPartialLength) != 0;
  for (size_t i = 0; i < r.fieldChangeMarks.size(); ++i) {
    if (!r.fieldChangeMarks[i]) continue;
    CFieldProps* field = nullptr;
    for (int32_t k = 0; array && k < array->Count() && !field; ++k) {
      CFieldProps* candidate = FieldOfObject(array->ItemAt(k));
      if (candidate && candidate->kind == kFieldOfCursor && candidate->index == static_cast<int>(i)) field = candidate;
    }
    if (!field) {
      cursor.ResetEdit();
      ThrowRuntimeError(kErrorNoFieldObject);
    }
    CVar value;
    value.MakeEmpty();
    field->GetValue(value, false);
    struct Release {
      CVar& v;
      ~Release() { v.Release(); }
    } release{value};
    if (!text.empty()) text += u" AND ";
    text += IsIdentifier(field->fieldName) ? field->fieldName : u":" + field->fieldName + u":";
    text += u" = ";
    if (value.Is(kFlagNumeric) && !value.Is(kFlagCharacter)) {
      text += NumberLiteral(value);
    } else if (value.Is(kFlagCharacter) && partial) {
      // A partial match covers what was typed, not the blanks that fill the field.
      std::u16string_view typed = value.View();
      while (!typed.empty() && typed.back() == u' ') typed.remove_suffix(1);
      text += TextLiteral(typed);
    } else {
      text += ValueLiteral(value, field->length);
    }
  }
  return text;
}

namespace {

// Stands after the last record: what a locate that found nothing leaves.
bool NothingFound(CRowset& r) {
  vxe::SetToEnd(r.handle);
  r.Native()->SetPositionState(vxe::kEndOfFile);
  return false;
}

// Locate by form through the controlling index, when the typed fields are
// the leading fields of its key (all of them, or the first few): 1 found, 0
// not found, -1 when the index cannot serve (the typed values become a
// condition instead). A field typed outside those key fields must match as
// well, so it sends the locate to the condition too. An index compares case
// as it is, so a locate that ignores case, and one over a filtered or ranged
// set, takes the condition.
int LocateByIndex(CRowset& r, Conditions& c) {
  CVXERowSet& cursor = *r.Native();
  if ((r.locateOptions & CFilter::kIgnoreCase) || c.FiltersRows() || cursor.RangeActive()) return -1;
  vxe::IndexDesc d;
  if (vxe::GetIndexDesc(r.handle, 0, d) || d.expression || d.fieldCount == 0 || d.fieldCount > d.keyFields.size())
    return -1;
  uint16_t covered = 0;
  while (covered < d.fieldCount) {
    const uint16_t f = d.keyFields[covered];
    if (f == 0 || f > r.fieldChangeMarks.size() || !r.fieldChangeMarks[f - 1u]) break;
    ++covered;
  }
  if (covered == 0) return -1;
  size_t typed = 0;
  for (uint8_t mark : r.fieldChangeMarks) typed += mark ? 1 : 0;
  if (typed != covered) return -1;
  Conditions::LocateKey key;
  uint16_t offset = 0, span = 0;
  if (vxe::ExtractKey(r.handle, cursor.RecordBuffer(), key.bytes) || key.bytes.empty() ||
      vxe::KeyFieldSpan(r.handle, static_cast<uint16_t>(covered - 1), offset, span) ||
      offset + span > key.bytes.size())
    return -1;
  key.fieldCount = covered;
  key.length = static_cast<uint16_t>(offset + span);
  if ((r.locateOptions & CFilter::kMatchPartialLength) &&
      cursor.FieldTypeLetter(d.keyFields[covered - 1u] - 1u) == u'C') {
    // A partial match covers a typed text up to its last character.
    uint16_t held = span;
    while (held > 0 && (key.bytes[offset + held - 1u] == ' ' || key.bytes[offset + held - 1u] == 0)) --held;
    if (held) key.length = static_cast<uint16_t>(offset + held);
  }
  cursor.ResetEdit();
  const bool found = vxe::SetToKey(r.handle, 0, key.bytes.data(), key.length) == 0 &&
                     cursor.FetchCurrent(false) == 0 && cursor.OnUsableRecord();
  if (!found) {
    c.DropLocate();
    c.DropLocateKey();
    NothingFound(r);
    return 0;
  }
  c.SetLocateKey(std::move(key));
  return 1;
}

// The next (count > 0) or previous match of an index locate: records step
// one at a time while their key matches (records of keys that differ from a
// partial text only in case, which lie among its matches, are passed
// over), until the count is used up.
bool LocateNextByKey(CRowset& r, const Conditions::LocateKey& key, int32_t count) {
  CVXERowSet& cursor = *r.Native();
  const int32_t step = count >= 1 ? 1 : -1;
  int32_t left = count >= 1 ? count : (count < 0 ? -count : 1);
  std::vector<uint8_t> current;
  while (left > 0) {
    if (!cursor.Move(step)) return NothingFound(r);
    cursor.RefreshRecord();
    int order = 1;
    if (vxe::ExtractKey(r.handle, cursor.RecordBuffer(), current) || current.size() < key.bytes.size() ||
        vxe::CompareKeys(r.handle, key.bytes.data(), current.data(), key.length, order))
      return NothingFound(r);
    if (order != 0) {
      if (vxe::CompareKeysByGroup(r.handle, key.bytes.data(), current.data(), key.length, order) || order != 0)
        return NothingFound(r);
      continue;
    }
    --left;
  }
  return true;
}

}  // namespace

bool ApplyExpression(CRowset& r, std::u16string_view text, bool locate) {
  if (!CursorReady(r)) return false;
  CVXERowSet& cursor = *r.Native();
  cursor.ResetEdit();
  Conditions& c = ConditionsOf(r);
  if (!locate) {
    c.SetExpressionFilter(text);
    r.filterApplied = true;
    cursor.ReadCursorProps();
    try {
      return MoveToFirst(r);
    } catch (...) {
      // A condition that fails on a row is not kept: the set shows all its
      // rows again, from the first.
      c.DropExpressionFilter();
      r.filterApplied = false;
      r.filter.clear();
      cursor.ReadCursorProps();
      MoveToFirst(r);
      throw;
    }
  }
  Condition& condition = c.SetLocate(text);
  Result activated = vxe::ActivateFilter(r.handle, condition.handle);
  if (activated) EngineCheck(activated, true);
  bool found = false;
  try {
    found = MoveToFirst(r);
  } catch (...) {
    vxe::DeactivateFilter(r.handle, condition.handle);
    throw;
  }
  vxe::DeactivateFilter(r.handle, condition.handle);
  return found;
}

bool ApplyFieldCondition(CRowset& r, bool locate) {
  if (!CursorReady(r)) return false;
  CVXERowSet& cursor = *r.Native();
  if (!r.modified) {
    // Nothing typed: the row the form stood on comes back.
    cursor.ResetEdit();
    cursor.FetchCurrent(false);
    return false;
  }
  if (locate && cursor.RecordState() == CVXERowSet::kLocateForm) {
    const int byIndex = LocateByIndex(r, ConditionsOf(r));
    if (byIndex >= 0) {
      r.state = kStateBrowse;
      return byIndex == 1;
    }
  }
  const std::u16string text = ConditionTextOfForm(r);
  cursor.ResetEdit();
  const bool found = ApplyExpression(r, text, locate);
  if (!locate) r.filter = text;  // the filter in force, whether or not a row passes it
  r.state = kStateBrowse;
  return found;
}

bool ClearExpressionFilter(CRowset& r) {
  if (!r.conditions) return false;
  const bool had = ConditionsOf(r).DropExpressionFilter();
  if (had && CursorReady(r)) r.Native()->ReadCursorProps();
  return had;
}

bool LocateNext(CRowset& r, int32_t count) {
  Condition* locate = r.conditions ? ConditionsOf(r).Locate() : nullptr;
  const Conditions::LocateKey* key = r.conditions ? ConditionsOf(r).IndexLocate() : nullptr;
  if ((!locate || !locate->handle) && !key) ThrowRuntimeError(kErrorNoLocate);
  if (!CursorReady(r)) return false;
  if (key) return LocateNextByKey(r, *key, count);
  const Result activated = vxe::ActivateFilter(r.handle, locate->handle);
  if (activated) EngineCheck(activated, true);
  bool found = false;
  try {
    found = r.Native()->Move(count) != 0;
  } catch (...) {
    vxe::DeactivateFilter(r.handle, locate->handle);
    throw;
  }
  vxe::DeactivateFilter(r.handle, locate->handle);
  return found;
}

void BeginFormCondition(CRowset& r, bool locate) {
  if (!CursorReady(r)) return;
  if (locate) {
    if (r.conditions) {
      ConditionsOf(r).DropLocate();
      ConditionsOf(r).DropLocateKey();
    }
  } else {
    ClearExpressionFilter(r);
  }
  r.Native()->BeginForm(locate);
}

int SyncRecordFilterEvent(CRowset& r) {
  if (!r.dispatch) return 0;
  if (!r.conditions && !ObjectHasEventHandler(r.dispatch, kCanGetRowEvent)) return 0;
  return ConditionsOf(r).SyncEvent();
}

void RegisterRowsetConditions() {
  RowsetHandlerAssigned() = [](CRowset& r) {
    if (!CursorReady(r) || r.inEngineCallback) return;
    const int changed = SyncRecordFilterEvent(r);
    if (!changed) return;
    // A record filter that comes changes the rows: the first it lets
    // through is shown.
    if (changed > 0) MoveToFirst(r);
    r.EndRowAction(kNoticeSetChanged, 0, 0);
  };
}

}  // namespace vorn::data
