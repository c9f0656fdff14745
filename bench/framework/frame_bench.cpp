// What the frames cost, headless: the main frame of resource 1100 made and
// painted, a new document's child to its first paint, switching the active
// child between two, a command routed from the active view through its
// document, template, child frame and main frame to the application, and
// UpdateAllViews over 50 views that only invalidate.
#include <benchmark/benchmark.h>

#include <string>

#include "host/framework/doc_template.h"
#include "host/framework/document.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Times frame, document and command work against one Setup that is built on first use and then
// shared. The document and view classes add no behaviour; they exist so that the template can
// create them from their runtime classes. Benchmarks that open documents close them again, so the
// next one does not inherit extra children in the shared frame.
class BenchDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(BenchDoc)
};
VORN_IMPLEMENT_DYNCREATE(BenchDoc, CDocument)
class BenchView : public CView {
  VORN_DECLARE_DYNCREATE(BenchView)
};
VORN_IMPLEMENT_DYNCREATE(BenchView, CView)

constexpr UINT kAppCommand = 6100;
// The end of the command route: its map answers kAppCommand and otherwise continues into CWinApp's
// map.
class BenchApp : public CWinApp {
  VORN_MESSAGE_MAP()
 public:
  void OnCommand() { ++handled; }
  long handled = 0;
};
const MessageMapEntry BenchApp::messageEntries[] = {VORN_COMMAND(kAppCommand, BenchApp::OnCommand)};
const MessageMap BenchApp::messageMap{"BenchApp", &CWinApp::messageMap, BenchApp::messageEntries};

// Dispatches until the queue is empty, then returns without waiting. Pending WM_PAINT messages
// come out here too, since PeekMessageW yields them once nothing else is queued.
void Paint() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The resource handle is set first because LoadFrame(1100) and the template of resource 1102 are
// given only resource numbers.
struct Setup {
  BenchApp app;
  CMDIFrameWnd* frame = nullptr;
  CMultiDocTemplate* docs = nullptr;
  Setup() {
    SetCurrentResourceHandle(LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str()));
    frame = new CMDIFrameWnd;
    frame->deleteOnDestroy = true;
    frame->LoadFrame(1100);
    app.mainWindow = frame;
    frame->MoveWindow(0, 0, 921, 614);
    frame->ShowWindow(SW_SHOW);
    docs = new CMultiDocTemplate(1102, VORN_RUNTIME_CLASS(BenchDoc), VORN_RUNTIME_CLASS(CMDIChildWnd),
                                 VORN_RUNTIME_CLASS(BenchView));
    AddDocTemplate(app, docs);
    Paint();
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_LoadMainFrame(benchmark::State& state) {
  // Called for its side effects, the application object and the resource handle; the frames timed
  // below are new ones.
  Shared();
  for (auto _ : state) {
    auto* frame = new CMDIFrameWnd;
    frame->deleteOnDestroy = true;
    frame->LoadFrame(1100);
    frame->MoveWindow(0, 0, 921, 614);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    // With deleteOnDestroy set, destroying the window also disposes of the object, so the loop has
    // no delete.
    frame->DestroyWindow();
  }
}
BENCHMARK(BM_LoadMainFrame);

void BM_NewDocumentToFirstPaint(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) {
    CDocument* document = s.docs->OpenDocumentFile(nullptr);
    s.frame->UpdateWindow();
    Paint();
    // Closing is left out of the time but done on every pass, or the children would pile up and
    // slow later passes.
    state.PauseTiming();
    document->OnCloseDocument();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NewDocumentToFirstPaint);

void BM_SwitchActiveChild(benchmark::State& state) {
  Setup& s = Shared();
  CDocument* a = s.docs->OpenDocumentFile(nullptr);
  CDocument* b = s.docs->OpenDocumentFile(nullptr);
  CWnd* frames[] = {a->Views()[0]->GetParentFrame(), b->Views()[0]->GetParentFrame()};
  int i = 0;
  // The index runs 1, 0, 1, so each call names the other child than the call before it.
  for (auto _ : state) s.frame->MDIActivate(frames[i ^= 1]);
  a->OnCloseDocument();
  b->OnCloseDocument();
}
BENCHMARK(BM_SwitchActiveChild);

void BM_CommandFromViewToApplication(benchmark::State& state) {
  Setup& s = Shared();
  CDocument* document = s.docs->OpenDocumentFile(nullptr);
  for (auto _ : state) {
    // The command enters at OnCmdMsg directly, so the sending of a WM_COMMAND message is not part
    // of the time.
    HandlerCall call{WM_COMMAND, kAppCommand, 0};
    benchmark::DoNotOptimize(s.frame->OnCmdMsg(kAppCommand, 0, call));
  }
  document->OnCloseDocument();
}
BENCHMARK(BM_CommandFromViewToApplication);

void BM_UpdateAllViews50(benchmark::State& state) {
  Setup& s = Shared();
  CDocument* document = s.docs->OpenDocumentFile(nullptr);
  CFrameWnd* first = static_cast<CFrameWnd*>(document->Views()[0]->GetParentFrame());
  // Starts at 1 because opening the document already made the first view; 49 more make 50.
  for (int i = 1; i < 50; ++i) s.docs->InitialUpdateFrame(s.docs->CreateNewFrame(document, first), document, false);
  // A null sender means that no view is left out. The queue is not pumped here, so painting stays
  // out of the loop.
  for (auto _ : state) document->UpdateAllViews(nullptr);
  document->OnCloseDocument();
}
BENCHMARK(BM_UpdateAllViews50);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
