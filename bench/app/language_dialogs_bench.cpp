// The language's dialogs and the environment's windows, headless: the file
// dialog of GETFILE() over a folder of 1,000 files from the call to its
// answer (made, filled, painted and cancelled: an upper bound of its first
// complete paint); 10,000 lines of screen output appended to the results
// pane with a paint every 100 lines; the show state hiding and showing a
// frame of 20 MDI children; and one dissolve of the About box's credits
// (its 8400 cells copied and the rest at once). Each row prints the best of five runs. Never
// run by the suite.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_window.h"
#include "app/language_file_dialog.h"
#include "app/show_state.h"
#include "app/startup/about_box.h"
#include "bench/host/best_of_five.h"
#include "host/os/controls.h"
#include "host/framework/win_app.h"
#include "host/os/mdi.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"

using namespace vorn;
using vorn::bench::Best;
using vorn::bench::Row;

namespace {

ShellWindows benchWindows;
ShellWindows BenchWindows() { return benchWindows; }

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("vorn_language_dialogs_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (int k = 0; k < 1000; ++k) std::ofstream(folder / ("file" + std::to_string(k) + (k % 2 ? ".prg" : ".txt"))) << "x";
  SetDriveFolder(u'B', folder.string());
  std::freopen("/dev/null", "w", stderr);  // each modal run's line

  FileDialogRequest request;
  request.pattern = u"B:\\*.*";
  request.prefill = true;
  Row("GETFILE()'s dialog over 1,000 files: made, filled, painted, cancelled", Best(1, [&] {
        FileDialogAnswer answer;
        RunLanguageFileDialog(request, answer, nullptr);
      }, [] {
        ClearModalAnswers();
        PushModalAnswer(u"cancel");
      }),
      "<= 200 ms (first paint)");

  RegisterStandardControls();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"BenchFrame";
  RegisterClassExW(&wc);
  HWND frame = CreateWindowExW(0, u"BenchFrame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
  HWND pane = nullptr;
  const std::u16string line = u"Record#   NAME       CITY           AMOUNT    12.50\r\n";
  Row("10,000 lines into the results pane, a paint every 100", Best(1, [&] {
        for (int k = 1; k <= 10000; ++k) {
          AppendToResultsPane(pane, line);
          if (k % 100 == 0) {
            InvalidateRect(pane, nullptr, kTrue);
            UpdateWindow(pane);
          }
        }
      }, [&] {
        if (pane) DestroyWindow(pane);
        pane = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL |
                                                     WS_VSCROLL | WS_HSCROLL,
                               0, 0, 780, 560, frame, nullptr, nullptr, nullptr);
      }),
      "<= 0.5 s");

  CLIENTCREATESTRUCT mdi{nullptr, 0xFF00};
  HWND client = CreateWindowExW(0, u"MDIClient", u"", WS_CHILD | WS_VISIBLE, 0, 0, 780, 560, frame, nullptr, nullptr,
                                &mdi);
  for (int k = 0; k < 20; ++k)
    CreateWindowExW(WS_EX_MDICHILD, u"BenchFrame", u"Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, 10 * k, 10 * k,
                    300, 200, client ? client : frame, nullptr, nullptr, nullptr);
  benchWindows.mainFrame = frame;
  CShell shell;
  shell.windows = BenchWindows;
  Row("the show state hiding and showing a frame of 20 MDI children", Best(1, [&] {
        shell.SetState(0);
        shell.SetState(5);
      }),
      "<= 5 ms");

  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  SetCurrentResourceHandle(library);
  CAboutDialog about;
  if (about.CreateModeless()) {
    about.SendMessage(WM_SYSCOMMAND, 0xF100, u'i');  // SC_KEYMENU with I
    if (about.animation) Row("one dissolve of the About box's credits", Best(1, [&] { about.animation->Dissolve(); }), "<= 10 ms");
    about.DestroyWindow();
  }
  SetCurrentResourceHandle(nullptr);
  fs::remove_all(folder);
  return 0;
}
