// What the forms ask of the list controls (ListBox, ComboBox), which come
// with their own subsystem: the interfaces by which a form recognises them.
#pragma once
#include <cstdint>

#include "engine/objects/supports.h"

namespace vorn {

// 32: a ComboBox's style: 0 simple, 1 drop-down with an edit field, 2
// drop-down list.
struct IComboBoxProps : ISupports {
  virtual int32_t Style(int32_t value, bool set) = 0;  // 0
};
inline constexpr int32_t kComboStyleDropDown = 1;

}  // namespace vorn
