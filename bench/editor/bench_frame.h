// The headless environment the editor's frame benchmarks run in: the main
// frame over the language library, the editor registered with the
// application, the document templates made; and a pump of the queue.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "editor/scrivo_global.h"
#include "editor/source_editor.h"
#include "engine/builtins/settings_store.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn::editor::bench {

// The environment over a fresh copy of the generated source in the
// temporary folder (`file`); `ready` is false, with the reason said, when
// the main frame could not be made. The outline pane stays closed: its
// parse is a cost of its own.
struct BenchFrame {
  struct Settings {
    Settings() { InitSettingsFileName(u""); }
  } settings;
  CTheApp app{{}};
  std::unique_ptr<CEnvironmentTemplate> templates;
  std::filesystem::path file;
  std::u16string name;
  bool ready = false;

  explicit BenchFrame(const char* copyName) {
    SetCurrentResourceHandle(LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str()));
    auto* frame = new CFrameWindow;
    if (!frame->LoadFrame(1100)) {
      std::puts("the main frame could not be made");
      return;
    }
    frame->MoveWindow(0, 0, 1200, 900);
    frame->ShowWindow(SW_SHOW);
    app.mainWindow = frame;
    RegisterEditorWithApplication();
    SetScrivoEditorSliderPosition(0);
    templates = CreateDocumentTemplates(app);
    file = std::filesystem::temp_directory_path() / copyName;
    std::filesystem::copy_file(VORN_EDITOR_SOURCE, file, std::filesystem::copy_options::overwrite_existing);
    name = Utf8ToUtf16(file.string());
    ready = true;
  }
  // The editors opened over it are closed first.
  ~BenchFrame() {
    if (templates) DestroyDocumentTemplates(app);
    DestroyScrivoGlobal();
    if (!file.empty()) std::filesystem::remove(file);
  }
};

inline void PumpBenchMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace vorn::editor::bench
