// The main frame with its standard tool bar and status bar on a real
// display: the probe's screenshot of the frame matches the frame's own
// surface within 16 a channel on all but 0.5 % of the pixels.
//   x11_frame_bars PROBE   under VORN_UI=x11 on $DISPLAY, in a folder of its own
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/status_bar.h"
#include "app/tool_bars.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/back_end.h"
#include "host/os/modules.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "pump.h"

namespace vorn {
namespace {

int Run(const std::string& probe) {
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  InitSettingsFileName((std::filesystem::current_path() / "VORN.INI").u16string());
  CWinApp app{u"VORN"};
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  SetCurrentResourceHandle(library);
  auto* frame = new CFrameWindow;
  frame->deleteOnDestroy = true;
  if (!frame->LoadFrame(1100)) return 1;
  app.mainWindow = frame;
  std::unique_ptr<CEnvironmentTemplate> defaultTemplate = CreateDocumentTemplates(app);
  frame->MoveWindow(40, 40, 640, 480);
  frame->ShowWindow(SW_SHOW);
  ShowTemplateToolBars(defaultTemplate.get(), false);
  SetStatusText(frame, u"Ready", true);
  frame->RecalcLayout();
  PumpFor(400);
  const std::string shot = "frame-shot.png", headless = "frame-headless.png";
  const std::string command = "'" + probe + "' shot 40 40 640 480 " + shot;
  int failures = 0;
  if (std::system(command.c_str()) != 0) {
    std::printf("FAIL the probe took no screenshot\n");
    ++failures;
  }
  SaveWindowPng(frame->hwnd, headless);
  const PngDifference d = ComparePng(shot, headless, 16);
  if (d.loaded && d.sameSize && d.differing * 200 <= d.total) {
    std::printf("ok the frame with its bars on the screen is its surface (%zu of %zu pixels differ)\n",
                static_cast<size_t>(d.differing), static_cast<size_t>(d.total));
  } else {
    std::printf("FAIL the frame on the screen differs: %zu of %zu\n", static_cast<size_t>(d.differing),
                static_cast<size_t>(d.total));
    ++failures;
  }
  frame->DestroyWindow();
  DestroyTemplateBars(app);
  DestroyDocumentTemplates(app);
  app.mainWindow = nullptr;
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
  return failures;
}

}  // namespace
}  // namespace vorn

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return vorn::Run(argv[1]);
}
