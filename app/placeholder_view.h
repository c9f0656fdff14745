// CPlaceholderView: the view of a document template whose own view belongs
// to a part of the environment not built yet; its child window shows empty.
#pragma once
#include "host/framework/view.h"

namespace vorn {

class CPlaceholderView : public CView {
  VORN_DECLARE_DYNCREATE(CPlaceholderView)
};

}  // namespace vorn
