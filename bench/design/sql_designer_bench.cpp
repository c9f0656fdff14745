// What the SQL designer's host side costs, headless: opening a designer
// (the editor library loaded, its window made by QueryOpen, the frame,
// document and view, the title) to its first paint; one round trip of
// GQM_GETSQL for a 64 KB statement (length, copy, the text made wide);
// and Save of that statement (fetched, scanned and checked, written beside
// the file and renamed over it, put into the recent files). The round trip
// and Save run against an editor window that answers the protocol at once,
// so that the figures are the host's; the editor's own text building is
// measured by the query editor's benchmarks.
// Targets: opening at most 100 ms; a round trip at most 5 ms; Save at most
// 10 ms.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "app/document_templates.h"
#include "bench/forms/bench_frame.h"
#include "bench/queryeditor/query_bench_support.h"
#include "data/objects/query_builder.h"
#include "design/sql/sql_designer.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "queryeditor/query_messages.h"

namespace vorn {
namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::string statement;

// The editor that answers at once: the statement's length, then its copy.
LRESULT AnsweringEditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == queryeditor::GQM_GETSQL && wParam == queryeditor::kGetSqlLength)
    return static_cast<LRESULT>(statement.size());
  if (message == queryeditor::GQM_GETSQL && wParam == queryeditor::kGetSqlCopy) {
    std::copy(statement.c_str(), statement.c_str() + statement.size() + 1, reinterpret_cast<char*>(lParam));
    return 1;
  }
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace
}  // namespace vorn

int main() {
  using namespace vorn;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vorn-sqlbench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  // The editor's statement object comes from its server, registered here.
  queryeditor::bench::RegisterStatementServer(folder.string(), QUELMSQL_DIR);
  // The editor library beside the program, as the development program has it.
  const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "grafquery.so";
  std::error_code ignored;
  if (!std::filesystem::exists(beside)) std::filesystem::create_symlink(GRAFQUERY_PATH, beside, ignored);

  BenchFrame& frame = TheBenchFrame();
  ShowWindow(frame.frame->hwnd, SW_SHOW);
  RegisterSqlDesigner();
  std::unique_ptr<CEnvironmentTemplate> first = CreateDocumentTemplates(frame.app);

  // Opening a new designer to its first paint, and closing it again.
  const double opening = MedianMs(9, [] {
    OpenQueryDesignerWindow(std::make_unique<data::CQueryBuilder>(nullptr, u"", u"", nullptr));
    CVisualSqlDoc* doc = CVisualSqlDoc::Current();
    UpdateWindow(doc->View()->GetParentFrame()->hwnd);
    Pump();  // the posted add-table dialog answers cancel headless
    doc->OnCloseDocument();
  });
  std::printf("opening the designer to its first paint: %.2f ms\n", opening);

  // The host over an editor that answers at once.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = AnsweringEditorProc;
  wc.lpszClassName = u"SqlBenchEditor";
  RegisterClassExW(&wc);
  OpenQueryDesignerWindow(std::make_unique<data::CQueryBuilder>(nullptr, u"", u"", nullptr));
  Pump();
  CVisualSqlDoc* doc = CVisualSqlDoc::Current();
  HWND real = doc->EditorWindow();
  HWND answering = CreateWindowExW(0, u"SqlBenchEditor", u"", WS_CHILD, 0, 0, 10, 10, doc->View()->hwnd, nullptr,
                                   nullptr, nullptr);
  doc->SetEditorWindow(answering);
  statement = "SELECT ";
  for (int i = 0; statement.size() < 64 * 1024; ++i) statement += (i ? ", t.F" : "t.F") + std::to_string(i);
  statement += " FROM t";
  size_t length = 0;
  const double trip = MedianMs(21, [&] { length = doc->GetSqlText().size(); });
  std::printf("one round trip of a %zu-byte statement: %.3f ms\n", length, trip);

  doc->Builder()->fileName = HostToWindowsPath((folder / "big.sql").string());
  const double save = MedianMs(21, [&] { doc->Save(false); });
  std::printf("Save of that statement: %.3f ms\n", save);

  doc->SetEditorWindow(real);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  DestroyWindow(answering);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
  return 0;
}
