// Referential integrity as the designers' rule builder sees it: IIntegrity
// (105), and CQuelmIntegrity, its answer for databases of engine tables. It
// reads the rules of every table of its database, creates and drops them
// through the engine's restructure of the table that holds them, and
// offers primary keys, field names and index lists. NewIntegrityObject is
// the maker a Database uses for its integrity object (registered at the
// data layer's start). Used by Database objects and the rule builder.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/data_objects.h"
#include "vxe/types.h"

namespace vorn::data {

// A rule as the builder shows it. The first table holds it; its fields
// refer to those of the second table.
struct CIntegrityRule {
  std::u16string name;
  std::u16string firstTable;
  std::u16string secondTable;  // upper case, no folder; a Tazra name gets the default table extension
  std::vector<std::u16string> firstFields, secondFields;
  std::vector<int16_t> firstNumbers, secondNumbers;  // 0-based; empty: found by the names
  // 0 none, 1 the engine's second cascade flag only, 2 the first only, 3 both.
  int actions = 0;
  bool findOrMakeIndex = false;
  std::u16string texts[4];  // the first: the index tag of a Tazra rule
  int firstIndex = -1, secondIndex = -1;  // 0-based; -1: the rule is not index-based
};

// A candidate key: kind 1, three texts, its fields and their descriptors.
struct CIntegrityKey {
  int kind = 1;
  std::u16string texts[3];
  std::vector<std::u16string> fields;
  std::vector<vxe::FieldDesc> descriptors;
};

// The operations in slot order.
struct IIntegrity : ISupports {
  virtual bool ReadRules(std::vector<CIntegrityRule>& rules) = 0;  // 0
  virtual int SupportsRules() = 0;                                 // 1
  virtual bool CreateRule(const CIntegrityRule& rule) = 0;         // 2
  virtual bool DropRule(const CIntegrityRule& rule) = 0;           // 3
  virtual bool ReplaceRule(const CIntegrityRule& rule) = 0;        // 4
  virtual bool CandidateKeys(std::u16string_view table, std::vector<CIntegrityKey>& keys) = 0;    // 5
  virtual bool CandidateKeysOf(std::u16string_view table, std::vector<CIntegrityKey>& keys) = 0;  // 6
  virtual bool FieldNames(std::u16string_view table, std::vector<std::u16string>& names,
                          std::vector<vxe::FieldDesc>& descriptors) = 0;  // 7
  virtual void RuleNames(std::vector<std::u16string>& names) = 0;           // 8
  virtual void Unused() = 0;                                                // 9
  virtual void SetTableType(std::u16string_view type) = 0;                  // 10
  virtual int RuleCapabilities() = 0;                                       // 11
  virtual bool IsCantrix() = 0;                                             // 12
  virtual bool IsTazra() = 0;                                               // 13
  // Filter 0 every index, 1 the unique ones, 2 the unique ones and those
  // whose kind is neither plain nor unique (distinct, primary).
  virtual bool CheckKey(std::u16string_view table, std::vector<std::u16string>& tags,
                        std::vector<std::u16string>& keys, int filter) = 0;  // 14
};

class CQuelmIntegrity final : public CSupports, public IIntegrity {
 public:
  // The database that owns the object (not counted: it releases the object when it closes).
  explicit CQuelmIntegrity(CDatabase& database);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  bool ReadRules(std::vector<CIntegrityRule>& rules) override;
  int SupportsRules() override { return 1; }
  bool CreateRule(const CIntegrityRule& rule) override;
  bool DropRule(const CIntegrityRule& rule) override;
  bool ReplaceRule(const CIntegrityRule& rule) override;
  bool CandidateKeys(std::u16string_view table, std::vector<CIntegrityKey>& keys) override;
  bool CandidateKeysOf(std::u16string_view table, std::vector<CIntegrityKey>& keys) override {
    return CandidateKeys(table, keys);
  }
  bool FieldNames(std::u16string_view table, std::vector<std::u16string>& names,
                  std::vector<vxe::FieldDesc>& descriptors) override;
  void RuleNames(std::vector<std::u16string>& names) override;
  void Unused() override {}
  void SetTableType(std::u16string_view type) override { tableType_ = type; }
  int RuleCapabilities() override { return IsTazra() ? 7 : 4; }
  bool IsCantrix() override;
  bool IsTazra() override;
  bool CheckKey(std::u16string_view table, std::vector<std::u16string>& tags, std::vector<std::u16string>& keys,
                int filter) override;

  const std::vector<std::u16string>& TableNames() const { return tableNames_; }

 private:
  ~CQuelmIntegrity() override;
  // Opens a table of the database for reading (0: it did not open).
  vxe::CursorHandle OpenForReading(std::u16string_view table, vxe::Result* result = nullptr);
  CDatabase* database_;
  std::vector<std::u16string> tableNames_;
  std::u16string tableType_;
};

// The integrity object of a database: a CQuelmIntegrity for engine tables,
// a CSqlIntegrity (sql_integrity.h) for an ODBC data source; none for the
// SQL servers whose catalog reader is not here.
ISupports* NewIntegrityObject(CDatabase& database);

}  // namespace vorn::data
