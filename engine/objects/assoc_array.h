// The associative array behind the "AssocArray" class (a program's
// associative arrays and the parameter collections of the data objects) and
// the read-only "SourceAliasArray" of the settings store: CAssociativeArray
// maps key texts to value cells. The language reaches it as aa[key] through
// IIndex (57), through the class's members on IAssociativeArray (89), and
// lists its keys as members through IEnumProps (6), which the object answers
// beside the member enumerator of its class. NEW AssocArray() reaches the
// native routine "AssocArray::AssocArray"; RegisterAssocArrayClass is called
// once at start-up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/supports.h"

namespace vorn {

// Interface 89. Key texts are counted texts; a null key (nullptr) stands for
// an argument without a text.
struct IAssociativeArray : ISupports {
  virtual void FirstKey(CVar& out) = 0;                             // 0: a string, false when empty
  virtual void NextKey(CVar& out, const std::u16string* key) = 0;   // 1: false after the last or an absent key
  virtual bool IsKey(const std::u16string* key) = 0;                // 2
  virtual bool RemoveKey(const std::u16string* key) = 0;            // 3
  virtual bool RemoveAll() = 0;                                     // 4
  virtual int32_t KeyCount() = 0;                                   // 5
  virtual void SetReadOnly(bool on) = 0;                            // 6
  virtual bool ReadOnly() = 0;                                      // 7
};

enum AssocArrayKind : int32_t { kAssocArray = 0, kSourceAliasArray = 1 };

// The key map: 17 buckets by the hash h := h x 33 + c over the key's UTF-16
// code units, the newest key at the head of its bucket. Map order walks the
// buckets 0 to 16, each from its head. Keys of one bucket match when they
// collate equal.
class AssocKeyMap {
 public:
  static constexpr uint32_t kBuckets = 17;
  static uint32_t BucketOf(std::u16string_view key);
  // The slot of a key, -1 when absent.
  int32_t Find(std::u16string_view key) const;
  void Add(std::u16string_view key, int32_t slot);
  // The removed key's slot, -1 when absent.
  int32_t Remove(std::u16string_view key);
  void Clear();
  size_t Count() const { return count_; }
  // Keys in map order.
  const std::u16string* First() const;
  const std::u16string* Next(std::u16string_view key) const;

 private:
  struct Entry {
    std::u16string key;
    int32_t slot;
    int32_t next;  // the next entry of the bucket, -1 at the end
  };
  int32_t FindEntry(std::u16string_view key, uint32_t bucket) const;
  const std::u16string* FirstFrom(uint32_t bucket) const;
  int32_t heads_[kBuckets] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Per bucket, the entries whose keys are not plain printable ASCII: two
  // different plain texts never collate equal, so a plain key that is not
  // found exactly need only be compared with these.
  std::vector<int32_t> unusual_[kBuckets];
  std::vector<Entry> entries_;
  std::vector<int32_t> freeEntries_;
  // Exact texts to entries, so that a present key is found at once; the
  // collation walk of a bucket serves only keys that are not found so.
  std::unordered_map<std::u16string, int32_t> exact_;
  size_t count_ = 0;
};

class CAssociativeArray final : public CSupports, public IIndex, public IAssociativeArray, public IItemEnumProps {
 public:
  explicit CAssociativeArray(AssocArrayKind kind);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // IIndex: one key; positions are slot + 1.
  bool IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t flags) override;
  void IndexPutValue(uint32_t innerId, const VarType& value) override;
  void IndexGetValue(uint32_t innerId, VarType& out) override;

  // IAssociativeArray
  void FirstKey(CVar& out) override;
  void NextKey(CVar& out, const std::u16string* key) override;
  bool IsKey(const std::u16string* key) override;
  bool RemoveKey(const std::u16string* key) override;
  bool RemoveAll() override;
  int32_t KeyCount() override { return static_cast<int32_t>(keys_.Count()); }
  void SetReadOnly(bool on) override { readOnly_ = on; }
  bool ReadOnly() override { return readOnly_; }

  // IEnumProps, the member cursor: the keys are the members, visited in the
  // order they were first added. The position is a slot number; it stands
  // on the slot of a present key or at the end (the number of slots used).
  bool First() override;
  int Skip(int32_t n) override;  // 0 (the position unchanged) past either end
  uint32_t PositionSize() override { return 4; }
  void GetPosition(uint8_t* out) override;
  void SetPosition(const uint8_t* in) override;
  bool AtEnd() override { return position_ >= slotsUsed_; }
  bool Last() override;
  bool AtBeginning() override;
  void GetCurrentValue(CVar& cell) override;  // logical false off a key
  void PutCurrentValue(const VarType& value) override;
  std::u16string CurrentName(size_t length) override;  // cut to length - 1 characters
  uint32_t CurrentFlags() override { return readOnly_ ? 1 : 0; }

  AssocArrayKind Kind() const { return kind_; }
  ISupports* Dispatch() const { return dispatch_; }

 private:
  friend ISupports* NewAssocArrayDispatch(AssocArrayKind kind);
  ~CAssociativeArray() override;
  int32_t NewSlot(std::u16string_view key);
  bool SlotPresent(int32_t slot) const { return slot >= 0 && slot < slotsUsed_ && slotPresent_[size_t(slot)]; }
  void RequireWritable() const;

  CVar* cells_ = nullptr;
  int32_t slotsUsed_ = 0;
  int32_t capacity_ = 0;
  AssocKeyMap keys_;
  // Each slot's key and whether it is still present, so that the cursor can
  // name the key of a slot.
  std::vector<std::u16string> slotKeys_;
  std::vector<bool> slotPresent_;
  ISupports* dispatch_ = nullptr;  // the language object, not counted
  int32_t position_ = 0;
  AssocArrayKind kind_;
  bool readOnly_;
};

// A new "AssocArray" (or a new array of the kind): its language object,
// holding the caller's reference.
ISupports* NewAssocArrayObject();
ISupports* NewAssocArrayDispatch(AssocArrayKind kind);
// The associative array behind an object, or null.
CAssociativeArray* AssocArrayOf(ISupports* object);

// The keys of an associative array in map order (stopping at the first that
// is no string), each with its value's text; false for an object without keys.
bool ListProperties(ISupports* object, std::vector<std::u16string>& keys, std::vector<std::u16string>& values);

void RegisterAssocArrayClass();

// The native routine "AssocArray::AssocArray": a new, empty "AssocArray".
void NativeNewAssocArray(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
