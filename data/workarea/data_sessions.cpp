/*
 * Keeps the table of session slots and decides which work area set the commands reach, through
 * currentSet. CREATE SESSION takes an empty slot, fills it with a session and its set, and
 * switches to it. A switch saves the settings of the set it leaves or, when that set has no uses,
 * ends its slot. `current` is the slot whose set is in force and `active` the slot
 * ReactivateWorkAreaSet goes back to; the two may differ. The default set has no session until
 * StartSessions gives it one, and StopSessions takes it away again.
 */
#include "data/workarea/data_sessions.h"

#include <unistd.h>

#include <memory>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/services/app.h"
#include "platform/char_services.h"
#include "vxe/session.h"

namespace vorn::data {

namespace {

// A slot is empty when both members are null, which is what NewSessionSlot looks for. It owns its
// set and one reference on its session.
struct SessionSlot {
  CDbSession* session = nullptr;  // counted reference
  std::unique_ptr<CWorkAreaContext> set;
};

// `currentSet` points to a set that one of the slots owns. Growing `slots` moves the owning
// pointers but not the sets, so this pointer stays good, while a SessionSlot reference taken
// before the growth does not.
struct SessionTable {
  std::vector<SessionSlot> slots;
  int current = 0;
  int active = 0;
  CWorkAreaContext* currentSet = nullptr;
  SetState startup;
  SessionTable() {
    slots.resize(1);
    slots[0].set = std::make_unique<CWorkAreaContext>(kDefaultSessionSet);
    currentSet = slots[0].set.get();
    startup = GetSetState();
  }
};

// The table is made at its first use; every command reaches it (the current
// work area set), so the test that it is made stays in the caller and the
// making lies apart (made inline, the whole function saved and restored six
// registers at each call).
[[gnu::noinline, gnu::cold]] SessionTable& MakeSessionTable() {
  static SessionTable table;
  return table;
}

[[gnu::always_inline]] inline SessionTable& Table() {
  static SessionTable& table = MakeSessionTable();
  return table;
}

CWorkAreaContext& DefaultSet() { return *Table().slots[0].set; }

bool SameFolder(const std::u16string& a, const std::u16string& b) { return StrCollateNoCase(a, b) == 0; }

// Ends slot n's session and hands back its set, which the caller keeps until
// nothing refers to it any more.
std::unique_ptr<CWorkAreaContext> EndSlot(int n) {
  SessionTable& t = Table();
  std::unique_ptr<CWorkAreaContext> retired;
  if (n < 0 || static_cast<size_t>(n) >= t.slots.size()) return retired;
  SessionSlot& slot = t.slots[static_cast<size_t>(n)];
  if (slot.set) slot.set->ReleaseDrivers();  // tables close while their database stands
  if (CDbSession* session = slot.session) {
    session->Active(false, true);
    // Slot 0 keeps its session and its set, because DefaultSet() dereferences that set without a
    // test.
    if (n != 0) {
      slot.session = nullptr;
      session->Release();
    }
  }
  if (n != 0) retired = std::move(slot.set);
  if (n == t.active) t.active = 0;
  return retired;
}

void OpCreateSession() {
  const int slot = NewSessionSlot();
  CreateSessionForSlot(slot);
  ActivateWorkAreaSet(slot);
  InterruptPoint();
}

}  // namespace

CWorkAreaContext& CurrentWorkAreaSet() { return *Table().currentSet; }

int NewSessionSlot() {
  std::vector<SessionSlot>& slots = Table().slots;
  // With slots 0 to 3 and slot 2 empty the answer is 2; with none empty a slot is appended and the
  // answer is 4. Nothing is reserved: until CreateSessionForSlot fills the slot, a second call
  // gives the same number.
  for (size_t i = 1; i < slots.size(); ++i)
    if (!slots[i].session && !slots[i].set) return static_cast<int>(i);
  slots.emplace_back();
  return static_cast<int>(slots.size() - 1);
}

bool HasOwnWorkAreaSet(int n) {
  const std::vector<SessionSlot>& slots = Table().slots;
  return n > 0 && static_cast<size_t>(n) < slots.size() && slots[static_cast<size_t>(n)].session;
}

CWorkAreaContext& GetWorkAreaSetOf(int n) {
  std::vector<SessionSlot>& slots = Table().slots;
  if (n > 0 && static_cast<size_t>(n) < slots.size() && slots[static_cast<size_t>(n)].set)
    return *slots[static_cast<size_t>(n)].set;
  return DefaultSet();
}

CWorkAreaContext& AddRefWorkAreaSet(int n) {
  CWorkAreaContext& set = GetWorkAreaSetOf(n);
  set.AddUse();
  return set;
}

CDbSession* SessionOfSlot(int n) {
  const std::vector<SessionSlot>& slots = Table().slots;
  return n >= 0 && static_cast<size_t>(n) < slots.size() ? slots[static_cast<size_t>(n)].session : nullptr;
}

void CreateSessionForSlot(int n, bool forObject) {
  SessionTable& t = Table();
  if (n <= 0) return;
  if (static_cast<size_t>(n) >= t.slots.size()) t.slots.resize(static_cast<size_t>(n) + 1);
  // The session is activated before the slot is touched, so a failure there leaves what the slot
  // held in place.
  auto session = new CDbSession(true);
  try {
    session->Active(true, true);
  } catch (...) {
    session->Release();
    throw;
  }
  session->slot = n;
  auto set = std::make_unique<CWorkAreaContext>(forObject ? kObjectSessionSet : kCommandSessionSet);
  set->SetSession(session);
  set->SetDirectory(session->folder);
  set->InitSettings();
  SessionSlot& slot = t.slots[static_cast<size_t>(n)];
  if (slot.session) slot.session->Release();
  slot.session = session;
  slot.set = std::move(set);
}

void EndSessionSlot(int n) { EndSlot(n); }

int ActivateWorkAreaSet(int n) {
  SessionTable& t = Table();
  const int previous = t.current;
  CWorkAreaContext* next = &GetWorkAreaSetOf(n);
  // A slot without a set falls back to the default set; its number becomes 0 so that `current`
  // does not name an empty slot.
  if (next == &DefaultSet()) n = 0;
  if (next == t.currentSet) return previous;
  CWorkAreaContext* old = t.currentSet;
  const bool foldersDiffer = !SameFolder(old->Folder(), next->Folder());
  // Holds the ended set until the function returns, since `old` and t.currentSet still point to it
  // after EndSlot has emptied the slot.
  std::unique_ptr<CWorkAreaContext> retired;
  if (old->UseCount() > 0) {
    old->SaveSettings();
  } else {
    const bool backToDefault = old->OwnSettings() && !next->OwnSettings();
    const std::u16string oldFolder = old->Folder();
    retired = EndSlot(t.current);
    // From a set with its own settings to one without, the default set's settings come back first,
    // and those of `next` are restored after them.
    if (backToDefault) {
      t.current = 0;
      t.currentSet = &DefaultSet();
      DefaultSet().RestoreSettings(!SameFolder(oldFolder, next->Folder()));
    }
  }
  t.current = n;
  t.currentSet = next;
  next->RestoreSettings(foldersDiffer);
  return previous;
}

void ReleaseWorkAreaSet(int n, bool discard) {
  SessionTable& t = Table();
  const int was = t.current;
  // Slot n is current while its use is dropped, so the next switch away finds a count of 0 and
  // ends the slot. With `discard`, a current slot 3 with one use is ended here at once; without
  // it, set 3 stays current until some later switch.
  ActivateWorkAreaSet(n);
  CWorkAreaContext& set = GetWorkAreaSetOf(n);
  set.DropUse();
  if (discard && n == was && set.UseCount() == 0) {
    ActivateWorkAreaSet(0);
    return;
  }
  ActivateWorkAreaSet(HasOwnWorkAreaSet(was) ? was : 0);
}

int SetActiveWorkAreaSlot(int n) {
  SessionTable& t = Table();
  const int previous = t.active;
  t.active = n;
  ActivateWorkAreaSet(n);
  return previous;
}

void ReactivateWorkAreaSet() { ActivateWorkAreaSet(Table().active); }

int NoteActiveWorkAreaSlot(int n) {
  const int previous = Table().active;
  Table().active = n;
  return previous;
}

int CurrentSessionSlot() { return Table().current; }

void CaptureStartupSettings() { Table().startup = GetSetState(); }

const SetState& StartupSettings() { return Table().startup; }

void StartSessions() {
  SessionTable& t = Table();
  t.current = t.active = 0;
  t.currentSet = &DefaultSet();
  CDbSession* session = DefaultSession();
  // The new reference comes before the release of the old one, so a second start with the same
  // session cannot drop its last reference.
  if (session) session->AddRef();
  if (t.slots[0].session) t.slots[0].session->Release();
  t.slots[0].session = session;
  DefaultSet().SetSession(session);
  DefaultSet().InitSettings();
  CaptureStartupSettings();
  RegisterOpcodeHandler(OP_CREATE_SESSION, OpCreateSession);
}

void StopSessions() {
  SessionTable& t = Table();
  // The default set becomes current first, so that no switch runs while the
  // other sets close.
  t.currentSet = &DefaultSet();
  t.current = t.active = 0;
  // A pending record that cannot be posted was reported as it failed; the
  // shutdown goes on with the other tables.
  auto quietly = [](auto&& step) {
    try {
      step();
    } catch (const CException&) {
    }
  };
  // With four slots `i` takes 3, 2 and 1. Slot 0 is handled apart below, where only its drivers
  // are released.
  for (size_t i = t.slots.size(); i-- > 1;) quietly([&] { EndSlot(static_cast<int>(i)); });
  t.slots.resize(1);
  quietly([] { DefaultSet().ReleaseDrivers(); });
  // The set lets go of the session before the slot gives up its reference, which may be the last
  // one.
  DefaultSet().SetSession(nullptr);
  if (t.slots[0].session) {
    t.slots[0].session->Release();
    t.slots[0].session = nullptr;
  }
}

}  // namespace vorn::data
