// CMessageQue: the type-ahead queue of the application, a circular buffer
// of window messages between the thread's message queue and every message
// loop of the environment. Keys typed while a program runs are drained into
// it, KEYBOARD stuffs keys into it, NEXTKEY() and ON KEY look into it, and
// the loops take their messages from it before they take them from the
// window layer (MessageQueueGet, MessageQueuePeek).
//
// A record is a MSG and two flag bytes. The first flag byte:
//   0x01 Shift down   0x02 Ctrl down   0x04 Alt down   0x08 Caps Lock on
//   0x10 stuffed (KEYBOARD, function-key texts)   0x20 pumped while a program ran
//   0x40 other input or a system key   0x80 typed: counts in typedCount and
//        against the type-ahead limit
// A stuffed or pumped record has no fixed target: taken out, it goes to the
// window the taker names, or to the focus window. The second flag byte's
// bit 0x01 says ON KEY has looked at the key already.
//
// Invariants: 0 <= count <= capacity; the count records from head onward
// (wrapping) are the live ones, oldest first; typedCount is the number of
// live records with the typed bit.
#pragma once
#include <cstdint>
#include <memory>

#include "host/os/user_types.h"

namespace vorn {

struct TypeAheadRecord {
  MSG msg{};
  BYTE flags = 0;
  BYTE flags2 = 0;
};

enum : BYTE {
  kQueShift = 0x01, kQueCtrl = 0x02, kQueAlt = 0x04, kQueCapsLock = 0x08, kQueStuffed = 0x10,
  kQuePumped = 0x20, kQueOther = 0x40, kQueTyped = 0x80,
  kQueLookedAt = 0x01,  // second flag byte
};

class CMessageQue {
 public:
  static constexpr int kStartCapacity = 200;
  // The most SET TYPEAHEAD can ask for (32,000 keys, two records each, and 8).
  static constexpr int kMaxCapacity = 2 * 32000 + 8;

  explicit CMessageQue(int capacity = kStartCapacity);

  // The flag byte of a message: typed (key messages 256-259, with the
  // pumped bit when asked), system keys 260-264, other input; then the
  // modifier and Caps Lock states as the key state reads now.
  static BYTE Classify(bool pumped, UINT message);
  // At the back, or at the front. A typed record beyond the type-ahead
  // limit is refused with a beep; a full buffer loses its oldest record
  // (at the front: the oldest is overwritten).
  void Add(const MSG& msg, BYTE flags, bool front = false);
  // While true, typed keys wait in the buffer.
  bool HoldsTypedKeys() const { return hold != 0; }
  // The oldest record whose message lies in [first, last] (first 0: any),
  // whose flag byte shares a bit with `mask`, and that is addressed to
  // `window` (null: any; stuffed and pumped records match every window);
  // removed when asked. False when none matches.
  bool Search(HWND window, UINT first, UINT last, BYTE mask, bool remove, MSG* out);
  // Removes the oldest record; a stuffed or pumped one gets `target`
  // (null: the focus window).
  bool TakeHead(MSG* out, HWND target);
  // Moves the key messages waiting in the thread's queue into the buffer.
  void PumpKeys();
  // A key-down of Esc that was not stuffed is in the buffer.
  bool HasEscape() const;
  // Typed and mouse-move records leave the buffer (and the thread's queue).
  void Flush();
  // Every record addressed to the window leaves; the others keep their order.
  void RemoveWindowMessages(HWND window);
  // To n records (a buffer of up to 200 never shrinks); false when the
  // room could not be had (or n is beyond kMaxCapacity), the old buffer staying as it was.
  bool Resize(int n);
  // Queues a stuffed key stroke. Mode 0: low byte the key or character,
  // high byte 0x01 Shift, 0x02 Ctrl, 0x04 Alt, 0x20 a character. Modes 1
  // and 2: a wide character.
  void PutChar(int code, int mode);
  // The code of the n-th typed key (NEXTKEY()): (flag byte << 8) | key for
  // a key-down, 0x3000 + character for a character; 0 when there is none.
  int PeekKeyCodes(int n, bool* isCharacter = nullptr) const;

  // The ON KEY side. CheckOnKey, for a key-down about to be dispatched
  // (its flags in lastFlags): when an entry takes it, a catch-all entry
  // has the key put back at the front marked as looked at, any other entry
  // consumes it and its key-up; then message 4027 {entry, entry's key code}
  // goes to the front for the main frame, and the key is not dispatched.
  bool CheckOnKey(const MSG& msg);
  // The first typed key-down not looked at yet that an entry takes: removed
  // when the entry is a key's own, marked when it is the catch-all; the
  // entry, or -1.
  int TakeOnKeyEntry();
  // Sends the key-up records at the head to their windows (stuffed and
  // pumped ones to the focus); with `wait`, when none was there, a key-up
  // waiting in the thread's queue goes the same way.
  void DispatchQueued(bool wait);
  // A menu or dialog loop's turn: the oldest record goes to `target`; a
  // stuffed or pumped one with its own modifier states applied, the real
  // ones restored by message 4028 to the main frame.
  void FeedQueuedKey(HWND target);

  int Count() const { return count; }
  int TypedCount() const { return typedCount; }
  int Capacity() const { return capacity; }
  // The i-th live record, oldest first (0 <= i < Count()).
  const TypeAheadRecord& At(int i) const { return records[(head + i) % capacity]; }
  TypeAheadRecord& At(int i) { return records[(head + i) % capacity]; }
  // Removes the live record at position i, closing up the shorter side.
  void RemoveAt(int i);
  // The limit in force: the SET state's when one is named, else typeAheadLimit.
  int Limit() const { return limitSource ? *limitSource : typeAheadLimit; }

  int typeAheadLimit = 100;  // typed records
  const int* limitSource = nullptr;
  HWND mainFrame = nullptr;  // where 4026, 4027 and 4028 go  // the SET state's limit, while the application runs
  uint32_t hold = 0;
  uint32_t escapeInterval = 300, lastEscapeCheck = 0;
  uint32_t yieldInterval = 250, lastYield = 0;
  BYTE lastFlags = 0, lastFlags2 = 0;

 private:
  int Slot(int i) const { return (head + i) % capacity; }
  void Retarget(MSG& msg, BYTE flags, HWND target) const;

  int head = 0, tail = 0, count = 0, typedCount = 0, capacity = 0;
  std::unique_ptr<TypeAheadRecord[]> records;
  TypeAheadRecord current;
};

}  // namespace vorn
