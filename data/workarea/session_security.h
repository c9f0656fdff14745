// The data session's log-on to table security: the group, user name and
// password texts of the current work-area set's engine session, the
// session's access level, and the log-on entry points the interpreter and the
// engine use (LogonSecurityUser for Session.login, EnsureProtectLogon for
// LOGOUT, ProtectCommand for PROTECT, ShowUserLogonDialog for the engine's
// log-on request, CheckProtectLogin at start-up). The dialogs register
// themselves (RegisterSecurityDialogs); until they do, every dialog answers
// as cancelled, so nothing logs on by a dialog.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "data/engine/db_system.h"
#include "host/os/user_types.h"
#include "vxe/types.h"

namespace vorn::data {

struct SecurityDialogs {
  // The log-on dialog over `system`: verifying (the user it accepts becomes
  // the session's) or collect-only (the typed texts in `record`, nothing
  // asked of the engine). True when it ended with OK.
  bool (*userLogon)(IDbSystem& system, SecurityUserRecord& record, bool collectOnly, HWND parent) = nullptr;
  // PROTECT for a table type (1 Tazra: the administrator's log-on, then
  // the administration; 2 Cantrix: the .db security dialog).
  void (*protect)(IDbSystem& system, int tableType) = nullptr;
  // The start-up question while the users file is refused: true for Yes.
  bool (*askRetryRefused)() = nullptr;
  // The password of the .db table at `path` that is being opened: true with
  // a password typed.
  bool (*askTablePassword)(std::u16string_view path, std::u16string& password) = nullptr;
};
void RegisterSecurityDialogs(const SecurityDialogs& dialogs);
const SecurityDialogs& RegisteredSecurityDialogs();

// Runs `open` (an open of the .db table at `path`); while the engine answers
// that the table needs a password, the password is asked and the open tried
// again with it given to the engine session. A password that opened nothing
// is taken back from the session. Answers the last open's result.
// `session`: the engine session the table is opened in (0: the current one).
vxe::Result OpenAskingTablePassword(std::u16string_view path, vxe::SessionHandle session,
                                    const std::function<vxe::Result()>& open);

// At start-up: false when the program may not go on (the security file stays
// refused, or the required log-on was cancelled).
bool CheckProtectLogin(HWND parent);
// The same over a security system given.
bool CheckProtectLogin(IDbSystem& system, HWND parent);

// Keeps the session's log-on aside and puts it back when it goes, so that
// PROTECT leaves the user it found, however it ends.
class SessionLogonKeeper {
 public:
  SessionLogonKeeper();
  ~SessionLogonKeeper();
  SessionLogonKeeper(const SessionLogonKeeper&) = delete;
  SessionLogonKeeper& operator=(const SessionLogonKeeper&) = delete;
  void Restore();

 private:
  vxe::SessionHandle session_ = 0;
  struct Copy;
  Copy* copy_ = nullptr;
};

// 1 group, 2 user name, 3 password (the password is never read back: empty).
std::u16string GetSessionSecurityText(int which);
void SetSessionSecurityText(int which, std::u16string_view text);
// The access level of the session's user when the security system is
// available and the three texts form a valid log-on, else 0. `session` 0:
// the current set's engine session.
int GetSessionAccessLevel(vxe::SessionHandle session = 0);
// Upper-cases the texts; true when security is available, none is empty and
// the log-on is valid (it then becomes the session's).
bool LogonSecurityUser(std::u16string group, std::u16string user, std::u16string password,
                       vxe::SessionHandle session = 0);
// LOGOUT: when the security system is installed, the user logs on again;
// unless that succeeds the session's user is cleared.
void EnsureProtectLogon();
// PROTECT: the administrator's log-on, then the protection dialog; the
// session's user afterwards is the one before. For .db tables (a table type
// of 2, or 0 while SET DBTYPE names them) the .db security dialog.
void ProtectCommand(int tableType = 0);
// The engine's log-on request (three 32-byte slots: user, group, password):
// true when a log-on was collected. While the process-wide flag
// LogonPromptAllowed is off nothing is asked.
bool ShowUserLogonDialog(char* buffer);
bool& LogonPromptAllowed();

}  // namespace vorn::data
