// The common dialogs and the list view, measured headless: the open dialog
// over a folder of 1,000 files from the call to its answer (made, filled,
// painted and cancelled: an upper bound of its first complete paint), a
// pattern typed into the name field and Enter (the list refilled and
// painted), and a report-mode list view of 10,000 items with three
// sub-items inserted with redraw off, then its visible rows painted. Each
// row prints the best of five runs. Never run by the suite.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/host/best_of_five.h"
#include "host/os/common_dialogs.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"

using namespace vorn;
using vorn::bench::Best;
using vorn::bench::Row;

namespace {

constexpr char16_t kFilter[] = u"Programs (*.prg)\0*.prg\0Texts (*.txt)\0*.txt\0All (*.*)\0*.*\0";

BOOL OpenDialog() {
  char16_t file[MAX_PATH] = u"";
  OPENFILENAMEW r{};
  r.lStructSize = sizeof r;
  r.lpstrFilter = kFilter;
  r.nFilterIndex = 3;
  r.lpstrFile = file;
  r.nMaxFile = MAX_PATH;
  r.lpstrInitialDir = u"B:\\";
  r.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return GetOpenFileNameW(&r);
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("vorn_dialogs_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (int k = 0; k < 1000; ++k)
    std::ofstream(folder / ("file" + std::to_string(k) + (k % 2 ? ".prg" : ".txt"))) << "x";
  SetDriveFolder(u'B', folder.string());
  std::freopen("/dev/null", "w", stderr);  // each modal run's line

  Row("open dialog over 1,000 files: made, filled, painted, cancelled", Best(1, [] { OpenDialog(); }, [] {
        ClearModalAnswers();
        PushModalAnswer(u"cancel");
      }),
      "<= 150 ms (first paint)");
  const double base = Best(1, [] { OpenDialog(); }, [] {
    ClearModalAnswers();
    PushModalAnswer(u"cancel");
  });
  constexpr int kPatterns = 10;
  const double typed = Best(1, [] { OpenDialog(); }, [] {
    ClearModalAnswers();
    for (int k = 0; k < kPatterns; ++k) PushModalAnswer(k % 2 ? u"file *.prg" : u"file *.txt");
    PushModalAnswer(u"cancel");
  });
  Row("a pattern typed into 1152 and Enter: the list refilled and painted", (typed - base) / kPatterns, "<= 50 ms");

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"BenchList";
  RegisterClassExW(&wc);
  HWND frame = CreateWindowExW(0, u"BenchList", u"List", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
  HWND list = nullptr;
  const auto fill = [&] {
    SendMessageW(list, WM_SETREDRAW, 0, 0);
    char16_t text[32];
    for (int k = 0; k < 10000; ++k) {
      const std::u16string label = u"item " + std::u16string(1, char16_t(u'0' + k % 10));
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = k;
      item.pszText = const_cast<LPWSTR>(label.c_str());
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      for (int sub = 1; sub <= 3; ++sub) {
        std::copy_n(u"sub-item", 9, text);
        item.iSubItem = sub;
        item.pszText = text;
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
      }
    }
    SendMessageW(list, WM_SETREDRAW, 1, 0);
  };
  const auto make = [&] {
    if (list) DestroyWindow(list);
    list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 780, 560, frame, nullptr,
                           nullptr, nullptr);
    for (int c = 0; c < 4; ++c) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<LPWSTR>(u"Column");
      column.cx = 150;
      SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    UpdateWindow(frame);
  };
  Row("report list view: 10,000 items with 3 sub-items, redraw off", Best(1, fill, make), "<= 50 ms");
  Row("report list view of 10,000 items: its visible rows painted", Best(1, [&] { UpdateWindow(list); }, [&] {
        InvalidateRect(list, nullptr, kTrue);
      }),
      "<= 5 ms");
  DestroyWindow(frame);
  fs::remove_all(folder);
  return 0;
}
