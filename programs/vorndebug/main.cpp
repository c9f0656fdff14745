// The debugger program: the debugger application on the display back end
// (X11 with VORN_UI=x11, else headless), its arguments the command line
// the engine or the user gave (-C, -D, -F).
#include <cstdio>
#include <string>
#include <vector>

#include "debugger/debugger_app.h"
#include "host/os/back_end.h"
#include "host/os/text.h"

int main(int argc, char** argv) {
  using namespace vorn;
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8ToUtf16(argv[i]));
  // A start that ends quietly (another debugger came forward, the pipe
  // could not be made) is no failure; fatal starts end inside with 1.
  int status = 0;
  {
    debugger::CDebuggerApp app(std::move(arguments));
    if (app.InitInstance()) status = app.Run();
  }
  std::fflush(stdout);
  return status;
}
