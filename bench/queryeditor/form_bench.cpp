// The query editor's form in a host window: QueryOpen to the first painted
// form; a where grid of 500 conditions in nested levels loaded and painted;
// one where row typed and committed to the refreshed SQL text.
// Usage: queryeditor_form_bench [folder]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/queryeditor/query_bench_support.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "queryeditor/form/gqe_form.h"
#include "queryeditor/form/query_open.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_windows.h"

using namespace vorn;
using namespace vorn::vxe;
using namespace vorn::vxe::bench;
using namespace vorn::queryeditor;
using namespace vorn::queryeditor::bench;

namespace {

// Every paint and other message the form has posted, handled.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

std::string FormSql(HWND form) {
  const LRESULT length = SendMessageW(form, GQM_GETSQL, kGetSqlLength, 0);
  if (length <= 0) return {};
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  SendMessageW(form, GQM_GETSQL, kGetSqlCopy, reinterpret_cast<LPARAM>(buffer.data()));
  buffer.pop_back();
  return buffer;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/queryeditor_form_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const DatabaseHandle db = StartEngine(folder);
  MakeNumberTables(db, 2);
  RegisterStatementServer(folder, QUELMSQL_DIR);

  HWND host = MakeBenchHost(u"FormBenchHost", 1000, 700);
  auto open = [&] {
    HWND form = OpenQueryEditor(host);
    MoveWindow(form, 0, 0, 1000, 700, kTrue);
    ShowWindow(form, SW_SHOW);
    UpdateWindow(form);
    Pump();
    return form;
  };
  SendMessageW(open(), WM_CLOSE, 0, 0);  // the classes registered, the library warm
  HWND form = nullptr;
  const double opened = Median(11, [&] {
    if (form) SendMessageW(form, WM_CLOSE, 0, 0);
    form = open();
  });
  std::printf("QueryOpen to the first painted form: %.2f ms\n", opened);

  // A plain condition first (the row the commit edits), then 50 levels of
  // 10 conditions each: ANY inside, ALL between them.
  std::string text = "SELECT t0.F0, t1.F1 FROM t0 INNER JOIN t1 ON t0.F0 = t1.F0 WHERE t1.F0 = 1";
  for (int level = 0; level < 50; ++level) {
    text += " AND (";
    for (int c = 0; c < 10; ++c)
      text += (c ? " OR " : "") + std::string("t0.F") + std::to_string(c) + " = " + std::to_string(level * 10 + c);
    text += ")";
  }
  GqmSourceRecord record{text.c_str(), "BENCH", "", static_cast<uintptr_t>(db)};
  TfrmGQE* editor = WindowObject<TfrmGQE>(form);
  const double loaded = Median(5, [&] {
    SendMessageW(form, GQM_LOADSQL, kLoadSqlText, reinterpret_cast<LPARAM>(&record));
    InvalidateRect(form, nullptr, kTrue);
    UpdateWindow(form);
    Pump();
  });
  std::printf("a where grid of 501 conditions, 500 of them in 50 levels, loaded and painted: %.2f ms (%d rows, %zu characters)\n",
              loaded, editor->WhereGrid()->RowCount(), FormSql(form).size());

  // The first row's right value typed and committed, then the host's SQL text.
  TWhereGrid* where = editor->WhereGrid();
  std::string sql;
  int value = 0;
  const double committed = Median(101, [&] {
    where->FocusGridCell(2, 1, true, false);
    where->Editor()->SetText(std::to_string(2 + value++ % 2));
    SendMessageW(where->Editor()->Handle(), CM_EXIT, 0, 0);
    sql = FormSql(form);
  });
  std::printf("commit one where row to the refreshed SQL text: %.3f ms (%zu characters)\n", committed, sql.size());
  if (std::getenv("SHOW")) std::printf("%s\n", sql.c_str());
  SendMessageW(form, WM_CLOSE, 0, 0);
  return 0;
}
