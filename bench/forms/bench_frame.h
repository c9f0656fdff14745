// The application frame the form benchmarks run in, made once: the main
// frame of resource 1100 over the language library, with the forms layer
// registered.
#pragma once
#include "app/frame_window.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/startup/forms_layer.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "host/os/text.h"

namespace vorn {

struct BenchFrame {
  CWinApp app{u"VORN"};
  CFrameWindow* frame = nullptr;
  BenchFrame() {
    InitNameTable();
    InitObjectNameId();
    RegisterFormsLayer();
    InitSettingsFileName(u"");
    SetCurrentResourceHandle(LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str()));
    frame = new CFrameWindow;
    frame->LoadFrame(1100);
    frame->MoveWindow(0, 0, 1200, 900);
    app.mainWindow = frame;
  }
};
inline BenchFrame& TheBenchFrame() {
  static BenchFrame frame;
  return frame;
}

}  // namespace vorn
