// The sort of bulk key builds (INDEX ON, REINDEX) and of SORT TO: the keys
// lie flat in one large array, each with a 64-bit prefix made from its first
// bytes in the order the keys compare in; a radix sort of the prefixes
// decides most comparisons, and only runs of one prefix are compared in full.
#pragma once
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace vorn::vxe {

// Room for the large arrays of a bulk build, asked of the system in large
// pages where it offers them: a build touches each byte once or twice, and
// small pages would cost one fault every 4 KiB.
template <typename T>
class BuildArray {
 public:
  explicit BuildArray(size_t n) : size_(n), bytes_((n * sizeof(T) + kLarge - 1) / kLarge * kLarge) {
    if (bytes_ == 0) return;
    void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, bytes_, MADV_HUGEPAGE);
#endif
    data_ = static_cast<T*>(p);
  }
  ~BuildArray() {
    if (data_) munmap(data_, bytes_);
  }
  BuildArray(const BuildArray&) = delete;
  BuildArray& operator=(const BuildArray&) = delete;
  void Swap(BuildArray& o) {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(bytes_, o.bytes_);
  }
  T* data() { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  T& operator[](size_t i) { return data_[i]; }
  size_t size() const { return size_; }

 private:
  static constexpr size_t kLarge = 2u << 20;
  T* data_ = nullptr;
  size_t size_, bytes_;
};

// A key's place in a bulk sort: the number its first bytes make, and where
// its entry lies.
struct SortItem {
  uint64_t prefix;
  uint32_t index;
};

// Orders items by prefix, keeping the order of equal ones: a byte at a time
// from the lowest, skipping bytes that are the same in every item.
inline void SortByPrefix(BuildArray<SortItem>& items) {
  if (items.size() == 0) return;
  BuildArray<SortItem> other(items.size());
  for (int shift = 0; shift < 64; shift += 8) {
    size_t counts[256] = {};
    for (const SortItem& it : items) ++counts[(it.prefix >> shift) & 0xFF];
    if (counts[(items[0].prefix >> shift) & 0xFF] == items.size()) continue;
    size_t at = 0;
    for (size_t& n : counts) {
      const size_t c = n;
      n = at;
      at += c;
    }
    for (const SortItem& it : items) other[counts[(it.prefix >> shift) & 0xFF]++] = it;
    items.Swap(other);
  }
}

// Orders items by prefix and each run of one prefix by `less` (a strict
// order over whole items; ties broken by index keep the sort stable).
template <typename Less>
void SortByPrefixThen(BuildArray<SortItem>& items, Less less) {
  SortByPrefix(items);
  const size_t count = items.size();
  for (size_t i = 0; i < count;) {
    size_t j = i + 1;
    while (j < count && items[j].prefix == items[i].prefix) ++j;
    if (j - i > 1) std::sort(items.begin() + i, items.begin() + j, less);
    i = j;
  }
}

}  // namespace vorn::vxe
