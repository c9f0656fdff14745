// CSplashScreen: the picture shown while the environment starts, from the
// language library's bitmap 801, in a pop-up window of its size centred on
// the desktop. Start-up shows it unless the -PW switch was given or
// Desktop/SplashScreen (default 1) is off; the main loop takes it away
// before the first message. It never takes the activation or the keyboard.
#pragma once
#include <memory>

#include "host/framework/wnd.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CSplashScreen : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  ~CSplashScreen() override;
  // Loads the picture and shows the window; false when the library has no
  // picture or the window cannot be made.
  bool LoadPicture();

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  HBITMAP picture_ = nullptr;
  int width_ = 0, height_ = 0;
};

// Whether start-up shows it: no -PW switch and Desktop/SplashScreen on.
bool SplashScreenWanted(bool webAgent);

}  // namespace vorn
