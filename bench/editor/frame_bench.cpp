// What opening and saving a large source costs in an editor frame,
// headless: the generated 100,000-line source opened into a new frame and
// its first page painted, and the text saved back (through a new file
// renamed over the old one).
// Targets (release build): opening at most 150 ms, saving at most 50 ms.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "bench/design/median_ms.h"
#include "editor/scrivo_global.h"
#include "editor/source_editor.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/document.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

int main() {
  using namespace vorn;
  namespace fs = std::filesystem;
  InitSettingsFileName(u"");
  CTheApp app({});
  SetCurrentResourceHandle(LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str()));
  auto* frame = new CFrameWindow;
  if (!frame->LoadFrame(1100)) {
    std::puts("the main frame could not be made");
    return 1;
  }
  frame->MoveWindow(0, 0, 1200, 900);
  frame->ShowWindow(SW_SHOW);
  app.mainWindow = frame;
  editor::RegisterEditorWithApplication();
  std::unique_ptr<CEnvironmentTemplate> first = CreateDocumentTemplates(app);
  const fs::path file = fs::temp_directory_path() / "vorn-frame-bench.prg";
  fs::copy_file(VORN_EDITOR_SOURCE, file, fs::copy_options::overwrite_existing);
  const std::u16string name = Utf8ToUtf16(file.string());
  auto pump = [] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  };
  editor::CScrivoEditorView* view = nullptr;
  const double open = MedianMs(11, [&] {
    if (view != nullptr) {
      view->GetDocument()->OnCloseDocument();
      pump();
    }
    view = editor::OpenSourceEditor(name, 0, 0);
    UpdateWindow(view != nullptr ? view->Pane()->hwnd : nullptr);
    pump();
  });
  if (view == nullptr) {
    std::puts("the file could not be opened");
    return 1;
  }
  const double save = MedianMs(11, [&] {
    view->GetDocument()->SetModifiedFlag(true);
    view->GetDocument()->DoFileSave();
  });
  std::printf("100,000 lines: opened into a new frame and painted %.1f ms, saved %.1f ms\n", open, save);
  view->GetDocument()->OnCloseDocument();
  pump();
  DestroyDocumentTemplates(app);
  editor::DestroyScrivoGlobal();
  fs::remove(file);
  return 0;
}
