// Which control shows a field: ControlKindForField gives the control kind
// a field gets by default (a check box for a logical, a spin box for a
// number or a date that may be edited, an editor for a memo, an image for a
// binary field, an OLE control for an OLE field, a combo box for a field
// with a lookup, an entry field for the others), each kind but
// the combo box turned back into an entry field by its ComponentTypes
// setting (the ForTables ones for forms made from tables); and
// ControlIdToCellEditorType the grid editor type of a control kind.
// FieldCaptionText is the text a field's control or grid column is headed
// or labelled with. The grid's columns and the designer's field palette
// ask the same rules here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct FieldKindQuery {
  uint8_t valueType = 0;
  bool readOnly = false;
  bool hasLookup = false;
  bool forTables = false;
  // A blob field's kind by its logical subtype: binary data or an OLE object.
  bool binary = false;
  bool ole = false;
};
int32_t ControlKindForField(const FieldKindQuery& field);
// Fills the blob kinds of a query from a field's logical subtype name.
void SetBlobKind(FieldKindQuery& field, std::u16string_view logicalSubType);
// The kind by the value type alone, with the settings (a field that may be
// edited, without a lookup, on a form).
int32_t ControlKindForValue(uint8_t valueType);
// 11 (combo box) 4, 13 (check box) 2, 14 (spin box) 3, 15 (editor) 5,
// every other kind 1 (entry field).
int32_t ControlIdToCellEditorType(int32_t kind);
// The other way: 2 13, 3 14, 4 11, 5 15, every other type 6.
int32_t CellEditorTypeToControlId(int32_t editorType);
// The width in characters a field's control of a kind gets: an editor 20;
// a text, entry field, combo box or spin box the field's length (a combo
// box of a lookup field: the lookup field's), a logical 5, a spin box 2
// more, a date 2 more with SET CENTURY on, then 2 for the margins unless
// noMargin; -1 for the other kinds or a length of 0.
double ControlWidthForValue(int32_t kind, int32_t length, uint8_t valueType, bool centuryOn, bool noMargin);
// The picture a report's Text shows a field with: a field whose type is
// named "NUMERIC" (in any case: a table's says "Numeric") gets width - 1
// nines for its Text's width (ControlWidthForValue, margins included) with
// the decimal point `decimals` places from the right ("999999.99" for a
// length of 8 and 2 decimals); any other field, or a width of 1 or less,
// none.
std::u16string NumberPictureOfField(std::u16string_view typeName, int32_t length, uint8_t valueType,
                                    int32_t decimals);
// The field's name with every "_" a blank, trimmed.
std::u16string FieldCaptionText(std::u16string_view fieldName);

}  // namespace vorn
