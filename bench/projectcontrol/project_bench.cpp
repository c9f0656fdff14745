// The project control's document on a large project: reading a project file
// of 5,000 files and writing it back (targets: 50 ms each), and building
// the tree of those files in 20 folders headless (target: 200 ms), first
// in the views alone, then with their windows (the tree window's items and
// the list of the selected folder). The anchor is reading the same file's
// lines and cutting them at their commas with the standard library alone.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/host/best_of_five.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/tree_view.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_doc.h"
#include "projectcontrol/project_install.h"
#include "projectcontrol/project_views.h"

using namespace vorn;
using namespace vorn::project;

namespace {

// The best of five runs, in milliseconds.
double BestMilliseconds(const std::function<void()>& work) { return vorn::bench::Best(1, work) / 1e6; }

}  // namespace

int main() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vornprj-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "reg");
  std::filesystem::create_directories(root / "Work" / "Inv");
  SetDriveFolder(u'C', root.string());
  ::setenv("VORN_REGISTRY_DIR", (root / "reg").c_str(), 1);
  ResetRegistryForTests();
  InstallStandardFolders("Software\\Tazra\\VORN\\Series1");

  // 5,000 files: 20 kinds, 11 of them in the standard folders, 9 in custom ones.
  const char* const kinds[20] = {"prg", "wfm", "wfo", "rep", "mnu", "dbf", "bmp", "ico", "qbe", "lab",
                                 "dmd", "c01", "c02", "c03", "c04", "c05", "c06", "c07", "c08", "c09"};
  std::string text = "Project File - generated March 05, 2026, 14:07\r\n\r\n[Project]\r\nDefaultDir=.\r\n"
                     "MainProjectFileName=Src\\F0.prg\r\n\r\n[Contents]\r\n";
  for (int i = 0; i < 5000; ++i)
    text += "Src\\Sub" + std::to_string(i % 37) + "\\F" + std::to_string(i) + "." + kinds[i % 20] + ",0,1\r\n";
  std::ofstream(root / "Work" / "Inv" / "Stock.prj", std::ios::binary) << text;
  std::string ini = "[ProjectCustomFolders]\nCount=9\n";
  for (int i = 1; i <= 9; ++i) ini += std::to_string(i - 1) + "=Custom " + std::to_string(i) + ",c0" + std::to_string(i) + "\n";
  std::ofstream(root / "vorn.ini") << ini;

  CProjectDoc doc;
  CProjectFrameWnd frame(doc);
  doc.settingsFile = "C:\\vorn.ini";
  const double read = BestMilliseconds([&] { doc.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"); });
  const double write = BestMilliseconds([&] { doc.WriteProjectFile("C:\\Work\\Inv\\Copy.prj"); });
  const double tree = BestMilliseconds([&] { doc.RebuildTree(); });
  const double anchor = BestMilliseconds([&] {
    std::ifstream in(root / "Work" / "Inv" / "Stock.prj", std::ios::binary);
    std::string line;
    size_t fields = 0;
    while (std::getline(in, line))
      for (char c : line) fields += c == ',';
    if (fields == 0) std::puts("");
  });
  // The same with the views' windows in a window of the host.
  HWND host = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                              nullptr);
  if (!frame.Create(host, RECT{0, 0, 800, 600})) std::puts("the views' windows could not be made");
  const double readShown = BestMilliseconds([&] { doc.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"); });
  const double treeShown = BestMilliseconds([&] { doc.RebuildTree(); });
  const auto shownItems = SendMessageW(frame.tree.hwnd, TVM_GETCOUNT, 0, 0);
  frame.DestroyWindows();
  DestroyWindow(host);
  size_t files = 0;
  for (const auto& entry : doc.Entries()) files += entry->IsFile();
  std::printf("project of %zu files in %zu folders\n", files, doc.Entries().size() - files);
  std::printf("open (read and fill the tree)  %8.2f ms   (target 50)\n", read);
  std::printf("write                          %8.2f ms   (target 50)\n", write);
  std::printf("tree of all files again        %8.2f ms   (target 200)\n", tree);
  std::printf("open, with the windows         %8.2f ms\n", readShown);
  std::printf("tree again, with the windows   %8.2f ms   (target 200; %ld items)\n", treeShown,
              static_cast<long>(shownItems));
  std::printf("anchor: lines and commas       %8.2f ms\n", anchor);
  std::filesystem::remove_all(root);
  return 0;
}
