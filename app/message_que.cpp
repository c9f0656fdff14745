/*
 * Holds messages in a ring of records so that keys can be read ahead, put by the program and
 * matched against ON KEY entries. Records enter through Add and are read through Search or
 * TakeHead, which leave the taken record's flags in lastFlags and lastFlags2. CheckOnKey works
 * from those flags, so it must run before another record is taken. FeedQueuedKey goes the other
 * way and posts the oldest record to the thread's queue. Every change to the ring must keep head,
 * tail, count and typedCount in step.
 */
#include "app/message_que.h"

#include <new>

#include "app/frame_messages.h"
#include "app/type_ahead_keys.h"
#include "engine/interp/on_commands.h"

#include "host/os/clock.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

bool IsKeyMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_DEADCHAR; }
bool IsKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

}  // namespace

CMessageQue::CMessageQue(int capacity)
    : capacity(capacity), records(new TypeAheadRecord[capacity > 0 ? capacity : 1]) {
  lastEscapeCheck = lastYield = CoarseTickCount();
}

// System keys get kQueTyped but not kQuePumped, even when pumped, so Retarget leaves them their
// own window. The modifier bits come from GetKeyState, which follows the message last retrieved,
// so a message must be classified before the next one is fetched.
BYTE CMessageQue::Classify(bool pumped, UINT message) {
  BYTE flags = kQueOther;
  if (IsKeyMessage(message))
    flags = pumped ? kQueTyped | kQuePumped : kQueTyped;
  else if (message >= WM_SYSKEYDOWN && message <= 0x0108)
    flags = kQueTyped | kQueOther;
  if (GetKeyState(VK_CAPITAL) & 1) flags |= kQueCapsLock;
  if (GetKeyState(VK_CONTROL) & 0x8000) flags |= kQueCtrl;
  if (GetKeyState(VK_SHIFT) & 0x8000) flags |= kQueShift;
  if (GetKeyState(VK_MENU) & 0x8000) flags |= kQueAlt;
  return flags;
}

void CMessageQue::Add(const MSG& msg, BYTE flags, bool front) {
  // The limit covers typed records alone; other messages still enter and, in a full ring, push out
  // the oldest record.
  if ((flags & kQueTyped) && typedCount > Limit()) {
    MessageBeep(0);
    return;
  }
  TypeAheadRecord* slot;
  if (count < capacity) {
    ++count;
    if (front) {
      // Stepping back from slot 0 wraps: with a capacity of 8, head becomes 7.
      head = head == 0 ? capacity - 1 : head - 1;
      slot = &records[head];
    } else {
      slot = &records[tail];
      tail = (tail + 1) % capacity;
    }
  } else if (front) {
    // Full: the new record takes the oldest one's place.
    slot = &records[head];
    if (slot->flags & kQueTyped) --typedCount;
  } else {
    // Full: the oldest record goes to make room at the back.
    if (records[head].flags & kQueTyped) --typedCount;
    head = (head + 1) % capacity;
    // In a full ring tail equals the old head, so this is the slot just given up; count stays as
    // it is.
    slot = &records[tail];
    tail = (tail + 1) % capacity;
  }
  slot->msg = msg;
  slot->flags = flags;
  slot->flags2 = 0;
  if (flags & kQueTyped) ++typedCount;
}

// Stuffed and pumped keys go to the window that reads them, or else to the one with the focus at
// that time, not to the one that had it when they were queued.
void CMessageQue::Retarget(MSG& msg, BYTE flags, HWND target) const {
  if (flags & (kQueStuffed | kQuePumped)) msg.hwnd = target ? target : GetFocus();
}

// Takes a position counted from the head, not a slot. With capacity 8, head 6 and four records in
// slots 6, 7, 0 and 1, removing position 1 copies slot 6 to 7 and moves head to 7; removing
// position 2 instead copies slot 1 to 0 and moves tail to 1. The order of the rest is kept both
// ways.
void CMessageQue::RemoveAt(int i) {
  const int at = Slot(i);
  if (records[at].flags & kQueTyped) --typedCount;
  if (at >= head) {
    // From head up to the record: everything moves one place towards the back.
    for (int p = at; p != head; --p) records[p] = records[p - 1];
    head = (head + 1) % capacity;
  } else {
    // In the wrapped part: the records after it move one place down.
    const int last = (tail == 0 ? capacity : tail) - 1;
    for (int p = at; p < last; ++p) records[p] = records[p + 1];
    tail = last;
  }
  --count;
  if (count == 0) head = tail = 0;
}

// Finds the oldest record that passes the filters. A first of 0 admits all messages and a null
// window all windows. Without remove, the record stays, lastFlags is untouched and the message
// keeps its stored window.
bool CMessageQue::Search(HWND window, UINT first, UINT last, BYTE mask, bool remove, MSG* out) {
  for (int i = 0; i < count; ++i) {
    const TypeAheadRecord& record = records[Slot(i)];
    if (first != 0 && (record.msg.message < first || record.msg.message > last)) continue;
    if (!(record.flags & mask)) continue;
    // Stuffed and pumped records match whatever window asks, since their target is settled only on
    // removal.
    if (window && !(record.flags & (kQueStuffed | kQuePumped)) && record.msg.hwnd != window) continue;
    // Copied before RemoveAt, whose shifting can overwrite the slot that record refers to.
    current = record;
    if (remove) {
      RemoveAt(i);
      lastFlags = current.flags;
      lastFlags2 = current.flags2;
      Retarget(current.msg, current.flags, window);
    }
    if (out) *out = current.msg;
    return true;
  }
  return false;
}

bool CMessageQue::TakeHead(MSG* out, HWND target) {
  if (count == 0) return false;
  current = records[head];
  RemoveAt(0);
  lastFlags = current.flags;
  lastFlags2 = current.flags2;
  Retarget(current.msg, current.flags, target);
  if (out) *out = current.msg;
  return true;
}

void CMessageQue::PumpKeys() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, 0x0108, PM_REMOVE | PM_NOYIELD))
    Add(msg, Classify(true, msg.message));
}

// An Escape that PutChar stuffed does not count, only one that came in as a real message.
bool CMessageQue::HasEscape() const {
  for (int i = 0; i < count; ++i) {
    const TypeAheadRecord& record = records[Slot(i)];
    if (record.msg.message == WM_KEYDOWN && record.msg.wParam == VK_ESCAPE && !(record.flags & kQueStuffed))
      return true;
  }
  return false;
}

void CMessageQue::Flush() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_DEADCHAR, PM_REMOVE | PM_NOYIELD)) {
  }
  while (PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE | PM_NOYIELD)) {
  }
  // The records that stay close up in their order, from slot 0.
  int kept = 0;
  bool removedTyped = false;
  std::unique_ptr<TypeAheadRecord[]> closed(new TypeAheadRecord[capacity]);
  for (int i = 0; i < count; ++i) {
    const TypeAheadRecord& record = records[Slot(i)];
    if ((record.flags & kQueTyped) || record.msg.message == WM_MOUSEMOVE) {
      removedTyped |= (record.flags & kQueTyped) != 0;
      continue;
    }
    closed[kept++] = record;
  }
  records = std::move(closed);
  head = 0;
  count = kept;
  // The remainder brings tail back to 0 when the ring is still full.
  tail = kept % capacity;
  typedCount = 0;
  if (removedTyped) {
    // The key state follows the keys as they are now, not as the flushed ones left it.
    BYTE state[256];
    GetKeyboardState(state);
    // Only the down bit is replaced; the toggle bit in 0x01 stays as it was.
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU})
      state[key] = (GetAsyncKeyState(key) & 0x8000) ? (state[key] | 0x80) : (state[key] & 0x7F);
    SetKeyboardState(state);
  }
}

// One pass: the records that stay close up towards the head in their order.
void CMessageQue::RemoveWindowMessages(HWND window) {
  // Copying in place works because kept never passes i, so the slot written has already been read.
  // Keys from PutChar are stored with a null window and therefore stay when a real window is
  // given.
  int kept = 0, typed = 0;
  for (int i = 0; i < count; ++i) {
    const int from = Slot(i);
    if (records[from].msg.hwnd == window) continue;
    if (records[from].flags & kQueTyped) ++typed;
    if (kept != i) records[Slot(kept)] = records[from];
    ++kept;
  }
  count = kept;
  typedCount = typed;
  tail = Slot(kept);
  if (count == 0) head = tail = 0;
}

bool CMessageQue::Resize(int n) {
  // These requests change nothing and still succeed: a size of zero or less, the present size, or
  // a smaller one while the ring is no larger than kStartCapacity.
  if (n <= 0 || n == capacity || (n < capacity && capacity <= kStartCapacity)) return true;
  if (n > kMaxCapacity) return false;
  TypeAheadRecord* room = new (std::nothrow) TypeAheadRecord[n];
  if (!room) return false;
  // Shrinking keeps the oldest n records and drops the newest. The old array is untouched until
  // the new one is filled, so a failed allocation loses nothing.
  const int copied = count < n ? count : n;
  int typed = 0;
  for (int i = 0; i < copied; ++i) {
    room[i] = records[Slot(i)];
    if (room[i].flags & kQueTyped) ++typed;
  }
  records.reset(room);
  head = 0;
  tail = copied == n ? 0 : copied;
  count = copied;
  typedCount = typed;
  capacity = n;
  return true;
}

// In mode 0 the low byte is the key and the next byte its modifiers. Code 0x0441 gives key 0x41
// and modifiers 0x04, so it queues a WM_SYSKEYDOWN with flags 0x94 and then its key-up. Another
// mode queues the code as one character.
void CMessageQue::PutChar(int code, int mode) {
  MSG msg{};
  msg.time = GetTickCount();
  auto put = [&](UINT message, WPARAM wParam, LPARAM lParam, BYTE flags) {
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    Add(msg, flags);
  };
  if (mode != 0) {
    put(WM_CHAR, static_cast<WPARAM>(code & 0xFFFF), 1, kQueTyped | kQueStuffed);
    return;
  }
  const WPARAM key = static_cast<WPARAM>(code & 0xFF);
  const BYTE modifiers = static_cast<BYTE>((code >> 8) & 0xFF);
  const BYTE flags = static_cast<BYTE>(modifiers + 0x90);
  const BYTE upFlags = kQueTyped | kQueStuffed;
  if (modifiers & 0x20) {
    put((modifiers & 0x04) ? WM_SYSCHAR : WM_CHAR, key, 1, flags);
  } else if (modifiers & 0x04) {
    // Bit 29 of lParam says Alt is held, bit 31 that the key is being released, and the low word
    // is a repeat count of 1.
    put(WM_SYSKEYDOWN, key, 0x20000001, flags);
    put(WM_SYSKEYUP, key, static_cast<LPARAM>(0xA0000001u), upFlags);
  } else if (key == VK_F10) {
    // Windows delivers F10 as a system key even without Alt, so bit 29 stays clear here.
    put(WM_SYSKEYDOWN, key, 1, flags);
    put(WM_SYSKEYUP, key, static_cast<LPARAM>(0x80000001u), upFlags);
  } else {
    put(WM_KEYDOWN, key, 1, flags);
    put(WM_KEYUP, key, static_cast<LPARAM>(0x80000001u), upFlags);
  }
}

// Returns the code of the nth typed key from the head without removing it, or 0 when there are
// fewer. Key-ups and bare modifiers are passed over without counting. The character A, 0x41, gives
// 0x3041.
int CMessageQue::PeekKeyCodes(int n, bool* isCharacter) const {
  if (isCharacter) *isCharacter = false;
  if (typedCount == 0) return 0;
  if (n < 1) n = 1;
  for (int i = 0; i < count; ++i) {
    const TypeAheadRecord& record = records[Slot(i)];
    if (!(record.flags & kQueTyped)) continue;
    int code;
    if (IsKeyDown(record.msg.message)) {
      const WPARAM key = record.msg.wParam;
      if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL) continue;
      BYTE flags = record.flags;
      // Shift and Caps Lock together cancel each other.
      if ((flags & kQueShift) && (flags & kQueCapsLock)) flags &= static_cast<BYTE>(~(kQueShift | kQueCapsLock));
      code = (flags << 8) | static_cast<int>(key & 0xFF);
    } else if (record.msg.message == WM_CHAR || record.msg.message == WM_SYSCHAR) {
      code = 0x3000 | static_cast<int>(record.msg.wParam & 0xFF);
    } else {
      continue;
    }
    if (--n == 0) return code;
  }
  return 0;
}

// ---- ON KEY ----

namespace {

// The ON KEY entry that takes a key-down record, or a character that
// KEYBOARD put (it makes no key-down for one), -1 for none.
int OnKeyEntryOf(const TypeAheadRecord& record) {
  const bool stuffedCharacter = record.msg.message == WM_CHAR && (record.flags & kQueStuffed);
  if (!IsKeyDown(record.msg.message) && !stuffedCharacter) return -1;
  const WPARAM key = record.msg.wParam & 0xFF;
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return -1;
  const std::optional<int32_t> code = RecordKeyCode(record);
  return code ? OnKeyEntryFor(*code) : -1;
}

bool IsKeyUp(UINT message) { return message == WM_KEYUP || message == WM_SYSKEYUP; }

}  // namespace

// Queues a message to the main frame that runs the matching entry, and returns true when the key
// was dealt with that way.
bool CMessageQue::CheckOnKey(const MSG& msg) {
  if (OnKeyEntryCount() == 0 || Limit() <= 1 || (lastFlags2 & kQueLookedAt)) return false;
  const TypeAheadRecord record{msg, lastFlags, lastFlags2};
  const int index = OnKeyEntryOf(record);
  if (index < 0) return false;
  const int32_t entryCode = OnKeyEntryCode(index);
  if (entryCode == 0) {
    // The catch-all entry leaves the key for the program, to be read after it.
    Add(msg, lastFlags, true);
    // Set after Add, which clears flags2. Without the mark the key would match the catch-all entry
    // again when it is read next.
    records[head].flags2 = kQueLookedAt;
  } else {
    DispatchQueued(true);
  }
  MSG run{};
  run.hwnd = mainFrame;
  run.message = kMsgRunOnKey;
  run.wParam = static_cast<WPARAM>(index);
  run.lParam = static_cast<LPARAM>(entryCode);
  // Added to the front last, so it is read before the key put back above.
  Add(run, static_cast<BYTE>((lastFlags & 7) | kQueOther), true);
  return true;
}

// Returns the entry of the oldest matching key without queuing a run message. The catch-all's key
// stays but is marked, so a repeated call moves on to later keys.
int CMessageQue::TakeOnKeyEntry() {
  for (int i = 0; i < count; ++i) {
    TypeAheadRecord& record = records[Slot(i)];
    if (!(record.flags & kQueTyped) || (record.flags2 & kQueLookedAt)) continue;
    const int index = OnKeyEntryOf(record);
    if (index < 0) continue;
    if (OnKeyEntryCode(index) == 0)
      record.flags2 |= kQueLookedAt;
    else
      RemoveAt(i);
    return index;
  }
  return -1;
}

void CMessageQue::DispatchQueued(bool wait) {
  bool sent = false;
  MSG msg;
  // Sending can run code that changes the ring, so count and head are looked up afresh on each
  // turn.
  while (count > 0 && IsKeyUp(records[head].msg.message)) {
    TakeHead(&msg, nullptr);
    SendMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    sent = true;
  }
  // Nothing blocks here: wait only allows one look into the thread's queue when the ring held no
  // key-up at its head.
  if (sent || !wait) return;
  // The key-up of a key the ON KEY command consumed may still be in the thread's queue.
  if (PeekMessageW(&msg, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE | PM_NOYIELD)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void CMessageQue::FeedQueuedKey(HWND target) {
  MSG msg;
  if (!TakeHead(&msg, target)) return;
  if (!(lastFlags & (kQueStuffed | kQuePumped))) {
    PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return;
  }
  // The record's modifiers while the loop reads it; the frame puts the real ones back.
  BYTE state[256];
  GetKeyboardState(state);
  const int keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_CAPITAL};
  const BYTE bits[] = {kQueShift, kQueCtrl, kQueAlt, kQueCapsLock};
  LPARAM saved = 0;
  for (int i = 0; i < 4; ++i) {
    // One byte per key, Shift lowest: state bytes 0x80, 0, 0 and 0x01 pack to 0x01000080.
    saved |= static_cast<LPARAM>(state[keys[i]]) << (8 * i);
    // Caps Lock is judged by its toggle bit, the other three by their down bit.
    const BYTE on = i == 3 ? 0x01 : 0x80;
    state[keys[i]] = (lastFlags & bits[i]) ? static_cast<BYTE>(state[keys[i]] | on) : static_cast<BYTE>(state[keys[i]] & ~on);
  }
  SetKeyboardState(state);
  PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  // Posted after the key, so the real state returns only once the key has been read.
  PostMessageW(mainFrame, kMsgRestoreKeyState, 0, saved);
}

}  // namespace vorn
