// Movable pools: many small long-lived items (interned name texts, ON command
// texts and code, statement snippets, code compiled at run time, kept texts)
// live in chains of blocks. Each item records its owner, the one pointer
// through which the system reaches the item's data, so that compaction can
// slide items together and rewrite the owner. Used by the name table, the ON
// commands, the run-time compile and the interpreter's text keeping.
//
// Sizes are counted as the system counts them (a block header of 21 bytes, an
// item header of 9 bytes, a block of s characters holding 2s - 37 bytes), so
// that the points where a block is full fall where they always did; the
// bytes really stored below an item are our own (a 14-byte header).
#pragma once
#include <cstdint>

namespace vorn {

enum PoolKind : int32_t {
  kPoolNames = 0,         // name texts of the name table; never compacted
  kPoolInterpreter = 3,   // texts kept by the interpreter; live items marked 2
  kPoolSnippets = 5,      // compiled statement snippets with their source
  kPoolOnCommands = 7,    // ON command texts and their code
  kPoolRuntimeCode = 11,  // code compiled from text at run time
};

// Item states.
enum : uint8_t { kItemAllocated = 0, kItemFreed = 1, kItemMarked = 2 };

struct PoolBlock {
  PoolBlock* next;
  uint32_t capacity;  // bytes of account, counted from the end of the header
  uint32_t used;      // bytes of account taken by items
  int32_t kind;
  uint8_t liveMark;
  uint32_t RoomLeft() const { return capacity - used; }
  // Physical item storage follows the block record.
  unsigned char* Items() { return reinterpret_cast<unsigned char*>(this + 1); }
  uint32_t physicalFill;  // bytes of item storage in use
};

class MovablePool {
 public:
  MovablePool() = default;
  MovablePool(const MovablePool&) = delete;
  MovablePool& operator=(const MovablePool&) = delete;
  ~MovablePool() { Destroy(); }

  // Creates the first block (of `firstBlockChars` characters). False when
  // memory is short.
  bool Create(uint32_t firstBlockChars, uint8_t liveMark, int32_t kind);
  void Destroy();
  // Drops every item: the blocks after the first are freed, the first emptied.
  void Reset();

  PoolBlock* first = nullptr;
  PoolBlock* current = nullptr;  // the pool view: where the next item goes
  uint8_t liveMark = 0;
  int32_t kind = 0;
  int BlockCount() const;
};

// Creates the five pools and makes each first block current; error 107 when
// a block cannot be allocated.
void InitMovablePools();
MovablePool& PoolOfKind(int32_t kind);

// Room for n characters in a new item owned by `owner` (the address of the
// pointer that refers to the data; it is set to the data here), state 0. Null from the name-text
// pool when no room can be made; the other pools raise their errors.
void* MovablePoolAlloc(MovablePool& pool, uint32_t n, void** owner);
// Allocates as above, copies n - 1 characters and writes the terminator.
char16_t* MovablePoolStore(MovablePool& pool, const char16_t* text, uint32_t n, void** owner);
template <class T>
T* MovablePoolAllocFor(MovablePool& pool, uint32_t n, T** owner) {
  return static_cast<T*>(MovablePoolAlloc(pool, n, reinterpret_cast<void**>(owner)));
}
inline char16_t* MovablePoolStoreText(MovablePool& pool, const char16_t* text, uint32_t n,
                                      char16_t** owner) {
  return MovablePoolStore(pool, text, n, reinterpret_cast<void**>(owner));
}
// Marks an item freed; the next compaction reclaims its room.
void MovablePoolFree(void* data);
// Marks an item live (state 2) before the interpreter pool is compacted.
void MovablePoolMark(void* data);
// Tells an item that its owner pointer moved.
void MovablePoolSetOwner(void* data, void** owner);
uint8_t MovablePoolItemState(const void* data);
uint32_t MovablePoolItemLength(const void* data);

// Compacts a pool's chain and makes the last remaining block current.
PoolBlock* MovablePoolCompact(MovablePool& pool);
// One block of `chars` characters (at least `minimumBytes` of account when
// memory is short), or null.
PoolBlock* NewMovablePool(uint32_t chars, uint32_t minimumBytes, uint8_t liveMark, int32_t kind);
void FreeMovablePoolBlock(PoolBlock* block);

// The interpreter's relocation hook runs after an item of the run-time code
// pool or the ON command pool moved (its owner already points at the new
// data), so that a program counter and frames inside it follow. The
// interpreter pool is never compacted.
using PoolRelocationHook = void (*)(int32_t kind, void* oldData, void* newData);
void SetPoolRelocationHook(PoolRelocationHook hook);

}  // namespace vorn
