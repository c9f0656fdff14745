/*
 * Finds the container around a grid window and links a hosted cell control to its form.
 */
#include "grid/column_container.h"

#include "engine/objects/window_objects.h"
#include "host/framework/wnd.h"

namespace vorn {

IControlContainer* ContainerOfGrid(CWnd* grid) {
  CWnd* parent = grid && grid->hwnd ? grid->GetParent() : nullptr;
  if (!parent) return nullptr;
  // The form's (or the container control's) object answers for its window.
  if (ISupports* holder = GetWndObject(parent))
    if (auto* container = QueryAs<IControlContainer>(holder, kIidControlContainer)) return container;
  return QueryAs<IControlContainer>(QueryWndInterface(parent, kIidFormWindow), kIidControlContainer);
}

// The form link is looked up only here, so a grid moved to another parent needs a new call.
void CColumnContainer::Attach(CWnd* grid) {
  host_ = grid;
  CWnd* parent = grid && grid->hwnd ? grid->GetParent() : nullptr;
  form_ = parent ? QueryAs<IControlContainer>(QueryWndInterface(parent, kIidFormWindow), kIidControlContainer) : nullptr;
}

// Answers with the grid window's own object, not the form's.
ISupports* CColumnContainer::FormObject() {
  return host_ ? GetWndObject(host_) : nullptr;
}

}  // namespace vorn
