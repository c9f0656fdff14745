// Cached updates as a cursor layer.
#include "vxe/cached_updates.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vxe/cursor.h"
#include "vxe/dbf_table.h"
#include "vxe/layers.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

// A record as the cache holds it: its bytes (deletion byte first) and the
// memo contents written to it since it was cached.
struct CachedRecord {
  std::vector<uint8_t> bytes;
  std::map<uint16_t, std::string> blobs;
  bool rewritten = false;        // bytes differ from the table's record
  bool deleted = false;
  bool deletedInTable = false;   // the table's record was deleted already
};

class CachedUpdatesLayer final : public CursorLayer {
 public:
  Result SetToBegin() override {
    newAt_ = -1;
    return CursorLayer::SetToBegin();
  }
  Result SetToEnd() override {
    const Result r = CursorLayer::SetToEnd();
    newAt_ = static_cast<int64_t>(added_.size());
    return r;
  }
  Result GetNext(bool lock, uint8_t* buffer, RecordProps* props) override {
    if (newAt_ >= 0) return StepNew(newAt_ + 1, 1, buffer, props);
    const Result r = TableStep(true, lock, buffer, props);
    if (r == kEndOfFile) return StepNew(0, 1, buffer, props);
    return r;
  }
  Result GetPrior(bool lock, uint8_t* buffer, RecordProps* props) override {
    if (newAt_ >= 0) {
      const Result r = StepNew(newAt_ - 1, -1, buffer, props);
      if (r != kBeginOfFile) return r;
    }
    return TableStep(false, lock, buffer, props);
  }
  Result GetRelative(int32_t distance, bool lock, uint8_t* buffer, RecordProps* props) override {
    if (distance == 0) return GetCurrent(lock, buffer, props);
    Result r = kOk;
    for (int32_t i = distance < 0 ? -distance : distance; i > 0 && r == kOk; --i)
      r = distance > 0 ? GetNext(lock, buffer, props) : GetPrior(lock, buffer, props);
    return r;
  }
  Result GetCurrent(bool lock, uint8_t* buffer, RecordProps* props) override {
    if (newAt_ >= static_cast<int64_t>(added_.size())) return Fail(kEndOfFile);
    if (newAt_ >= 0) return Deliver(added_[static_cast<size_t>(newAt_)], 0, buffer, props);
    RecordProps own;
    const Result r = CursorLayer::GetCurrent(lock, Scratch(), &own);
    if (r) return r;
    return Substitute(own, buffer, props);
  }
  Result ReadBlock(uint32_t count, uint8_t* buffer, uint32_t& read) override {
    const uint16_t size = RecordSize();
    for (read = 0; read < count; ++read) {
      if (Result r = GetNext(false, buffer + static_cast<size_t>(read) * size, nullptr)) return r;
    }
    return kOk;
  }
  Result SetToRecordNo(uint32_t recordNo) override {
    newAt_ = -1;
    return CursorLayer::SetToRecordNo(recordNo);
  }
  Result SetToBookmark(const Bookmark& bookmark) override {
    newAt_ = -1;
    return CursorLayer::SetToBookmark(bookmark);
  }
  Result SwitchToIndex(const std::string& file, const std::string& tag, bool keepPosition) override {
    if (newAt_ >= 0) keepPosition = false;
    newAt_ = -1;
    return CursorLayer::SwitchToIndex(file, tag, keepPosition);
  }
  Result SetToKey(uint16_t mode, const uint8_t* key, uint16_t length, bool* exact, uint32_t* recordNo) override {
    newAt_ = -1;
    return CursorLayer::SetToKey(mode, key, length, exact, recordNo);
  }
  Result SetRange(const uint8_t* low, uint16_t lowLength, const uint8_t* high, uint16_t highLength,
                  bool inclusive) override {
    newAt_ = -1;
    return CursorLayer::SetRange(low, lowLength, high, highLength, inclusive);
  }
  Result ResetRange() override {
    newAt_ = -1;
    return CursorLayer::ResetRange();
  }

  Result Insert(bool, uint8_t* buffer) override {
    Cursor* c = FindCursor(Handle());
    if (!c || !buffer) return Fail(buffer ? kInvalidHandle : kInvalidParameter);
    if (Result r = CheckWritable(*c)) return r;
    CachedRecord record;
    record.bytes.assign(buffer, buffer + RecordSize());
    record.bytes[0] = ' ';
    record.rewritten = true;
    TakeBlobs(*c, record);
    added_.push_back(std::move(record));
    newAt_ = static_cast<int64_t>(added_.size()) - 1;
    return kOk;
  }
  Result Modify(uint8_t* buffer, bool releaseLock) override {
    Cursor* c = FindCursor(Handle());
    if (!c || !buffer) return Fail(buffer ? kInvalidHandle : kInvalidParameter);
    if (Result r = CheckWritable(*c)) return r;
    CachedRecord* record = nullptr;
    if (Result r = CurrentEntry(record)) return r;
    const uint8_t deletion = record->bytes[0];
    record->bytes.assign(buffer, buffer + RecordSize());
    record->bytes[0] = deletion;
    record->rewritten = true;
    TakeBlobs(*c, *record);
    if (releaseLock && newAt_ < 0) (void)ReleaseRecordLock(Next());
    return kOk;
  }
  Result Delete() override {
    Cursor* c = FindCursor(Handle());
    if (!c) return Fail(kInvalidHandle);
    if (Result r = CheckWritable(*c)) return r;
    CachedRecord* record = nullptr;
    if (Result r = CurrentEntry(record)) return r;
    record->deleted = true;
    record->bytes[0] = '*';
    return kOk;
  }

  // The memo of the record the cursor stands on, when the cache holds it.
  const std::string* CachedBlob(uint16_t field) {
    if (writing_) return nullptr;
    const CachedRecord* record = nullptr;
    if (newAt_ >= 0 && newAt_ < static_cast<int64_t>(added_.size())) {
      record = &added_[static_cast<size_t>(newAt_)];
    } else if (newAt_ < 0) {
      const Cursor* c = FindCursor(Handle());
      if (!c || c->where != Cursor::Where::kOn) return nullptr;
      auto it = changed_.find(c->recordNo);
      if (it != changed_.end()) record = &it->second;
    }
    if (!record) return nullptr;
    auto blob = record->blobs.find(field);
    return blob == record->blobs.end() ? nullptr : &blob->second;
  }

  // How many more (or fewer) records the cached state has than the table.
  int64_t CountChange(bool hideDeleted) const {
    int64_t change = 0;
    for (const CachedRecord& record : added_) change += hideDeleted && record.deleted ? 0 : 1;
    if (hideDeleted) {
      for (const auto& [number, record] : changed_) change -= record.deleted && !record.deletedInTable ? 1 : 0;
    }
    return change;
  }

  Result Apply(uint16_t operation) {
    switch (operation) {
      case kCachedWrite: return WriteThrough();
      case kCachedAccept:
      case kCachedCancel:
        changed_.clear();
        added_.clear();
        if (newAt_ >= 0) {
          newAt_ = -1;
          return CursorLayer::SetToEnd();
        }
        return kOk;
      default: return Fail(kInvalidParameter);
    }
  }

 private:
  uint16_t RecordSize() {
    const Cursor* c = FindCursor(Handle());
    return c ? c->layout.recordSize : 0;
  }
  uint8_t* Scratch() {
    scratch_.resize(RecordSize());
    return scratch_.data();
  }
  bool HideDeleted() {
    const Cursor* c = FindCursor(Handle());
    return c && !c->showDeleted;
  }
  static Result CheckWritable(const Cursor& c) {
    return c.readOnly ? Fail(kTableReadOnly, kContextTable, c.path) : kOk;
  }

  Result Deliver(const CachedRecord& record, uint32_t recordNo, uint8_t* buffer, RecordProps* props) {
    if (buffer) std::memcpy(buffer, record.bytes.data(), record.bytes.size());
    if (props) {
      *props = RecordProps{};
      props->seqNo = props->physicalNo = recordNo;
      props->status = recordNo ? 0 : 2;
      props->deleted = record.deleted ? 1 : 0;
    }
    return kOk;
  }
  // The table's record just read (in the scratch buffer), or the cache's version of it.
  Result Substitute(const RecordProps& own, uint8_t* buffer, RecordProps* props) {
    auto it = changed_.find(own.physicalNo);
    if (it != changed_.end()) {
      Deliver(it->second, own.physicalNo, buffer, props);
      if (props) props->seqNo = own.seqNo;
      return kOk;
    }
    if (buffer) std::memcpy(buffer, scratch_.data(), scratch_.size());
    if (props) *props = own;
    return kOk;
  }
  // A move over the table's records, passing over those the cache deleted
  // while deleted records are hidden.
  Result TableStep(bool forward, bool lock, uint8_t* buffer, RecordProps* props) {
    const bool hide = HideDeleted();
    for (;;) {
      RecordProps own;
      const Result r = forward ? CursorLayer::GetNext(lock, Scratch(), &own)
                               : CursorLayer::GetPrior(lock, Scratch(), &own);
      if (r) return r;
      auto it = changed_.find(own.physicalNo);
      if (hide && it != changed_.end() && it->second.deleted) continue;
      return Substitute(own, buffer, props);
    }
  }
  Result StepNew(int64_t at, int direction, uint8_t* buffer, RecordProps* props) {
    const bool hide = HideDeleted();
    const int64_t count = static_cast<int64_t>(added_.size());
    for (; at >= 0 && at < count; at += direction) {
      if (hide && added_[static_cast<size_t>(at)].deleted) continue;
      newAt_ = at;
      return Deliver(added_[static_cast<size_t>(at)], 0, buffer, props);
    }
    if (direction > 0) {
      newAt_ = count;
      return Fail(kEndOfFile);
    }
    newAt_ = -1;
    return Fail(kBeginOfFile);
  }
  // The cache's record for the one the cursor stands on (made from the
  // table's record when the cache has none yet).
  Result CurrentEntry(CachedRecord*& record) {
    if (newAt_ >= static_cast<int64_t>(added_.size())) return Fail(kEndOfFile);
    if (newAt_ >= 0) {
      record = &added_[static_cast<size_t>(newAt_)];
      return kOk;
    }
    RecordProps own;
    if (Result r = CursorLayer::GetCurrent(false, Scratch(), &own)) return r;
    auto [it, made] = changed_.try_emplace(own.physicalNo);
    if (made) {
      it->second.bytes = scratch_;
      it->second.deleted = it->second.deletedInTable = own.deleted != 0;
    }
    record = &it->second;
    return kOk;
  }
  // Memo contents written to the record buffer stay with the cached record
  // instead of going to the memo file.
  static void TakeBlobs(Cursor& c, CachedRecord& record) {
    for (auto& [field, blob] : c.blobs) {
      if (blob.dirty) record.blobs[field] = std::move(blob.data);
    }
    c.blobs.clear();
  }
  Result PutBlobs(const CachedRecord& record, uint8_t* buffer) {
    for (const auto& [field, data] : record.blobs) {
      Result r = OpenBlob(Next(), buffer, field, 0);
      if (r == kOk) r = TruncateBlob(Next(), buffer, field, 0);
      if (r == kOk && !data.empty())
        r = PutBlob(Next(), buffer, field, 0, static_cast<uint32_t>(data.size()), data.data());
      if (r) return r;
    }
    return kOk;
  }
  // Writes every cached change to the cursor below: rewrites and deletions
  // in record-number order, then the new records in the order made.
  Result WriteThrough() {
    Cursor* c = FindCursor(Handle());
    if (!c) return Fail(kInvalidHandle);
    const bool showDeleted = c->showDeleted;
    c->showDeleted = true;
    writing_ = true;
    std::vector<uint8_t> buffer;
    Result r = kOk;
    for (auto& [number, record] : changed_) {
      if ((r = CursorLayer::SetToRecordNo(number)) != kOk) break;
      if ((r = CursorLayer::GetCurrent(false, Scratch(), nullptr)) != kOk) break;
      if (record.rewritten) {
        buffer = record.bytes;
        if ((r = PutBlobs(record, buffer.data())) != kOk) break;
        if ((r = CursorLayer::Modify(buffer.data(), true)) != kOk) break;
      }
      if (record.deleted && !record.deletedInTable && (r = CursorLayer::Delete()) != kOk) break;
    }
    for (size_t i = 0; r == kOk && i < added_.size(); ++i) {
      const CachedRecord& record = added_[i];
      if (record.deleted) continue;  // made and deleted again before it reached the table
      buffer = record.bytes;
      if ((r = PutBlobs(record, buffer.data())) != kOk) break;
      r = CursorLayer::Insert(false, buffer.data());
    }
    if (r) (void)FreeBlob(Next(), buffer.data(), 0);
    writing_ = false;
    c->showDeleted = showDeleted;
    newAt_ = -1;
    return r;
  }

  std::map<uint32_t, CachedRecord> changed_;
  std::vector<CachedRecord> added_;
  // -1: the cursor below decides the position; 0..n-1 on a new record; n after the last.
  int64_t newAt_ = -1;
  std::vector<uint8_t> scratch_;
  bool writing_ = false;
};

CachedUpdatesLayer* CachedLayerOf(CursorHandle h) {
  CursorLayer* layer = FindLayer(h);
  return layer && layer->Kind() == kLayerCachedUpdates ? static_cast<CachedUpdatesLayer*>(layer) : nullptr;
}

}  // namespace

Result BeginCachedUpdates(CursorHandle cursor, CursorHandle& cached) {
  cached = 0;
  if (!FindCursor(cursor)) return Fail(kInvalidHandle);
  return StackLayer(cursor, kLayerCachedUpdates, 0, std::make_unique<CachedUpdatesLayer>(), cached);
}

Result EndCachedUpdates(CursorHandle cached, CursorHandle& cursor) {
  if (!CachedLayerOf(cached)) return Fail(kInvalidHandle);
  cursor = cached;
  return RemoveLayer(cursor, cached);
}

Result ApplyCachedUpdates(CursorHandle cached, uint16_t operation) {
  CachedUpdatesLayer* layer = CachedLayerOf(cached);
  return layer ? layer->Apply(operation) : Fail(kInvalidHandle);
}

bool CachedBlobOf(Cursor& c, uint16_t field, std::string& data) {
  if (!c.top) return false;
  auto* layer = static_cast<CachedUpdatesLayer*>(FindLayerOfKind(c.top, kLayerCachedUpdates));
  const std::string* blob = layer ? layer->CachedBlob(field) : nullptr;
  if (!blob) return false;
  data = *blob;
  return true;
}

int64_t CachedCountChange(Cursor& c, bool hideDeleted) {
  if (!c.top) return 0;
  auto* layer = static_cast<CachedUpdatesLayer*>(FindLayerOfKind(c.top, kLayerCachedUpdates));
  return layer ? layer->CountChange(hideDeleted) : 0;
}

}  // namespace vorn::vxe
