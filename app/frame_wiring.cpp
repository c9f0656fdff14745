/*
 * Builds the one slot table empty on first use; the deleter looks its slot up when called.
 */
#include "app/frame_wiring.h"

namespace vorn {

FrameWiring& TheFrameWiring() {
  static FrameWiring wiring;
  return wiring;
}

void OutputWindowDeleter::operator()(CAugmentedDisplayWindow* window) const {
  if (window && TheFrameWiring().deleteOutputWindow) TheFrameWiring().deleteOutputWindow(window);
}

}  // namespace vorn
