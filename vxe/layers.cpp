// Cursor layers and clone cursors.
#include "vxe/layers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "vxe/cursor.h"
#include "vxe/dbf_table.h"
#include "vxe/handle_table.h"
#include "vxe/index.h"
#include "vxe/index_hooks.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

using LayerTable = HandleTable<CursorLayer, HandleKind::kLayer>;
// The table owns the layers: StackLayer hands each one over with Add, and the pointer Remove
// returns destroys it. Being a function-local static, it is built on the first call, so nothing
// depends on the start-up order of other units.
LayerTable& Layers() {
  static LayerTable table;
  return table;
}

}  // namespace

// ---- forwarding defaults ----

Result CursorLayer::GetCursorProps(CursorProps& props) { return vxe::GetCursorProps(next_, props); }
// The vxe:: qualifier is needed in all these forwards: inside the class the bare name finds the
// member itself, which hides the free function.
Result CursorLayer::SetCursorProp(uint32_t id, const PropValue& value) { return vxe::SetCursorProp(next_, id, value); }
Result CursorLayer::SetToBegin() { return vxe::SetToBegin(next_); }
Result CursorLayer::SetToEnd() { return vxe::SetToEnd(next_); }
Result CursorLayer::GetNext(bool lock, uint8_t* buffer, RecordProps* props) {
  return vxe::GetNext(next_, lock, buffer, props);
}
Result CursorLayer::GetPrior(bool lock, uint8_t* buffer, RecordProps* props) {
  return vxe::GetPrior(next_, lock, buffer, props);
}
Result CursorLayer::GetRelative(int32_t distance, bool lock, uint8_t* buffer, RecordProps* props) {
  return vxe::GetRelative(next_, distance, lock, buffer, props);
}
Result CursorLayer::GetCurrent(bool lock, uint8_t* buffer, RecordProps* props) {
  return vxe::GetCurrent(next_, lock, buffer, props);
}
// The whole block goes to the handle below, so this layer's own GetNext is not called for its
// records. A layer that overrides GetNext to skip or change records must override this too, or
// block reads pass it by.
Result CursorLayer::ReadBlock(uint32_t count, uint8_t* buffer, uint32_t& read) {
  return vxe::ReadBlock(next_, count, buffer, read);
}
Result CursorLayer::SetToRecordNo(uint32_t recordNo) { return vxe::SetToRecordNo(next_, recordNo); }
Result CursorLayer::SetToBookmark(const Bookmark& bookmark) { return vxe::SetToBookmark(next_, bookmark); }
Result CursorLayer::SwitchToIndex(const std::string& file, const std::string& tag, bool keepPosition) {
  return vxe::SwitchToIndex(next_, file, tag, keepPosition);
}
Result CursorLayer::SetToKey(uint16_t mode, const uint8_t* key, uint16_t length, bool* exact, uint32_t* recordNo) {
  return vxe::SetToKey(next_, mode, key, length, exact, recordNo);
}
Result CursorLayer::SetRange(const uint8_t* low, uint16_t lowLength, const uint8_t* high, uint16_t highLength,
                             bool inclusive) {
  return vxe::SetRange(next_, low, lowLength, high, highLength, inclusive);
}
Result CursorLayer::ResetRange() { return vxe::ResetRange(next_); }
Result CursorLayer::AddFilter(void* clientData, uint16_t priority, bool mayAbort, const uint8_t* tree,
                              FilterCallback callback, FilterHandle& filter) {
  return vxe::AddFilter(next_, clientData, priority, mayAbort, tree, callback, filter);
}
Result CursorLayer::DropFilter(FilterHandle filter) { return vxe::DropFilter(next_, filter); }
Result CursorLayer::ActivateFilter(FilterHandle filter) { return vxe::ActivateFilter(next_, filter); }
Result CursorLayer::DeactivateFilter(FilterHandle filter) { return vxe::DeactivateFilter(next_, filter); }
Result CursorLayer::Insert(bool lock, uint8_t* buffer) { return vxe::Insert(next_, lock, buffer); }
Result CursorLayer::Modify(uint8_t* buffer, bool releaseLock) { return vxe::Modify(next_, buffer, releaseLock); }
Result CursorLayer::Delete() { return vxe::Delete(next_); }
Result CursorLayer::Undelete() { return vxe::Undelete(next_); }

// ---- the stack ----

CursorLayer* FindLayer(CursorHandle h) { return IsLayerHandle(h) ? Layers().Find(h) : nullptr; }

CursorHandle NextLayer(CursorHandle h) {
  const CursorLayer* layer = FindLayer(h);
  return layer ? layer->Next() : 0;
}

// An engine handle comes back as it was given, not looked up, so callers still have to find it in
// Cursors(). A stale layer handle anywhere on the way down gives 0, and so does a chain of more
// than 64 layers.
CursorHandle LowestLayer(CursorHandle h) {
  // Stacks are short; the bound only guards against a damaged chain.
  for (int depth = 0; IsLayerHandle(h) && depth < 64; ++depth) {
    const CursorLayer* layer = Layers().Find(h);
    if (!layer) return 0;
    h = layer->Next();
  }
  return IsLayerHandle(h) ? 0 : h;
}

// Goes down to the engine cursor first, because only that one records the top; any handle of a
// stack thus gives the same answer. A `top` of 0 means no layers.
CursorHandle TopLayer(CursorHandle h) {
  Cursor* c = Cursors().Find(LowestLayer(h));
  if (!c) return 0;
  return c->top ? c->top : c->self;
}

uint16_t LayerKind(CursorHandle h) {
  if (const CursorLayer* layer = FindLayer(h)) return layer->Kind();
  return Cursors().Find(h) ? kLayerEngine : 0;
}

// The walk ends by itself at the engine cursor, whose handle FindLayer answers with null;
// kLayerEngine is therefore never found here.
CursorLayer* FindLayerOfKind(CursorHandle h, uint16_t kind) {
  for (CursorLayer* layer = FindLayer(h); layer; layer = FindLayer(layer->Next())) {
    if (layer->Kind() == kind) return layer;
  }
  return nullptr;
}

Result StackLayer(CursorHandle top, uint16_t kind, uint32_t privateSize, std::unique_ptr<CursorLayer> layer,
                  CursorHandle& newTop) {
  newTop = 0;
  Cursor* c = Cursors().Find(LowestLayer(top));
  if (!c || !layer || kind == kLayerEngine || kind == 0) return Fail(c ? kInvalidParameter : kInvalidHandle);
  // Only the top of a stack takes another layer: one below would be skipped by the callers.
  if (top != (c->top ? c->top : c->self)) return Fail(kInvalidParameter);
  // Kept because the move below empties `layer`, while the handle is known only once the table has
  // taken the object.
  CursorLayer* raw = layer.get();
  raw->kind_ = kind;
  raw->next_ = top;
  // Not resized after this, so a pointer from PrivateBlock holds for the layer's life.
  raw->block_.assign(privateSize, 0);
  const CursorHandle h = Layers().Add(std::move(layer));
  if (h == 0) return Fail(0x2501);
  raw->self_ = h;
  // Set only after Add has succeeded: a failure leaves the stack with its old top.
  c->top = h;
  newTop = h;
  return kOk;
}

// `layer` may stand anywhere in the stack. With B on A on engine cursor E, removing A links B to E
// and leaves the top alone; removing B makes A the top. `layer` is passed by value, so one
// variable may serve as both arguments.
Result RemoveLayer(CursorHandle& top, CursorHandle layer) {
  CursorLayer* target = FindLayer(layer);
  Cursor* c = Cursors().Find(LowestLayer(top));
  if (!target || !c) return Fail(kInvalidHandle);
  const CursorHandle actualTop = c->top ? c->top : c->self;
  if (actualTop == layer) {
    // The engine cursor's own handle is never stored as its top; 0 stands for it, as TopLayer and
    // StackLayer expect.
    c->top = IsLayerHandle(target->Next()) ? target->Next() : 0;
  } else {
    // The layer above it takes its place in the chain.
    CursorLayer* above = FindLayer(actualTop);
    while (above && above->Next() != layer) above = FindLayer(above->Next());
    // The layer belongs to another stack; nothing has been changed yet.
    if (!above) return Fail(kInvalidParameter);
    above->next_ = target->Next();
  }
  const CursorHandle below = target->Next();
  // Held until the return, so the layer's destructor runs when the chain and `top` no longer name
  // it.
  std::unique_ptr<CursorLayer> gone = Layers().Remove(layer);
  if (top == layer) top = below;
  return kOk;
}

Cursor* FindCursorAfresh(CursorHandle h) {
  if (!IsLayerHandle(h)) return Cursors().Find(h);
  Cursor* c = Cursors().Find(LowestLayer(h));
  // A null result is remembered too. Engine handles return above and leave this entry untouched.
  knownLayerCursor = KnownLayerCursor{h, handleTableChanges, c};
  return c;
}

// Called by CloseCursor: the layers go with their cursor.
void DropCursorLayers(Cursor& c) {
  while (c.top) {
    CursorLayer* layer = Layers().Find(c.top);
    // Read before Remove, which destroys the layer at once here. A handle that is not found gives
    // 0 and ends the loop.
    const CursorHandle below = layer ? layer->Next() : 0;
    Layers().Remove(c.top);
    c.top = IsLayerHandle(below) ? below : 0;
  }
}

Result ReadBlock(CursorHandle h, uint32_t count, uint8_t* buffer, uint32_t& read) {
  read = 0;
  if (CursorLayer* layer = FindLayer(h)) return layer->ReadBlock(count, buffer, read);
  Cursor* c = Cursors().Find(h);
  if (!c || !buffer) return Fail(kInvalidHandle);
  const uint16_t size = c->layout.recordSize;
  // `read` grows only after a success: if the third GetNext fails, its result is returned with
  // `read` at 2, and the first two records in the buffer are good.
  for (; read < count; ++read) {
    // The cast keeps the offset from wrapping at 32 bits: record 100000 of size 60000 starts at
    // byte 6000000000.
    if (Result r = GetNext(h, false, buffer + static_cast<size_t>(read) * size, nullptr)) return r;
  }
  return kOk;
}

Result CloneCursor(CursorHandle h, CursorHandle& clone) {
  clone = 0;
  Cursor* from = Cursors().Find(LowestLayer(h));
  if (!from) return Fail(kInvalidHandle);
  // Owned here until Add, so each early return below frees the half-built cursor.
  auto c = std::make_unique<Cursor>();
  c->session = from->session;
  c->database = from->database;
  c->path = from->path;
  c->memoPath = from->memoPath;
  c->name = from->name;
  c->readOnly = true;
  c->exclusive = false;
  c->layout = from->layout;
  c->memoLevel3 = from->memoLevel3;
  c->autoIncrement = from->autoIncrement;
  c->driver = from->driver;
  c->translateMode = from->translateMode;
  c->showDeleted = from->showDeleted;
  c->origin = from->self;
  UpdatePlainScan(*c);
  // The clone gets a descriptor of its own, with its own file position, opened for reading only to
  // match readOnly.
  c->fd = open(from->path.c_str(), O_RDONLY | O_CLOEXEC);
  if (c->fd < 0) return Fail(kTableNotFound, kContextTable, from->path, errno);
  if (!c->memoPath.empty()) {
    if (Result r = c->memo.Open(c->memoPath, c->memoLevel3, false)) return Fail(r, kContextFile, c->memoPath);
  }
  if (Result r = CloneIndexState(*from, *c)) return r;
  Cursor* opened = c.get();
  clone = Cursors().Add(std::move(c));
  if (clone == 0) return Fail(0x250D);
  // The cursor learns its handle last; `opened` is needed because `c` is empty after the move.
  opened->self = clone;
  return kOk;
}

}  // namespace vorn::vxe
