#include "controls/base/rowset_editable.h"

#include "controls/base/data_link.h"
#include "controls/base/pellan_panel_object.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "engine/objects/property_bag.h"

namespace vorn {

namespace {

constexpr uint32_t kMemberBeginEdit = 30;

// beginEdit as the language calls it: a subclass's own method decides,
// else the rowset's.
bool BeginEditByMember(data::CRowset& rowset) {
  if (rowset.dispatch && HasRoutineMember(rowset.dispatch, data::RowsetMemberNameId(kMemberBeginEdit)))
    return rowset.CallOwnMember(kMemberBeginEdit);
  return rowset.BeginEdit();
}

}  // namespace

int CheckRowsetEditable(CPellanPanelObject& control, bool start) {
  const data::CFieldProps* field = control.Link().Field();
  if (!field || !start) return 1;
  data::CRowset* rowset = field->rowset;
  if (!rowset || rowset->state == data::kStateClosed || !rowset->live) return 0;
  const int state = rowset->state;
  const bool searching = state == data::kStateFilter || state == data::kStateLocate;
  if (field->readOnly && !searching) return 0;
  if (state == data::kStateEdit || state == data::kStateAppend || searching) return 1;
  if (!rowset->autoEdit) return 0;
  // The rowset's own notices would make the control read its value again
  // in the middle of the key that starts the edit.
  struct KeepNotify {
    data::CRowset& rowset;
    bool previous;
    ~KeepNotify() { rowset.notifyControls = previous; }
  } keep{*rowset, rowset->notifyControls};
  rowset->notifyControls = false;
  return BeginEditByMember(*rowset) ? 1 : 0;
}

bool CanEditValue(CPellanPanelObject& control) {
  if (control.Kind() == kKindListBox) return true;
  return CheckRowsetEditable(control, true) == 1;
}

}  // namespace vorn
