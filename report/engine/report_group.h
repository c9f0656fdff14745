// CReportGroup: the language's Group of a report: it breaks a stream
// source's rows on a field (groupBy), owns a header and a footer band, and
// computes the aggregates of its rows (agSum, agAverage, agCount, agMax,
// agMin, agVariance, agStdDeviation) in one CAccumulator per expression
// text. Before the run, band elements evaluate their aggregates once (the
// registration pass), which makes the accumulators; during the run a
// header that asks for an aggregate reads ahead over the rows of its group
// and puts the rowset back where it stood.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/objects/data_object_key.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

class CBandBody;
class CReport;
struct IReportGroupContainer;

// The kinds an accumulator keeps, and the aggregate asked.
enum AggregateKind : int32_t {
  kAggSum = 1, kAggCount = 2, kAggAverage = 3, kAggMax = 4, kAggMin = 8, kAggVariance = 16, kAggStdDeviation = 48,
};

class CAccumulator {
 public:
  CAccumulator(int32_t kinds, std::u16string text) : kinds(kinds), text(std::move(text)) { Reset(); }
  ~CAccumulator();
  CAccumulator(const CAccumulator&) = delete;
  CAccumulator& operator=(const CAccumulator&) = delete;
  void Reset();
  // Adds one row's value: a null numeric value changes nothing.
  void Add(const CVar& value);
  // The aggregate of a kind into result (sum and average as numbers, the
  // count as an integer, maximum and minimum as the values).
  void Answer(int32_t kind, CVar& result) const;

  int32_t kinds;
  std::u16string text;  // the expression's source text, the accumulator's key
  CVar expression{};     // the codeblock evaluated for each row
  int32_t count = 0;
  double sum = 0, sumOfSquares = 0;
  CVar maximum{}, minimum{};
};

class CReportGroup final : public CSupports {
 public:
  // A group of the container (the report or a stream source), with its
  // language object and its two bands.
  static CReportGroup* Create(CReport* report, IReportGroupContainer* container, bool isReportGroup);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  ISupports* LanguageObject() const { return object_; }
  void CutLoose();
  bool IsReportGroup() const { return isReportGroup_; }
  int32_t Level() const { return level_; }
  CBandBody* HeaderBand() const { return header_; }
  CBandBody* FooterBand() const { return footer_; }
  void SetParent(ISupports* parent) { parent_ = parent; }
  ISupports* Parent() const { return parent_; }

  // ---- properties ----
  // Ignored for the report group; an empty value clears it.
  std::u16string GroupBy(const std::u16string* value);
  bool HeaderEveryFrame(bool value, bool set);
  int32_t DrillDown(int32_t value, bool set);
  std::u16string Name();
  // Whether the band is not this group's header band.
  bool IsNotHeader(CBandBody* band) const { return band != header_; }

  // ---- aggregates ----
  // The common part of the aggregate methods: during a rendering the
  // answer (read ahead first unless a footer is in progress); before it
  // the registration pass (error 163 for a non-numeric value of a numeric
  // kind).
  void Aggregate(const CVar& expression, CVar& result, int32_t kind);
  // The aggregate methods' answer: numbers start as a typed null number
  // (0 when nothing answered), counts as a typed null integer (0 then),
  // maximum and minimum as the untyped null.
  void AggregateMethod(const CVar& expression, CVar& result, int32_t kind);
  // The current row into every accumulator, unless the read-ahead counted
  // the group's rows already.
  void Accumulate();
  void ResetAggregates();
  void ResetBands();
  const std::vector<std::unique_ptr<CAccumulator>>& Accumulators() const { return accumulators_; }
  bool footerInProgress = false;
  CVar currentValue{};  // the group value of the current group, kept by the stream source
  // Drill-down HTML: the number of the group's next anchor, and the anchor
  // names a header writes before it renders.
  int32_t anchorCounter = 0;
  std::vector<std::u16string> pendingAnchors;
  void SetNameId(int32_t id) { nameId_ = id; }

  // The rows of the stream source being rendered, as the read-ahead walks
  // them: the rowset's end, its bookmark, next and goto, whether the
  // source has started its current row, and whether the current row
  // belongs to another group than the group's current value. Without a
  // source there are no rows.
  struct RowSource {
    virtual ~RowSource() = default;
    virtual bool EndOfSet() = 0;
    virtual void Bookmark(CVar& out) = 0;
    virtual bool Next() = 0;
    virtual void GoTo(const CVar& bookmark) = 0;
    virtual bool IsRowStarted() = 0;
    virtual bool GroupValueDiffers(CReportGroup& group) = 0;
  };
  void SetRowSource(RowSource* source) { rows_ = source; }

 private:
  // What the design source writer sorts the report's parts by.
  DataObjectKey key_{static_cast<CSupports*>(this)};
  CReportGroup(CReport* report, IReportGroupContainer* container, bool isReportGroup);
  ~CReportGroup() override;
  CAccumulator* Find(const std::u16string& text) const;
  // The expression's value with the group's language object as this.
  void Evaluate(const CVar& expression, CVar& value);
  void LookAhead();

  CReport* report_;
  IReportGroupContainer* container_;
  bool isReportGroup_;
  int32_t level_;
  ISupports* object_ = nullptr;
  ISupports* parent_ = nullptr;
  CBandBody* header_ = nullptr;
  CBandBody* footer_ = nullptr;
  std::u16string groupBy_;
  bool headerEveryFrame_ = false;
  int32_t drillDown_ = 0;
  int32_t nameId_ = -1;
  bool computed_ = false;
  std::vector<std::unique_ptr<CAccumulator>> accumulators_;
  RowSource* rows_ = nullptr;
};

}  // namespace vorn
