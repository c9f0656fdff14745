#include "grid/column_container.h"

#include "engine/objects/window_objects.h"
#include "host/framework/wnd.h"

namespace vorn {

void CColumnContainer::Attach(CWnd* grid) {
  host_ = grid;
  CWnd* parent = grid && grid->hwnd ? grid->GetParent() : nullptr;
  form_ = parent ? QueryAs<IControlContainer>(QueryWndInterface(parent, kIidFormWindow), kIidControlContainer) : nullptr;
}

ISupports* CColumnContainer::FormObject() {
  return host_ ? GetWndObject(host_) : nullptr;
}

}  // namespace vorn
