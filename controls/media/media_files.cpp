/*
 * Finds the cursor cell behind a control's data link and writes a file's bytes into it, the load
 * using the lookup first so that an unsuitable link fails before the file is read.
 */
#include "controls/media/media_files.h"

#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "data/workarea/binary_contents.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "forms/core/control_base.h"
#include "forms/core/data_link.h"

namespace vorn {

VarType* LinkedBlobCell(CPellanPanelObject& control, data::CVXERowSet*& cursor, data::CFieldProps*& field) {
  field = control.Link().Field();
  cursor = field && field->rowset ? field->rowset->Native() : nullptr;
  // With 3 fields, indexes 0 to 2 pass while -1 and 3 answer null; cursor and field are already
  // set for the caller by then.
  if (!cursor || field->index < 0 || static_cast<size_t>(field->index) >= cursor->FieldCount()) return nullptr;
  VarType& cell = cursor->FieldCellOf(static_cast<size_t>(field->index));
  return data::FieldCell::BlobKind(cell) == data::kBlobNone ? nullptr : &cell;
}

bool LoadFileIntoLinkedField(CPellanPanelObject& control, const std::u16string& path) {
  data::CVXERowSet* cursor = nullptr;
  data::CFieldProps* field = nullptr;
  VarType* cell = LinkedBlobCell(control, cursor, field);
  if (!cell) return false;
  std::string value;
  if (!data::FieldValueFromFile(*cursor, *cell, path, data::kLoadBinary, value)) return false;
  // Checked after the read: a file that yields no value answers false, even for a read-only field.
  if (field->readOnly) ThrowRuntimeError(kErrorReadOnly, field->fieldName);
  std::u16string argument;
  field->RaiseFieldWriteResult(cursor->Fields().PutBlobBytes(*cell, value, true, &argument), argument);
  return true;
}

}  // namespace vorn
