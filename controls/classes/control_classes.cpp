// The start-up of the shared fonts and the system's window classes.
#include "controls/control_classes.h"

#include "controls/classes/spin_box.h"
#include "controls/classes/tab_window.h"
#include "controls/fonts/default_fonts.h"

namespace vorn {

void InitControlClasses(HINSTANCE instance) {
  InitDefaultFonts();
  RegisterTabControlClass(instance);
  RegisterSpinBoxClass(instance);
}

}  // namespace vorn
