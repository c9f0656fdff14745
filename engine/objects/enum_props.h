// The member cursor interfaces: ITable1 and ITable2 (moving and positions),
// IEnumInternal (a cursor over a name map: key and member id) and
// IEnumProps (interface 6: the member facts that the Enum object, the
// property inspector, the designers' source writers and the enumeration
// union read). Implemented by the member enumerators (member_enum.h) and
// by the enumeration union (enum_union.h) and, listing its keys, by the
// associative array (assoc_array.h).
#pragma once
#include <cstdint>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

struct ITable1 : ISupports {
  virtual bool First() = 0;                        // 0: answers "not at end"
  virtual int Skip(int32_t n) = 0;                 // 1: 1 when done
  virtual uint32_t PositionSize() = 0;             // 2: bytes of a position
  virtual void GetPosition(uint8_t* out) = 0;      // 3
  virtual void SetPosition(const uint8_t* in) = 0; // 4
  virtual bool AtEnd() = 0;                        // 5
  bool IsAtEnd() { return AtEnd(); }               // 6
  // 7: without set the cell receives the position as a string of
  // PositionSize characters (one byte each); with set it is restored.
  void PositionValue(CVar& cell, bool set);
};

struct ITable2 : ITable1 {
  virtual bool Last() = 0;                           // 8
  virtual bool AtBeginning() = 0;                    // 9: moved before the first member
  bool IsAtBeginning() { return AtBeginning(); }     // 10
};

struct IEnumInternal : ITable2 {
  // 11: the current entry's key and member id; false at end.
  virtual bool GetCurrent(int32_t* key, uint32_t* memberId) = 0;
};

// Member types that CurrentType answers beyond the record value types.
constexpr int32_t kEnumTypeDynamic = 6, kEnumTypeMethod = 12, kEnumTypeEvent = 13;

struct IEnumProps : ITable2 {
  virtual void GetCurrentValue(CVar& cell) = 0;                  // 11
  virtual void PutCurrentValue(const VarType& value) = 0;        // 12
  virtual std::u16string CurrentName(size_t length) = 0;         // 13
  virtual int32_t CurrentType() = 0;                             // 14
  virtual const char* EnumString() = 0;                          // 15: null when none
  virtual int32_t StdProp() = 0;                                 // 16
  virtual uint32_t CurrentFlags() = 0;                           // 17
  virtual uint32_t CurrentWord() = 0;                            // 18
  virtual uint32_t EventWord() = 0;                              // 19
  virtual uint32_t MethodWord() = 0;                             // 20
  virtual std::u16string EnumClassNameText() = 0;                // 21
  virtual int32_t EnumClassNameId() = 0;                         // 22
  virtual int IsStreamed() = 0;                                  // 23
  virtual int IsChild() = 0;                                     // 24
  virtual int HelpOnCurrent() { return 0; }                      // 25: 1 when help was shown
  virtual intptr_t Builder(int mode) = 0;                        // 26
  virtual intptr_t ExtraAccessor() = 0;                          // 27
  virtual std::u16string ParameterText(size_t length) = 0;       // 28
  virtual std::u16string DefaultHandlerText(size_t length) = 0;  // 29
  virtual int32_t CurrentKey() = 0;                              // 30
  virtual int GetDefaultValue(CVar& cell) = 0;                   // 31: 1 when stored
  virtual int CheckEventAssignment() = 0;                        // 32: 1 when refused

  // The shared operations 33 to 42.
  void Value(CVar& cell, bool set) { set ? PutCurrentValue(cell) : GetCurrentValue(cell); }  // 33
  const char16_t* NameText();  // 34: in the shared text buffer of 255 characters
  int32_t Type() { return CurrentType(); }          // 35
  int32_t StdPropOf() { return StdProp(); }         // 36
  uint32_t Flags() { return CurrentFlags(); }       // 37
  std::u16string ClassName() { return EnumClassNameText(); }  // 38
  int Stream() { return IsStreamed(); }             // 39
  int Child() { return IsChild(); }                 // 40
  const char16_t* ParametersText();                 // 41: in the shared text buffer
  const char* EnumStringOf() { return EnumString(); }  // 42
};

// The constant answers of a cursor over the items of a collection (an
// associative array's keys, an object array's items): every item is a
// dynamic member with no editor, builder, handler or class facts.
struct IItemEnumProps : IEnumProps {
  int32_t CurrentType() override { return kEnumTypeDynamic; }
  const char* EnumString() override { return nullptr; }
  int32_t StdProp() override { return 12; }
  uint32_t CurrentWord() override { return 0; }
  uint32_t EventWord() override { return 0; }
  uint32_t MethodWord() override { return 0; }
  std::u16string EnumClassNameText() override { return {}; }
  int32_t EnumClassNameId() override { return -1; }
  int IsStreamed() override { return 0; }
  int IsChild() override { return 0; }
  intptr_t Builder(int) override { return 0; }
  intptr_t ExtraAccessor() override { return -1; }
  std::u16string ParameterText(size_t) override { return {}; }
  std::u16string DefaultHandlerText(size_t) override { return {}; }
  int32_t CurrentKey() override { return -1; }
  int GetDefaultValue(CVar&) override { return 0; }
  int CheckEventAssignment() override { return 0; }
};

}  // namespace vorn
