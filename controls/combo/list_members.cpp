// The records of interface 31 that the list controls share: dataSource,
// multiple, sorted, curSel, transparent, value, colorNormal and
// colorHighLight, each reaching the class's own operation, and selected().
#include "controls/combo/list_members.h"

#include "controls/simple/member_accessors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/list_box_props.h"
#include "forms/core/control_members.h"
#include "forms/services/builders.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Goes no further than the interface, so the same accessors serve any class that implements it;
// the virtual call then picks the ListBox's or the ComboBox's own operation.
IListBoxProps* ListOf(ISupports* iface) { return static_cast<IListBoxProps*>(iface); }

// The control reads or fills the cell itself, which lets dataSource hold an array as well as text.
// A missing cell is passed over.
intptr_t DataSourceAccessor(ISupports* iface, AccessorValue* v, int set) {
  if (v->cell) ListOf(iface)->DataSource(*AsCVar(v->cell), set != 0);
  return 0;
}
intptr_t MultipleAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = ListOf(iface)->Multiple(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
intptr_t SortedAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = ListOf(iface)->Sorted(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
// What comes back is the control's answer, even after an assignment: a ComboBox gives 0 whatever
// was set.
intptr_t CurSelAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = ListOf(iface)->CurSel(v->integer, set != 0);
  return 0;
}
intptr_t TransparentAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = ListOf(iface)->Transparent(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
intptr_t ValueAccessor(ISupports* iface, AccessorValue* v, int set) {
  if (v->cell) ListOf(iface)->ValueMember(*AsCVar(v->cell), set != 0);
  return 0;
}
// The text is replaced by the control's answer in both directions, so a colour that was assigned
// reads back in the form the control returned.
intptr_t ColorNormalAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->text = ListOf(iface)->ColorNormalMember(v->text, set != 0);
  return 0;
}
intptr_t ColorHighLightAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->text = ListOf(iface)->ColorHighLightMember(v->text, set != 0);
  return 0;
}

// Unlike the accessors above, this one answers through its return value: 1 when a new text was
// taken, 0 otherwise. The object in v is the language object whose dataSource is edited.
intptr_t DataSourceBuilderAccessor(ISupports* iface, AccessorValue* v, int) {
  return ListOf(iface)->DataSourceBuilder(v->object);
}

void SelectedMethod(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  ListOf(iface)->Selected(result, argc, args);
}

// Operation 10 appears twice, in the dataSource row as its builder and in RegisterListMembers with
// the function that runs it; the two must agree or the builder is not found.
enum : int16_t { kOpDataSourceBuilder = 10, kOpValue = 12, kOpColorNormal = 13, kOpColorHighLight = 14 };

// clang-format off
constexpr int kL = kIidListBoxProps;
// The class member lists refer to these rows by record number, so a row registered here shows up
// only in classes that list it.
const MemberRow kListRows[] = {
    //       number                 name               cat type            flags interface op              accessor
    {Property(kListDataSourceRecord, u"dataSource",     0,  kMemberValue,   kRecordHasBuilder, kL, 0, {0, 0, nullptr}, 0, kOpDataSourceBuilder), DataSourceAccessor},
    {Property(kListMultipleRecord,   u"multiple",       0,  kMemberLogical, 0,    kL,  1),                  MultipleAccessor},
    {Property(kListSortedRecord,     u"sorted",         0,  kMemberLogical, 0,    kL,  2),                  SortedAccessor},
    {Property(kListCurSelRecord,     u"curSel",         0,  kMemberInteger, 0,    kL,  4),                  CurSelAccessor},
    {Property(kListTransparentRecord,u"transparent",    0,  kMemberLogical, 0,    kL, 11),                  TransparentAccessor},
    {Property(kListValueRecord,      u"value",          0,  kMemberValue,   0,    kL,  kOpValue),           ValueAccessor},
    {Property(kListColorNormalRecord,u"colorNormal",    0,  kMemberColor,   0,    kL,  kOpColorNormal),     ColorNormalAccessor},
    {Property(kListColorHighLightRecord, u"colorHighLight", 0, kMemberColor, 0,   kL,  kOpColorHighLight),  ColorHighLightAccessor},
};
// clang-format on

}  // namespace

namespace {
const uint32_t kAnyResult[] = {kTypeString};
const MethodSignature kSelectedSignature = {0x8001, kAnyResult};
}  // namespace


// Not part of the rows above: a class that offers selected() puts this record into its own method
// list. The extern declaration in the header is what makes this const visible outside the file.
const MethodRecord kSelectedMethod = {-1, u"selected", kIidListBoxProps, SelectedMethod, &kSelectedSignature, 0, 0};

// Both list classes call this, and the rows must go in once; the flag makes the second call do
// nothing.
void RegisterListMembers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  RegisterMemberRows(kListRows);
  RegisterInterfaceOperation(kIidListBoxProps, kOpDataSourceBuilder, DataSourceBuilderAccessor);
}

int32_t RunListDataSourceBuilder(ISupports* object) {
  CVar cell{};
  cell.MakeEmpty();
  // Releases the cell on every way out, including the early returns below.
  ReleaseCellOnExit release{cell};
  if (!object || !GetMemberByName(object, u"dataSource", cell)) return 0;
  // A dataSource that is not text, such as an array, cannot be shown in the dialog, which then
  // starts from an empty text.
  std::u16string text = cell.Is(kFlagCharacter) ? std::u16string(cell.View()) : std::u16string();
  // The same string goes in as the current text and comes out as the chosen one. On a cancel
  // nothing has been assigned and the member is not marked.
  if (!RunNamedPropertyBuilder(u"RunDataSourceDialog", 0, text, object, GetActiveWindow())) return 0;
  CVar chosen{};
  chosen.SetString(std::u16string_view(text));
  ReleaseCellOnExit releaseChosen{chosen};
  // Assigning by name goes through the object's own dataSource member, so the control handles the
  // new source as it would one set by a program.
  SetMemberByName(object, u"dataSource", chosen);
  MarkMemberSet(object, u"dataSource");
  return 1;
}

}  // namespace vorn
