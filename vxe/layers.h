// Cursor layers and clone cursors. A layer is an object stacked on a cursor
// that sees every call made through the handle of the stack's top: each
// operation of the class below forwards to the next layer unless the layer
// overrides it, and the calls a layer does not override reach the engine
// cursor directly. StackLayer gives the new top handle, which the caller must
// hold from then on in place of the one it had (a handle below a layer is
// never cached). The engine cursor itself is layer kind 4. A table without
// layers pays one handle test per call. Called by the data layer's relation
// and clone layers, and by the cursor, index and filter units, which route
// the calls of a layer handle here.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "vxe/filter.h"
#include "vxe/types.h"

namespace vorn::vxe {

constexpr uint16_t kLayerEngine = 4;
constexpr uint16_t kLayerRelation = 6;
constexpr uint16_t kLayerClone = 8;

// What a layer answers for an operation it will not carry out.
constexpr Result kLayerRefused = 0x2A04;

class CursorLayer {
 public:
  virtual ~CursorLayer() = default;
  uint16_t Kind() const { return kind_; }
  // The cursor below (a layer or the engine cursor) and this layer's own handle.
  CursorHandle Next() const { return next_; }
  CursorHandle Handle() const { return self_; }
  // The private block asked for at StackLayer, zero-filled.
  uint8_t* PrivateBlock() { return block_.data(); }
  size_t PrivateSize() const { return block_.size(); }

  // The operations, in the cursor unit's terms; each forwards by default.
  virtual Result GetCursorProps(CursorProps& props);
  virtual Result SetCursorProp(uint32_t id, const PropValue& value);
  virtual Result SetToBegin();
  virtual Result SetToEnd();
  virtual Result GetNext(bool lock, uint8_t* buffer, RecordProps* props);
  virtual Result GetPrior(bool lock, uint8_t* buffer, RecordProps* props);
  virtual Result GetRelative(int32_t distance, bool lock, uint8_t* buffer, RecordProps* props);
  virtual Result GetCurrent(bool lock, uint8_t* buffer, RecordProps* props);
  // Reads up to `count` records onward into consecutive records of `buffer`
  // (record size apart); `read` tells how many were read.
  virtual Result ReadBlock(uint32_t count, uint8_t* buffer, uint32_t& read);
  virtual Result SetToRecordNo(uint32_t recordNo);
  virtual Result SetToBookmark(const Bookmark& bookmark);
  virtual Result SwitchToIndex(const std::string& file, const std::string& tag, bool keepPosition);
  virtual Result SetToKey(uint16_t mode, const uint8_t* key, uint16_t length, bool* exact, uint32_t* recordNo);
  virtual Result SetRange(const uint8_t* low, uint16_t lowLength, const uint8_t* high, uint16_t highLength,
                          bool inclusive);
  virtual Result ResetRange();
  virtual Result AddFilter(void* clientData, uint16_t priority, bool mayAbort, const uint8_t* tree,
                           FilterCallback callback, FilterHandle& filter);
  virtual Result DropFilter(FilterHandle filter);
  virtual Result ActivateFilter(FilterHandle filter);
  virtual Result DeactivateFilter(FilterHandle filter);
  virtual Result Insert(bool lock, uint8_t* buffer);
  virtual Result Modify(uint8_t* buffer, bool releaseLock);
  virtual Result Delete();
  virtual Result Undelete();

 private:
  friend Result StackLayer(CursorHandle, uint16_t, uint32_t, std::unique_ptr<CursorLayer>, CursorHandle&);
  friend Result RemoveLayer(CursorHandle&, CursorHandle);
  uint16_t kind_ = 0;
  CursorHandle next_ = 0;
  CursorHandle self_ = 0;
  std::vector<uint8_t> block_;
};

// Stacks `layer` on the cursor whose top handle is `top` (a layer kind
// other than 4); `top` becomes the new layer's handle.
Result StackLayer(CursorHandle top, uint16_t kind, uint32_t privateSize, std::unique_ptr<CursorLayer> layer,
                  CursorHandle& newTop);
// Takes `layer` out of the stack whose top is `top` and destroys it; when it
// was the top, `top` becomes the handle below it.
Result RemoveLayer(CursorHandle& top, CursorHandle layer);
// The handle below a layer; 0 for an engine cursor or a bad handle.
CursorHandle NextLayer(CursorHandle h);
// The engine cursor (kind 4) at the bottom of a stack.
CursorHandle LowestLayer(CursorHandle h);
// The top of the stack a handle belongs to.
CursorHandle TopLayer(CursorHandle h);
// 4 for an engine cursor, the layer's kind for a layer, 0 for a bad handle.
uint16_t LayerKind(CursorHandle h);
CursorLayer* FindLayer(CursorHandle h);
// The first layer of a kind at or below `h` (null when there is none).
CursorLayer* FindLayerOfKind(CursorHandle h, uint16_t kind);
inline bool IsLayerHandle(CursorHandle h) { return (h >> 28) == 6; }

// Reads up to `count` records onward, each into the next record-size
// piece of `buffer`; `read` tells how many.
Result ReadBlock(CursorHandle cursor, uint32_t count, uint8_t* buffer, uint32_t& read);

// A second engine cursor on the same table: its open indexes and
// controlling order, the deleted-record setting and translate mode of
// `cursor`, but none of its filters, ranges or locks; it reads only.
Result CloneCursor(CursorHandle cursor, CursorHandle& clone);

}  // namespace vorn::vxe
