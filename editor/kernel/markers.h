// Numbered positions that follow every edit of a line list: six fixed
// markers (0 cursor, 1 anchor / previous position, 2 and 3 block begin and
// end, 4 and 5 scratch), dynamic markers in chunks of 64, and up to five
// position lists owned by the host. The line store calls the five adjustment
// operations itself; `LineList` derives from `Markers`.
#pragma once

#include <cstdint>

#include "editor/kernel/kernel_services.h"

namespace vorn::editor {

struct MarkerEntry {
  KernelPosition position;
  int32_t number = 0;
};

inline constexpr int kMarkerChunkEntries = 64;
inline constexpr int kFixedMarkers = 6;
inline constexpr int kPositionListSlots = 5;

struct MarkerChunk {
  MarkerChunk* next = nullptr;
  int16_t count = 0;
  MarkerEntry entries[kMarkerChunkEntries];
};

// The host's list: a 16-bit entry count, then entries of `stride` bytes each
// beginning with a 16-bit column and a 32-bit line.
struct PositionListSlot {
  void* list = nullptr;
  int32_t replacementLine = 0;
  uint8_t columnsZeroBased = 0;
  uint8_t linesZeroBased = 0;
  int16_t stride = 0;
  void (*changed)(void* list, void* userData) = nullptr;
  void* userData = nullptr;
};

class Markers {
 public:
  explicit Markers(KernelShared* shared);
  Markers(const Markers&) = delete;
  Markers& operator=(const Markers&) = delete;

  void Reset();
  void Clear();
  KernelPosition Get(int32_t number) const;
  void Set(int32_t number, KernelPosition position);
  int32_t Add(KernelPosition position);
  void Remove(int32_t number);
  // Calls adjust for every marker, and for the registered list entries when
  // asked; stops early when adjust answers nonzero.
  void ForEach(bool includeLists, int (*adjust)(KernelPosition& position, void* data), void* data);
  bool AddPositionList(void* list, int32_t replacementLine, uint8_t columnsZeroBased, uint8_t linesZeroBased,
                       int16_t stride, void (*changed)(void*, void*), void* userData);
  void RemovePositionList(void* list);

  void CharsInserted(KernelPosition at, int count);
  void LineSplit(KernelPosition at);
  void LinesJoined(KernelPosition at);
  void RangeDeleted(KernelPosition from, KernelPosition to);
  void RangeInserted(KernelPosition at, KernelPosition start, KernelPosition end);

  int ChunkCount() const;

 protected:
  KernelShared* shared_;

 private:
  MarkerEntry* Find(int32_t number) const;
  // Applies rule to every marker and position-list entry; multiLineDelete
  // drops list entries inside the range.
  template <typename Rule>
  void Adjust(Rule rule, bool dropInside);

  int32_t nextNumber_ = kFixedMarkers;
  MarkerChunk first_;
  MarkerChunk* last_ = &first_;
  mutable MarkerChunk* lookup_ = &first_;
  int32_t replacementLine_ = 0;
  PositionListSlot lists_[kPositionListSlots];
};

}  // namespace vorn::editor
