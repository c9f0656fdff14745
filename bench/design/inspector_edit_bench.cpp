// What editing in the inspector costs, headless: the current row's editors
// set up as the row changes, a reference list of 1,000 objects filled and
// opened under its row, one step of a listed value (CycleValue), and the
// parameters and names-and-values dialogs opened over 500 lines to their
// first paint and cancelled (the modal script answers cancel).
// Targets: SetupEditors 1 ms, the reference list 10 ms, a step 2 ms, either
// dialog 30 ms.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "design/inspector/inspector_values.h"
#include "design/inspector/list_dialogs.h"
#include "design/inspector/prop_editors.h"
#include "design/inspector/prop_list_box.h"
#include "design/inspector/property_inspector.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/property_bag.h"
#include "forms/core/form_interfaces.h"
#include "forms/language/form_object.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "tests/design/fake_design_surface.h"


int main() {
  using namespace vorn;
  InitInterpreter();
  InitCompiler();
  BenchFrame& frame = TheBenchFrame();
  LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());  // the value buttons' class
  ShowWindow(frame.frame->hwnd, SW_SHOW);
  SetInspectorExpandedCategories(0x1FFFFF);

  FakeDesignSurface surface;
  surface.design = surface.inspected = NewFormLanguageObject(-1, false);
  for (int i = 0; i < 1000; ++i) {
    surface.listed.push_back(NewFormLanguageObject(-1, false));
    surface.heldAs.push_back(u"form" + std::u16string(IntegerText(i)));
  }
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CPropListBox* list = inspector.PropertyList();

  // Two rows in turn: the editors and buttons set up for each.
  const int left = inspector.FindListRow(u"left"), text = inspector.FindListRow(u"text");
  int turn = 0;
  const double setup = MedianMs(101, [&] { inspector.SetCurrentRow(turn++ % 2 ? left : text); });

  // The reference list: filled for the row and opened where it belongs.
  HWND dropDown = CreateWindowExW(WS_EX_TOOLWINDOW, u"LISTBOX", u"", WS_POPUP | LBS_HASSTRINGS, 0, 0, 100, 100,
                                  frame.frame->hwnd, nullptr, nullptr, nullptr);
  inspector.SetCurrentRow(text);
  const double references = MedianMs(21, [&] {
    int defaultIndex = -1;
    inspector.FillReferenceDropDown(dropDown, kEditReferenceList, u"", nullptr, &defaultIndex);
    RECT place{};
    list->DropDownRect(dropDown, place);
    SetWindowPos(dropDown, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(dropDown);
    ShowWindow(dropDown, SW_HIDE);
  });
  const int filled = static_cast<int>(SendMessageW(dropDown, LB_GETCOUNT, 0, 0));

  // A logical row stepped between its two values.
  int logical = -1;
  for (int i = 0; i < inspector.ListCount() && logical < 0; ++i) {
    std::u16string value;
    inspector.GetRowValueText(i, value);
    if ((value == u"true" || value == u"false") && (inspector.GetRowEditFlags(i) & 0xC0) == 0xC0) logical = i;
  }
  inspector.SetCurrentRow(logical);
  const double step = MedianMs(101, [&] { list->CycleValue(); });
  std::printf("SetupEditors on a row change %.3f ms; a reference list of %d objects filled and opened %.2f ms; "
              "one CycleValue %.3f ms\n",
              setup, filled, references, step);

  // The list dialogs over 500 lines, opened and cancelled.
  ISupports* params = NewAssocArrayObject();
  auto* index = QueryAs<IIndex>(params, kIidIndex);
  std::vector<std::u16string> names, values;
  for (int i = 0; i < 500; ++i) {
    CVar key = LogicalFalseCell(), value = LogicalFalseCell();
    key.SetString(u"p" + IntegerText(i));
    value.SetInt(i);
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    if (index->IndexIdOfKey(1, keys, &id, 8)) index->IndexPutValue(id, value);
    key.Release();
    names.push_back(u"Constraint" + IntegerText(i + 1));
    values.push_back(u"field" + IntegerText(i) + u" > 0");
  }
  const double paramsDialog = MedianMs(9, [&] {
    PushModalAnswer(u"cancel");
    RunParamsDialogModal(params, surface.design);
  });
  const double pairsDialog = MedianMs(9, [&] {
    PushModalAnswer(u"cancel");
    RunNamesValuesDialogModal(frame.frame->hwnd, names, values, 30113, 30114, 1530, 1535, false, true, false, -1,
                              -1);
  });
  std::printf("opening and cancelling over 500 lines: parameters %.2f ms, names and values %.2f ms\n", paramsDialog,
              pairsDialog);
  inspector.SetOwnerSurface(nullptr);
  return 0;
}
