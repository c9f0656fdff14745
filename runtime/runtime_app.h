// CRuntimeApp: the runtime program's application object when it runs with
// a frame (VORN_UI=headless or x11). Its InitInstance is the runtime's
// start: the application's settings file and the runtime's language
// library ("VORNR_??.DLL"), the error settings, the application opened (a
// damaged one ends the process with string 30056), the engine, the
// runtime's document templates and its hidden main frame, and the start
// command posted to the frame (message 4029). The frame's shell then ends
// the application when nothing is left open; the archive is closed (and
// the launcher told) when the object goes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/the_app.h"
#include "runtime/page_file_system.h"
#include "runtime/runtime_command_line.h"

namespace vorn {

class CRuntimeApp final : public CTheApp {
 public:
  // `application`: the application file (a host path) as named on the
  // command line; `arguments`: the start-up program's.
  CRuntimeApp(const RuntimeSwitches& switches, std::string application, std::vector<std::u16string> arguments,
              CPageFileSystem& archive);
  ~CRuntimeApp() override;

  bool InitInstance() override;
  // Run once the engine has started (the program's debugger link).
  std::function<void()> afterEngineStart;

 private:
  bool programNamed_;
  std::string application_;
  std::vector<std::u16string> arguments_;
  CPageFileSystem& archive_;
};

}  // namespace vorn
