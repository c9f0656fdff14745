/*
 * Brings a new control onto its form in a fixed order: scheme, rectangle, position members,
 * window, then the notice to the designer.
 */
#include "forms/core/place_control.h"

#include <string>
#include <vector>

#include "forms/core/control_base.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/services/experts.h"
#include "forms/core/form_window_base.h"

namespace vorn {

namespace {

// Assigns a position through the object's own member, so that its
// accessor runs; nothing when the object has no such member.
void AssignPosition(ISupports* object, const char16_t* member, double value) {
  IBDispatch* members = GetMemberContainer(object);
  const int nameId = NameTableFind(member);
  uint32_t memberId = 0;
  // An unknown name, a failed lookup and member id 0 all end here without an assignment.
  if (!members || nameId < 0 || !members->FindMember(static_cast<uint16_t>(nameId), &memberId, 0) || !memberId)
    return;
  CVar cell;
  cell.MakeEmpty();
  cell.SetDouble(value);
  members->SetMember(memberId, cell);
}

}  // namespace

void PlaceNewControl(CDefWind* form, const RECT& rect, CPellanPanelObject* control) {
  if (!form || !control) return;
  control->SetWidthSetExplicitly(true);
  control->GetNameId();
  if (!form->IsSystemViewerForm()) {
    std::vector<std::u16string> scheme;
    if (Experts().CurrentDesignScheme(&scheme)) Experts().ApplyScheme(scheme, control);
  }
  // Follows the scheme, so the caller's rectangle is set last.
  control->SetInitialRect(rect);
  if (control->CanCreateWindow()) {
    const int metric = form->Metric();
    if (ISupports* object = control->LanguageObject()) {
      // The members take the form's metric, not pixels: in inches at 96 pixels per inch, a left of
      // 48 becomes 720 twips and so 0.5.
      AssignPosition(object, u"LEFT", form->ConvertX(kMetricPixels, metric, rect.left));
      AssignPosition(object, u"TOP", form->ConvertY(kMetricPixels, metric, rect.top));
    }
    control->CreateWindowIfNeeded();
  }
  // The designer is told even when no window could be made.
  Designer().ControlPlaced(form, control);
}

}  // namespace vorn
