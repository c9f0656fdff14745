#include "data/workarea/relations.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "data/engine/data_objects.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "vxe/cursor.h"
#include "vxe/index.h"
#include "vxe/layers.h"
#include "vxe/result_codes.h"

namespace vorn::data {

using vxe::kOk;

namespace {

RelationKeyGenerator& Generator() {
  static RelationKeyGenerator generator = nullptr;
  return generator;
}

}  // namespace

// The relation layer of one table.
class RelationNode final : public vxe::CursorLayer {
 public:
  explicit RelationNode(CFenwaDriver& owner) : owner_(owner) {}
  // A layer destroyed with its cursor while still linked (the cursor closed
  // some other way than through the driver) leaves no link to it behind.
  ~RelationNode() override;

  CFenwaDriver& Owner() const { return owner_; }
  std::vector<RelationLink>& Links() { return links_; }
  std::vector<RelationNode*>& Parents() { return parents_; }
  bool skipMark = false;

  RelationLink* LinkTo(const RelationNode* child) {
    for (RelationLink& l : links_)
      if (l.child == child) return &l;
    return nullptr;
  }
  bool IsBelow(const RelationNode* ancestor) const {
    for (const RelationNode* p : parents_)
      if (p == ancestor || p->IsBelow(ancestor)) return true;
    return false;
  }
  void ForgetParent(RelationNode* parent) {
    parents_.erase(std::remove(parents_.begin(), parents_.end(), parent), parents_.end());
    if (pending_ == parent) pending_ = nullptr;
  }
  void AddParent(RelationNode* parent, uint16_t flags) {
    parents_.push_back(parent);
    if (parents_.size() == 1) constrainLink_ = (flags & kRelationConstrain) != 0;
    pending_ = parent;
    owner_.EngineRowSet().MarkStale();
  }

  // The children below this table show records of its old position.
  void MarkChildrenStale() {
    for (RelationLink& l : links_) {
      RelationNode* child = l.child;
      child->pending_ = this;
      child->wantLast_ = false;
      child->owner_.EngineRowSet().MarkStale();
      child->MarkChildrenStale();
    }
  }
  // Brings the table in line with the parent it has not followed yet.
  Result Follow() {
    if (!pending_) return kOk;
    RelationNode* parent = pending_;
    pending_ = nullptr;
    RelationLink* link = parent->LinkTo(this);
    if (!link) return kOk;
    parent->Follow();
    return Position(*parent, *link);
  }

  // ---- the layer's operations ----
  Result GetCurrent(bool lock, uint8_t* buffer, vxe::RecordProps* props) override {
    if (pending_) {
      const Result r = Follow();
      if (r) return r;
    }
    return vxe::CursorLayer::GetCurrent(lock, buffer, props);
  }
  Result GetNext(bool lock, uint8_t* buffer, vxe::RecordProps* props) override { return Step(1, lock, buffer, props); }
  Result GetPrior(bool lock, uint8_t* buffer, vxe::RecordProps* props) override {
    return Step(-1, lock, buffer, props);
  }
  Result GetRelative(int32_t distance, bool lock, uint8_t* buffer, vxe::RecordProps* props) override {
    if (distance == 0) return GetCurrent(lock, buffer, props);
    if (!HasSkipChildren()) {
      Follow();
      const Result r = vxe::CursorLayer::GetRelative(distance, lock, buffer, props);
      Moved(r);
      return r;
    }
    const int direction = distance > 0 ? 1 : -1;
    for (int64_t i = std::abs(static_cast<int64_t>(distance)); i > 1; --i) {
      if (const Result r = Step(direction, false, nullptr, nullptr)) return r;
    }
    return Step(direction, lock, buffer, props);
  }
  Result SetToBegin() override { return Reposition([&] { return vxe::CursorLayer::SetToBegin(); }, true); }
  Result SetToEnd() override { return Reposition([&] { return vxe::CursorLayer::SetToEnd(); }, true); }
  Result SetToRecordNo(uint32_t n) override {
    return Reposition([&] { return vxe::CursorLayer::SetToRecordNo(n); }, false);
  }
  Result SetToBookmark(const vxe::Bookmark& b) override {
    return Reposition([&] { return vxe::CursorLayer::SetToBookmark(b); }, false);
  }
  Result SetToKey(uint16_t mode, const uint8_t* key, uint16_t length, bool* exact, uint32_t* recordNo) override {
    return Reposition([&] { return vxe::CursorLayer::SetToKey(mode, key, length, exact, recordNo); }, true);
  }
  Result SwitchToIndex(const std::string& file, const std::string& tag, bool keep) override {
    return Reposition([&] { return vxe::CursorLayer::SwitchToIndex(file, tag, keep); }, false);
  }
  Result Modify(uint8_t* buffer, bool release) override {
    const Result r = vxe::CursorLayer::Modify(buffer, release);
    MarkChildrenStale();
    return r;
  }
  Result Insert(bool lock, uint8_t* buffer) override {
    const Result r = vxe::CursorLayer::Insert(lock, buffer);
    MarkChildrenStale();
    return r;
  }

  // Leaves a child of a CONSTRAIN link without its range, on the record it showed.
  void DropRange(RelationLink& link) {
    if (!link.rangeInstalled) return;
    link.rangeInstalled = false;
    const CursorHandle next = Next();
    vxe::Bookmark mark;
    const bool on = vxe::GetBookmark(next, mark) == kOk;
    vxe::ResetRange(next);
    if (on) vxe::SetToBookmark(next, mark);
  }

 private:
  bool HasSkipChildren() const {
    for (const RelationLink& l : links_)
      if (l.child->skipMark) return true;
    return false;
  }
  // After a move of this table: its children follow on their next read.
  void Moved(Result) { MarkChildrenStale(); }
  bool OnRecord() {
    vxe::Bookmark mark;
    return vxe::GetBookmark(Next(), mark) == kOk;
  }
  template <class Call>
  Result Reposition(Call call, bool followFirst) {
    // A constrained child keeps to its parent's records: its range is set first.
    if (followFirst && pending_ && constrainLink_) Follow();
    pending_ = nullptr;
    const Result r = call();
    MarkChildrenStale();
    return r;
  }

  // One move of this table, first through the matching records of the
  // children its moves step through (SET SKIP).
  Result Step(int direction, bool lock, uint8_t* buffer, vxe::RecordProps* props) {
    Follow();
    if (HasSkipChildren() && OnRecord()) {
      for (size_t i = links_.size(); i-- > 0;) {
        RelationNode* child = links_[i].child;
        if (!child->skipMark) continue;
        child->Follow();
        if (child->matched_ && child->StepMatching(direction) == kOk) {
          // The children after it start again from their first (or last) match.
          for (size_t j = i + 1; j < links_.size(); ++j) {
            RelationNode* later = links_[j].child;
            later->pending_ = this;
            later->wantLast_ = direction < 0;
            later->owner_.EngineRowSet().MarkStale();
          }
          child->owner_.EngineRowSet().MarkStale();
          child->MarkChildrenStale();
          return vxe::CursorLayer::GetCurrent(lock, buffer, props);
        }
      }
    }
    const Result r = direction > 0 ? vxe::CursorLayer::GetNext(lock, buffer, props)
                                   : vxe::CursorLayer::GetPrior(lock, buffer, props);
    Moved(r);
    if (direction < 0)
      for (RelationLink& l : links_) l.child->wantLast_ = l.child->skipMark;
    return r;
  }

  // The next (or prior) record with the key this table was positioned by;
  // records of other keys among the matches of a text prefix (keys that
  // differ from it only in case) are passed over.
  Result StepMatching(int direction) {
    if (!keyed_) return vxe::kEndOfFile;  // a record number matches once
    const CursorHandle next = Next();
    scratch_.resize(RecordSize() + 1);
    for (;;) {
      const Result r = direction > 0 ? vxe::GetNext(next, false, scratch_.data(), nullptr)
                                     : vxe::GetPrior(next, false, scratch_.data(), nullptr);
      if (r) return r;
      if (constrained_) return kOk;
      const KeyPlace place = PlaceOfKey(scratch_.data());
      if (place == KeyPlace::kMatch) return kOk;
      if (place == KeyPlace::kPast) return vxe::kEndOfFile;
    }
  }
  enum class KeyPlace { kMatch, kAmong, kPast };
  KeyPlace PlaceOfKey(const uint8_t* record) {
    std::vector<uint8_t> key;
    const size_t n = keyLength_;
    if (vxe::ExtractKey(Next(), record, key) != kOk || key.size() < n) return KeyPlace::kPast;
    if (std::memcmp(key.data(), key_.data(), n) == 0) return KeyPlace::kMatch;
    int order = 1;
    if (vxe::CompareKeysByGroup(Next(), key.data(), key_.data(), keyLength_, order) == kOk && order == 0)
      return KeyPlace::kAmong;
    return KeyPlace::kPast;
  }
  uint16_t RecordSize() {
    if (!recordSize_) {
      vxe::CursorProps p;
      if (vxe::GetCursorProps(Next(), p) == kOk) recordSize_ = p.recordSize;
    }
    return recordSize_;
  }

  // Positions this table on the first (or last) record whose key matches
  // the link's key on the parent's record.
  Result Position(RelationNode& parent, RelationLink& link) {
    const CursorHandle next = Next();
    matched_ = false;
    owner_.SetFoundFlag(0);
    uint16_t length = 0;
    Result r = Generator() ? Generator()(link, parent.owner_, owner_, key_, length) : Result{vxe::kNotSupported};
    keyLength_ = length;
    if (r == kOk && length == 0) r = vxe::kEndOfFile;
    vxe::IndexDesc d;
    keyed_ = vxe::GetIndexDesc(next, 0, d) == kOk;
    constrained_ = (link.flags & kRelationConstrain) != 0 && keyed_;
    constrainLink_ = (link.flags & kRelationConstrain) != 0;
    if (r == kOk && !keyed_) {
      // The key is a record number.
      uint32_t n = 0;
      std::memcpy(&n, key_.data(), sizeof n);
      r = n ? vxe::SetToRecordNo(next, n) : Result{vxe::kEndOfFile};
      // A record the child's filter or SET DELETED hides is no match: the
      // engine cursor itself is asked, below the layer that would show it.
      if (r == kOk) {
        const Result seen = vxe::GetCurrent(vxe::LowestLayer(next), false, nullptr, nullptr);
        if (seen == vxe::kOutOfRange || seen == vxe::kRecordDeleted) r = vxe::kEndOfFile;
      }
    } else if (r == kOk && constrained_) {
      const std::vector<uint8_t> wanted(key_.begin(), key_.begin() + length);
      if (!link.rangeInstalled || link.rangeKey != wanted) {
        vxe::ResetRange(next);
        r = vxe::SetRange(next, key_.data(), length, key_.data(), length, true);
        link.rangeInstalled = r == kOk;
        link.rangeKey = wanted;
      }
      if (r == kOk) r = wantLast_ ? vxe::SetToEnd(next) : vxe::SetToBegin(next);
      if (r == kOk) r = wantLast_ ? vxe::GetPrior(next, false, nullptr, nullptr) : vxe::GetNext(next, false, nullptr, nullptr);
    } else if (r == kOk) {
      r = vxe::SetToKey(next, 0, key_.data(), length);
      if (r == kOk && wantLast_) {
        // The last match: counted from the first, then stepped to.
        uint32_t count = 0;
        while (StepMatching(1) == kOk) ++count;
        r = vxe::SetToKey(next, 0, key_.data(), length);
        for (uint32_t i = 0; r == kOk && i < count; ++i) r = StepMatching(1);
      }
    }
    wantLast_ = false;
    if (r == kOk) {
      matched_ = true;
      owner_.SetFoundFlag(1);
      MarkChildrenStale();
      return kOk;
    }
    // No record to show: the table stands past its end.
    vxe::SetToEnd(next);
    MarkChildrenStale();
    if (r == vxe::kKeyCallbackFailed || (r >> 8) == 0x28) return r;
    return vxe::kEndOfFile;
  }

  CFenwaDriver& owner_;
  std::vector<RelationLink> links_;
  std::vector<RelationNode*> parents_;
  RelationNode* pending_ = nullptr;
  std::vector<uint8_t> key_, scratch_;
  uint16_t keyLength_ = 0;
  uint16_t recordSize_ = 0;
  bool matched_ = false;
  bool keyed_ = false;
  bool constrained_ = false;
  bool constrainLink_ = false;  // the first parent's link has CONSTRAIN
  bool wantLast_ = false;
};

namespace {

std::unordered_map<const CFenwaDriver*, RelationNode*>& Nodes() {
  static std::unordered_map<const CFenwaDriver*, RelationNode*> nodes;
  return nodes;
}

// The table's relation layer, stacked on its cursor when it has none.
Result Attach(CFenwaDriver& driver, RelationNode*& node) {
  node = RelationNodeOf(driver);
  if (node) return kOk;
  auto layer = std::make_unique<RelationNode>(driver);
  RelationNode* raw = layer.get();
  CursorHandle top = 0;
  if (const Result r = vxe::StackLayer(driver.EngineCursor(), vxe::kLayerRelation, 0, std::move(layer), top)) return r;
  driver.Rowset().handle = top;
  Nodes()[&driver] = raw;
  node = raw;
  return kOk;
}

// Removes the layer of a table left without links.
void DetachIfUnused(RelationNode* node) {
  if (!node || !node->Links().empty() || !node->Parents().empty()) return;
  CFenwaDriver& driver = node->Owner();
  Nodes().erase(&driver);
  CursorHandle top = driver.EngineCursor();
  if (vxe::RemoveLayer(top, node->Handle()) == kOk) driver.Rowset().handle = top;
}

void Unlink(RelationNode& parent, size_t i) {
  RelationLink& link = parent.Links()[i];
  RelationNode* child = link.child;
  child->DropRange(link);
  child->ForgetParent(&parent);
  parent.Links().erase(parent.Links().begin() + static_cast<std::ptrdiff_t>(i));
  DetachIfUnused(child);
}

}  // namespace

RelationNode::~RelationNode() {
  auto it = Nodes().find(&owner_);
  if (it != Nodes().end() && it->second == this) Nodes().erase(it);
  for (RelationNode* parent : parents_) {
    auto& links = parent->links_;
    links.erase(std::remove_if(links.begin(), links.end(), [this](const RelationLink& l) { return l.child == this; }),
                links.end());
  }
  for (RelationLink& l : links_) l.child->ForgetParent(this);
}

void RegisterRelationKeyGenerator(RelationKeyGenerator generator) { Generator() = generator; }

RelationNode* RelationNodeOf(CFenwaDriver& driver) {
  auto it = Nodes().find(&driver);
  return it == Nodes().end() ? nullptr : it->second;
}

Result RelationAdd(CFenwaDriver& parentDriver, CFenwaDriver& childDriver, const std::u16string& keyText,
                   uint16_t flags) {
  RelationNode* parent = RelationNodeOf(parentDriver);
  RelationNode* child = RelationNodeOf(childDriver);
  // Every refusal comes before anything is stacked or linked.
  if (&parentDriver == &childDriver) return kRelationRefused;
  if (parent && child && (parent->LinkTo(child) || parent->IsBelow(child))) return kRelationRefused;
  if (parent && parent->Links().size() >= kMaxRelationLinks) return kRelationFull;
  if (child && child->Parents().size() >= kMaxRelationLinks) return kRelationFull;
  if (const Result r = Attach(parentDriver, parent)) return r;
  if (const Result r = Attach(childDriver, child)) {
    DetachIfUnused(parent);
    return r;
  }
  RelationLink link;
  link.child = child;
  link.keyText = keyText;
  link.flags = flags;
  parent->Links().push_back(std::move(link));
  child->AddParent(parent, flags);
  return kOk;
}

void RelationClearAll(CFenwaDriver& driver, bool alsoAsChild) {
  RelationNode* node = RelationNodeOf(driver);
  if (!node) return;
  while (!node->Links().empty()) Unlink(*node, node->Links().size() - 1);
  if (alsoAsChild) {
    while (!node->Parents().empty()) {
      RelationNode* parent = node->Parents().back();
      for (size_t i = 0; i < parent->Links().size(); ++i) {
        if (parent->Links()[i].child == node) {
          // The parent may lose its last link: its layer goes when it has no parents either.
          Unlink(*parent, i);
          DetachIfUnused(parent);
          break;
        }
      }
      if (RelationNodeOf(driver) != node) return;  // the node went with its last link
    }
  }
  DetachIfUnused(node);
}

size_t RelationCount(CFenwaDriver& driver) {
  RelationNode* node = RelationNodeOf(driver);
  return node ? node->Links().size() : 0;
}

const RelationLink* RelationLinkAt(CFenwaDriver& driver, size_t i) {
  RelationNode* node = RelationNodeOf(driver);
  return node && i < node->Links().size() ? &node->Links()[i] : nullptr;
}

CFenwaDriver* RelationChildDriver(CFenwaDriver& driver, size_t i) {
  const RelationLink* link = RelationLinkAt(driver, i);
  return link ? &link->child->Owner() : nullptr;
}

bool RelationIsDescendant(CFenwaDriver& driver, CFenwaDriver& other) {
  RelationNode* a = RelationNodeOf(driver);
  RelationNode* b = RelationNodeOf(other);
  return a && b && b->IsBelow(a);
}

bool RelationHasParents(CFenwaDriver& driver) {
  RelationNode* node = RelationNodeOf(driver);
  return node && !node->Parents().empty();
}

Result RelationSetSkip(CFenwaDriver& driver, bool mark) {
  RelationNode* node = RelationNodeOf(driver);
  if (!node) return vxe::kLayerRefused;
  node->skipMark = mark;
  return kOk;
}

bool RelationSkipMark(CFenwaDriver& driver) {
  RelationNode* node = RelationNodeOf(driver);
  return node && node->skipMark;
}

void RelationFollow(CFenwaDriver& driver) { driver.EngineRowSet().FollowIfStale(); }

void RelationRecordChanged(CFenwaDriver& driver) {
  if (RelationNode* node = RelationNodeOf(driver)) node->MarkChildrenStale();
}

}  // namespace vorn::data
