/*
 * Keeps the running totals behind a group's aggregate calls and owns the group's two bands. The
 * same Aggregate call works in two phases: before rendering it registers an accumulator keyed by
 * the expression's source text, and during rendering it finds that accumulator again and answers
 * from it. Totals grow through Accumulate, either row by row or all at once when LookAhead walks
 * the rest of the group. The computed_ flag joins the two paths: once LookAhead sets it,
 * Accumulate does nothing until ResetAggregates starts the next group.
 */
#include "report/engine/report_group.h"

#include <cmath>

#include "engine/compiler/name_table.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/operators.h"
#include "engine/objects/class_registry.h"
#include "engine/services/schedule.h"
#include "report/engine/band_body.h"
#include "report/engine/report.h"
#include "report/engine/report_faces.h"

namespace vorn {

// ---- accumulators ----

CAccumulator::~CAccumulator() {
  expression.Release();
  maximum.Release();
  minimum.Release();
}

void CAccumulator::Reset() {
  count = 0;
  sum = sumOfSquares = 0;
  maximum.Release();
  minimum.Release();
  maximum.MakeEmpty();
  minimum.MakeEmpty();
  // The null type marks that no extreme is kept yet, so KeepExtreme takes the first value without
  // comparing.
  maximum.type = minimum.type = kTypeNull;
}

namespace {

// A null comes in two shapes: a cell of a null type, or a field cell whose field is null.
bool IsNullValue(const VarType& v) { return v.Is(kFlagNullKind) || (v.IsField() && v.FieldIsNull()); }

// Keeps the value in `stored` when it is beyond it in the direction asked
// (the interpreter's comparison of its kind); a null value changes nothing.
void KeepExtreme(CVar& stored, const CVar& value, bool greatest) {
  CVar plain{};
  plain.MakeOwnedCopy(value);
  // A field cell is turned into its value, memo text included, so that the comparison and the
  // stored extreme work on the value itself.
  if (plain.IsField()) {
    FieldCellToValue(plain);
    if (plain.Is(kFlagMemo)) ValueLoadMemo(plain);
  }
  if (IsNullValue(plain)) {
    plain.Release();
    return;
  }
  // The comparison takes copies: the accumulator's own cells stay.
  const bool take = stored.Is(kFlagNullKind) || (greatest ? CompareValues(plain, stored, false) > 0
                                                          : CompareValues(plain, stored, false) < 0);
  if (take) {
    stored.Release();
    stored.MakeOwnedCopy(plain);
  }
  plain.Release();
}

}  // namespace

void CAccumulator::Add(const CVar& value) {
  // A null value is no value: it is neither summed nor counted.
  if (IsNullValue(value)) return;
  const bool numeric = value.Is(kFlagNumeric);
  // The kinds are bits that overlap: a standard deviation (48) contains the variance bit (16), so
  // it gathers sum, count and squares without a test of its own.
  if ((kinds & (kAggSum | kAggVariance)) && numeric) sum += ValueToDouble(value);
  if (kinds & (kAggCount | kAggVariance)) ++count;
  if (kinds & kAggMax) KeepExtreme(maximum, value, true);
  if (kinds & kAggMin) KeepExtreme(minimum, value, false);
  if ((kinds & kAggVariance) && numeric) {
    const double v = ValueToDouble(value);
    sumOfSquares += v * v;
  }
}

void CAccumulator::Answer(int32_t kind, CVar& result) const {
  // The sample variance, dividing by count - 1; fewer than two values give 0. For 2, 4 and 6 the
  // sum is 12 and the squares add up to 56, so (56 - 144 / 3) / 2 = 4, and the deviation is 2.
  auto variance = [&] { return count < 2 ? 0.0 : (sumOfSquares - sum * sum / count) / (count - 1); };
  switch (kind) {
    case kAggSum: result.SetDouble(sum); break;
    case kAggCount: result.SetInt(count); break;
    case kAggAverage: result.SetDouble(count ? sum / count : 0); break;
    case kAggMax: result.Release(); result.MakeOwnedCopy(maximum); break;
    case kAggMin: result.Release(); result.MakeOwnedCopy(minimum); break;
    case kAggVariance: result.SetDouble(variance()); break;
    case kAggStdDeviation: result.SetDouble(std::sqrt(variance())); break;
    default: break;
  }
}

// ---- the group ----

CReportGroup::CReportGroup(CReport* report, IReportGroupContainer* container, bool isReportGroup)
    : report_(report), container_(container), isReportGroup_(isReportGroup),
      level_(container ? container->GroupLevel() : 0) {}

CReportGroup* CReportGroup::Create(CReport* report, IReportGroupContainer* container, bool isReportGroup) {
  auto* group = new CReportGroup(report, container, isReportGroup);
  // The language object must exist before the bands, which are created with it.
  group->object_ = NewBuiltinObject(kClassGroup, static_cast<CSupports*>(group))->Self();
  group->Release();  // the language object holds the group
  group->header_ = CBandBody::Create(report, group->object_, group, CBandBody::kHeader);
  group->footer_ = CBandBody::Create(report, group->object_, group, CBandBody::kFooter);
  group->header_->Elements().SetNameId(InternNameString(u"headerBand"));
  group->footer_->Elements().SetNameId(InternNameString(u"footerBand"));
  return group;
}

CReportGroup::~CReportGroup() {
  for (CBandBody* band : {header_, footer_})
    if (band) {
      band->CutLoose();
      if (ISupports* object = band->LanguageObject()) object->Release();
    }
  // Null after CutLoose, so a group that outlives its container does not call back into it.
  if (container_) container_->RemoveGroup(this);
  currentValue.Release();
}

// Forgets the report, container and row source, none of which the group owns. With no container, a
// later Aggregate takes the registration path.
void CReportGroup::CutLoose() {
  report_ = nullptr;
  container_ = nullptr;
  rows_ = nullptr;
  for (CBandBody* band : {header_, footer_})
    if (band) band->CutLoose();
}

ISupports* CReportGroup::QueryInterface(int id) {
  switch (id) {
    case kIidReportGroup: case kIidReportGroupObject: return static_cast<CSupports*>(this);
    case kIidKey: return &key_;
    default: return nullptr;
  }
}

std::u16string CReportGroup::GroupBy(const std::u16string* value) {
  if (value && !isReportGroup_) groupBy_ = *value;
  return groupBy_;
}

bool CReportGroup::HeaderEveryFrame(bool value, bool set) {
  if (set) headerEveryFrame_ = value;
  return headerEveryFrame_;
}

int32_t CReportGroup::DrillDown(int32_t value, bool set) {
  if (set) drillDown_ = value;
  return drillDown_;
}

std::u16string CReportGroup::Name() {
  if (isReportGroup_) return u"reportGroup";
  const char16_t* text = nameId_ >= 0 ? NameTableText(static_cast<uint16_t>(nameId_)) : nullptr;
  return text ? text : u"";
}

// ---- aggregates ----

CAccumulator* CReportGroup::Find(const std::u16string& text) const {
  for (const auto& a : accumulators_)
    if (a->text == text) return a.get();
  return nullptr;
}

// The cell passed in must own nothing, because it is emptied without being released.
void CReportGroup::Evaluate(const CVar& expression, CVar& value) {
  value.MakeEmpty();
  TaskTarget target = expression.type == kTypeFunctionPointer
                          ? static_cast<TaskTarget>(expression.GetFunctionPointer())
                          : reinterpret_cast<TaskTarget>(expression.GetCodeblock());
  GetNotifier().RunNow(object_, target, 0, {}, &value);
}

void CReportGroup::Aggregate(const CVar& expression, CVar& result, int32_t kind) {
  if (expression.type != kTypeCodeblock && expression.type != kTypeFunctionPointer) ThrowRuntimeError(163);
  const std::u16string text = CodeblockSource(expression);
  if (container_ && container_->Rendering()) {
    // A footer answers from the totals as they stand, without moving the rowset.
    if (!footerInProgress) LookAhead();
    // An expression text that was never registered leaves result untouched; AggregateMethod then
    // supplies the default.
    if (const CAccumulator* a = Find(text)) a->Answer(kind, result);
    return;
  }
  // The registration pass.
  computed_ = false;
  footerInProgress = false;
  CVar value{};
  // Evaluated here only to check its type; the value is not added to any total.
  Evaluate(expression, value);
  struct Drop {
    CVar& cell;
    ~Drop() { cell.Release(); }
  } drop{value};
  const int32_t bits = kind == kAggAverage ? kAggSum | kAggCount : kind;
  if (kind != kAggCount && kind != kAggMax && kind != kAggMin && !value.Is(kFlagNullKind) && !value.Is(kFlagNumeric))
    ThrowRuntimeError(163, u"Numeric");
  // Calls with the same text share one accumulator: a sum (1) followed by a maximum (4) leaves
  // kinds at 5.
  if (CAccumulator* a = Find(text)) {
    a->kinds |= bits;
    return;
  }
  auto a = std::make_unique<CAccumulator>(bits, text);
  a->expression.MakeOwnedCopy(expression);
  accumulators_.push_back(std::move(a));
}

void CReportGroup::AggregateMethod(const CVar& expression, CVar& result, int32_t kind) {
  const bool counts = kind == kAggCount, keepsValues = kind == kAggMax || kind == kAggMin;
  result.Release();
  result.MakeEmpty();
  result.type = counts ? kTypeNullInteger : keepsValues ? kTypeNull : kTypeNullNumber;
  Aggregate(expression, result, kind);
  // A type still unchanged shows that Aggregate gave no answer, as in the registration pass.
  if (counts && result.type == kTypeNullInteger) result.SetInt(0);
  else if (!counts && !keepsValues && result.type == kTypeNullNumber) result.SetDouble(0);
}

void CReportGroup::Accumulate() {
  // The read-ahead has already added these rows; adding them again as they render would double the
  // totals.
  if (computed_) return;
  for (const auto& a : accumulators_) {
    CVar value{};
    Evaluate(a->expression, value);
    struct Drop {
      CVar& cell;
      ~Drop() { cell.Release(); }
    } drop{value};
    a->Add(value);
  }
}

void CReportGroup::ResetAggregates() {
  computed_ = false;
  for (const auto& a : accumulators_) a->Reset();
}

// Leaves computed_ as it is, unlike ResetAggregates.
void CReportGroup::ResetBands() {
  for (const auto& a : accumulators_) a->Reset();
  header_->Elements().ResetRenderState();
  footer_->Elements().ResetRenderState();
}

void CReportGroup::LookAhead() {
  if (computed_) return;
  RowSource* rows = rows_;
  if (rows && !rows->EndOfSet()) {
    CVar bookmark{};
    rows->Bookmark(bookmark);
    // The rowset goes back to its row on every way out.
    struct Back {
      RowSource* rows;
      CVar& bookmark;
      ~Back() {
        rows->GoTo(bookmark);
        bookmark.Release();
      }
    } back{rows, bookmark};
    // A row already started is not added again; the walk then begins with the next one.
    if (!rows->IsRowStarted()) Accumulate();
    const bool wholeSet = isReportGroup_ || groupBy_.empty();
    while (rows->Next()) {
      // Stops before adding the first row of the next group. With 10, 20 and 30 in this group and
      // the first row not started, the sum is 60.
      if (!wholeSet && rows->GroupValueDiffers(*this)) break;
      Accumulate();
    }
  }
  // Set only after the walk, since Accumulate returns at once when it is true. It is set without
  // rows too, so later requests do not try again.
  computed_ = true;
}

}  // namespace vorn
