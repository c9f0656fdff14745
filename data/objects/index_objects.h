// The index description objects: Index (a key of an SQL or second-format
// table, by its list of key fields), DbfIndex (a tag of a first-format table,
// by its key expression and FOR condition) and IndexField (one key field).
// Table definitions hold them, the engine part fills and reads them; the
// change state tells a restructure what to do with each. Also the two
// helpers between a key expression and the fields it is made of.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CDbIndex final : public CSupports, public IName {
 public:
  CDbIndex(ISupports* parent, int kind, bool isNew);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  // IName: an index array files the index under its name.
  std::u16string NameText() override { return indexName; }

  // 1 to be added, 2 to be dropped, 3 to be rebuilt, 0 nothing to do.
  int ChangeState() const;
  void SetChangeState(int state);
  void SetKeyData(const uint8_t* bytes, size_t length);
  const std::vector<uint8_t>& KeyData() const { return keyData_; }

  ISupports* parent = nullptr;     // not counted
  ISupports* keyFields = nullptr;  // the "fields" object array of IndexField objects
  int kind = 0;                    // 0 Index, 1 DbfIndex
  bool isNew = true, deleted = false, modified = false;
  bool descending = false, caseSensitive = true, unique = false, distinct = false, primary = false;
  int32_t type = 0;
  std::u16string expression, forExpression, indexName, engineText, fieldList;

 private:
  ~CDbIndex() override;
  std::vector<uint8_t> keyData_;
};

class CDbIndexField final : public CSupports {
 public:
  explicit CDbIndexField(ISupports* parent) : parent_(parent) {}
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  ISupports* Parent() const { return parent_; }
  // Sets both properties; `lock` makes them read-only (false: writable).
  void Assign(std::u16string_view name, bool isDescending, bool lock);

  std::u16string fieldName;
  bool descending = false;
  bool locked = false;

 private:
  ISupports* parent_;
};

// The index behind a language object (or the object itself), or null.
CDbIndex* DbIndexOf(ISupports* object);

// A field's 1-based number by its name, 0 when the table has none; and its
// type letter (C, N, D, ...).
struct KeyFieldFinder {
  std::function<int(std::u16string_view name)> number;
  std::function<char16_t(std::u16string_view name)> type;
};
// The fields a key expression is made of ("A+UPPER(B)+DTOS(C)"), or empty
// lists when it is anything more than such a list. `caseFlag`: 1 when the
// last item was UPPER(name), else 0.
void ParseKeyFieldList(std::u16string_view text, std::vector<int>& numbers, std::vector<std::u16string>& names,
                       int& caseFlag, const KeyFieldFinder& finder);
// The key expression of fields: one name alone, several joined by "+" with
// dates as DTOS(name) and numbers as STR(name).
std::u16string BuildKeyExpression(const std::vector<std::u16string>& names, const KeyFieldFinder& finder);

void NativeNewIndex(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewDbfIndex(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewIndexField(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
// A new index (new flag as given) and its language object, with the caller's reference.
ISupports* NewDbIndexObject(ISupports* parent, int kind, bool isNew);
void RegisterIndexClasses();

}  // namespace vorn::data
