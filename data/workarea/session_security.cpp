#include "data/workarea/session_security.h"

#include "data/engine/data_objects.h"
#include "data/engine/db_system.h"
#include "data/engine/engine_text.h"
#include "data/workarea/data_sessions.h"
#include "vxe/secure_crypto.h"

namespace vorn::data {

namespace {

constexpr uint32_t kTextIds[] = {vxe::kSessionGroup, vxe::kSessionUser, vxe::kSessionPassword};
constexpr size_t kTextLengths[] = {8, 8, 16};

vxe::SessionHandle CurrentEngineSession() {
  CDbSession* session = SessionOfSlot(CurrentSessionSlot());
  return session ? session->handle : 0;
}

void Wipe(std::u16string& text) {
  vxe::WipeBytes(text.data(), text.size() * sizeof(char16_t));
  text.clear();
}

// The dialogs of the log-on and of table protection are not built: each
// answers as its Cancel button would.
bool RunUserLogonDialog(CDbSystem&, SecurityUserRecord&) { return false; }
bool RunLogonToProtectDialog(CDbSystem&) { return false; }

}  // namespace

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
  CDbSystem system;
  if (!system.IsAvailable()) return;
  SecurityUserRecord record;
  if (!RunUserLogonDialog(system, record)) system.ClearSessionLogin();
}

void ProtectCommand() {
  CDbSystem system;
  // The protection dialog follows a confirmed administrator's log-on; the
  // log-on is answered as cancelled, which ends the command.
  RunLogonToProtectDialog(system);
}

bool ShowUserLogonDialog(char* buffer) {
  if (!LogonPromptAllowed() || !buffer) return false;
  CDbSystem system;
  SecurityUserRecord record;
  if (!RunUserLogonDialog(system, record)) return false;
  const std::string texts[3] = {WideToOem(record.user), WideToOem(record.group), WideToOem(record.password)};
  for (int i = 0; i < 3; ++i) texts[i].copy(buffer + 32 * i, 31);
  return true;
}

}  // namespace vorn::data
