#include "data/engine/data_objects.h"

#include "data/engine/data_layer.h"
#include "data/engine/vxe_database.h"
#include "data/engine/vxe_engine.h"

namespace vorn::data {

namespace {

struct DatabaseInfo {
  std::u16string name, login;
  int uses = 0;
};
std::vector<DatabaseInfo>& InfoList() {
  static std::vector<DatabaseInfo> list;
  return list;
}

}  // namespace

int DatabaseKindOfDriver(std::u16string_view driverType) {
  // driver type prefix | kind (in this order; the first prefix that matches wins)
  static const struct {
    const char16_t* prefix;
    int kind;
  } kKinds[] = {
      {u"STANDARD", 1},  {u"ORACLE", 5},     {u"SYBASE", 4},   {u"VOLTERM", 6},
      {u"VSQL", 6},      {u"SQLSERVER", 4},  {u"MICROSOFT SQL SERVER", 4},
      {u"MSSQL", 4},     {u"INFORMIX", 7},   {u"ACCESS", 8},   {u"ODBC", 2},
  };
  const std::u16string upper = UpperWide(driverType);
  for (const auto& k : kKinds)
    if (upper.starts_with(k.prefix)) return k.kind;
  return kKindUnknown;
}

void AddDatabaseInfoRef(std::u16string_view name, std::u16string_view login) {
  for (DatabaseInfo& info : InfoList())
    if (EqualsNoCase(info.name, name)) {
      info.login = std::u16string(login);
      ++info.uses;
      return;
    }
  InfoList().push_back(DatabaseInfo{std::u16string(name), std::u16string(login), 1});
}

const std::u16string* FindDatabaseInfo(std::u16string_view name) {
  for (const DatabaseInfo& info : InfoList())
    if (EqualsNoCase(info.name, name)) return &info.login;
  return nullptr;
}

void FreeDatabaseInfoList() {
  for (DatabaseInfo& info : InfoList()) info.login.assign(info.login.size(), u'\0');
  InfoList().clear();
}

ISupports* CDbSession::QueryInterface(int id) {
  return id == kIidSession ? static_cast<CSupports*>(this) : nullptr;
}

bool CDbSession::Active(bool value, bool set) {
  if (set && value != active_) {
    CVXE* engine = VxeEngine();
    if (value) {
      if (engine && engine->IsStarted()) engine->OpenSession(*this);
      active_ = handle != 0;
    } else {
      if (engine) engine->CloseSession(*this);
      if (defaultDatabase) {
        defaultDatabase->Active(false, true);
        defaultDatabase->Release();
        defaultDatabase = nullptr;
      }
      currentDatabase = nullptr;
      active_ = false;
    }
  }
  return active_;
}

CDbSession::~CDbSession() {
  if (defaultDatabase) defaultDatabase->Release();
}

CDatabase::CDatabase() : native_(new CVXEDatabase()) { native_->SetOwner(this); }

CDatabase::~CDatabase() {
  if (active_) native_->Close();
  native_->Release();
}

ISupports* CDatabase::QueryInterface(int id) {
  switch (id) {
    case kIidDatabase:
    case kIidDatabaseProps: return static_cast<CSupports*>(this);
    default: return native_->QueryInterface(id);
  }
}

bool CDatabase::Active(bool value, bool set) {
  if (set && value != active_) {
    if (value) {
      active_ = native_->Open() == 0;
    } else {
      native_->Close();
      active_ = false;
    }
  }
  return active_;
}

ISupports* CRowset::QueryInterface(int id) {
  return id == kIidRowSetProps ? static_cast<CSupports*>(this) : nullptr;
}

void CRowset::SetDefaults() {
  endOfSet = false;
  live = false;
  tableKindCode = 0;
  nullCapable = true;
}

CRowset::~CRowset() {
  SetNative(nullptr);  // the cursor closes while its owner still stands
  if (database) database->Release();
}

}  // namespace vorn::data
