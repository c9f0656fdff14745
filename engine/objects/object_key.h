// Interface 62: the sort key by which lists of language objects of one kind
// order them (controls by their place in their container, a printer as the
// one of its kind): a 32-bit key, the kind text "FORMOBJECT" and the
// comparer of two keys.
#pragma once
#include <cstdint>

#include "engine/objects/supports.h"

namespace vorn {

struct IKey : ISupports {
  virtual int KeyType() = 0;                 // 0: 4, a 32-bit key
  virtual ISupports* Key(int32_t* key) = 0;  // 1: the key, and the object it is the key of
  virtual const char16_t* KindText() = 0;    // 2
  using Comparer = int (*)(int32_t, int32_t);
  virtual Comparer KeyComparer() = 0;        // 3
};

inline constexpr const char16_t* kObjectKeyKind = u"FORMOBJECT";

// Negative, 0 or positive as a sorts before, with or after b (never an
// overflowing difference).
inline int CompareObjectKeys(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace vorn
