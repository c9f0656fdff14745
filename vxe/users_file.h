// The users file of table security: who may work with protected tables
// (user name, group, full name, access level 1-8) and whether a log-on is
// required. The file keeps a salted password hash per user and for the
// administrator, never a password; a listing answers an empty password.
// It also keeps the key that protected tables are locked with, sealed under
// the administrator's password and under each user's, so that a table opens
// only for a user who gave the right password. Opened plainly (shared; log-on
// checks, listing) or for administration (exclusive, with the administrator
// password; the only way to change it). Used by the data layer's security
// object and by protected tables (protected_table.h).
#pragma once
#include <cstdint>
#include <string>
#include "vxe/secure_crypto.h"
#include "vxe/types.h"

namespace vorn::vxe {

using UsersFileHandle = uint32_t;
constexpr Result kUsersFileInUse = 0x2B32;  // another program has the file for administration
constexpr Result kNotAuthorised = 0x2907;   // a wrong log-on, or a change without administration

// Texts as stored: user and group at most 8 characters (upper case as
// given), password 16, full name 31.
struct UserRecord {
  uint16_t entry = 0;  // 1-based; 0 for a look-up by names
  std::string fullName, user, group, password;
  uint16_t level = 0;  // 1 (most) to 8 (least)
  ~UserRecord();       // wipes the password
};

// A new users file whose administrator password is `adminPassword`
// (1-16 characters); kTargetExists when one is there.
Result CreateUsersFile(const std::string& path, const std::string& adminPassword);
// Opens without password (empty) or with the administrator's, shared.
Result OpenUsersFile(const std::string& path, const std::string& password, UsersFileHandle& handle);
// Opens for administration (mode 1): exclusive, the administrator password checked.
Result OpenSecurityAdmin(const std::string& path, const std::string& adminPassword, int mode,
                         UsersFileHandle& handle);
Result CloseUsersFile(UsersFileHandle& handle);
// By entry number (kRecordDeleted for an empty entry, kEndOfFile past the
// last), or with entry 0 by user, group and password (which must be right).
Result GetUser(UsersFileHandle handle, UserRecord& record);
// Mode 1 adds (kTargetExists when user and group are taken), mode 0 changes
// full name, level and, when one is given, the password. Administration only.
Result PutUser(UsersFileHandle handle, const UserRecord& record, int mode);
Result DeleteUser(UsersFileHandle handle, const UserRecord& record);
// kOk when user, group and password form a valid log-on, else kNotAuthorised.
Result CheckLogin(UsersFileHandle handle, const std::string& user, const std::string& group,
                  const std::string& password);
Result GetLoginRequired(UsersFileHandle handle, uint16_t& flag);
Result SetLoginRequired(UsersFileHandle handle, uint16_t flag);

// The access level of the session's own log-on (group, user name and
// password as set on the session) in its users file; kNotAuthorised when
// the session has none or it is not valid. The password stays in the engine.
Result SessionAccessLevel(SessionHandle session, uint16_t& level);

// --- for protected tables ---
using UsersFileId = std::array<uint8_t, 16>;
// The tables' key for a user who logs on with these texts, with the file's
// id and the user's access level; kNotAuthorised for a wrong log-on.
Result UnlockTablesKey(const std::string& path, const std::string& user, const std::string& group,
                       const std::string& password, Key& key, UsersFileId& id, uint16_t& level);
// The tables' key of the users file open for administration; kNotAuthorised
// when none is.
Result AdministrationTablesKey(Key& key, UsersFileId& id);

}  // namespace vorn::vxe
