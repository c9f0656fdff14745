// The data session's log-on to table security: the group, user name and
// password texts of the current work-area set's engine session, the
// session's access level, and the log-on entry points the interpreter and the
// engine use (LogonSecurityUser for Session.login, EnsureProtectLogon for
// LOGOUT, ProtectCommand for PROTECT, ShowUserLogonDialog for the engine's
// log-on request). The log-on and protection dialogs are not built: without
// them every dialog answers as cancelled, so nothing logs on by a dialog.
#pragma once
#include <string>
#include <string_view>

#include "vxe/types.h"

namespace vorn::data {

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
// PROTECT: the administrator's log-on, then the protection dialog.
void ProtectCommand();
// The engine's log-on request (three 32-byte slots: user, group, password):
// true when a log-on was collected. While the process-wide flag
// LogonPromptAllowed is off nothing is asked.
bool ShowUserLogonDialog(char* buffer);
bool& LogonPromptAllowed();

}  // namespace vorn::data
