// Helpers of the object-model tests: cells that release themselves, the
// error number a call raises and members set by name.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"

namespace vorn {

struct Cell {
  CVar c{};
  Cell() { c.type = kTypeLogical; }
  ~Cell() { c.Release(); }
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;
  CVar* operator->() { return &c; }
  CVar& operator*() { return c; }
};

// The number of the run-time error the call raises, 0 when none.
inline unsigned ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

inline uint16_t Name(const char16_t* text) { return NameTableInternSz(text); }

// Sets the object's member of that name, making it when it is missing.
inline void Put(ISupports* object, const char16_t* name, const CVar& value) {
  uint32_t id = 0;
  ASSERT_TRUE(GetMemberContainer(object)->FindMember(Name(name), &id, kSlotCreate));
  GetMemberContainer(object)->SetMember(id, value);
}
inline void PutInt(ISupports* object, const char16_t* name, int32_t v) {
  Cell c;
  c->SetInt(v);
  Put(object, name, *c);
}

}  // namespace vorn
