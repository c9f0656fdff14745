// What the dialog kit costs, headless: a dialog of 40 message and
// validated edits bound by subclassing, its position restored, to its first
// complete paint and closed; the colour combo box filled with the named
// colours and the 23 areas; one typed character through the input filter
// into the edit; the number prompt from construction to its first paint.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/dialogs/dialog_bench_support.h"
#include "design/dialogs/color_combo_box.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/numeric_dialog.h"
#include "design/dialogs/save_position_dialog.h"
#include "design/dialogs/valid_controls.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr UINT kBenchDialog = 4990;
constexpr int kFields = 40, kFirstField = 200, kBenchCombo = 300;

using dialog_bench::Paint;

ItemTemplate BenchItem(const char16_t* cls, WORD id, DWORD style, short x, short y, short cx, short cy) {
  return dialog_bench::Item(cls, u"", id, style, x, y, cx, cy);
}

// The order matters: the library becomes the resource source, the dialog template is registered in
// it under kBenchDialog, and the dialogs made with that id depend on both.
struct Setup {
  CWinApp app;
  CFrameWnd* frame = nullptr;
  Setup() {
    HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    SetCurrentResourceHandle(library);
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    t.cx = 320;
    t.cy = 260;
    t.title = u"Bench";
    t.pointSize = 8;
    t.face = u"MS Shell Dlg";
    // Four columns 78 units apart and ten rows 16 apart: field 39 lands in column 3, row 9, at
    // 238, 148, and its 12 units of height end at 160, above the combo box at 170.
    for (int i = 0; i < kFields; ++i)
      t.items.push_back(BenchItem(u"Edit", static_cast<WORD>(kFirstField + i), WS_BORDER | ES_AUTOHSCROLL,
                                  static_cast<short>(4 + (i % 4) * 78), static_cast<short>(4 + (i / 4) * 16), 74, 12));
    t.items.push_back(BenchItem(u"ComboBox", kBenchCombo, CBS_DROPDOWNLIST | WS_VSCROLL, 4, 170, 120, 80));
    t.items.push_back(BenchItem(u"Button", IDOK, BS_DEFPUSHBUTTON, 4, 240, 50, 14));
    t.items.push_back(BenchItem(u"Button", IDCANCEL, 0, 60, 240, 50, 14));
    RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kBenchDialog), BuildDialogTemplate(t));
    frame = dialog_bench::OpenBenchFrame(app);
  }
};

// Built at the first call and shared by the benchmarks after it, so none of them may destroy the
// frame or change the template.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// Half the edits are plain and half validated: ids 200 to 219 go to plain, 220 to 239 to valid.
// The edits are members, so they live as long as the dialog object they are bound to.
class FieldsDialog : public CSavePositionDialog {
 public:
  explicit FieldsDialog(CWnd* parent) : CSavePositionDialog(kBenchDialog, parent, u"KitBench") {}
  bool OnInitDialog() override {
    const bool result = CSavePositionDialog::OnInitDialog();
    for (int i = 0; i < kFields / 2; ++i) plain[i].Attach(kFirstField + i, this, 0, kMsgEditDigits);
    // All twenty validated edits are given the same errorFlag, the one in the buttons that are
    // attached next.
    for (int i = 0; i < kFields / 2; ++i)
      AttachMsgEdit(valid[i], kFirstField + kFields / 2 + i, &buttons.errorFlag, this, nullptr, nullptr, 0, 0);
    AttachDialogButtons(buttons, this);
    return result;
  }
  CMsgEdit plain[kFields / 2];
  CMsgValidEdit valid[kFields / 2];
  ValidatedDialogButtons buttons;
};

void BM_OpenFortyFieldDialog(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    FieldsDialog d(s.frame);
    d.CreateModeless(s.frame);
    d.ShowWindow(SW_SHOW);
    Paint();
    d.DestroyWindow();
  }
}
BENCHMARK(BM_OpenFortyFieldDialog)->Unit(benchmark::kMillisecond);

// The dialog is made once and never shown, and the same combo box is filled at each step, so only
// the fill is timed. The box is unsubclassed before its window goes, while colors is still alive.
void BM_FillColorComboBox(benchmark::State& state) {
  Setup& s = TheSetup();
  CDialog d(kBenchDialog, s.frame);
  d.CreateModeless(s.frame);
  CColorComboBox colors;
  colors.SubclassDlgItem(kBenchCombo, &d);
  for (auto _ : state) FillColorComboBox(&colors, false);
  colors.UnsubclassWindow();
  d.DestroyWindow();
}
BENCHMARK(BM_FillColorComboBox)->Unit(benchmark::kMillisecond);

void BM_TypedCharacter(benchmark::State& state) {
  Setup& s = TheSetup();
  CDialog d(kBenchDialog, s.frame);
  d.CreateModeless(s.frame);
  CMsgEdit edit;
  edit.Attach(kFirstField, &d, 0, kMsgEditIdentifier | kMsgEditUpperCase);
  // In Win32 a limit of 0 means the largest the control allows, so typing is not stopped by an
  // earlier limit.
  edit.SendMessage(EM_LIMITTEXT, 0);
  long n = 0;
  for (auto _ : state) {
    edit.SendMessage(WM_CHAR, u'a', 1);
    // The text is emptied, untimed, after characters 200, 400 and so on, so a keystroke is never
    // measured on a text longer than 200.
    if (++n % 200 == 0) {
      state.PauseTiming();
      edit.SetWindowText(u"");
      state.ResumeTiming();
    }
  }
  edit.UnsubclassWindow();
  d.DestroyWindow();
}
BENCHMARK(BM_TypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_NumberPrompt(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    CNumericDialog prompt(u"Go To", u"Record", 1, 1000000, 1, 0);
    // Made modeless so that the loop goes on after the paint; a modal run would wait for an
    // answer.
    prompt.CreateModeless(s.frame);
    prompt.ShowWindow(SW_SHOW);
    Paint();
    prompt.DestroyWindow();
  }
}
BENCHMARK(BM_NumberPrompt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
