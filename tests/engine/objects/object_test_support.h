// Helpers of the object-model tests: cells that release themselves and the
// error number a call raises.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"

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

}  // namespace vorn
