/*
 * Finds handlers for messages and commands in per-class tables chained to their base classes, and
 * runs them through the entry's thunk. A lookup starts at the object's own map, walks towards the
 * root and remembers the outcome, including a miss. Commands and update requests share this path
 * through OnCmdMsg; CommandUpdate uses it to let a handler set a menu item or control, and
 * otherwise to find out whether the command has a handler at all.
 */
#include "host/framework/command_target.h"

#include <cstdio>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Packs the lookup into one number: kind from bit 48, message from 32, code from 16, id lowest.
// Message, code and id must fit 16 bits each for distinct lookups to keep distinct keys.
uint64_t Key(EntryKind kind, UINT message, UINT code, UINT id) {
  return (static_cast<uint64_t>(kind) << 48) | (static_cast<uint64_t>(message & 0xFFFF) << 32) |
         (static_cast<uint64_t>(code & 0xFFFF) << 16) | (id & 0xFFFF);
}

// A registered message's number is read through the pointer at each match, so it may be assigned
// after the table is built.
UINT MessageOf(const MessageMapEntry& e) { return e.registered ? *e.registered : e.message; }

bool Matches(const MessageMapEntry& e, EntryKind kind, UINT message, UINT code, UINT id) {
  if (e.kind != kind) return false;
  switch (kind) {
    case EntryKind::Message:
      // The zero test keeps a registered entry whose number is still 0 from matching.
      return MessageOf(e) == message && message != 0;
    case EntryKind::Reflected:
      return e.message == message && e.code == code;
    case EntryKind::Command:
    case EntryKind::Notify:
      return e.code == code && id >= e.firstId && id <= e.lastId;
    case EntryKind::Update:
      return id >= e.firstId && id <= e.lastId;
  }
  return false;
}

bool SameSlot(const MessageMapEntry& a, const MessageMapEntry& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case EntryKind::Message:
      return a.registered == b.registered && a.message == b.message;
    case EntryKind::Reflected:
      return a.message == b.message && a.code == b.code;
    case EntryKind::Command:
    case EntryKind::Notify:
      if (a.code != b.code) return false;
      [[fallthrough]];
    case EntryKind::Update:
      // Ranges clash when they share even one id: 10 to 20 and 20 to 30 do, 10 to 19 and 20 to 30
      // do not.
      return a.firstId <= b.lastId && b.firstId <= a.lastId;
  }
  return false;
}

}  // namespace

MessageMap::MessageMap(const char* className, const MessageMap* base, const MessageMapEntry* entries, size_t count)
    : className_(className), base_(base), entries_(entries), count_(count) {}

// Call with lock_ held: it fills the refusal list that FindOwn indexes, so it must run before the
// first search of a map.
void MessageMap::Check() const {
  checked_ = true;
  refused_.assign(count_, false);
  for (size_t i = 0; i < count_; ++i) {
    const MessageMapEntry& e = entries_[i];
    const char* why = nullptr;
    if (e.firstId > e.lastId) {
      why = "its id range runs backwards";
    } else {
      // Only accepted entries count here, so a refused one does not block a later entry for the
      // same message.
      for (size_t j = 0; j < i && !why; ++j)
        if (!refused_[j] && SameSlot(entries_[j], e)) why = "an earlier entry of the class has its message";
    }
    if (why) {
      refused_[i] = true;
      std::fprintf(stderr, "message map of %s: entry %s refused: %s\n", className_, e.name, why);
    }
  }
}

const MessageMapEntry* MessageMap::FindOwn(EntryKind kind, UINT message, UINT code, UINT id) const {
  for (size_t i = 0; i < count_; ++i)
    if (!refused_[i] && Matches(entries_[i], kind, message, code, id)) return &entries_[i];
  return nullptr;
}

const MessageMapEntry* MessageMap::Find(EntryKind kind, UINT message, UINT code, UINT id) const {
  const uint64_t key = Key(kind, message, code, id);
  {
    // The lock is dropped before the walk because the loop locks this same map again, and
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> guard(lock_);
    if (!checked_) Check();
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  }
  const MessageMapEntry* found = nullptr;
  // Derived maps are searched before their bases, so a class's entry overrides an inherited one.
  for (const MessageMap* map = this; map && !found; map = map->base_) {
    std::lock_guard<std::mutex> guard(map->lock_);
    if (!map->checked_) map->Check();
    found = map->FindOwn(kind, message, code, id);
  }
  std::lock_guard<std::mutex> guard(lock_);
  // If two threads searched at once, emplace keeps the first result; both found the same entry. A
  // null is stored too, sparing repeated misses the walk.
  cache_.emplace(key, found);
  return found;
}

const MessageMap CommandTarget::messageMap{"CommandTarget", nullptr};

bool CommandTarget::DispatchEntry(EntryKind kind, UINT message, UINT code, UINT id, HandlerCall& call) {
  const MessageMapEntry* entry = GetMessageMap()->Find(kind, message, code, id);
  if (!entry) return false;
  // A probe learns that a handler exists without running it.
  if (call.probe) return true;
  return entry->thunk(this, call);
}

bool CommandTarget::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  call.id = id;
  // Update entries match by id alone, so message and code are passed as 0.
  if (code == kUpdateCommandCode) return DispatchEntry(EntryKind::Update, 0, 0, id, call);
  return DispatchEntry(EntryKind::Command, WM_COMMAND, static_cast<UINT>(code), id, call);
}

// ---- update handlers

void CommandUpdate::Enable(bool on) {
  // Set whichever way the state goes, so DoUpdate knows a handler has already decided.
  enableChanged = true;
  if (menu) {
    EnableMenuItem(menu, index, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  } else if (control) {
    // A control losing its enabling while it has the focus hands the focus on.
    if (!on && GetFocus() == control) NextDlgCtrl(GetParent(control), 0);
    EnableWindow(control, on ? 1 : 0);
  }
}

void CommandUpdate::SetCheck(int check) {
  if (menu) {
    CheckMenuItem(menu, index, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  } else if (control) {
    SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(check), 0);
  }
}

void CommandUpdate::SetRadio(bool on) { SetCheck(on ? 1 : 0); }

void CommandUpdate::SetText(const std::u16string& text) {
  if (menu) {
    // ModifyMenuW replaces the item's flags, so its grayed, disabled and checked bits are read
    // first and passed back in.
    const UINT state = GetMenuState(menu, index, MF_BYPOSITION);
    ModifyMenuW(menu, index, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), id,
                text.c_str());
  } else if (control) {
    SetWindowTextW(control, text.c_str());
  }
}

bool CommandUpdate::DoUpdate(CommandTarget* target, bool disableIfNoHandler) {
  enableChanged = false;
  HandlerCall call;
  call.update = this;
  if (target->OnCmdMsg(id, kUpdateCommandCode, call)) return true;
  // Reached when no update handler accepted the request. Unless one called Enable anyway, the item
  // is enabled exactly when a probe finds a handler for the command with code 0, and grayed
  // otherwise.
  if (disableIfNoHandler && !enableChanged) {
    HandlerCall probe;
    probe.probe = true;
    Enable(target->OnCmdMsg(id, 0, probe));
  }
  return false;
}

}  // namespace vorn
