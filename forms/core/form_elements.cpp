// The "elements" array of a form: its named controls, made again on each read.
#include <utility>

#include "forms/core/control_base.h"
#include "data/objects/object_array.h"
#include "engine/compiler/name_table.h"
#include "forms/core/form_window_base.h"
#include "forms/core/name_paths.h"

namespace vorn {

// Releases the array of the previous call and builds a new one that elements_ owns, so a caller
// who keeps the old one needs a reference of its own. In run mode the children get their name ids
// before the loop, which skips controls without a positive id or a language object.
ISupports* CDefWind::Elements() {
  if (elements_) std::exchange(elements_, nullptr)->Release();
  ISupports* object = LanguageObject();
  elements_ = data::NewObjectArray(object, InternNameString(u"elements"), data::kObjectArrayPlain);
  data::CObjectArray* array = data::ObjectArrayOf(elements_);
  if (!array) return elements_;
  if (RunMode() && object) AssignChildNameIds(object);
  for (CPellanPanelObject* control : controls_) {
    const int32_t id = control->NameId();
    ISupports* item = id > 0 ? control->GetLanguageObject() : nullptr;
    if (!item) continue;
    item->AddRef();
    array->AddNamed(NameTableText(static_cast<uint16_t>(id)), item, false);
  }
  return elements_;
}

}  // namespace vorn
