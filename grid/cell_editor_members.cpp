// The colour and font members of a grid column's editor and heading
// controls (the classes ColumnEntryField, ColumnHeadingControl and
// ColumnCheckBox): the same names as the hosted control's, answered by the
// cell editor, so that what a column leaves empty or null follows the grid.
#include <iterator>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "grid/cell_editor_members.h"
#include "grid/hosted_cell_editor.h"

namespace vorn {

namespace {

CHostedCellEditor* EditorOf(ISupports* iface) {
  return dynamic_cast<CHostedCellEditor*>(static_cast<ICellEdit*>(iface));
}

// colorNormal, colorHighLight and fontName: a text.
template <std::u16string (CHostedCellEditor::*Member)(const std::u16string&, bool)>
intptr_t CellText(ISupports* iface, AccessorValue* v, int set) {
  if (CHostedCellEditor* editor = EditorOf(iface)) v->text = (editor->*Member)(v->text, set != 0);
  return 0;
}
intptr_t CellFontSize(ISupports* iface, AccessorValue* v, int set) {
  if (CHostedCellEditor* editor = EditorOf(iface)) v->number = editor->FontSizeMember(v->number, set != 0);
  return 0;
}
template <int Which>
intptr_t CellFontStyle(ISupports* iface, AccessorValue* v, int set) {
  CHostedCellEditor* editor = EditorOf(iface);
  if (editor && v->cell) editor->FontStyleMember(Which, *AsCVar(v->cell), set != 0);
  return 0;
}

enum : uint16_t {
  kCellColorNormalRecord = kCellEditorRecords, kCellColorHighLightRecord, kCellFontNameRecord, kCellFontSizeRecord,
  kCellFontBoldRecord, kCellFontStrikeoutRecord, kCellFontUnderlineRecord, kCellFontItalicRecord,
};
constexpr int kV = kIidVisualControlProps, kG = kIidGridControlFontProps;
// clang-format off
const MemberRecord kCellEditorRows[] = {
    //       number                      name               cat type            flags interface op
    Property(kCellColorNormalRecord,     u"colorNormal",    0,  kMemberColor,   0,    kV,  1),
    Property(kCellColorHighLightRecord,  u"colorHighLight", 0,  kMemberColor,   0,    kV,  2),
    Property(kCellFontNameRecord,        u"fontName",       1,  kMemberString,  0,    kG,  0),
    Property(kCellFontSizeRecord,        u"fontSize",       1,  kMemberNumber,  0,    kG,  1),
    Property(kCellFontBoldRecord,        u"fontBold",       1,  kMemberValue,   0,    kG,  2),
    Property(kCellFontStrikeoutRecord,   u"fontStrikeout",  1,  kMemberValue,   0,    kG,  3),
    Property(kCellFontUnderlineRecord,   u"fontUnderline",  1,  kMemberValue,   0,    kG,  4),
    Property(kCellFontItalicRecord,      u"fontItalic",     1,  kMemberValue,   0,    kG,  5),
};
struct CellOperation {
  int interfaceNumber;
  unsigned operation;
  InterfaceOperation entry;
};
const CellOperation kCellOperations[] = {
    {kV, 1, CellText<&CHostedCellEditor::ColorNormalMember>},
    {kV, 2, CellText<&CHostedCellEditor::ColorHighLightMember>},
    {kG, 0, CellText<&CHostedCellEditor::FontNameMember>},
    {kG, 1, CellFontSize},
    {kG, 2, CellFontStyle<0>}, {kG, 3, CellFontStyle<3>}, {kG, 4, CellFontStyle<2>}, {kG, 5, CellFontStyle<1>},
};
// clang-format on

// The class's member list with each member of one of these names answered
// by the cell editor instead.
const uint16_t* ColumnMembersOver(const uint16_t* members, std::vector<uint16_t>& out) {
  for (const uint16_t* m = members; *m != kEndOfMembers; ++m) {
    uint16_t number = *m;
    if (const MemberRecord* record = FindMemberRecord(number); record && record->name)
      for (const MemberRecord& row : kCellEditorRows)
        if (std::u16string_view(record->name) == row.name) number = static_cast<uint16_t>(row.number);
    out.push_back(number);
  }
  out.push_back(kEndOfMembers);
  return out.data();
}

}  // namespace

void RegisterCellEditorMembers() {
  static bool registered = false;
  if (registered) return;
  static const BuiltinClass kClasses[] = {kClassColumnEntryField, kClassColumnHeadingControl, kClassColumnCheckBox,
                                          kClassColumnComboBox};
  for (BuiltinClass number : kClasses)
    if (!BuiltinClassDescriptor(number).members) return;  // the controls' members come first
  registered = true;
  AddMemberRecords(kCellEditorRows, std::size(kCellEditorRows));
  for (const CellOperation& row : kCellOperations)
    RegisterInterfaceOperation(row.interfaceNumber, row.operation, row.entry);
  static std::vector<uint16_t> lists[std::size(kClasses)];
  for (size_t k = 0; k < std::size(kClasses); ++k) {
    ClassDescriptor& descriptor = BuiltinClassDescriptor(kClasses[k]);
    SetClassMembers(kClasses[k], ColumnMembersOver(descriptor.members, lists[k]), descriptor.methods);
  }
}

}  // namespace vorn
