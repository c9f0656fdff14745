// What the picture and sound controls share about files and their linked
// field: the binary or memo cell of the field a control is linked to, a
// file loaded into that field (the record saved).
#pragma once
#include <string>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

class CPellanPanelObject;
namespace data {
class CVXERowSet;
class CFieldProps;
}  // namespace data

// The cursor cell of the memo-kind field the control is linked to, or null.
VarType* LinkedBlobCell(CPellanPanelObject& control, data::CVXERowSet*& cursor, data::CFieldProps*& field);
// The file's bytes into the linked field as a binary load writes them;
// false when the control has no such field or no current row. A read-only
// field raises 282 with its name.
bool LoadFileIntoLinkedField(CPellanPanelObject& control, const std::u16string& path);

}  // namespace vorn
