// CSqlIntegrity: the rule builder's integrity object (IIntegrity, 105) for
// an ODBC data source. Its rules are the foreign keys the driver tells of
// each table, read through the database's constraint enumeration (the table holding the key first, the referred one second,
// cascading deletes and updates as the actions); a rule is made and dropped
// by an ALTER TABLE statement on the source (committed), and a refusal
// leaves the driver's message pending (239) and answers false. Candidate
// keys are the primary keys the driver tells; field names and descriptors
// come from the table's answer. Made by the integrity maker for databases
// of the ODBC engine.
#pragma once
#include "data/engine/integrity.h"
#include "data/engine/sql_message.h"

namespace vorn::data {

class CSqlIntegrity final : public CSupports, public IIntegrity {
 public:
  explicit CSqlIntegrity(CDatabase& database) : database_(&database) {}
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  bool ReadRules(std::vector<CIntegrityRule>& rules) override;
  int SupportsRules() override { return 1; }
  bool CreateRule(const CIntegrityRule& rule) override { return RunKeyStatement(kSqlAddForeignKey, rule); }
  bool DropRule(const CIntegrityRule& rule) override { return RunKeyStatement(kSqlDropConstraint, rule); }
  bool ReplaceRule(const CIntegrityRule& rule) override { return DropRule(rule) && CreateRule(rule); }
  bool CandidateKeys(std::u16string_view table, std::vector<CIntegrityKey>& keys) override;
  bool CandidateKeysOf(std::u16string_view table, std::vector<CIntegrityKey>& keys) override {
    return CandidateKeys(table, keys);
  }
  bool FieldNames(std::u16string_view table, std::vector<std::u16string>& names,
                  std::vector<vxe::FieldDesc>& descriptors) override;
  void RuleNames(std::vector<std::u16string>& names) override;
  void Unused() override {}
  void SetTableType(std::u16string_view) override {}
  int RuleCapabilities() override { return 7; }  // cascading deletes and updates both
  bool IsCantrix() override { return false; }
  bool IsTazra() override { return false; }
  bool CheckKey(std::u16string_view, std::vector<std::u16string>& tags, std::vector<std::u16string>& keys,
                int) override {
    tags.clear();
    keys.clear();
    return true;
  }

 private:
  bool RunKeyStatement(int type, const CIntegrityRule& rule);
  CDatabase* database_;  // not counted: the database releases this object when it closes
};

// Registers the reader of an ODBC data source's catalog (a Database's
// constraint enumeration); the data layer's start calls it.
void RegisterOdbcConstraintReader();

}  // namespace vorn::data
