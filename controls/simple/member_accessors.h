// The accessors the member tables of the controls register: each forwards
// a property's value to the control's own (value, set) member, its setter
// and getter, or the field it only stores, named by a member pointer. The
// interface a record names answers the control base of the control.
#pragma once
#include <cstdint>
#include <functional>

#include "forms/core/control_base.h"
#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"
#include "forms/core/metrics.h"
#include "forms/core/container_interface.h"

namespace vorn {

template <class Control>
Control* ControlOfInterface(ISupports* iface) {
  return static_cast<Control*>(static_cast<CPellanPanelObject*>(iface));
}

template <class Control, int32_t (Control::*Member)(int32_t, bool)>
intptr_t IntegerAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = (ControlOfInterface<Control>(iface)->*Member)(value->integer, set != 0);
  return 0;
}

// The control class a member pointer belongs to.
template <class Pointer>
struct MemberOwner;
template <class Result, class Control, class... Arguments>
struct MemberOwner<Result (Control::*)(Arguments...)> {
  using type = Control;
};
template <class Result, class Control, class... Arguments>
struct MemberOwner<Result (Control::*)(Arguments...) const> {
  using type = Control;
};
template <class Field, class Control>
struct MemberOwner<Field Control::*> {
  using type = Control;
};
// The object behind the interface a record names: a control's base, or,
// for objects that are no controls (tree items, tool bars), what their
// class's unit says by specializing FaceOwner.
template <class Owner>
struct FaceOwner {
  static Owner* Of(ISupports* iface) { return ControlOfInterface<Owner>(iface); }
};
template <auto Member>
typename MemberOwner<decltype(Member)>::type* OwnerOfMember(ISupports* iface) {
  return FaceOwner<typename MemberOwner<decltype(Member)>::type>::Of(iface);
}

// A logical member: bool (value, set).
template <auto Member>
intptr_t LogicalMemberAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = (OwnerOfMember<Member>(iface)->*Member)(value->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
// An integer member: int32_t (value, set).
template <auto Member>
intptr_t IntegerMemberAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = (OwnerOfMember<Member>(iface)->*Member)(value->integer, set != 0);
  return 0;
}
// A text member: text (value, set).
template <auto Member>
intptr_t TextMemberAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->text = (OwnerOfMember<Member>(iface)->*Member)(value->text, set != 0);
  return 0;
}
// A member of any value: (cell, set) reads into or writes from the cell.
template <auto Member>
intptr_t CellMemberAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (value->cell) (OwnerOfMember<Member>(iface)->*Member)(*AsCVar(value->cell), set != 0);
  return 0;
}
// A text the control checks as it is set (Set) and answers (Get, a member
// function or the field itself).
template <auto Set, auto Get>
intptr_t TextPropertyAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* control = OwnerOfMember<Set>(iface);
  if (set) (control->*Set)(value->text);
  value->text = std::invoke(Get, *control);
  return 0;
}
// A field the control only stores: a flag or a text.
template <auto Field>
intptr_t StoredFlagAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* control = OwnerOfMember<Field>(iface);
  if (set) control->*Field = value->integer != 0;
  value->integer = control->*Field ? 1 : 0;
  return 0;
}
template <auto Field>
intptr_t StoredTextAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* control = OwnerOfMember<Field>(iface);
  if (set) control->*Field = value->text;
  value->text = control->*Field;
  return 0;
}

// One row a member: its record (the interface and operation it names) and
// the accessor registered for that operation.
struct MemberRow {
  MemberRecord record;
  InterfaceOperation accessor;
};
template <size_t N>
void RegisterMemberRows(const MemberRow (&rows)[N]) {
  for (const MemberRow& row : rows) {
    AddMemberRecords(&row.record, 1);
    RegisterInterfaceOperation(static_cast<int>(row.record.interfaceNumber), static_cast<unsigned>(row.record.accessor),
                               row.accessor);
  }
}
// An interface operation by its slot: a builder, or an accessor that rows
// of their own do not carry.
struct OperationRow {
  int interfaceNumber;
  unsigned operation;
  InterfaceOperation entry;
};
template <size_t N>
void RegisterOperationRows(const OperationRow (&rows)[N]) {
  for (const OperationRow& row : rows) RegisterInterfaceOperation(row.interfaceNumber, row.operation, row.entry);
}

// Lengths kept in twips and read and written in the form's metric (as
// they are without a container): vertical lengths convert by height.
inline double TwipsFromFormMetric(IControlContainer* c, bool vertical, double value) {
  if (!c) return value;
  return vertical ? c->ConvertY(c->Metric(), kMetricTwips, value) : c->ConvertX(c->Metric(), kMetricTwips, value);
}
inline double FormMetricFromTwips(IControlContainer* c, bool vertical, double twips) {
  if (!c) return twips;
  return vertical ? c->ConvertY(kMetricTwips, c->Metric(), twips) : c->ConvertX(kMetricTwips, c->Metric(), twips);
}

}  // namespace vorn
