// The undo stack: a byte stream of framed undo records in a chain of 4096-byte
// pages. A record of n bytes (1 to 255) is stored as the byte n, the record,
// and n again, so the stream walks both ways; a body never spans two pages.
//
// Record header (every kind), little-endian, read and written at offsets:
//   offset size  meaning
//   0      4     record kind (the row of the replay table)
//   4      1     group bits: 1 group begin, 2 group end, 4 macro bracket
//   5      1     undo class of the command that made it (0 any .. 4 cursor)
// Kinds with a cursor (EkUndoOp and those derived from it) go on with
//   6      2     display column of the view's cursor
//   8      4     line of the view's cursor
// Kind sizes are one table (`kUndoRecordSizes`).
#pragma once

#include <cstdint>
#include <cstring>

#include "editor/kernel/kernel_services.h"

namespace vorn::editor {

enum UndoKind : uint32_t {
  kEkUndoOp = 0,
  kInsertCharsUndoOp,
  kOvertypeUndoOp,
  kLineEndUndoOp,
  kSavedTempLinesUndoOp,
  kDeleteBlockUndoOp,
  kCaseBlockUndoOp,
  kAddLinesUndoOp,
  kMoveBlockUndoOp,
  kCopyBlockUndoOp,
  kModifiedUndoOp,
  kMarkedRangeUndoOp,
  kHideBlockUndo,
  kKeyMacUndoOp,
  kSetBlockTypeUndoOp,
  kClientUndoRedoOp,
  kMatchMarkUndo,
  kReplaceOneUndoOp,
  kReplaceStringUndoOp,
  kUndoKindCount
};

// Each kind's stored size and whether it carries the view's cursor (the
// EkUndoOp fields at 6 and 8), by kind number.
struct UndoKindInfo {
  const char* name;
  uint8_t size;
  bool cursor;
};
inline constexpr UndoKindInfo kUndoKinds[kUndoKindCount] = {
    // name                    size                    cursor
    {"EkUndoOp",               12,                     true},   // 0
    {"InsertCharsUndoOp",      22,                     true},   // 1
    {"OvertypeUndoOp",         20,                     true},   // 2
    {"LineEndUndoOp",          27,                     true},   // 3
    {"SavedTempLinesUndoOp",   27,                     true},   // 4
    {"DeleteBlockUndoOp",      36,                     true},   // 5
    {"CaseBlockUndoOp",        33,                     true},   // 6
    {"AddLinesUndoOp",         10,                     false},  // 7
    {"MoveBlockUndoOp",        50,                     true},   // 8
    {"CopyBlockUndoOp",        38,                     true},   // 9
    {"ModifiedUndoOp",         8,                      false},  // 10
    {"MarkedRangeUndoOp",      26,                     true},   // 11
    {"HideBlockUndo",          6,                      false},  // 12
    {"KeyMacUndoOp",           6,                      false},  // 13
    {"SetBlockTypeUndoOp",     7,                      false},  // 14
    // A pointer-wide callback and a 32-bit user value.
    {"ClientUndoRedoOp",       6 + sizeof(void*) + 4,  false},  // 15
    {"MatchMarkUndo",          20,                     false},  // 16
    {"ReplaceOneUndoOp",       36,                     true},   // 17
    {"ReplaceStringUndoOp",    14,                     false},  // 18
};

inline constexpr uint8_t kGroupBegin = 1, kGroupEnd = 2, kMacroBracket = 4;
inline constexpr int kUndoPageSize = 4096;

// A record's bytes with typed access at offsets.
struct UndoRecord {
  uint8_t* at = nullptr;
  template <typename T>
  T Get(int offset) const {
    T v;
    std::memcpy(&v, at + offset, sizeof v);
    return v;
  }
  template <typename T>
  void Put(int offset, T v) {
    std::memcpy(at + offset, &v, sizeof v);
  }
  uint32_t Kind() const { return Get<uint32_t>(0); }
  uint8_t Group() const { return at[4]; }
  void SetGroup(uint8_t g) { at[4] = g; }
  uint8_t Class() const { return at[5]; }
};

class EditKernel;

class UndoStk {
 public:
  explicit UndoStk(KernelShared* shared) : shared_(shared) {}
  ~UndoStk() { Clear(); }
  UndoStk(const UndoStk&) = delete;
  UndoStk& operator=(const UndoStk&) = delete;

  // Reserves a framed record of `size` bytes; the caller fills it.
  UndoRecord Push(EditKernel& kernel, int size);
  void StampGroupStart(UndoRecord record);
  bool CanUndo() const;
  bool CanRedo() const;
  bool Replay(EditKernel& kernel, int mode, bool joinSameClass);
  void CloseGroup();
  void DropOldestGroup(EditKernel& kernel);
  void Clear();

  bool enabled = true;
  bool replaying = false;
  bool groupPending = false;
  bool groupOpen = false;

 private:
  struct Page {
    Page* previous;
    Page* next;
    int32_t end;  // end of data, as an offset
    uint8_t* Data() { return reinterpret_cast<uint8_t*>(this + 1); }
  };
  struct Place {
    Page* page = nullptr;
    int32_t offset = 0;
    bool operator==(const Place&) const = default;
  };
  static constexpr int32_t kPageData = kUndoPageSize - int32_t(sizeof(Page));

  Page* NewPage(Page* after);
  UndoRecord StepForward(Place& place);
  UndoRecord StepBack(Place& place);
  void ReleasePagesAfter(Page* page);
  void ReleasePagesBefore(Page* page);
  void ReleaseChain(Page* first, bool forward);
  void ReplayOne(EditKernel& kernel, UndoRecord record, int mode);

  KernelShared* shared_;
  Place undo_, top_, bottom_;
  UndoRecord current_;
};

}  // namespace vorn::editor
