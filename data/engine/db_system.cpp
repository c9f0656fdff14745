/*
 * Wraps one engine handle to the users file, whose process-wide path must be settled before an
 * object is constructed. Opening with a password goes through OpenWith, which drops the old handle
 * first and remembers password and mode so that the reopening methods can repeat them. User
 * records are converted to the engine's narrow, cut form on the way in and back to wide text on
 * the way out. While the handle is 0, the calls that need the file answer false or 0.
 */
#include "data/engine/db_system.h"

#include "data/engine/data_objects.h"
#include "data/engine/data_settings.h"
#include "data/engine/data_layer.h"
#include "data/engine/vxe_engine.h"
#include "data/workarea/data_sessions.h"
#include "host/os/files.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "platform/path_names.h"
#include "vxe/secure_crypto.h"

namespace vorn::data {

namespace {

constexpr char16_t kUsersFileName[] = u"DBSYSTEM.DB";

// A function-local static is built at its first use, so static initializers in other files may ask
// for the path.
std::u16string& UsersFilePath() {
  static std::u16string path;
  return path;
}

// The host path the engine opens; empty when the name does not map.
std::string HostUsersFile() { return ResolveWindowsPathForCreate(DbSystemPath()); }

bool UsersFileExists() {
  const std::string host = HostUsersFile();
  return !host.empty() && !ResolveHostPath(host).empty();
}

std::string Narrow(std::u16string_view text, size_t most) {
  std::string out = WideToOem(text.substr(0, most));
  return out;
}

void WipeWide(std::u16string& text) {
  // The wipe must come before clear(): afterwards the size is 0 and nothing would be overwritten.
  vxe::WipeBytes(text.data(), text.size() * sizeof(char16_t));
  text.clear();
}

// The engine's record of a dialog record (texts converted and cut).
// Names and passwords are told apart without regard to case, as the log-on
// upper-cases what it is given.
void ToEngine(const SecurityUserRecord& from, vxe::UserRecord& to) {
  to.user = Narrow(UpperWide(from.user), 8);
  to.group = Narrow(UpperWide(from.group), 8);
  to.password = Narrow(UpperWide(from.password), 16);
  to.fullName = Narrow(from.fullName, 31);
  to.level = static_cast<uint16_t>(from.level);
}

vxe::SessionHandle CurrentEngineSession() {
  CDbSession* session = SessionOfSlot(CurrentSessionSlot());
  return session ? session->handle : 0;
}

void SetSessionText(uint32_t id, std::u16string_view text, size_t most, vxe::SessionHandle session = 0) {
  // A given session wins over the current one; with neither, the call quietly does nothing.
  const vxe::SessionHandle s = session ? session : CurrentEngineSession();
  if (!s) return;
  vxe::PropValue value = Narrow(text, most);
  vxe::SetSessionProp(s, id, &value);
  // The value may be a password, so the narrow copy is overwritten once the engine has been given
  // it.
  if (std::string* narrow = std::get_if<std::string>(&value)) vxe::WipeText(*narrow);
}

}  // namespace

SecurityUserRecord::~SecurityUserRecord() { WipeWide(password); }

const std::u16string& DbSystemPath() { return UsersFilePath(); }
void SetDbSystemPath(std::u16string path) { UsersFilePath() = std::move(path); }

void SettleDbSystemPath() {
  std::u16string folder = DataSetting(u"CommandSettings", u"DbSystem").substr(0, 260);
  // A folder without a root is taken from the current folder, its relative
  // part kept, so that the path stays right when the current folder changes.
  const bool rooted = !folder.empty() && (folder[0] == u'\\' || folder[0] == u'/' ||
                                          (folder.size() >= 2 && folder[1] == u':'));
  // With C:\APP current, "data" becomes C:\APP\data. "C:data" counts as rooted because of its
  // colon and is left alone.
  if (!folder.empty() && !rooted) {
    char16_t current[1024] = {};
    const DWORD n = GetCurrentDirectoryW(1024, current);
    // GetCurrentDirectoryW answers 0 on failure and the needed size when the buffer is too small;
    // in both cases the folder stays relative.
    if (n > 0 && n < 1024) {
      std::u16string base(current, n);
      if (base.back() != u'\\' && base.back() != u'/') base += u'\\';
      folder = base + folder;
    }
  }
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(folder.c_str());
  // An empty setting, a missing folder and a name that belongs to a plain file all lead to the
  // program folder.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    char16_t buffer[1024] = {};
    const DWORD n = GetModuleFileNameW(nullptr, buffer, 1024);
    folder.assign(buffer, n);
    folder.resize(GetFileNamePart(folder));
  }
  // The separator is added only where it is missing; if even the program path was not found, the
  // bare file name remains.
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  SetDbSystemPath(folder + kUsersFileName);
}

CDbSystem::CDbSystem() {
  if (!VxeEngine() || !vxe::EngineStarted() || !UsersFileExists()) return;
  vxe::UsersFileHandle h = 0;
  const Result r = vxe::OpenUsersFile(HostUsersFile(), {}, h);
  inUse_ = r == vxe::kUsersFileInUse ? 1 : 0;
  if (r == 0) {
    handle_ = h;
    available_ = 1;
  } else {
    // A file refused as in use still counts as installed: available_ is 1 while handle_ stays 0.
    // Any other failure leaves both at 0.
    available_ = inUse_;
  }
}

CDbSystem::~CDbSystem() {
  Close();
  WipeWide(password_);
}

bool CDbSystem::ReadEntry(SecurityUserRecord& record) {
  if (!handle_) return false;
  // Deleted entries are stepped over, and entry_ stays on the entry that was read. With entry 2 of
  // 3 deleted, FirstUser reads 1, then NextUser moves to 2, skips it and reads 3. Any other engine
  // result ends the listing.
  for (;;) {
    vxe::UserRecord u;
    u.entry = entry_;
    const Result r = vxe::GetUser(handle_, u);
    if (r == vxe::kRecordDeleted) {
      ++entry_;
      continue;
    }
    if (r != 0) return false;
    record.user = OemToWide(u.user);
    record.group = OemToWide(u.group);
    record.fullName = OemToWide(u.fullName);
    // A caller may reuse one record for the whole listing, so a password left in it from before is
    // wiped.
    WipeWide(record.password);
    record.level = u.level;
    return true;
  }
}

bool CDbSystem::FirstUser(SecurityUserRecord& record) {
  // Entries are counted from 1. NextUser continues from the shared entry_, so FirstUser has to
  // come before it.
  entry_ = 1;
  return ReadEntry(record);
}

bool CDbSystem::NextUser(SecurityUserRecord& record) {
  ++entry_;
  return ReadEntry(record);
}

bool CDbSystem::DeleteUser(const SecurityUserRecord& record) {
  if (!handle_) return false;
  vxe::UserRecord u;
  ToEngine(record, u);
  return vxe::DeleteUser(handle_, u) == 0;
}

bool CDbSystem::AddUser(const SecurityUserRecord& record) {
  if (!handle_) return false;
  vxe::UserRecord u;
  ToEngine(record, u);
  // The last argument selects adding (1); ChangeUser passes 0 to alter an existing user.
  return vxe::PutUser(handle_, u, 1) == 0;
}

bool CDbSystem::ChangeUser(const SecurityUserRecord& record) {
  if (!handle_) return false;
  vxe::UserRecord u;
  ToEngine(record, u);
  return vxe::PutUser(handle_, u, 0) == 0;
}

bool CDbSystem::CheckLogin(const SecurityUserRecord& record) {
  if (!handle_) return false;
  vxe::UserRecord u;
  ToEngine(record, u);
  return vxe::CheckLogin(handle_, u.user, u.group, u.password) == 0;
}

bool CDbSystem::OpenWith(std::u16string_view password, bool administration) {
  // The old handle is released before the same file is opened again, so a failed opening leaves
  // the object closed. password_ and administration_ then still describe the last successful
  // opening.
  Close();
  if (!VxeEngine() || !vxe::EngineStarted()) return false;
  std::string narrow = Narrow(UpperWide(password), 16);
  vxe::UsersFileHandle h = 0;
  const Result r = administration ? vxe::OpenSecurityAdmin(HostUsersFile(), narrow, 1, h)
                                  : vxe::OpenUsersFile(HostUsersFile(), narrow, h);
  vxe::WipeText(narrow);
  // Set before the failure return, because WasRefused is asked after an opening that failed.
  inUse_ = r == vxe::kUsersFileInUse ? 1 : 0;
  if (r != 0) return false;
  handle_ = h;
  administration_ = administration;
  // password_ is overwritten before the new text is copied, so the argument must not be a view
  // into password_. Reopen and ReopenAsAdministrator pass a local copy for this reason.
  WipeWide(password_);
  password_ = password;
  return true;
}

bool CDbSystem::Open(std::u16string_view password) { return OpenWith(password, false); }

bool CDbSystem::OpenAdministration(std::u16string_view password) { return OpenWith(password, true); }

bool CDbSystem::CreateSecurity(std::u16string_view password) {
  if (!VxeEngine() || !vxe::EngineStarted() || HostUsersFile().empty()) return false;
  std::string narrow = Narrow(UpperWide(password), 16);
  const Result r = vxe::CreateUsersFile(HostUsersFile(), narrow);
  vxe::WipeText(narrow);
  // Creating the file leaves no handle here, so it is opened at once with the same password.
  // available_ is set only when both steps succeed.
  if (r != 0 || !OpenAdministration(password)) return false;
  available_ = 1;
  return true;
}

uint16_t CDbSystem::LoginRequired() const {
  uint16_t flag = 0;
  // A failed query resets the flag, so a closed file and an engine error both read as no log-on
  // required.
  if (handle_ && vxe::GetLoginRequired(handle_, flag) != 0) flag = 0;
  return flag;
}

bool CDbSystem::SetLoginRequired(uint16_t flag) { return handle_ && vxe::SetLoginRequired(handle_, flag) == 0; }

void CDbSystem::SetSessionLogin(const SecurityUserRecord& record, vxe::SessionHandle session) {
  SetSessionText(vxe::kSessionGroup, UpperWide(record.group), 8, session);
  SetSessionText(vxe::kSessionUser, UpperWide(record.user), 8, session);
  SetSessionText(vxe::kSessionPassword, UpperWide(record.password), 16, session);
}

void CDbSystem::ClearSessionLogin() {
  SetSessionText(vxe::kSessionGroup, u"", 8);
  SetSessionText(vxe::kSessionUser, u"", 8);
  SetSessionText(vxe::kSessionPassword, u"", 16);
}

void CDbSystem::Close() {
  if (handle_) vxe::CloseUsersFile(handle_);
  // Zeroing the handle lets Close run again, as it does when the destructor follows an explicit
  // Close.
  handle_ = 0;
}

bool CDbSystem::Reopen() {
  std::u16string password = password_;
  OpenWith(password, administration_);
  WipeWide(password);
  // Tells whether the file is marked as in use, not whether it opened: false follows a success and
  // other failures alike.
  return inUse_ != 0;
}

bool CDbSystem::ReopenAsAdministrator() {
  std::u16string password = password_;
  const bool opened = OpenWith(password, true);
  WipeWide(password);
  return opened;
}

bool CDbSystem::ReopenWithoutPassword() {
  const bool opened = OpenWith(u"", false);
  // OpenWith leaves available_ alone, so it is set here. A success also replaces the remembered
  // password with an empty one and the mode with plain, which a later Reopen then uses.
  if (opened) available_ = 1;
  return opened;
}

}  // namespace vorn::data
