// CVXEDatabase: the engine side of a Database object. Opens and closes the
// engine database handle (log-in parameters, remembered log-ins), lists the
// tables, probes whether a table can be opened, runs the table utilities and
// transactions, and answers the table types and the default driver. Every
// operation reads the owner's handle, name, driver and session.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"

namespace vorn::data {

// Answers of CanOpenTable.
enum CanOpenAnswer : int { kTableMissing = 0, kTableBadName = 1, kTableOpens = 2, kTableLocked = 3 };
// The answer and the "exists" flag that an open result stands for.
int CanOpenAnswerOf(Result result, bool& exists);

// The open parameters of a log-in text "user/password": the user name, and
// the password only when a "/" separates them.
vxe::OpenParams LoginParameters(std::u16string_view login);

class CVXEDatabase final : public CSupports {
 public:
  ISupports* QueryInterface(int id) override;
  void SetOwner(CDatabase* owner) { owner_ = owner; }

  // IDatabaseNative
  Result Open();
  bool UsesSessionConnection() const;
  void Close();
  Result OpenWithLogin(std::u16string_view name, std::u16string_view login);
  // Probes the table quietly: the answer of CanOpenAnswerOf; with `raise`,
  // answers 1 and 3 raise the mapped error. Bit 3 of `flags` asks read-only,
  // bit 2 exclusive (unless bit 7).
  int CanOpenTable(std::u16string_view name, uint32_t flags, bool raise, bool& exists);
  std::u16string DefaultDriver(std::u16string_view value, bool set);
  bool ValidateName(std::u16string_view name, int kind, std::u16string& legal, bool raise);
  Result StartTransaction(int isolation, bool raise);
  Result EndTransaction(bool commit);
  bool InTransaction() const { return depth_ > 0; }
  // IDatabaseTableUtils (names of local tables; type 2 = Cantrix).
  void DeleteTable(std::u16string_view name, int tableType, bool raise);
  void CopyTable(std::u16string_view source, std::u16string_view target, int tableType, bool overwrite);
  void RenameTable(std::u16string_view name, std::u16string_view newName, int tableType);

  // ISecurity of a .db table. Operation 0: whether it could be opened (its
  // password asked when the session has none for it), whether it has a
  // password, and whether this session may change that (it opened it).
  struct TableSecurityInfo {
    int32_t opened = 0, hasPassword = 0, mayChange = 0;
  };
  bool TableSecurity(std::u16string_view name, TableSecurityInfo& info);
  // Operation 1: the table's password set anew, or removed when `password`
  // is empty. The table is rebuilt under it, all or nothing, and the old
  // family is not kept as a backup (it would keep the data as before).
  // Engine failures raise.
  void SetTablePassword(std::u16string_view name, std::u16string_view password);

  // IEnumTableList: bit 1 of `flags` the extended list (with folders).
  bool FirstTable(uint32_t flags, std::u16string& name);
  bool NextTable(std::u16string& name);
  // IDatabaseSchema: "tables", "procedures" or "databases".
  std::vector<std::u16string> GetSchema(std::u16string_view kind);
  std::vector<std::u16string> TableTypes();
  std::vector<std::u16string> ProcedureNames();

 private:
  ~CVXEDatabase() override;
  void CloseTableList();

  CDatabase* owner_ = nullptr;
  vxe::ListHandle tableList_ = 0;
  uint32_t tableListFlags_ = 0;
  bool isAccessDriver_ = false;
  static constexpr int kMaxTransactions = 10;
  uint32_t transactions_[kMaxTransactions] = {};
  int depth_ = 0;
};

}  // namespace vorn::data
