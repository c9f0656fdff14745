#include "forms/core/rowset_editable.h"

#include "forms/core/data_link.h"
#include "forms/core/control_base.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "engine/objects/property_bag.h"
#include "forms/core/form_window_base.h"
#include "host/os/modal_answers.h"
#include "platform/localised_words.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr uint32_t kMemberBeginEdit = 30;
constexpr unsigned kStringRowChangedByOther = 20581;

// beginEdit as the language calls it: a subclass's own method decides,
// else the rowset's.
bool BeginEditByMember(data::CRowset& rowset) {
  if (rowset.dispatch && HasRoutineMember(rowset.dispatch, data::RowsetMemberNameId(kMemberBeginEdit)))
    return rowset.CallOwnMember(kMemberBeginEdit);
  return rowset.BeginEdit();
}

// The edit found the row changed by another holder: the user is told, and
// the form shows the row as it is now before the key goes on.
void TellRowChanged(CPellanPanelObject& control, data::IRowSetLock& locks) {
  locks.ClearPendingNotice();
  CDefWind* form = control.FormWindow();
  const std::u16string caption(LocalisedWordText(kWordMessageCaption));
  const std::u16string text(ResourceString(kStringRowChangedByOther));
  MessageBoxW(form ? form->GetSafeHwnd() : nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
  if (form) RefreshLinkedControls(*form);
}

int Editable(const data::CFieldProps& field, data::CRowset& rowset, data::IRowSetLock& locks) {
  const int state = rowset.state;
  const bool searching = state == data::kStateFilter || state == data::kStateLocate;
  if (field.readOnly && !searching) return 0;
  // A locked set, or a row locked for its edit, takes a change as it stands.
  const int lockState = locks.LockState();
  if (lockState == 2 || lockState == 9) return 1;
  if (state == data::kStateEdit || state == data::kStateAppend || searching) return 1;
  if (!rowset.autoEdit) return 0;
  // The rowset's own notices would make the control read its value again
  // in the middle of the key that starts the edit.
  struct KeepNotify {
    data::CRowset& rowset;
    bool previous;
    ~KeepNotify() { rowset.notifyControls = previous; }
  } keep{rowset, rowset.notifyControls};
  rowset.notifyControls = false;
  return BeginEditByMember(rowset) ? 1 : 0;
}

}  // namespace

int CheckRowsetEditable(CPellanPanelObject& control, bool start) {
  const data::CFieldProps* field = control.Link().Field();
  if (!field || !start) return 1;
  data::CRowset* rowset = field->rowset;
  if (!rowset || rowset->state == data::kStateClosed || !rowset->live) return 0;
  auto* locks = static_cast<data::IRowSetLock*>(rowset->QueryInterface(kIidRowSetLock));
  if (!locks) return 0;
  const int answer = Editable(*field, *rowset, *locks);
  if (answer == 1 && locks->PendingNotice()) TellRowChanged(control, *locks);
  return answer;
}

bool CanEditValue(CPellanPanelObject& control) {
  if (control.Kind() == kKindListBox) return true;
  return CheckRowsetEditable(control, true) == 1;
}

}  // namespace vorn
