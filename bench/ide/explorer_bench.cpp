// The project explorer on a project of 2,000 files: opening it in the
// built-in window over the project control (the window, the control, the
// project read and shown in the control's tree; target 200 ms headless),
// and preparing its compile list (the target object names, the definitions,
// the out-of-date check of every build file; target 20 ms).
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "bench/host/best_of_five.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/doc_template.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/explorer/project_explorer_wnd.h"
#include "projectcontrol/project_install.h"

using namespace vorn;

namespace {

// The best of five runs, in milliseconds.
double BestMilliseconds(const std::function<void()>& work) { return vorn::bench::Best(1, work) / 1e6; }

// Handles messages until the queue is empty, including those posted by the handlers themselves,
// and never waits for one. The application sees each message first; one that it takes is not
// translated or dispatched.
void Pump(CWinApp& app) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (app.PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

// Builds a scratch project on disk, registers the project control, brings up the main frame, then
// times opening and the compile list separately. Drive folders, registry and settings name are set
// up before the application object exists.
int main() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vorn-explorer-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "reg");
  std::filesystem::create_directories(root / "Work" / "Inv" / "Src");
  // Drive C is mapped to the scratch folder, so C:\Work\Inv\Stock.prj below is the Stock.prj
  // written under root.
  SetDriveFolder(u'C', root.string());
  SetDriveFolder(u'Z', "/");
  ::setenv("VORN_REGISTRY_DIR", (root / "reg").c_str(), 1);
  ResetRegistryForTests();
  project::InstallStandardFolders("Software\\Tazra\\VORN\\Series1");
  void* control = dlopen(VORN_PROJECTCONTROL, RTLD_NOW | RTLD_LOCAL);
  // A library that does not load and an entry point that is not found both leave this null, so
  // they share the failure exit with a registration that returns an error.
  auto doRegister = control ? reinterpret_cast<HRESULT (*)()>(dlsym(control, "DllRegisterServer")) : nullptr;
  if (!doRegister || doRegister() != S_OK) {
    std::puts("the project control could not be registered");
    return 1;
  }
  InitSettingsFileName(u"C:\\VORN.INI");

  // 2,000 files, half of them programs with their compiled files beside them.
  const char* const kinds[4] = {"prg", "wfm", "dbf", "txt"};
  std::string text = "Project File - generated March 05, 2026, 14:07\r\n\r\n[Project]\r\nDefaultDir=.\r\n"
                     "MainProjectFileName=Src\\F0.prg\r\nPreprocessor=DEBUG;LEVEL=2;NAME='x y'\r\n\r\n[Contents]\r\n";
  for (int i = 0; i < 2000; ++i) {
    // Even numbers are programs; odd ones cycle through the four kinds: F1 is prg, F3 wfm, F5 dbf,
    // F7 txt. Only the even ones are created on disk, the odd ones are just named in the project.
    const std::string name = "F" + std::to_string(i) + "." + kinds[i % 2 == 0 ? 0 : (i / 2) % 4];
    text += "Src\\" + name + ",0,1\r\n";
    if (i % 2 == 0) {
      std::ofstream(root / "Work" / "Inv" / "Src" / name) << "? 1\r\n";
      const std::filesystem::path compiled = root / "Work" / "Inv" / "Src" / ("F" + std::to_string(i) + ".pro");
      std::ofstream(compiled) << "x";
      // Both files are written within moments of each other, so the compiled one is moved ten
      // seconds ahead to be clearly newer than its source.
      std::filesystem::last_write_time(compiled, std::filesystem::last_write_time(compiled) + std::chrono::seconds(10));
    }
  }
  std::ofstream(root / "Work" / "Inv" / "Stock.prj", std::ios::binary) << text;

  CTheApp app({});
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  // The language library is made the resource source before LoadFrame asks for resource 1100.
  SetCurrentResourceHandle(library);
  RegisterProjectExplorer();
  auto* frame = new CFrameWindow;
  frame->deleteOnDestroy = true;
  if (!frame->LoadFrame(1100)) return 1;
  app.mainWindow = frame;
  auto templates = CreateDocumentTemplates(app);
  ShowWindow(frame->hwnd, SW_SHOW);

  size_t files = 0;
  // Each run closes its document and pumps again, so the next one starts without it; that closing
  // is part of the measured time.
  const double open = BestMilliseconds([&] {
    OpenProjectFile(u"C:\\Work\\Inv\\Stock.prj", true);
    Pump(app);
    CProjectExplorerDoc* doc = OpenExplorerDocument();
    if (!doc) std::abort();
    std::vector<std::u16string> names;
    doc->GetList(ProjectMember::GetFileNames, names);
    files = names.size();
    doc->OnCloseDocument();
    Pump(app);
  });
  // The timed runs closed their documents, so the project is opened once more, untimed, and stays
  // open for both measurements below.
  OpenProjectFile(u"C:\\Work\\Inv\\Stock.prj", true);
  Pump(app);
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  size_t stale = 0, targets = 0;
  const double listed = BestMilliseconds([&] {
    targets = doc->GetTargetObjectFileNames().size();
    std::vector<std::u16string> names, values;
    doc->ParseDefines(names, values);
  });
  // Timed apart from the list above; the 20 ms target applies to the sum of the two figures.
  const double checked = BestMilliseconds([&] { stale = doc->OutOfDateBuildFiles().size(); });
  doc->OnCloseDocument();
  Pump(app);

  std::printf("project of %zu files, %zu target object files, %zu out of date\n", files, targets, stale);
  std::printf("open in the explorer window          %8.2f ms   (target 200)\n", open);
  std::printf("compile list: targets, definitions  %8.2f ms\n", listed);
  std::printf("  and the out-of-date check          %8.2f ms   (target 20 for both)\n", checked);
  if (IsWindow(frame->hwnd)) DestroyWindow(frame->hwnd);
  DestroyDocumentTemplates(app);
  std::filesystem::remove_all(root);
  return 0;
}
