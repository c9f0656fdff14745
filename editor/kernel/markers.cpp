#include "editor/kernel/markers.h"

#include <cstring>
#include <new>

namespace vorn::editor {

Markers::Markers(KernelShared* shared) : shared_(shared) { Reset(); }

// Frees nothing: chunks after the first must already be released, as Clear does, or they are lost.
// Registered position lists are forgotten too.
void Markers::Reset() {
  first_ = MarkerChunk{};
  first_.count = kFixedMarkers;
  for (int i = 0; i < kFixedMarkers; ++i) first_.entries[i].number = i;
  nextNumber_ = kFixedMarkers;
  last_ = lookup_ = &first_;
  replacementLine_ = 0;
  for (auto& slot : lists_) slot = PositionListSlot{};
}

void Markers::Clear() {
  MarkerChunk* chunk = first_.next;
  while (chunk != nullptr) {
    MarkerChunk* next = chunk->next;
    shared_->storage.Free(chunk, sizeof(MarkerChunk));
    chunk = next;
  }
  Reset();
}

int Markers::ChunkCount() const {
  int n = 0;
  for (const MarkerChunk* c = &first_; c != nullptr; c = c->next) ++n;
  return n;
}

// Starts at the chunk of the last successful search when the number can't lie before it, otherwise
// at the first. The first chunk whose last number is large enough is the only candidate, so a gap
// there means the marker was removed.
MarkerEntry* Markers::Find(int32_t number) const {
  if (number < kFixedMarkers) return number >= 0 ? const_cast<MarkerEntry*>(&first_.entries[number]) : nullptr;
  MarkerChunk* chunk = lookup_;
  if (chunk->count == 0 || number < chunk->entries[0].number) chunk = const_cast<MarkerChunk*>(&first_);
  for (; chunk != nullptr; chunk = chunk->next) {
    if (chunk->count == 0 || chunk->entries[chunk->count - 1].number < number) continue;
    // Remove takes the entry's chunk from here, so this must be set before an entry is returned.
    lookup_ = chunk;
    for (int i = 0; i < chunk->count; ++i)
      if (chunk->entries[i].number == number) return &chunk->entries[i];
    return nullptr;
  }
  return nullptr;
}

KernelPosition Markers::Get(int32_t number) const {
  const MarkerEntry* entry = Find(number);
  return entry != nullptr ? entry->position : KernelPosition{};
}

void Markers::Set(int32_t number, KernelPosition position) {
  if (MarkerEntry* entry = Find(number)) entry->position = position;
}

// Appends to the last chunk only; gaps left in earlier chunks stay unused, since filling them
// would break the ascending order. Answers 0 if no memory is obtained.
int32_t Markers::Add(KernelPosition position) {
  if (last_->count == kMarkerChunkEntries) {
    void* memory = shared_->AllocOrRaise(sizeof(MarkerChunk));
    if (memory == nullptr) return 0;
    auto* chunk = new (memory) MarkerChunk{};
    last_->next = chunk;
    last_ = chunk;
  }
  MarkerEntry& entry = last_->entries[last_->count++];
  entry.position = position;
  entry.number = nextNumber_++;
  return entry.number;
}

// A fixed marker is only unset, so the first chunk never loses those entries.
void Markers::Remove(int32_t number) {
  if (number < kFixedMarkers) {
    if (number >= 0) first_.entries[number].position = KernelPosition{};
    return;
  }
  MarkerEntry* entry = Find(number);
  if (entry == nullptr) return;
  MarkerChunk* chunk = lookup_;
  int i = static_cast<int>(entry - chunk->entries);
  std::memmove(&chunk->entries[i], &chunk->entries[i + 1], sizeof(MarkerEntry) * (chunk->count - i - 1));
  --chunk->count;
  // Only the highest number is handed out again: after removing 12 with nextNumber_ at 13, the
  // next Add answers 12, so callers must drop numbers they removed.
  if (number == nextNumber_ - 1) --nextNumber_;
  if (chunk->count == 0 && chunk != &first_) {
    MarkerChunk* before = &first_;
    while (before->next != chunk) before = before->next;
    before->next = chunk->next;
    if (last_ == chunk) last_ = before;
    // The lookup chunk is the one about to be freed.
    lookup_ = &first_;
    shared_->storage.Free(chunk, sizeof(MarkerChunk));
  }
}

// Unlike Adjust, this also passes unset markers, hands over list entries in their stored numbering
// and doesn't call the changed callback. A nonzero answer ends the whole walk.
void Markers::ForEach(bool includeLists, int (*adjust)(KernelPosition&, void*), void* data) {
  for (MarkerChunk* chunk = &first_; chunk != nullptr; chunk = chunk->next)
    for (int i = 0; i < chunk->count; ++i)
      if (adjust(chunk->entries[i].position, data) != 0) return;
  if (!includeLists) return;
  for (auto& slot : lists_) {
    if (slot.list == nullptr) continue;
    auto* bytes = static_cast<uint8_t*>(slot.list);
    int16_t count;
    std::memcpy(&count, bytes, 2);
    for (int i = 0; i < count; ++i) {
      uint8_t* entry = bytes + 2 + i * slot.stride;
      KernelPosition p;
      std::memcpy(&p.index, entry, 2);
      std::memcpy(&p.line, entry + 2, 4);
      // The entry is written back before the stop is honoured, so a change made by the last call
      // is kept.
      int stop = adjust(p, data);
      std::memcpy(entry, &p.index, 2);
      std::memcpy(entry + 2, &p.line, 4);
      if (stop != 0) return;
    }
  }
}

// Only the pointer is stored, so the list must stay valid until it is removed. Answers false when
// no slot is free.
bool Markers::AddPositionList(void* list, int32_t replacementLine, uint8_t columnsZeroBased,
                              uint8_t linesZeroBased, int16_t stride, void (*changed)(void*, void*),
                              void* userData) {
  for (auto& slot : lists_) {
    if (slot.list != nullptr) continue;
    slot = PositionListSlot{list, replacementLine, columnsZeroBased, linesZeroBased, stride, changed, userData};
    return true;
  }
  return false;
}

void Markers::RemovePositionList(void* list) {
  for (auto& slot : lists_)
    if (slot.list == list) slot = PositionListSlot{};
}

// Rules work on zero-based columns and one-based lines; list entries are converted to that and
// back. A list starts with a 16-bit count, followed by entries stride bytes apart, each with a
// 16-bit column and a 32-bit line.
template <typename Rule>
void Markers::Adjust(Rule rule, bool dropInside) {
  for (MarkerChunk* chunk = &first_; chunk != nullptr; chunk = chunk->next)
    for (int i = 0; i < chunk->count; ++i) {
      KernelPosition& p = chunk->entries[i].position;
      // Markers are never dropped, whatever dropInside says; that applies to list entries alone.
      if (p.line != 0) rule(p, false);
    }
  for (auto& slot : lists_) {
    if (slot.list == nullptr) continue;
    auto* bytes = static_cast<uint8_t*>(slot.list);
    int16_t count;
    std::memcpy(&count, bytes, 2);
    bool anyChange = false;
    for (int i = 0; i < count; ++i) {
      uint8_t* entry = bytes + 2 + i * slot.stride;
      int16_t column;
      int32_t line;
      std::memcpy(&column, entry, 2);
      std::memcpy(&line, entry + 2, 4);
      KernelPosition p{static_cast<int16_t>(column - (slot.columnsZeroBased ? 0 : 1)),
                       line + (slot.linesZeroBased ? 1 : 0)};
      rule(p, dropInside);
      // The added 1 cancels the subtraction below, so replacementLine is stored exactly as given.
      if (p.line == 0) p.line = slot.replacementLine + (slot.linesZeroBased ? 1 : 0);
      int16_t newColumn = static_cast<int16_t>(p.index + (slot.columnsZeroBased ? 0 : 1));
      int32_t newLine = p.line - (slot.linesZeroBased ? 1 : 0);
      if (newColumn != column || newLine != line) {
        anyChange = true;
        std::memcpy(entry, &newColumn, 2);
        std::memcpy(entry + 2, &newLine, 4);
      }
    }
    // Called at most once per list and edit, after all its entries are updated.
    if (anyChange && slot.changed != nullptr) slot.changed(slot.list, slot.userData);
  }
}

void Markers::CharsInserted(KernelPosition at, int count) {
  Adjust(
      [&](KernelPosition& p, bool) {
        // A position exactly at the insertion point moves too: 3 characters at index 4 turn 4 into
        // 7 and leave 3 alone.
        if (p.line == at.line && p.index >= at.index) p.index = static_cast<int16_t>(p.index + count);
      },
      false);
}

void Markers::LineSplit(KernelPosition at) {
  Adjust(
      [&](KernelPosition& p, bool) {
        if (p.line == at.line && p.index >= at.index) {
          p.index = static_cast<int16_t>(p.index - at.index);
          p.line += 1;
        } else if (p.line > at.line) {
          p.line += 1;
        }
      },
      false);
}

void Markers::LinesJoined(KernelPosition at) {
  Adjust(
      [&](KernelPosition& p, bool) {
        if (p.line == at.line + 1) {
          p.index = static_cast<int16_t>(p.index + at.index);
          p.line = at.line;
        } else if (p.line > at.line + 1) {
          p.line -= 1;
        }
      },
      false);
}

void Markers::RangeDeleted(KernelPosition from, KernelPosition to) {
  bool multiLine = from.line != to.line;
  Adjust(
      [&](KernelPosition& p, bool dropInside) {
        if (ComparePositions(p, from) < 0) return;
        if (ComparePositions(p, to) < 0) {
          if (dropInside && multiLine)
            p.line = 0;
          else
            p = from;
        } else if (p.line == to.line) {
          p.index = static_cast<int16_t>(p.index + from.index - to.index);
          p.line = from.line;
        } else {
          p.line -= to.line - from.line;
        }
      },
      true);
}

void Markers::RangeInserted(KernelPosition at, KernelPosition start, KernelPosition end) {
  Adjust(
      [&](KernelPosition& p, bool) {
        if (p.line == at.line && p.index >= at.index) {
          p.index = static_cast<int16_t>(p.index + end.index - start.index);
          p.line += end.line - start.line;
        } else if (p.line > at.line) {
          p.line += end.line - start.line;
        }
      },
      false);
}

}  // namespace vorn::editor
