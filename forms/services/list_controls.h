// What the forms ask of the list controls (ListBox, ComboBox), which come
// with their own subsystem: the interfaces by which a form recognises them
// (IListBoxProps, interface 31, lives with the engine, whose LISTCOUNT()
// and LISTSELECTED() call it).
#pragma once
#include <cstdint>

#include "engine/objects/list_box_props.h"
#include "engine/objects/supports.h"

namespace vorn {

// 32: a ComboBox's style: 0 simple, 1 drop-down with an edit field, 2
// drop-down list; and its drop-down sizes and autoDrop.
struct IComboBoxProps : ISupports {
  virtual int32_t Style(int32_t value, bool set) = 0;               // 0
  virtual double DropDownHeight(double value, bool set) { (void)set; return value; }  // 1
  virtual double DropDownWidth(double value, bool set) { (void)set; return value; }   // 2
  virtual bool AutoDrop(bool value, bool set) { (void)set; return value; }            // 3
};
inline constexpr int32_t kComboStyleSimple = 0;
inline constexpr int32_t kComboStyleDropDown = 1;
inline constexpr int32_t kComboStyleDropDownList = 2;

}  // namespace vorn
