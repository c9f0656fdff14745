// The form window's layout commands (grid, columnar, form layout and the
// next of them) rebuild a browse or edit form of a table in another layout
// over the same rowset and record; the browse forms register the rebuilder
// at start-up. Without one the commands stay disabled.
#pragma once
#include <cstdint>

namespace vorn {

class CDefFormWind;

using BrowseLayoutRebuilder = void (*)(CDefFormWind& form, int32_t layout);
inline BrowseLayoutRebuilder& BrowseLayoutRebuilderSlot() {
  static BrowseLayoutRebuilder rebuilder = nullptr;
  return rebuilder;
}

}  // namespace vorn
