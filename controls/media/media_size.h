// The size a new drawing or picture control takes when it is placed
// without one: 12 average character widths by 4 character heights of its
// container, from the rectangle's top-left corner.
#pragma once
#include "forms/core/container_interface.h"
#include "host/os/gdi_types.h"

namespace vorn {

inline constexpr int kMediaWidthInChars = 12, kMediaHeightInChars = 4;

inline RECT MediaDefaultRect(const RECT& at, IControlContainer* container) {
  if (!container) return at;
  return {at.left, at.top, at.left + kMediaWidthInChars * container->CharUnitWidth(),
          at.top + kMediaHeightInChars * container->CharUnitHeight()};
}

}  // namespace vorn
