// The language members the list controls (ListBox and ComboBox) share on
// interface 31: their record numbers for the classes' member lists, the
// selected() method record, and their registration (once, by either class).
#pragma once
#include <cstdint>

#include "engine/objects/class_maps.h"

namespace vorn {

enum ListMemberRecord : uint16_t {
  kListDataSourceRecord = kListBoxRecords, kListMultipleRecord, kListSortedRecord, kListCurSelRecord,
  kListTransparentRecord, kListValueRecord, kListColorNormalRecord, kListColorHighLightRecord,
};
extern const MethodRecord kSelectedMethod;
void RegisterListMembers();
// The dataSource builder of a list control's language object: the
// data-source builder over the current text; on OK the text goes through
// the object's dataSource member, which is marked for the designer.
// Answers 1 when a new text was taken, 0 when cancelled.
int32_t RunListDataSourceBuilder(ISupports* object);

}  // namespace vorn
