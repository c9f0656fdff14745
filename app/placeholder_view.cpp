/*
 * Supplies the run-time creation support through which CPlaceholderView is made.
 */
#include "app/placeholder_view.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CPlaceholderView, CView)

}  // namespace vorn
