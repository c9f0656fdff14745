// What the picture language costs: a keystroke tested by the entry-field
// engine on a numeric template in insert state (digits entered from the
// right) beside the bare look-up of the template character (the anchor), and
// a number laid into "999,999.99" by the display formatter beside the
// number-to-text service it stands on (the anchor).
// Typing 1000 characters into a headless edit window, each keystroke
// repainting only the changed range, beside the same typing with a full
// repaint after every key (the anchor).
// Targets: at least 10 million keystrokes and 2 million formatted numbers a
// second; 1000 typed characters in at most 200 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/edit/entry_context.h"
#include "controls/edit/string_edit.h"
#include "host/os/gdi.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "engine/builtins/display_picture.h"
#include "engine/interp/value.h"
#include "engine/objects/number_text.h"

namespace vorn {
namespace {

void BM_AcceptKeyNumericTemplate(benchmark::State& state) {
  CEntryContext e;
  e.value.type = kTypeNumber;
  e.value.flags = TypeFlags(kTypeNumber);
  e.SetPicture(u"999,999.99");
  e.text = u"       .00";
  SetEntryInsertState(true);
  const char16_t keys[] = u"1234567890";
  size_t k = 0;
  for (auto _ : state) {
    e.cursor = 7;
    char16_t c = keys[k++ % 10];
    benchmark::DoNotOptimize(e.AcceptKey(c));
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AcceptKeyNumericTemplate);

void BM_TemplateCharLookupAnchor(benchmark::State& state) {
  const std::u16string templ = u"999,999.99";
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kEntryPictureChars.find(templ[k++ % templ.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TemplateCharLookupAnchor);

void BM_FormatNumberWithTemplate(benchmark::State& state) {
  CVar value;
  value.Init();
  value.SetDouble(1234.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatValueWithTemplate(u"999,999.99", u"", kFormatTemplate, value));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumberWithTemplate);

void BM_NumberToTextAnchor(benchmark::State& state) {
  char16_t buffer[NumberTextCapacity(kDefaultNumberTextMax)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberToText(1234.5, 10, 2, buffer));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberToTextAnchor);

// A visible 600 x 20 field with the focus on a headless top-level window.
struct TypingField {
  TypingField() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"EntryBenchParent";
    RegisterClassExW(&wc);
    parent = CreateWindowExW(0, u"EntryBenchParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 620, 40, nullptr, nullptr,
                             nullptr, nullptr);
    edit.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 20}, CWnd::FromHandle(parent), 1);
    edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    edit.SetFocus();
    edit.GainFocus();
  }
  ~TypingField() {
    edit.DestroyWindow();
    DestroyWindow(parent);
  }
  void Restart() {
    edit.ReplaceText(u"");
    edit.SetWidth(1000);
    edit.cursor = edit.firstVisible = 0;
  }
  HWND parent = nullptr;
  CStringEdit edit;
};

void TypeThousand(benchmark::State& state, bool fullRepaint) {
  SetEntryInsertState(true);
  TypingField field;
  for (auto _ : state) {
    field.Restart();
    for (int i = 0; i < 1000; ++i) {
      field.edit.CharacterKey(static_cast<char16_t>(u'a' + i % 26));
      if (fullRepaint) {
        field.edit.Invalidate(false);
        field.edit.UpdateWindow();
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_TypeThousandCharacters(benchmark::State& state) { TypeThousand(state, false); }
BENCHMARK(BM_TypeThousandCharacters)->Unit(benchmark::kMillisecond);

void BM_TypeThousandFullRepaintsAnchor(benchmark::State& state) { TypeThousand(state, true); }
BENCHMARK(BM_TypeThousandFullRepaintsAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
