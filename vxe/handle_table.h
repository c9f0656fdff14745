// Typed tables of engine objects behind 32-bit handles. A handle is
// kind (4 bits) | generation (8 bits) | slot + 1 (20 bits), so a stale or
// foreign handle is refused instead of reaching a freed or wrong object.
// Used by the session, database, cursor, list and language-driver units.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace vorn::vxe {

// Counts the objects added to and removed from every handle table of the
// engine: an answer of Find taken before holds while this stays the same.
inline uint32_t handleTableChanges = 0;

enum class HandleKind : uint32_t { kSession = 1, kDatabase = 2, kCursor = 3, kList = 4, kLanguageDriver = 5, kLayer = 6, kStatement = 7, kUsersFile = 8 };

template <typename T, HandleKind kKind>
class HandleTable {
 public:
  // Takes ownership; answers 0 when the table is full.
  uint32_t Add(std::unique_ptr<T> object) {
    size_t slot = 0;
    while (slot < slots_.size() && slots_[slot].object) ++slot;
    if (slot == slots_.size()) {
      if (slot >= kMaxSlots) return 0;
      slots_.push_back(Slot{});
    }
    Slot& s = slots_[slot];
    s.generation = static_cast<uint8_t>(s.generation + 1);
    s.object = std::move(object);
    ++handleTableChanges;
    return (static_cast<uint32_t>(kKind) << 28) | (static_cast<uint32_t>(s.generation) << 20) |
           static_cast<uint32_t>(slot + 1);
  }
  T* Find(uint32_t handle) const {
    if ((handle >> 28) != static_cast<uint32_t>(kKind)) return nullptr;
    const uint32_t slot = (handle & 0xFFFFF);
    if (slot == 0 || slot > slots_.size()) return nullptr;
    const Slot& s = slots_[slot - 1];
    if (((handle >> 20) & 0xFF) != s.generation) return nullptr;
    return s.object.get();
  }
  // Answers the object taken out of the table (null for a bad handle).
  std::unique_ptr<T> Remove(uint32_t handle) {
    if (!Find(handle)) return nullptr;
    ++handleTableChanges;
    return std::move(slots_[(handle & 0xFFFFF) - 1].object);
  }
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].object) {
        f((static_cast<uint32_t>(kKind) << 28) | (static_cast<uint32_t>(slots_[i].generation) << 20) |
              static_cast<uint32_t>(i + 1),
          *slots_[i].object);
      }
    }
  }
  // Frees every object; generations stay, so old handles remain refused.
  void Clear() {
    for (Slot& s : slots_) s.object.reset();
    ++handleTableChanges;
  }

 private:
  static constexpr size_t kMaxSlots = 0xFFFFF;
  struct Slot {
    uint8_t generation = 0;
    std::unique_ptr<T> object;
  };
  std::vector<Slot> slots_;
};

}  // namespace vorn::vxe
