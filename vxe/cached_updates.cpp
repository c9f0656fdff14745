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

// The layer owns the cache and lends it to its engine cursor, whose reads
// (moves, filters, index orders, counts, bookmarks) see the cached state:
// the layer itself takes only the writes.
class CachedUpdatesLayer final : public CursorLayer {
 public:
  explicit CachedUpdatesLayer(CursorHandle engine) : engine_(engine) {}
  ~CachedUpdatesLayer() override {
    if (Cursor* c = Cursors().Find(engine_); c && c->cached == &view_) {
      c->cached = nullptr;
      UpdatePlainScan(*c);
    }
  }
  void Attach(Cursor& c) {
    c.cached = &view_;
    UpdatePlainScan(c);
  }

  Result Insert(bool, uint8_t* buffer) override {
    Cursor* c = FindCursor(Handle());
    if (!c || !buffer) return Fail(buffer ? kInvalidHandle : kInvalidParameter);
    if (Result r = CheckWritable(*c)) return r;
    if (view_.added.size() >= 0xFFFFFFFFu - kCachedRecordBase) return Fail(kValueTooBig, kContextTable, c->path);
    CachedRecord record;
    record.bytes.assign(buffer, buffer + c->layout.recordSize);
    // A mark the buffer brings is kept, as the table's own insert keeps it.
    record.deleted = buffer[0] == '*' && !c->cantrix;
    record.bytes[0] = record.deleted ? '*' : ' ';
    record.rewritten = true;
    TakeBlobs(*c, record);
    view_.added.push_back(std::move(record));
    Changed(*c, kCachedRecordBase + static_cast<uint32_t>(view_.added.size() - 1));
    c->where = Cursor::Where::kOn;
    c->recordNo = kCachedRecordBase + static_cast<uint32_t>(view_.added.size() - 1);
    return kOk;
  }
  Result Modify(uint8_t* buffer, bool releaseLock) override {
    Cursor* c = FindCursor(Handle());
    if (!c || !buffer) return Fail(buffer ? kInvalidHandle : kInvalidParameter);
    if (Result r = CheckWritable(*c)) return r;
    CachedRecord* record = nullptr;
    if (Result r = CurrentEntry(*c, record)) return r;
    const uint8_t deletion = record->bytes[0];
    record->bytes.assign(buffer, buffer + c->layout.recordSize);
    record->bytes[0] = deletion;
    record->rewritten = true;
    TakeBlobs(*c, *record);
    Changed(*c, c->recordNo);
    if (releaseLock && !IsCachedNewRecord(c->recordNo)) (void)ReleaseRecordLock(Next());
    return kOk;
  }
  Result Delete() override { return MarkDeleted(true); }
  Result Undelete() override { return MarkDeleted(false); }

  // The memo of the record the cursor stands on, when the cache holds it.
  const std::string* CachedBlob(const Cursor& c, uint16_t field) const {
    if (view_.writing || c.where != Cursor::Where::kOn) return nullptr;
    const CachedRecord* record = CachedRecordAt(c, c.recordNo);
    if (!record) return nullptr;
    auto blob = record->blobs.find(field);
    return blob == record->blobs.end() ? nullptr : &blob->second;
  }

  Result Apply(uint16_t operation) {
    switch (operation) {
      case kCachedWrite: return WriteThrough();
      case kCachedAccept:
      case kCachedCancel: {
        view_.changed.clear();
        view_.added.clear();
        Cursor* c = FindCursor(Handle());
        if (!c) return kOk;
        Emptied(*c);
        // A new record that was not written has no place to stand on.
        if (c->where == Cursor::Where::kOn && IsCachedNewRecord(c->recordNo)) c->where = Cursor::Where::kAfterLast;
        return kOk;
      }
      default: return Fail(kInvalidParameter);
    }
  }

 private:
  static Result CheckWritable(const Cursor& c) {
    return c.readOnly ? Fail(kTableReadOnly, kContextTable, c.path) : RefuseWhileBusy(c);
  }
  // Every cached change of record n: the cursor's orders follow, and its
  // filters judge the changed record again.
  void Changed(Cursor& c, uint32_t n) {
    view_.version = NextVersion();
    view_.log.push_back(n);
    c.filters.passed = 0;
  }
  // The cache emptied or written through: orders are made again.
  void Emptied(Cursor& c) {
    view_.version = view_.logStart = NextVersion();
    view_.log.clear();
    c.filters.passed = 0;
  }
  static uint64_t NextVersion() {
    static uint64_t changes = 0;  // one count for every cache: a version is never met twice
    return ++changes;
  }
  Result MarkDeleted(bool deleted) {
    Cursor* c = FindCursor(Handle());
    if (!c) return Fail(kInvalidHandle);
    if (Result r = CheckWritable(*c)) return r;
    CachedRecord* record = nullptr;
    if (Result r = CurrentEntry(*c, record)) return r;
    record->deleted = deleted;
    record->bytes[0] = deleted ? '*' : ' ';
    Changed(*c, c->recordNo);
    return kOk;
  }
  // The cache's record for the one the cursor stands on (made from the
  // table's record when the cache has none yet).
  Result CurrentEntry(Cursor& c, CachedRecord*& record) {
    if (c.where == Cursor::Where::kBeforeFirst) return Fail(kBeginOfFile);
    if (c.where == Cursor::Where::kAfterLast) return Fail(kEndOfFile);
    const uint32_t n = c.recordNo;
    if (IsCachedNewRecord(n)) {
      if (n - kCachedRecordBase >= view_.added.size()) return Fail(kEndOfFile);
      record = &view_.added[n - kCachedRecordBase];
      return kOk;
    }
    auto it = view_.changed.find(n);
    if (it == view_.changed.end()) {
      if (n < 1 || n > c.layout.recordCount) return Fail(kEndOfFile);
      const uint8_t* bytes = nullptr;
      if (Result r = TableRecordBytes(c, n, bytes)) return r;
      it = view_.changed.try_emplace(n).first;
      it->second.bytes.assign(bytes, bytes + c.layout.recordSize);
      it->second.deleted = it->second.deletedInTable = bytes[0] == '*';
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
  // in record-number order, then the new records in the order made. The
  // cursor's reads see the table meanwhile (the engine's writes compare
  // with what the table holds).
  Result WriteThrough() {
    Cursor* c = FindCursor(Handle());
    if (!c) return Fail(kInvalidHandle);
    const bool showDeleted = c->showDeleted;
    c->showDeleted = true;
    view_.writing = true;
    std::vector<uint8_t> buffer;
    Result r = kOk;
    for (auto& [number, record] : view_.changed) {
      if ((r = CursorLayer::SetToRecordNo(number)) != kOk) break;
      if ((r = CursorLayer::GetCurrent(false, nullptr, nullptr)) != kOk) break;
      if (record.rewritten) {
        buffer = record.bytes;
        if ((r = PutBlobs(record, buffer.data())) != kOk) break;
        if ((r = CursorLayer::Modify(buffer.data(), true)) != kOk) break;
      }
      if (record.deleted != record.deletedInTable) {
        if ((r = record.deleted ? CursorLayer::Delete() : CursorLayer::Undelete()) != kOk) break;
      }
    }
    for (size_t i = 0; r == kOk && i < view_.added.size(); ++i) {
      const CachedRecord& record = view_.added[i];
      if (record.deleted) continue;  // made and deleted again before it reached the table
      buffer = record.bytes;
      if ((r = PutBlobs(record, buffer.data())) != kOk) break;
      r = CursorLayer::Insert(false, buffer.data());
    }
    if (r) (void)FreeBlob(Next(), buffer.data(), 0);
    view_.writing = false;
    c->showDeleted = showDeleted;
    Emptied(*c);
    return r;
  }

  CursorHandle engine_;
  CachedView view_;
};

CachedUpdatesLayer* CachedLayerOf(CursorHandle h) {
  CursorLayer* layer = FindLayer(h);
  return layer && layer->Kind() == kLayerCachedUpdates ? static_cast<CachedUpdatesLayer*>(layer) : nullptr;
}

}  // namespace

Result BeginCachedUpdates(CursorHandle cursor, CursorHandle& cached) {
  cached = 0;
  Cursor* c = FindCursor(cursor);
  if (!c) return Fail(kInvalidHandle);
  if (c->cached) return Fail(kInvalidParameter);  // one cache per cursor
  auto layer = std::make_unique<CachedUpdatesLayer>(c->self);
  CachedUpdatesLayer& made = *layer;
  if (Result r = StackLayer(cursor, kLayerCachedUpdates, 0, std::move(layer), cached)) return r;
  made.Attach(*c);
  return kOk;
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

const CachedRecord* CachedRecordAt(const Cursor& c, uint32_t n) {
  if (!c.cached) return nullptr;
  if (IsCachedNewRecord(n)) {
    const size_t at = n - kCachedRecordBase;
    return at < c.cached->added.size() ? &c.cached->added[at] : nullptr;
  }
  auto it = c.cached->changed.find(n);
  return it == c.cached->changed.end() ? nullptr : &it->second;
}

bool CachedBlobOf(Cursor& c, uint16_t field, std::string& data) {
  if (!c.top) return false;
  auto* layer = static_cast<CachedUpdatesLayer*>(FindLayerOfKind(c.top, kLayerCachedUpdates));
  const std::string* blob = layer ? layer->CachedBlob(c, field) : nullptr;
  if (!blob) return false;
  data = *blob;
  return true;
}

}  // namespace vorn::vxe
