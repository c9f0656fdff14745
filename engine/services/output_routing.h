// What the interpreter's output needs of the output library besides the
// screen: the routing of a text onto the active devices of
// device_variables.h. The output library registers it at start-up.
#pragma once
#include <string_view>

namespace vorn {

// The routing of output onto the devices besides the screen (the printers,
// the alternate file, the TO targets, in the device variables of
// device_variables.h), registered by the output library at start-up. Until
// it is, output reaches the screen alone.
struct IOutputRouting {
  virtual ~IOutputRouting() = default;
  // A text on every active device: each line feed starts a new line there
  // (carriage return and line feed on a file), a form feed ejects the page,
  // a carriage return alone is dropped.
  virtual void RouteText(std::u16string_view text) = 0;
};
void RegisterOutputRouting(IOutputRouting* routing);

}  // namespace vorn
