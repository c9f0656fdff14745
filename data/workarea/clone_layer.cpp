/*
 * Passes cursor operations down to the table's main cursor and keeps spare cursors to answer the
 * reads it refuses. Moves, placements, ranges and index switches reset two marks: state_ says
 * which cursor answers the next read, inStep_ whether the clone already stands on the main
 * cursor's record. GetCurrent goes by them, falling back from the answering cursor to a read with
 * deleted records shown, then to one with the filters held back. Added filters are recorded, so a
 * clone made later gets the same set. The free functions at the end find the layer by its kind.
 */
#include "data/workarea/clone_layer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/workarea/fenwa_driver.h"
#include "vxe/cursor.h"
#include "vxe/filter.h"
#include "vxe/index.h"
#include "vxe/layers.h"
#include "vxe/result_codes.h"

namespace vorn::data {

using vxe::CursorHandle;
using vxe::FilterHandle;
using vxe::kOk;
using vxe::Result;

namespace {

constexpr uint16_t kInternalWorkArea = 226;

// Whether a result says the cursor stands on a record it will not show:
// hidden as deleted, or outside its filters.
bool Refused(Result r) { return r == vxe::kRecordDeleted || r == vxe::kOutOfRange; }

// Owns both spare handles; 0 means not made. The range clone is itself cloned from the clone, so
// making it makes the clone as well.
class CloneLayer final : public vxe::CursorLayer {
 public:
  explicit CloneLayer(bool tazra) : tazra_(tazra) {}
  ~CloneLayer() override { CloseClones(); }

  // Also run by the destructor after RemoveCloneLayer has called it; zeroing the handles makes the
  // second run do nothing.
  void CloseClones() {
    if (rangeClone_) vxe::CloseCursor(rangeClone_);
    if (clone_) vxe::CloseCursor(clone_);
    rangeClone_ = clone_ = 0;
    state_ = 0;
    inStep_ = false;
  }

  // The clone: deleted records visible, the filters added through the
  // layer on it too.
  Result EnsureClone() {
    if (clone_) return kOk;
    // The result is kept in cloneResult_ because Clone() can only answer 0, and GetCurrent needs
    // the reason.
    cloneResult_ = vxe::CloneCursor(Next(), clone_);
    if (cloneResult_) {
      clone_ = 0;
      return cloneResult_;
    }
    vxe::SetCursorProp(clone_, vxe::kCursorShowDeleted, vxe::PropValue{int64_t{1}});
    // Filters added before the clone existed are replayed here, in the order in which they were
    // added; the active ones are switched on too.
    for (FilterPair& pair : filters_) MirrorFilter(pair);
    inStep_ = false;
    return kOk;
  }

  // The range clone: natural order, no filters, no range, deleted records visible.
  Result EnsureRangeClone() {
    if (rangeClone_) return kOk;
    if (const Result r = EnsureClone()) return r;
    if (const Result r = vxe::CloneCursor(clone_, rangeClone_)) {
      rangeClone_ = 0;
      return r;
    }
    vxe::SetCursorProp(rangeClone_, vxe::kCursorShowDeleted, vxe::PropValue{int64_t{1}});
    vxe::SwitchToIndex(rangeClone_, "", "", false);
    return kOk;
  }

  CursorHandle Clone(bool sync) {
    if (EnsureClone()) return 0;
    // Moves the clone only when it is out of step. If the main cursor stands on no record, inStep_
    // stays false, the handle is still returned, and the next synced call tries again.
    if (sync && !inStep_) inStep_ = FollowMain(clone_);
    return clone_;
  }
  bool RangeAnswers() const { return state_ == 2 && rangeClone_; }

  // ---- the layer's operations ----
  Result SetToBegin() override { return Moved(vxe::CursorLayer::SetToBegin()); }
  Result SetToEnd() override { return Moved(vxe::CursorLayer::SetToEnd()); }
  Result GetNext(bool lock, uint8_t* buffer, vxe::RecordProps* props) override {
    return Moved(vxe::CursorLayer::GetNext(lock, buffer, props));
  }
  Result GetPrior(bool lock, uint8_t* buffer, vxe::RecordProps* props) override {
    return Moved(vxe::CursorLayer::GetPrior(lock, buffer, props));
  }
  Result GetRelative(int32_t distance, bool lock, uint8_t* buffer, vxe::RecordProps* props) override {
    // A distance of 0 is no move: it skips Moved, so a range clone that is answering goes on
    // answering.
    if (distance == 0) return GetCurrent(lock, buffer, props);
    return Moved(vxe::CursorLayer::GetRelative(distance, lock, buffer, props));
  }
  Result ReadBlock(uint32_t count, uint8_t* buffer, uint32_t& read) override {
    return Moved(vxe::CursorLayer::ReadBlock(count, buffer, read));
  }
  Result SetToKey(uint16_t mode, const uint8_t* key, uint16_t length, bool* exact, uint32_t* recordNo) override {
    return Moved(vxe::CursorLayer::SetToKey(mode, key, length, exact, recordNo));
  }

  // The record the table stands on, also when the main cursor hides it.
  Result GetCurrent(bool lock, uint8_t* buffer, vxe::RecordProps* props) override {
    // A locking read has to reach the main cursor, so it passes by the range clone even in state
    // 2.
    const bool fromRange = RangeAnswers() && !lock;
    const CursorHandle answering = fromRange ? rangeClone_ : Next();
    Result r = vxe::GetCurrent(answering, lock, buffer, props);
    if (!Refused(r)) return r;
    // The range clone already shows deleted records, so only the main cursor is asked again. That
    // second read can answer kOutOfRange for a record that is both deleted and filtered out, which
    // is why r is tested once more below.
    if (r == vxe::kRecordDeleted && !fromRange) {
      r = ShowingDeleted(answering, [&] { return vxe::GetCurrent(answering, lock, buffer, props); });
    }
    if (r != vxe::kOutOfRange || fromRange) return r;
    // Outside the filters: an edit reads (and locks) through the main cursor
    // with its filters held back; a plain read goes through the clone.
    if (lock) return WithoutFilters(Next(), false, [&] {
      // Both obstacles are lifted together: the filters by the outer call and the hiding of
      // deleted records by the inner one. Each puts its setting back after the read.
      return ShowingDeleted(Next(), [&] { return vxe::GetCurrent(Next(), true, buffer, props); });
    });
    const CursorHandle clone = Clone(true);
    // A clone that cannot be made (the table's file gone) answers why.
    if (!clone) return cloneResult_ ? cloneResult_ : r;
    // The clone shows deleted records permanently, so only its filter twins need holding back.
    return WithoutFilters(clone, true, [&] { return vxe::GetCurrent(clone, false, buffer, props); });
  }

  Result SetToRecordNo(uint32_t n) override {
    const Result r = vxe::CursorLayer::SetToRecordNo(n);
    Placed(r, n);
    return r;
  }
  Result SetToBookmark(const vxe::Bookmark& mark) override {
    const Result r = vxe::CursorLayer::SetToBookmark(mark);
    Placed(r, mark.recordNo);
    return r;
  }

  Result SwitchToIndex(const std::string& file, const std::string& tag, bool keep) override {
    Result r = vxe::CursorLayer::SwitchToIndex(file, tag, keep);
    // With keep, the current record may have no place in the new order. The switch is then
    // repeated without keeping the record rather than failed.
    if (r == vxe::kOutOfRange && keep) r = vxe::CursorLayer::SwitchToIndex(file, tag, false);
    state_ = 0;
    inStep_ = false;
    if (r) return r;
    if (clone_) {
      Result c = vxe::SwitchToIndex(clone_, file, tag, keep);
      if (c == vxe::kOutOfRange && keep) c = vxe::SwitchToIndex(clone_, file, tag, false);
      // A clone that cannot follow is made again when next needed.
      if (c) {
        // Closing it loses nothing lasting: EnsureClone clones the main cursor again, in its new
        // order, and replays filters_.
        vxe::CloseCursor(clone_);
        clone_ = 0;
      } else {
        inStep_ = FollowMain(clone_);
      }
    }
    vxe::IndexDesc d;
    // A unique or conditional index can leave out the record the table stands on. The range clone
    // is in natural order, so it can still stand there and answer reads.
    if (tazra_ && vxe::GetIndexDesc(Next(), 0, d) == kOk && (d.unique || d.hasFor) && EnsureRangeClone() == kOk) {
      FollowMain(rangeClone_);
      state_ = 2;
    }
    return kOk;
  }

  Result SetRange(const uint8_t* low, uint16_t lowLength, const uint8_t* high, uint16_t highLength,
                  bool inclusive) override {
    // A bound counts only with both a pointer and a length above 0. With neither bound, the main
    // cursor goes on answering.
    const bool bounds = (low && lowLength) || (high && highLength);
    state_ = 0;
    if (bounds && EnsureRangeClone() == kOk) {
      // Must come before the range is set below: the main cursor's record is taken while it is
      // still the one from before the range.
      FollowMain(rangeClone_);
      state_ = 2;
    }
    const Result r = vxe::CursorLayer::SetRange(low, lowLength, high, highLength, inclusive);
    // The clone follows only a range that the main cursor accepted, so the two keep the same
    // bounds.
    if (r == kOk && clone_) vxe::SetRange(clone_, low, lowLength, high, highLength, inclusive);
    inStep_ = false;
    return r;
  }
  Result ResetRange() override {
    const Result r = vxe::CursorLayer::ResetRange();
    if (clone_) vxe::ResetRange(clone_);
    state_ = 0;
    inStep_ = false;
    return r;
  }

  Result AddFilter(void* clientData, uint16_t priority, bool mayAbort, const uint8_t* tree,
                   vxe::FilterCallback callback, FilterHandle& filter) override {
    const Result r = vxe::CursorLayer::AddFilter(clientData, priority, mayAbort, tree, callback, filter);
    if (r) return r;
    FilterPair pair;
    pair.main = filter;
    // Held as a bare pointer and handed to the clone's twin as well, so what it points to must
    // last as long as the filter.
    pair.clientData = clientData;
    pair.priority = priority;
    pair.mayAbort = mayAbort;
    pair.callback = callback;
    if (tree) {
      // The tree carries its own size in bytes 2 and 3, low byte first: 0x34 and 0x01 give 0x134,
      // 308 bytes. The bytes are copied because a clone may be made long after the caller's tree
      // is gone.
      const uint16_t size = static_cast<uint16_t>(tree[2] | (tree[3] << 8));
      pair.tree.assign(tree, tree + size);
    }
    if (clone_) MirrorFilter(pair);
    // Recorded as inactive; ActivateFilter has to follow before the filter counts as active here
    // or on the clone.
    filters_.push_back(std::move(pair));
    return kOk;
  }
  Result DropFilter(FilterHandle filter) override {
    const Result r = vxe::CursorLayer::DropFilter(filter);
    for (size_t i = 0; i < filters_.size(); ++i) {
      if (filters_[i].main != filter) continue;
      // The twin has a handle of its own, valid only on the clone; 0 means it has none there.
      if (clone_ && filters_[i].clone) vxe::DropFilter(clone_, filters_[i].clone);
      filters_.erase(filters_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    return r;
  }
  Result ActivateFilter(FilterHandle filter) override { return SetActive(filter, true); }
  Result DeactivateFilter(FilterHandle filter) override { return SetActive(filter, false); }

  Result SetCursorProp(uint32_t id, const vxe::PropValue& value) override {
    const Result r = vxe::CursorLayer::SetCursorProp(id, value);
    // The clones keep deleted records visible and never pack or number.
    if (r == kOk && id == vxe::kCursorTranslateMode) {
      // Reads can come from any of the three cursors, so the translation mode must be the same on
      // them all.
      if (clone_) vxe::SetCursorProp(clone_, id, value);
      if (rangeClone_) vxe::SetCursorProp(rangeClone_, id, value);
    }
    return r;
  }

  // The clone's twin of a main filter (checked by the tests).
  FilterHandle CloneFilterOf(FilterHandle main) const {
    for (const FilterPair& pair : filters_)
      if (pair.main == main) return pair.clone;
    return 0;
  }

 private:
  struct FilterPair {
    FilterHandle main = 0, clone = 0;
    void* clientData = nullptr;
    uint16_t priority = 0;
    bool mayAbort = false;
    bool active = false;
    std::vector<uint8_t> tree;
    vxe::FilterCallback callback = nullptr;
  };

  void MirrorFilter(FilterPair& pair) {
    // A handle left from an earlier, closed clone means nothing on the new one. If adding fails,
    // the 0 stays, and the other methods skip a twin of 0.
    pair.clone = 0;
    if (vxe::AddFilter(clone_, pair.clientData, pair.priority, pair.mayAbort, pair.tree.empty() ? nullptr : pair.tree.data(),
                       pair.callback, pair.clone) != kOk) {
      pair.clone = 0;
      return;
    }
    if (pair.active) vxe::ActivateFilter(clone_, pair.clone);
  }

  Result SetActive(FilterHandle filter, bool active) {
    // The main cursor decides: if it refuses, neither the record of the filter nor the twin
    // changes.
    const Result r = active ? vxe::CursorLayer::ActivateFilter(filter) : vxe::CursorLayer::DeactivateFilter(filter);
    if (r) return r;
    for (FilterPair& pair : filters_) {
      if (pair.main != filter) continue;
      pair.active = active;
      if (clone_ && pair.clone) active ? vxe::ActivateFilter(clone_, pair.clone) : vxe::DeactivateFilter(clone_, pair.clone);
    }
    inStep_ = false;
    return r;
  }

  // A plain move: the main cursor answers again.
  Result Moved(Result r) {
    // Done whatever the move answered, so a failed move also ends the range clone's turn.
    state_ = 0;
    inStep_ = false;
    return r;
  }
  // The table was put on record n: the range clone (when there is one) goes
  // there too and answers.
  void Placed(Result r, uint32_t n) {
    inStep_ = false;
    state_ = 0;
    // Never makes the range clone, only uses one that exists. Without it state_ stays 0, and
    // GetCurrent finds a hidden record by its fallbacks.
    if (r == kOk && rangeClone_ && vxe::SetToRecordNo(rangeClone_, n) == kOk) state_ = 2;
  }
  // Puts a clone on the main cursor's record; false when the main cursor stands on none.
  bool FollowMain(CursorHandle clone) {
    vxe::Bookmark mark;
    // Only the record number is taken from the bookmark, since it names the same record in any
    // index order.
    if (vxe::GetBookmark(Next(), mark) != kOk) return false;
    return vxe::SetToRecordNo(clone, mark.recordNo) == kOk;
  }

  template <class Read>
  Result ShowingDeleted(CursorHandle cursor, Read read) {
    vxe::PropValue was;
    // Without the old value there would be nothing to restore, so the read then runs with the
    // setting untouched.
    if (vxe::GetCursorProp(cursor, vxe::kCursorShowDeleted, was) != kOk) return read();
    vxe::SetCursorProp(cursor, vxe::kCursorShowDeleted, vxe::PropValue{int64_t{1}});
    const Result r = read();
    vxe::SetCursorProp(cursor, vxe::kCursorShowDeleted, was);
    return r;
  }
  // A read with the active filters of `cursor` (the clone's twins, or the
  // main cursor's own) held back.
  template <class Read>
  Result WithoutFilters(CursorHandle cursor, bool onClone, Read read) {
    // Lists just the filters that were really switched off here, so the loop after the read does
    // not switch on one that was inactive before.
    std::vector<FilterHandle> held;
    for (const FilterPair& pair : filters_) {
      const FilterHandle f = onClone ? pair.clone : pair.main;
      if (pair.active && f && vxe::DeactivateFilter(LowestOf(cursor), f) == kOk) held.push_back(f);
    }
    const Result r = read();
    for (FilterHandle f : held) vxe::ActivateFilter(LowestOf(cursor), f);
    return r;
  }
  // Filters of the main cursor are switched below the layer, so that the
  // layer's own bookkeeping stays as it is.
  static CursorHandle LowestOf(CursorHandle h) { return vxe::LowestLayer(h); }

  const bool tazra_;
  CursorHandle clone_ = 0, rangeClone_ = 0;
  Result cloneResult_ = kOk;  // of the last attempt to make the clone
  // True while the clone is known to stand on the main cursor's record; whatever may move either
  // of them clears it.
  bool inStep_ = false;
  int state_ = 0;  // 0 the main cursor answers, 2 the range clone
  std::vector<FilterPair> filters_;
};

CloneLayer* CloneLayerOf(CursorHandle h) {
  // Starts from the top, so any handle of the stack will do. The cast relies on kLayerClone being
  // stacked with a CloneLayer, as StackCloneLayer does.
  return static_cast<CloneLayer*>(vxe::FindLayerOfKind(vxe::TopLayer(h), vxe::kLayerClone));
}

}  // namespace

Result StackCloneLayer(CursorHandle& top) {
  vxe::CursorProps props;
  // If the properties cannot be read, the table counts as not Tazra, and an index switch then
  // never brings in the range clone.
  const bool tazra = vxe::GetCursorProps(top, props) == kOk && EqualsNoCase(props.tableType, "TAZRA");
  CursorHandle newTop = 0;
  if (const Result r = vxe::StackLayer(top, vxe::kLayerClone, 0, std::make_unique<CloneLayer>(tazra), newTop)) return r;
  top = newTop;
  return kOk;
}

void RemoveCloneLayer(CursorHandle& top) {
  CloneLayer* layer = CloneLayerOf(top);
  if (!layer) return;
  layer->CloseClones();
  // The clones are closed while the layer still exists; removal then updates `top` for the caller.
  vxe::RemoveLayer(top, layer->Handle());
}

Result AttachCloneLayer(CFenwaDriver& driver) {
  if (driver.WorkAreaNumber() == kInternalWorkArea || driver.WorkAreaNumber() == kNoWorkArea) return kOk;
  CursorHandle top = driver.EngineCursor();
  // A second call on the same table changes nothing, so a stack holds one clone layer at most by
  // this route.
  if (CloneLayerOf(top)) return kOk;
  if (const Result r = StackCloneLayer(top)) return r;
  // The driver must work from the new top handle; through the old one its calls would pass below
  // the layer.
  driver.Rowset().handle = top;
  return kOk;
}

void DetachCloneLayer(CFenwaDriver& driver) {
  CursorHandle top = driver.EngineCursor();
  if (!top || !CloneLayerOf(top)) return;
  RemoveCloneLayer(top);
  driver.Rowset().handle = top;
}

CursorHandle GetClone(CursorHandle cursor, bool sync) {
  CloneLayer* layer = CloneLayerOf(cursor);
  return layer ? layer->Clone(sync) : 0;
}

bool RangeCloneAnswers(CursorHandle cursor) {
  CloneLayer* layer = CloneLayerOf(cursor);
  return layer && layer->RangeAnswers();
}

FilterHandle CloneFilterOf(CursorHandle cursor, FilterHandle mainFilter) {
  CloneLayer* layer = CloneLayerOf(cursor);
  return layer ? layer->CloneFilterOf(mainFilter) : 0;
}

}  // namespace vorn::data
