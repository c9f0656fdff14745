// Interface 31, which the list controls (the ListBox and the ComboBox) both
// answer: their list's source, selection and count. The built-in functions
// LISTCOUNT() and LISTSELECTED() reach a list control only through it (slots
// 8 and 9), so it is declared here, below the controls that implement it.
// The operations are in slot order, the slot after each.
#pragma once
#include <cstdint>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

struct IListBoxProps : ISupports {
  virtual void DataSource(CVar& cell, bool set) = 0;          // 0
  virtual bool Multiple(bool value, bool set) = 0;            // 1
  virtual bool Sorted(bool value, bool set) = 0;              // 2
  virtual int32_t Unused3() { return 0; }                     // 3
  virtual int32_t CurSel(int32_t value, bool set) = 0;        // 4
  virtual bool Enabled(bool value, bool set) = 0;             // 5
  virtual ISupports* HeldObject() { return nullptr; }         // 6
  virtual int32_t Unused7() { return 0; }                     // 7
  virtual int32_t ItemCount() = 0;                            // 8
  // 9: `selected` with its arguments; a call without the control's window
  // leaves the result as it was.
  virtual void Selected(CVar& result, uint32_t argc, CVar* const* args) = 0;
  virtual int32_t DataSourceBuilder(ISupports* object) = 0;   // 10
  virtual bool Transparent(bool value, bool set) = 0;         // 11
  // The members each list class answers its own way, reached through the
  // same interface: value, colorNormal and colorHighLight.
  virtual void ValueMember(CVar& cell, bool set) = 0;                         // 12
  virtual std::u16string ColorNormalMember(const std::u16string& text, bool set) = 0;     // 13
  virtual std::u16string ColorHighLightMember(const std::u16string& text, bool set) = 0;  // 14
};

}  // namespace vorn
