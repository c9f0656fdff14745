// The collections of named objects of the data classes: the fields of a
// rowset, the indexes of a table, the errors of a database exception, the
// open databases. One object, CObjectArray, serves the classes ObjectArray,
// DatabaseArray, FieldArray, IndexArray and ErrorArray, which differ in
// their class name and (databases, fields, errors) in a rule. Items are
// counted references kept in index order; a name map (names upper-cased
// unless the array is case-sensitive) finds them by name. The language
// indexes an array by name or by 1-based number through IIndex (57), reads
// `size`, `parent` (and `current` of a DatabaseArray) and calls `add` and
// `delete` (not on an ErrorArray) through IObjectArray (150), and
// enumerates the items through IEnumProps (6). Owners fill arrays with
// AddNamed. RegisterObjectArrayClasses runs at data-layer start-up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/supports.h"

namespace vorn::data {

enum ObjectArrayKind : int32_t {
  kObjectArrayPlain = 0,
  kObjectArrayDatabases = 1,
  kObjectArrayFields = 2,
  kObjectArrayIndexes = 3,
  kObjectArrayErrors = 4,
};

// Interface 150: the members of the array classes.
struct IObjectArray : ISupports {
  virtual int32_t Size() = 0;                              // 0
  virtual ISupports* Parent() = 0;                         // 1 (not counted)
  virtual ISupports* Current(ISupports* value, int set) = 0;  // 2
  virtual bool Add(const VarType& object) = 0;             // 3
  virtual bool Delete(const VarType& key) = 0;             // 4
  virtual void Insert(int32_t position, const VarType& object) = 0;  // 5: 0-based position
  virtual void Swap(int32_t i, int32_t j) = 0;             // 6: 0-based indexes
  virtual void Clear() = 0;                                // 7
};

class CObjectArray final : public CSupports, public IIndex, public IObjectArray, public IItemEnumProps, public IName {
 public:
  CObjectArray(ISupports* owner, uint16_t nameId, ObjectArrayKind kind);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // IIndex: one key, a name or a 1-based number; inner ids are index + 1.
  // Flag 2 answers false where an unknown key would raise 193.
  bool IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t flags) override;
  void IndexPutValue(uint32_t innerId, const VarType& value) override;  // 282
  void IndexGetValue(uint32_t innerId, VarType& out) override;

  // IObjectArray
  int32_t Size() override { return Count(); }
  ISupports* Parent() override { return parent_; }
  ISupports* Current(ISupports* value, int set) override;
  bool Add(const VarType& object) override;
  bool Delete(const VarType& key) override;
  void Insert(int32_t position, const VarType& object) override;
  void Swap(int32_t i, int32_t j) override;
  void Clear() override;

  // The owners' filling: the item's reference passes to the array. Answers
  // the item's 0-based index.
  int32_t AddNamed(std::u16string_view name, ISupports* item, bool caseSensitive);
  bool FindByName(std::u16string_view name, int32_t* index, ISupports** item);
  ISupports* ItemAt(int32_t index) const;  // null outside 0..size-1
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Only these classes (names compared ignoring case) may be added.
  void AllowClass(std::u16string_view className) { allowedClasses_.emplace_back(className); }

  // IName: "fields" for a FieldArray, else the array's own name.
  std::u16string NameText() override;

  // IEnumProps: the items in index order.
  bool First() override;
  int Skip(int32_t n) override;
  uint32_t PositionSize() override { return 4; }
  void GetPosition(uint8_t* out) override;
  void SetPosition(const uint8_t* in) override;
  bool AtEnd() override { return position_ >= Size(); }
  bool Last() override;
  bool AtBeginning() override { return position_ == 0; }
  void GetCurrentValue(CVar& cell) override;
  void PutCurrentValue(const VarType& value) override;  // 282
  std::u16string CurrentName(size_t length) override;
  uint32_t CurrentFlags() override { return 1; }

  ObjectArrayKind Kind() const { return kind_; }
  ISupports* Dispatch() const { return dispatch_; }

 private:
  friend ISupports* NewObjectArray(ISupports* owner, uint16_t nameId, int32_t kind);
  ~CObjectArray() override;
  std::u16string MapKey(std::u16string_view name) const;
  // The 0-based index of a key; -1 (quiet) or error 193/163.
  int32_t Lookup(const VarType& key, bool quiet);
  void RemapAbove(int32_t removed);

  ISupports* dispatch_ = nullptr;  // the language object, not counted
  ISupports* parent_ = nullptr;    // not counted
  ISupports* current_ = nullptr;   // counted
  std::vector<ISupports*> items_;  // counted
  std::unordered_map<std::u16string, int32_t> names_;
  std::vector<std::u16string> allowedClasses_;
  int32_t position_ = 0;
  uint16_t nameId_;
  ObjectArrayKind kind_;
  bool caseSensitive_ = false;
};

// A new array of a kind (1 databases, 2 fields, 3 indexes, 4 errors, any
// other a plain ObjectArray): its language object, holding the caller's
// reference.
ISupports* NewObjectArray(ISupports* owner, uint16_t nameId, int32_t kind);
// The array behind a language object, or null.
CObjectArray* ObjectArrayOf(ISupports* object);

void RegisterObjectArrayClasses();

}  // namespace vorn::data
