// The table driver's filter and relation operations: the SET FILTER
// condition of a work area, the relations it is the parent of, and the key
// generator the relation layers call.
#include <cstring>
#include <exception>

#include "data/engine/error_mapping.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/carry.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/relations.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/nested_eval.h"
#include "engine/compiler/lexer.h"
#include "engine/services/fields.h"
#include "vxe/cursor.h"
#include "vxe/layers.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

bool OnlyBlanks(const std::u16string& text) { return text.find_first_not_of(u" \t") == std::u16string::npos; }

}  // namespace

void CFenwaDriver::ClearFilter(bool notify) {
  if (notify) CanMove();
  filter_.reset();
  KeepEngineResult(0);
}

void CFenwaDriver::SetFilter(const std::u16string& text) {
  if (filterCompiling_ || (filter_ && filter_->Evaluating())) RaiseError(199);
  CanMove();
  ClearFilter(false);
  if (OnlyBlanks(text)) return;
  auto filter = std::make_unique<CFilter>(CFilter::kSetFilter, 0, ConditionCode{nullptr, text, {}});
  int32_t& fields = GetSetState().switches[kSetFields];
  const int32_t savedFields = fields;
  fields = 0;
  filterState_ = ScanState{};
  try {
    filter->Install(*this, filterState_);
    // Checked once on the current record, before the filter is kept.
    filterCompiling_ = true;
    FilterError() = PendingFilterError{};
    const int answer = filter->EvaluateCurrent();
    filterCompiling_ = false;
    if (answer < 0) {
      const PendingFilterError e = FilterError();
      FilterError() = PendingFilterError{};
      if (e.number == 163 && e.argument == u"Logical") RaiseErrorArg(163, CompilerMessageText(132));
      RaiseErrorArg(e.number, std::u16string_view(e.argument));
    }
  } catch (...) {
    filterCompiling_ = false;
    fields = savedFields;
    throw;
  }
  fields = savedFields;
  KeepEngineResult(0);
  filter_ = std::move(filter);
}

bool CFenwaDriver::CurrentHidden() {
  if (closed_ || rowset_->endOfSet || rowset_->state == kStateAppend) return false;
  // The engine cursor itself is asked: the clone layer above it shows the record.
  const Result r = vxe::GetCurrent(vxe::LowestLayer(EngineCursor()), false, nullptr, nullptr);
  return r == vxe::kOutOfRange || r == vxe::kRecordDeleted;
}

std::vector<CarriedField>& CarryList() {
  static std::vector<CarriedField> list;
  return list;
}

// ---- relations ----

namespace {

// Keeps an error of the key expression for after the engine call.
void KeepKeyError(uint16_t number, std::u16string_view text) {
  Errors().current = number ? number : 69;
  Errors().sharedArgument.assign(text);
}

// The relation key of a link on the parent's current record, evaluated in
// the parent's work area with SET FIELDS off; the selection and the switch
// are back on every way out, and no language exception leaves.
Result MakeRelationKey(RelationLink& link, CFenwaDriver& parent, CFenwaDriver& child, std::vector<uint8_t>& key,
                       uint16_t& length) {
  length = 0;
  CWorkAreaContext& areas = CurrentWorkAreaSet();
  const int selected = areas.Selected();
  int32_t& fields = GetSetState().switches[kSetFields];
  const int32_t savedFields = fields;
  struct Restore {
    CWorkAreaContext& areas;
    int selected;
    int32_t& fields;
    int32_t saved;
    ~Restore() {
      fields = saved;
      if (areas.Selected() != selected) areas.Select(selected);
    }
  } restore{areas, selected, fields, savedFields};
  Result result = 0;
  try {
    fields = 0;
    if (selected != parent.WorkAreaNumber()) areas.Select(parent.WorkAreaNumber());
    if (!link.compiled) {
      link.code.assign(kNestedBufferSize, 0);
      const CompiledText c = CompileExpressionText(link.keyText, link.code.data(), kLexCommand, false);
      if (!c.ok) {
        link.code.clear();
        KeepKeyError(PendingErrorNumber(), Errors().sharedArgument);
        return vxe::kKeyCallbackFailed;
      }
      link.codeTraits = c.traits;
      link.compiled = true;
    }
    std::vector<uint8_t> buffer;
    CVar* value = nullptr;
    if (link.codeTraits & kTraitsNeedingFullRun) {
      buffer.assign(kNestedBufferSize, 0);
      value = EvaluateExpressionText(link.keyText, buffer.data());
    } else {
      value = EvaluateCompiledExpression(link.code.data(), static_cast<uint32_t>(link.code.size()), 0);
    }
    if (!value || PendingErrorNumber()) {
      KeepKeyError(PendingErrorNumber(), Errors().sharedArgument);
      return vxe::kKeyCallbackFailed;
    }
    CVar v;
    // The result cell above the stack top holds its own reference.
    v.MakeOwnedCopy(*value);
    value->Release();
    value->type = kTypeFree;
    if (v.IsField()) FieldCellToValue(v);
    struct Release {
      CVar& cell;
      ~Release() { cell.Release(); }
    } release{v};
    vxe::IndexDesc d;
    if (child.IndexInfo(0, d)) {
      // A key too long for the index, or an empty one, matches nothing.
      if (!child.BuildSeekKey(v, d, key, length) || length > d.keyLength) length = 0;
    } else if (TypeFlags(v.type) & kFlagNumeric) {
      const double n = v.type == kTypeInteger ? static_cast<double>(v.Int()) : v.Num();
      if (n >= 1 && n <= 4294967295.0) {
        const uint32_t record = static_cast<uint32_t>(n);
        key.resize(sizeof record);
        std::memcpy(key.data(), &record, sizeof record);
        length = sizeof record;
      }
    }
  } catch (const RuntimeError& e) {
    KeepKeyError(e.number, e.argument);
    result = vxe::kKeyCallbackFailed;
  } catch (const CException&) {
    KeepKeyError(69, u"");
    result = vxe::kKeyCallbackFailed;
  }
  return result;
}

}  // namespace

void StartRelations() { RegisterRelationKeyGenerator(MakeRelationKey); }

int CFenwaDriver::AddRelation(CFenwaDriver& child, const std::u16string& keyText, const std::vector<uint8_t>& kinds,
                              uint16_t flags) {
  if (kinds.size() >= 2 && child.IsTazraTable()) RaiseError(236);
  // Relations made here never carry the integrity rule.
  flags = static_cast<uint16_t>(flags & ~1u);
  vxe::IndexDesc d;
  if (child.IndexInfo(0, d)) {
    const uint8_t keyKind = child.KeyValueKind();
    for (size_t i = 0; i < kinds.size() && i < 1; ++i) {
      if (!(TypeFlags(kinds[i]) & TypeFlags(keyKind) & 0xFF)) {
        const char16_t letter = child.KeyTypeLetter();
        RaiseErrorArg(163, std::u16string_view(&letter, 1));
      }
    }
  } else if (kinds.empty() || !(TypeFlags(kinds[0]) & kFlagNumeric)) {
    RaiseErrorArg(35, child.Alias());
  }
  if ((flags & kRelationConstrain) && child.HasKeyRange()) RaiseErrorArg(330, child.Alias());
  const Result r = RelationAdd(*this, child, keyText, flags);
  if (r) {
    if (r == kRelationFull) RaiseError(107);
    if (r == kRelationRefused) RaiseError(41);
    KeepEngineResult(r);
    EngineCheck(r, true);
  }
  // The child's Rowset becomes a detail of this table's: a move of this
  // table, by a command or a Rowset, first lets the child post its own
  // change and then tells the child's observers.
  CRowset& childRowset = child.Rowset();
  if (!childRowset.IsInLinkChain(rowset_)) {
    childRowset.SetMasterRowset(rowset_);
    childRowset.masterExpr = keyText;
    childRowset.linked = true;
  }
  relationCount_ = static_cast<int>(vorn::data::RelationCount(*this));
  return relationCount_;
}

void CFenwaDriver::ClearRelations(bool alsoAsChild, bool notify) {
  if (notify) CanMove();
  relationCount_ = 0;
  for (CRowset* detail : std::vector<CRowset*>(rowset_->Details())) detail->SetMasterRowset(nullptr);
  if (alsoAsChild && rowset_->MasterRowset()) rowset_->SetMasterRowset(nullptr);
  RelationClearAll(*this, alsoAsChild);
}

bool CFenwaDriver::RelationByNumber(size_t i, std::u16string& alias, std::u16string& expression) {
  const RelationLink* link = RelationLinkAt(*this, i);
  CFenwaDriver* child = RelationChildDriver(*this, i);
  if (!link || !child) {
    expression.clear();
    return false;
  }
  alias = child->Alias();
  expression = link->keyText;
  return true;
}

uint16_t CFenwaDriver::SetRelationSkip(bool mark) { return RelationSetSkip(*this, mark); }

bool CFenwaDriver::IsParentOf(CFenwaDriver& other) { return &other == this || RelationIsDescendant(*this, other); }

bool CFenwaDriver::IsRelationChild() { return RelationHasParents(*this); }

}  // namespace vorn::data
