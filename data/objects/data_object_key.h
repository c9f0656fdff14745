// What the design source writer asks of a data object (a query, a
// database): its ordering key (62), the common key 0, so that data objects
// keep the order they were collected in (a database's -1: before them);
// and the mark (193) that it is made without a constructor argument and
// given its parent by assignment (this.QUERY1 = new QUERY(), then
// this.QUERY1.parent = this).
#pragma once
#include <cstdint>

#include "engine/objects/object_key.h"

namespace vorn {

// A part of a data object's inner object: queries go to the owner. A
// Database's key is -1, so that it is written before the queries that name
// it.
class DataObjectKey final : public IKey {
 public:
  explicit DataObjectKey(ISupports* owner, int32_t key = 0) : owner_(owner), key_(key) {}
  ISupports* QueryInterface(int id) override { return owner_->QueryInterface(id); }
  uint32_t AddRef() override { return owner_->AddRef(); }
  uint32_t Release() override { return owner_->Release(); }
  int KeyType() override { return 4; }
  ISupports* Key(int32_t* key) override {
    *key = key_;
    return owner_;
  }
  const char16_t* KindText() override { return kObjectKeyKind; }
  Comparer KeyComparer() override { return CompareObjectKeys; }

 private:
  ISupports* owner_;
  int32_t key_;
};

}  // namespace vorn
