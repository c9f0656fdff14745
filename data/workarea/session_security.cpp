/*
 * Logs users on to table security, reads and changes the log-on texts of an engine session, and
 * runs the dialogs that ask for them. The dialogs are function pointers kept in one process-wide
 * table; most entry points build a CDbSystem for the length of the call and hand it to them. Where
 * the caller names no session, the one behind the current session slot is looked up at that
 * moment, so the answer follows a switch of data session.
 */
#include "data/workarea/session_security.h"

#include <algorithm>

#include "data/engine/data_objects.h"
#include "data/engine/db_system.h"
#include "data/engine/engine_text.h"
#include "data/workarea/data_sessions.h"
#include "engine/builtins/set_state.h"
#include "engine/services/program_kind.h"
#include "vxe/secure_crypto.h"
#include "vxe/session.h"

namespace vorn::data {

namespace {

constexpr uint32_t kTextIds[] = {vxe::kSessionGroup, vxe::kSessionUser, vxe::kSessionPassword};
// Runs parallel to kTextIds, both indexed by which - 1: a group or user name is cut after 8
// characters, a password after 16.
constexpr size_t kTextLengths[] = {8, 8, 16};

vxe::SessionHandle CurrentEngineSession() {
  CDbSession* session = SessionOfSlot(CurrentSessionSlot());
  return session ? session->handle : 0;
}

// The characters are overwritten before clear(), because clear() only sets the length to 0 and
// would leave nothing for size() to cover.
void Wipe(std::u16string& text) {
  vxe::WipeBytes(text.data(), text.size() * sizeof(char16_t));
  text.clear();
}

// A function-local static is built on first use, so dialogs can be registered at any point of
// start-up.
SecurityDialogs& Dialogs() {
  static SecurityDialogs dialogs;
  return dialogs;
}

// Without registered dialogs each answers as its Cancel button would.
bool RunUserLogonDialog(IDbSystem& system, SecurityUserRecord& record, bool collectOnly, HWND parent = nullptr) {
  return Dialogs().userLogon && Dialogs().userLogon(system, record, collectOnly, parent);
}

}  // namespace

void RegisterSecurityDialogs(const SecurityDialogs& dialogs) { Dialogs() = dialogs; }
const SecurityDialogs& RegisteredSecurityDialogs() { return Dialogs(); }

struct SessionLogonKeeper::Copy {
  vxe::SessionLogonCopy logon;
};

SessionLogonKeeper::SessionLogonKeeper() : session_(CurrentEngineSession()) {
  copy_ = new Copy;
  // A null copy_ means nothing was saved, with no session or a failed save, and turns Restore into
  // a no-op.
  if (!session_ || vxe::SaveSessionLogon(session_, copy_->logon) != 0) {
    delete copy_;
    copy_ = nullptr;
  }
}

SessionLogonKeeper::~SessionLogonKeeper() {
  Restore();
  delete copy_;
}

// Writes to the session found at construction, even if another is current by now. The copy is
// kept, so an early call and the destructor's call can both restore from it.
void SessionLogonKeeper::Restore() {
  if (copy_) vxe::RestoreSessionLogon(session_, copy_->logon);
}

bool& LogonPromptAllowed() {
  static bool allowed = true;
  return allowed;
}

std::u16string GetSessionSecurityText(int which) {
  const vxe::SessionHandle s = CurrentEngineSession();
  vxe::PropValue value;
  if (which < 1 || which > 3 || !s || vxe::GetSessionProp(s, kTextIds[which - 1], value) != 0) return {};
  const std::string* text = std::get_if<std::string>(&value);
  return text ? OemToWide(text->substr(0, kTextLengths[which - 1])) : std::u16string();
}

void SetSessionSecurityText(int which, std::u16string_view text) {
  const vxe::SessionHandle s = CurrentEngineSession();
  if (which < 1 || which > 3 || !s) return;
  vxe::PropValue value = WideToOem(text.substr(0, kTextLengths[which - 1]));
  vxe::SetSessionProp(s, kTextIds[which - 1], &value);
  // The narrow copy made for the engine holds the password when which is 3, so it is overwritten
  // for all three.
  if (std::string* narrow = std::get_if<std::string>(&value)) vxe::WipeText(*narrow);
}

int GetSessionAccessLevel(vxe::SessionHandle session) {
  CDbSystem system;
  if (!system.IsAvailable()) return 0;
  uint16_t level = 0;
  const vxe::SessionHandle s = session ? session : CurrentEngineSession();
  return s && vxe::SessionAccessLevel(s, level) == 0 ? level : 0;
}

bool LogonSecurityUser(std::u16string group, std::u16string user, std::u16string password,
                       vxe::SessionHandle session) {
  SecurityUserRecord record;
  record.group = UpperWide(group);
  record.user = UpperWide(user);
  record.password = UpperWide(password);
  // The parameter is this function's own copy; the upper-cased one in the record is what
  // CheckLogin uses.
  Wipe(password);
  CDbSystem system;
  if (!system.IsAvailable() || record.group.empty() || record.user.empty() || record.password.empty() ||
      !system.CheckLogin(record)) {
    return false;
  }
  system.SetSessionLogin(record, session);
  return true;
}

void EnsureProtectLogon() {
  // A web application shows no log-on and keeps the session's log-on.
  if (RunningAsWebApplication()) return;
  CDbSystem system;
  if (!system.IsAvailable()) return;
  SecurityUserRecord record;
  if (!RunUserLogonDialog(system, record, false)) system.ClearSessionLogin();
}

void ProtectCommand(int tableType) {
  // Declared before the keeper and so destroyed after it: the log-on is put back while the
  // security system object still exists.
  CDbSystem system;
  // The session's user before the command is its user after it, also when
  // the administration tried tables under other users or a dialog threw.
  SessionLogonKeeper keeper;
  if (tableType == 0) tableType = GetSetState().dbType == kDbTypeCantrix ? kDbTypeCantrix : kDbTypeTazra;
  if (Dialogs().protect) Dialogs().protect(system, tableType);
}

bool ShowUserLogonDialog(char* buffer) {
  if (RunningAsWebApplication() || !LogonPromptAllowed() || !buffer) return false;
  CDbSystem system;
  SecurityUserRecord record;
  if (!RunUserLogonDialog(system, record, true)) return false;
  // Upper-cased as every log-on is, which the users file's names and
  // verifiers were made from.
  std::u16string password = UpperWide(record.password);
  std::string texts[3] = {WideToOem(UpperWide(record.user)), WideToOem(UpperWide(record.group)), WideToOem(password)};
  Wipe(password);
  for (int i = 0; i < 3; ++i) {
    // Slot i covers bytes 32 * i to 32 * i + 31, so the group (i = 1) fills 32 to 63. Zeroing
    // first and copying at most 31 bytes leaves each slot ending in a zero; buffer must hold 96
    // bytes.
    std::fill(buffer + 32 * i, buffer + 32 * (i + 1), '\0');
    texts[i].copy(buffer + 32 * i, 31);
    vxe::WipeText(texts[i]);
  }
  return true;
}

vxe::Result OpenAskingTablePassword(std::u16string_view path, vxe::SessionHandle session,
                                    const std::function<vxe::Result()>& open) {
  constexpr vxe::Result kPasswordNeeded = 0x2902;
  // A bounded number of asks, so that a run nobody answers cannot hang.
  constexpr int kMostAsks = 100;
  vxe::Result r = open();
  for (int asked = 0; r == kPasswordNeeded && asked < kMostAsks && Dialogs().askTablePassword; ++asked) {
    std::u16string typed;
    const bool given = Dialogs().askTablePassword(path, typed) && !typed.empty();
    std::string narrow = WideToCurrent(typed);
    Wipe(typed);
    vxe::SessionHandle previous = 0;
    vxe::CurrentSession(previous);
    // The password has to go to the session the table is opened in, so that one is made current
    // just for the call and the previous one put back.
    if (session) vxe::SetCurrentSession(session);
    const bool added = given && vxe::AddPassword(narrow) == 0;
    if (session) vxe::SetCurrentSession(previous);
    // A cancelled dialog, an empty password or a refused AddPassword ends the asking, and r still
    // says that a password is needed.
    if (!added) {
      vxe::WipeText(narrow);
      break;
    }
    r = open();
    // Only a password that left the table locked is removed; after any other result it stays with
    // the session.
    if (r == kPasswordNeeded) {
      vxe::CurrentSession(previous);
      if (session) vxe::SetCurrentSession(session);
      vxe::RemovePassword(narrow);
      if (session) vxe::SetCurrentSession(previous);
    }
    vxe::WipeText(narrow);
  }
  return r;
}

bool CheckProtectLogin(HWND parent) {
  CDbSystem system;
  return CheckProtectLogin(system, parent);
}

bool CheckProtectLogin(IDbSystem& system, HWND parent) {
  // Another program administering the users file: asked whether to try
  // again, as long as the answer is Yes.
  while (system.WasRefused()) {
    if (!Dialogs().askRetryRefused || !Dialogs().askRetryRefused()) break;
    system.ReopenWithoutPassword();
  }
  if (system.WasRefused()) return false;
  // Security that is not installed, or that requires no log-on, lets the program start without
  // asking.
  if (!system.IsInstalled() || !system.GetLogonRequired()) return true;
  // A web application cannot ask for the log-on it needs.
  if (RunningAsWebApplication()) return false;
  SecurityUserRecord record;
  return RunUserLogonDialog(system, record, false, parent);
}

}  // namespace vorn::data
