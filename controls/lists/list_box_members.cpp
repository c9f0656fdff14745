// The ListBox's language members: the records of interface 31 that the
// ComboBox shares (dataSource, multiple, sorted, curSel, value,
// colorNormal, colorHighLight, selected()), the ListBox's member list and
// its registration.
#include <iterator>

#include "controls/fonts/font_members.h"
#include "controls/lists/list_box.h"
#include "controls/combo/list_members.h"
#include "controls/simple/kind_controls.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"

namespace vorn {

namespace {

// SetClassMembers is handed this array without a length, so kEndOfMembers has to stay the last
// entry; a record written after it would not be part of the list.
const uint16_t kListBoxMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord, kHelpIdRecord,
    kSpeedTipRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kNameRecord,
    kPageNoRecord, kMousePointerRecord, kStatusMessageRecord, kBorderStyleRecord, kAnchorRecord,
    kDragEffectRecord, kAllowDropRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord,
    kFontStrikeoutRecord, kFontUnderlineRecord,
    kListDataSourceRecord, kListMultipleRecord, kListSortedRecord, kListCurSelRecord, kListTransparentRecord,
    kListValueRecord, kListColorNormalRecord, kListColorHighLightRecord, kEndOfMembers,
};

}  // namespace

// A later call returns at once, because the flag is set before the work starts. The shared list
// records are registered first, ahead of the member list that refers to them by number.
void RegisterListBoxClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterListMembers();
  // FindAggregateMethod's answer is dereferenced straight away, so each name here must be one the
  // aggregate has. The array is static and so outlives this call, and the zero record marks its
  // end.
  static const MethodRecord methods[] = {
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"setFocus"),
      *FindAggregateMethod(u"move"),
      kSelectedMethod,
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  SetClassMembers(kClassListBox, kListBoxMembers, methods);
  ControlModule<kListBoxInfo>::Register();
  AddKindControl(kListBoxInfo);
}

}  // namespace vorn
