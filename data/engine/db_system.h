// CDbSystem: the table-security system as the log-on and protection
// dialogs see it (interface IDbSystem, id 91): the users file named by the
// DbSystem setting, opened plainly or for administration, its users listed,
// added, changed and deleted, log-ons checked, the log-on requirement
// switched, and a checked log-on handed to the current data session. Every
// engine failure answers false (or 0); nothing raises. Listings never carry
// a password. Also the process-wide path of the users file.
#pragma once
#include <cstdint>
#include <string>

#include "data/engine/engine_text.h"

namespace vorn::data {

constexpr int kIidDbSystem = 91;

// The users file's path ("DBSYSTEM.DB" in the DbSystem folder, else the
// program folder); empty before the data layer settles it.
const std::u16string& DbSystemPath();
void SetDbSystemPath(std::u16string path);
// Settles the path from [CommandSettings] DbSystem (a folder that exists)
// or the program folder.
void SettleDbSystemPath();

// One user as the dialogs hold it.
struct SecurityUserRecord {
  std::u16string user;      // 8
  std::u16string group;     // 8
  std::u16string password;  // 16
  std::u16string fullName;  // 31
  int32_t level = 0;        // 1-8
  SecurityUserRecord() = default;
  SecurityUserRecord(const SecurityUserRecord& other) = default;
  SecurityUserRecord& operator=(const SecurityUserRecord& other) = default;
  ~SecurityUserRecord();  // wipes the password
};

// The security system as the log-on and protection dialogs use it:
// CDbSystem answers over the engine; a test stands in a recording one.
struct IDbSystem {
  virtual ~IDbSystem() = default;
  virtual bool IsInstalled() const = 0;
  virtual bool OpenAsAdministrator(std::u16string_view password) = 0;
  virtual bool CreateSecurity(std::u16string_view password) = 0;
  // The last opening was refused because another program administers the file.
  virtual bool WasRefused() const = 0;
  virtual bool GetFirstUser(SecurityUserRecord& record) = 0;
  virtual bool GetNextUser(SecurityUserRecord& record) = 0;
  virtual bool AddUser(const SecurityUserRecord& record) = 0;
  // Full name and level; the password only when one is given.
  virtual bool ModifyUser(const SecurityUserRecord& record) = 0;
  virtual bool DeleteUser(const SecurityUserRecord& record) = 0;
  virtual bool VerifyUser(const SecurityUserRecord& record) = 0;
  virtual void SetSessionUser(const SecurityUserRecord& record) = 0;
  virtual void ClearSessionUser() = 0;
  virtual bool GetLogonRequired() const = 0;
  virtual bool SetLogonRequired(bool required) = 0;
  virtual void CloseSecurity() = 0;
  // Opens again as administrator with the password it was opened with.
  virtual bool ReopenAsAdministrator() = 0;
  virtual bool ReopenWithoutPassword() = 0;
};

class CDbSystem : public IDbSystem {
 public:
  // Opens the users file without password when the engine runs and the file exists.
  CDbSystem();
  ~CDbSystem() override;
  CDbSystem(const CDbSystem&) = delete;
  CDbSystem& operator=(const CDbSystem&) = delete;

  bool FirstUser(SecurityUserRecord& record);
  bool NextUser(SecurityUserRecord& record);
  bool DeleteUser(const SecurityUserRecord& record) override;
  bool AddUser(const SecurityUserRecord& record) override;
  bool ChangeUser(const SecurityUserRecord& record);
  bool CheckLogin(const SecurityUserRecord& record);
  bool Open(std::u16string_view password);
  bool OpenAdministration(std::u16string_view password);
  // A new users file with this administrator password, then open for administration.
  bool CreateSecurity(std::u16string_view password) override;
  bool IsAvailable() const { return available_ != 0; }
  uint16_t LoginRequired() const;
  bool SetLoginRequired(uint16_t flag);
  // The current data session's group, user name and password (`session`
  // 0), or those of the engine session given.
  void SetSessionLogin(const SecurityUserRecord& record, vxe::SessionHandle session = 0);
  void ClearSessionLogin();
  uint32_t Handle() const { return handle_; }
  void Close();
  bool Reopen();
  bool ReopenWithoutPassword() override;
  bool IsInUse() const { return inUse_ != 0; }

  // IDbSystem
  bool IsInstalled() const override { return IsAvailable(); }
  bool OpenAsAdministrator(std::u16string_view password) override { return OpenAdministration(password); }
  bool WasRefused() const override { return IsInUse(); }
  bool GetFirstUser(SecurityUserRecord& record) override { return FirstUser(record); }
  bool GetNextUser(SecurityUserRecord& record) override { return NextUser(record); }
  bool ModifyUser(const SecurityUserRecord& record) override { return ChangeUser(record); }
  bool VerifyUser(const SecurityUserRecord& record) override { return CheckLogin(record); }
  void SetSessionUser(const SecurityUserRecord& record) override { SetSessionLogin(record); }
  void ClearSessionUser() override { ClearSessionLogin(); }
  bool GetLogonRequired() const override { return LoginRequired() != 0; }
  bool SetLogonRequired(bool required) override { return SetLoginRequired(required ? 1 : 0); }
  void CloseSecurity() override { Close(); }
  bool ReopenAsAdministrator() override;

 private:
  bool ReadEntry(SecurityUserRecord& record);
  bool OpenWith(std::u16string_view password, bool administration);

  uint16_t entry_ = 0;
  uint32_t handle_ = 0;
  bool administration_ = false;
  std::u16string password_;
  int32_t available_ = 0;
  int32_t inUse_ = 0;
};

}  // namespace vorn::data
