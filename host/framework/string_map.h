// CMapString: the framework's map from key texts to values. Its order is
// part of what programs see (the menus walk their bitmap maps in it), so it
// is fixed: 17 buckets by the hash h := h x 33 + c over the key's UTF-16
// code units, a new key at the head of its bucket, and a walk that goes
// through the buckets 0 to 16, each from its head. Storing under a key that
// is there replaces the value in place; removing a key leaves the others
// where they were.
//
// Keys match exactly unless the map is given its own comparison (such as a
// collation that answers 0 for equal texts). The hash is taken over the key
// as given, so keys that compare equal must also be written alike enough to
// hash alike: a caller whose comparison is looser than exact normalises its
// keys before it uses them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vorn {

template <class Value>
class CMapString {
  struct Assoc;

 public:
  static constexpr uint32_t kBuckets = 17;
  // Whether two keys are the same key.
  using KeyEquality = bool (*)(std::u16string_view, std::u16string_view);
  // A place in the walk; null past the last entry.
  using Position = const Assoc*;

  explicit CMapString(KeyEquality equal = nullptr) : equal_(equal) {}
  CMapString(const CMapString&) = delete;
  CMapString& operator=(const CMapString&) = delete;
  ~CMapString() { RemoveAll(); }

  static uint32_t HashKey(std::u16string_view key) {
    uint32_t h = 0;
    for (char16_t c : key) h = h * 33 + c;
    return h;
  }
  static uint32_t BucketOf(std::u16string_view key) { return HashKey(key) % kBuckets; }

  size_t GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // The value stored under the key, null when there is none.
  Value* Lookup(std::u16string_view key) {
    Assoc* found = Find(key, BucketOf(key));
    return found ? &found->value : nullptr;
  }
  const Value* Lookup(std::u16string_view key) const { return const_cast<CMapString*>(this)->Lookup(key); }
  // The value under the key; a new key gets a value made by default, at the
  // head of its bucket.
  Value& operator[](std::u16string_view key) {
    const uint32_t bucket = BucketOf(key);
    if (Assoc* found = Find(key, bucket)) return found->value;
    auto* made = new Assoc{std::u16string(key), Value(), heads_[bucket], bucket};
    heads_[bucket] = made;
    ++count_;
    return made->value;
  }
  void SetAt(std::u16string_view key, Value value) { (*this)[key] = std::move(value); }
  // False when the key was not there.
  bool RemoveKey(std::u16string_view key) {
    Assoc** link = &heads_[BucketOf(key)];
    for (; *link; link = &(*link)->next)
      if (Same((*link)->key, key)) {
        Assoc* gone = *link;
        *link = gone->next;
        delete gone;
        --count_;
        return true;
      }
    return false;
  }
  void RemoveAll() {
    for (Assoc*& head : heads_)
      while (head) {
        Assoc* gone = head;
        head = gone->next;
        delete gone;
      }
    count_ = 0;
  }

  // The walk: the first place, then each entry's key and value while the
  // place moves on (a place past the end gives nothing). A key removed
  // meanwhile must not be the place held.
  Position GetStartPosition() const { return FirstFrom(0); }
  void GetNextAssoc(Position& position, std::u16string& key, Value& value) const {
    if (!position) return;
    key = position->key;
    value = position->value;
    position = position->next ? position->next : FirstFrom(position->bucket + 1);
  }

 private:
  struct Assoc {
    std::u16string key;
    Value value;
    Assoc* next;
    uint32_t bucket;
  };
  bool Same(std::u16string_view a, std::u16string_view b) const { return equal_ ? equal_(a, b) : a == b; }
  Assoc* Find(std::u16string_view key, uint32_t bucket) const {
    for (Assoc* a = heads_[bucket]; a; a = a->next)
      if (Same(a->key, key)) return a;
    return nullptr;
  }
  Position FirstFrom(uint32_t bucket) const {
    for (; bucket < kBuckets; ++bucket)
      if (heads_[bucket]) return heads_[bucket];
    return nullptr;
  }
  Assoc* heads_[kBuckets] = {};
  size_t count_ = 0;
  KeyEquality equal_;
};

}  // namespace vorn
