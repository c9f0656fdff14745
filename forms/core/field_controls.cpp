#include "forms/core/field_controls.h"

#include "engine/builtins/settings_store.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "forms/core/control_base.h"

namespace vorn {

namespace {

// A ComponentTypes setting that is on keeps the entry field.
bool KeepsEntryField(int32_t forms, int32_t tables, bool forTables) { return (forTables ? tables : forms) != 0; }

}  // namespace

int32_t ControlKindForField(const FieldKindQuery& field) {
  if (field.hasLookup) return kKindComboBox;
  const uint32_t flags = TypeFlags(field.valueType);
  const bool t = field.forTables;
  if (field.binary)
    return KeepsEntryField(GetComponentTypesComponentTypeBinary(), GetComponentTypesComponentTypeBinaryForTables(), t)
               ? kKindEntryField
               : kKindImage;
  if (field.ole)
    return KeepsEntryField(GetComponentTypesComponentTypeOLE(), GetComponentTypesComponentTypeOLEForTables(), t)
               ? kKindEntryField
               : kKindOle;
  if (flags & kFlagLogical)
    return KeepsEntryField(GetComponentTypesComponentTypeLogical(), GetComponentTypesComponentTypeLogicalForTables(), t)
               ? kKindEntryField
               : kKindCheckBox;
  if (flags & kFlagMemo)
    return KeepsEntryField(GetComponentTypesComponentTypeMemo(), GetComponentTypesComponentTypeMemoForTables(), t)
               ? kKindEntryField
               : kKindEditor;
  if (flags & kFlagNumeric)
    return field.readOnly || KeepsEntryField(GetComponentTypesComponentTypeNumeric(),
                                             GetComponentTypesComponentTypeNumericForTables(), t)
               ? kKindEntryField
               : kKindSpinBox;
  if (flags & kFlagDate)
    return field.readOnly ||
                   KeepsEntryField(GetComponentTypesComponentTypeDate(), GetComponentTypesComponentTypeDateForTables(), t)
               ? kKindEntryField
               : kKindSpinBox;
  return kKindEntryField;
}

void SetBlobKind(FieldKindQuery& field, std::u16string_view logicalSubType) {
  field.binary = logicalSubType == u"BINARY" || logicalSubType == u"TYPEDBINARY" || logicalSubType == u"GRAPHIC";
  field.ole = logicalSubType == u"OLEOBJ" || logicalSubType == u"TZSOLEOBJ" || logicalSubType == u"ACCOLEOBJ";
}

int32_t ControlKindForValue(uint8_t valueType) { return ControlKindForField(FieldKindQuery{valueType}); }

int32_t ControlIdToCellEditorType(int32_t kind) {
  switch (kind) {
    case kKindComboBox: return 4;
    case kKindCheckBox: return 2;
    case kKindSpinBox: return 3;
    case kKindEditor: return 5;
    default: return 1;
  }
}

int32_t CellEditorTypeToControlId(int32_t editorType) {
  switch (editorType) {
    case 2: return kKindCheckBox;
    case 3: return kKindSpinBox;
    case 4: return kKindComboBox;
    case 5: return kKindEditor;
    default: return kKindEntryField;
  }
}

double ControlWidthForValue(int32_t kind, int32_t length, uint8_t valueType, bool centuryOn, bool noMargin) {
  if (kind == kKindEditor) return 20;
  if (kind != kKindText && kind != kKindEntryField && kind != kKindComboBox && kind != kKindSpinBox) return -1;
  const uint32_t flags = TypeFlags(valueType);
  double width = length;
  if (flags & kFlagLogical) {
    width = 5;  // the longer of "true" and "false"
  } else {
    if (length <= 0) return -1;
    if (kind == kKindSpinBox) width += 2;
    if ((flags & kFlagDate) && centuryOn) width += 2;
  }
  return noMargin ? width : width + 2;
}

std::u16string NumberPictureOfField(std::u16string_view typeName, int32_t length, uint8_t valueType,
                                    int32_t decimals) {
  if (!EqualsAsciiNoCase(typeName, u"NUMERIC")) return {};
  const double width = ControlWidthForValue(kKindText, length, valueType, false, false);
  if (width <= 1) return {};
  const int digits = static_cast<int>(width) - 1;
  std::u16string picture(static_cast<size_t>(digits), u'9');
  if (decimals > 0 && digits - decimals - 1 >= 0) picture[static_cast<size_t>(digits - decimals - 1)] = u'.';
  return picture;
}

std::u16string FieldCaptionText(std::u16string_view fieldName) {
  std::u16string text(fieldName);
  UnderscoresToBlanks(text);
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

}  // namespace vorn
