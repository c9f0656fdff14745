// What the lists, pages, locations and printing of the dialog kit cost,
// headless: MoveAllItems of 5,000 entries into a chosen list of 5,000
// (duplicates refused); a page switch of an expert with 150 controls on 6
// pages; FillList of a look-in box with ten folders and 100 databases; the
// folder dialog opened on a folder of 1,000 subfolders to its first paint;
// AbortProc with an empty queue.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/print_dlg_box.h"
#include "bench/dialogs/dialog_bench_support.h"
#include "design/dialogs/directory_dialog.h"
#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/expert_dialog.h"
#include "design/dialogs/lookin_controls.h"
#include "design/dialogs/recent_directories.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The six pages take 4992 to 4997, right up to kLookIn at 4998 and kRow at 4999: a seventh page
// would take the id of the look-in template.
constexpr UINT kListsDialog = 4991, kFirstPage = 4992, kRow = 4999, kLookIn = 4998;

using dialog_bench::Paint;

using dialog_bench::Item;

DialogTemplate Frame() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
  t.cx = 320;
  t.cy = 200;
  t.title = u"Bench";
  t.pointSize = 8;
  t.face = u"MS Shell Dlg";
  return t;
}

struct Setup {
  CWinApp app;
  CFrameWnd* frame = nullptr;
  HMODULE library = nullptr;
  Setup() {
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    SetCurrentResourceHandle(library);
    DialogTemplate lists = Frame();
    lists.items = {Item(u"ListBox", u"", 2030, WS_BORDER | LBS_NOTIFY, 4, 4, 100, 150),
                   Item(u"ListBox", u"", 2031, WS_BORDER | LBS_NOTIFY, 200, 4, 100, 150),
                   Item(u"Button", u"&Add", 2032, 0, 110, 4, 80, 14),
                   Item(u"Button", u"A&dd All", 2033, 0, 110, 20, 80, 14),
                   Item(u"Button", u"&Remove", 2034, 0, 110, 36, 80, 14),
                   Item(u"Button", u"R&emove All", 2035, 0, 110, 52, 80, 14),
                   Item(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON, 4, 180, 50, 14)};
    RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kListsDialog), BuildDialogTemplate(lists));
    // Every page has 24 controls, half Static and half Edit; with the six buttons of the row that
    // makes the expert's 150. Ids step by 30 a page, so they never meet: page 0 has 100 to 123,
    // page 1 has 130 to 153, page 5 has 250 to 273.
    for (int page = 0; page < 6; ++page) {
      DialogTemplate t = Frame();
      for (int i = 0; i < 24; ++i)
        t.items.push_back(Item(i % 2 ? u"Edit" : u"Static", u"&Label", static_cast<WORD>(100 + page * 30 + i),
                               WS_BORDER, static_cast<short>(4 + (i % 4) * 78),
                               static_cast<short>(4 + (i / 4) * 16), 74, 12));
      RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kFirstPage + page),
                       BuildDialogTemplate(t));
    }
    DialogTemplate row = Frame();
    for (WORD id : {2010, 2011, 2012, 2013, 2014, 2015})
      row.items.push_back(Item(u"Button", u"&Go", id, 0, static_cast<short>((id - 2010) * 50), 180, 48, 14));
    RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kRow), BuildDialogTemplate(row));
    DialogTemplate look = Frame();
    look.items = {Item(u"ComboBox", u"", 2025, CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 4, 4,
                       200, 100),
                  Item(u"Button", u"...", 2026, 0, 210, 4, 20, 14)};
    RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kLookIn), BuildDialogTemplate(look));
    frame = dialog_bench::OpenBenchFrame(app);
  }
};

// One frame, library and set of templates serve all the benchmarks; the first to ask pays for
// them, outside its timed loop.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

std::u16string Number(int n) { return Utf8ToUtf16(std::to_string(n)); }

// The move is meant to empty the available list, so each iteration fills new lists with the timer
// stopped. The prefixes differ, so no available text equals a chosen one, and the chosen list can
// grow from 5,000 to 10,000 entries.
void BM_MoveAllItems(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    state.PauseTiming();
    CDialog d(kListsDialog, s.frame);
    d.CreateModeless(s.frame);
    CDualListBoxes lists;
    lists.dialog = &d;
    lists.Attach();
    for (int i = 0; i < 5000; ++i) {
      const std::u16string a = u"available " + Number(i), c = u"chosen " + Number(i);
      // The index that AddString returns, not i, picks the entry, so the data stays with its text
      // wherever the list put it.
      lists.available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(lists.available.AddString(a.c_str())), i);
      lists.chosen.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(lists.chosen.AddString(c.c_str())), i);
    }
    state.ResumeTiming();
    lists.MoveAllItems(false, true);
    state.PauseTiming();
    // The lists let go of their controls while the dialog's windows still exist.
    lists.Detach();
    d.DestroyWindow();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveAllItems)->Unit(benchmark::kMillisecond);

// The constructor takes the first and last page ids, 4992 and 4997, while lastPage and ShowPage
// count from 0, so 5 is the sixth page.
struct BenchExpert : CExpertDialog {
  BenchExpert() : CExpertDialog(kFirstPage, kFirstPage + 5, kRow, true) {}
  bool OnInitDialog() override {
    CExpertDialog::OnInitDialog();
    CExpertControls::Attach(this);
    lastPage = 5;
    ShowPage(0);
    // In Win32, false from the init handler keeps the dialog manager from setting the default
    // focus.
    return false;
  }
  void Finish(bool) override {}
};

void BM_PageSwitch(benchmark::State& state) {
  Setup& s = TheSetup();
  BenchExpert expert;
  expert.CreateModeless(s.frame);
  uint32_t page = 1;
  for (auto _ : state) {
    expert.ShowPage(page);
    // Runs 1, 2, 3, 4, 5 and back to 1, so every step asks for a page other than the one before;
    // page 0 is shown only at the start.
    page = page % 5 + 1;
  }
  // The qualified name picks the Detach that answers the Attach made in OnInitDialog.
  expert.CExpertControls::Detach();
  expert.DestroyWindow();
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond);

// Made-up names, DATABASE0 to DATABASE99, take the place of configured databases, so the length of
// the list does not depend on the machine's setup.
struct BenchLookIn : CDirectoryAndDatabaseControls {
  std::vector<DatabaseName> DatabaseNames() override {
    std::vector<DatabaseName> names;
    for (int i = 0; i < 100; ++i) names.push_back({u"DATABASE" + Number(i), 1});
    return names;
  }
  std::u16string DefaultDatabaseName() override { return {}; }
};

void BM_FillLookInList(benchmark::State& state) {
  Setup& s = TheSetup();
  for (int i = 0; i < 10; ++i) AddToRecentDirectories(u"C:\\FOLDER" + Number(i));
  CDialog d(kLookIn, s.frame);
  d.CreateModeless(s.frame);
  BenchLookIn look;
  look.Attach(&d);
  for (auto _ : state) look.FillList(&d, nullptr);
  look.Detach();
  d.DestroyWindow();
}
BENCHMARK(BM_FillLookInList)->Unit(benchmark::kMillisecond);

void BM_FolderDialogOnAThousandFolders(benchmark::State& state) {
  Setup& s = TheSetup();
  // The process id keeps two runs apart. The folders are made before the loop and removed after
  // it, at each call of the function, so neither is timed.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vorn-folders-bench-" + std::to_string(getpid()));
  for (int i = 0; i < 1000; ++i) std::filesystem::create_directories(root / "MANY" / ("F" + std::to_string(i)));
  // The dialog is given a Windows path, so drive T stands for root and T:\MANY is the folder with
  // the 1,000 subfolders.
  SetDriveFolder(u'T', root.string());
  for (auto _ : state) {
    char16_t path[260] = u"T:\\MANY";
    CDirectoryDialog d(path, s.frame);
    d.CreateModeless(s.frame);
    d.ShowWindow(SW_SHOW);
    Paint();
    d.DestroyWindow();
  }
  SetDriveFolder(u'T', "");
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_FolderDialogOnAThousandFolders)->Unit(benchmark::kMillisecond);

void BM_AbortProcWithAnEmptyQueue(benchmark::State& state) {
  TheSetup();
  // Empties the queue first, so that messages left by the frame or an earlier benchmark do not
  // enter the figure.
  Paint();
  for (auto _ : state) benchmark::DoNotOptimize(AbortProc(nullptr, 0));
}
BENCHMARK(BM_AbortProcWithAnEmptyQueue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
