// The ComboBox's window life under the hook registry: the first window of
// a running form installs the three thread hooks and the last one removes
// them, a combo box of a form in design never counts; and the message
// sequence of its properties (the selection field's height, the style
// bits, the default size).
#include "controls/combo/combo_box.h"

#include <string>
#include <vector>

#include "forms/core/form_window.h"
#include "forms/core/metrics.h"
#include "host/os/controls.h"
#include "host/os/window_tree.h"
#include "tests/golden_png.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using ComboBoxTest = FormFixture;

CPellanComboBox* NewCombo(CDefWind* form, int x) {
  auto* combo = new CPellanComboBox(form, -1);
  combo->SetPixelRect({x, 10, x + 120, 35});
  combo->CreateWindowIfNeeded();
  return combo;
}

TEST_F(ComboBoxTest, TheFirstRunningWindowInstallsTheHooksAndTheLastRemovesThem) {
  ASSERT_EQ(ComboHookCount(), 0);
  CDefFormWind* form = RunningFormWindow(400, 200);
  CPellanComboBox* first = NewCombo(form, 10);
  EXPECT_EQ(ComboHookCount(), 1);
  EXPECT_TRUE(ComboHooksInstalled());
  EXPECT_NE(first->EditWindow(), nullptr) << "the drop-down style has an edit part";
  CPellanComboBox* second = NewCombo(form, 150);
  EXPECT_EQ(ComboHookCount(), 2);
  first->DestroyControlWindow();
  EXPECT_EQ(ComboHookCount(), 1);
  EXPECT_TRUE(ComboHooksInstalled());
  second->DestroyControlWindow();
  EXPECT_EQ(ComboHookCount(), 0);
  EXPECT_FALSE(ComboHooksInstalled());
  form->Release();
}

TEST_F(ComboBoxTest, AComboOfAFormInDesignNeverCountsNorMakesTheCountNegative) {
  auto* form = new CDefFormWind();
  form->SetRunMode(false);
  ASSERT_TRUE(form->CreateFormWindow());
  CPellanComboBox* combo = NewCombo(form, 10);
  ASSERT_NE(combo->WindowHandle(), nullptr);
  EXPECT_EQ(ComboHookCount(), 0);
  combo->DestroyControlWindow();
  EXPECT_EQ(ComboHookCount(), 0);
  EXPECT_FALSE(ComboHooksInstalled());
  form->Release();
}

TEST_F(ComboBoxTest, StylesReadBackFromTheLowTwoBits) {
  CDefWind* form = OpenForm();
  auto* combo = new CPellanComboBox(form, -1);
  EXPECT_EQ(combo->Style(0, false), 1);
  EXPECT_EQ(combo->style & 0x3u, CBS_DROPDOWN);
  EXPECT_EQ(combo->Style(2, true), 2);
  EXPECT_EQ(combo->style & 0x3u, CBS_DROPDOWNLIST);
  EXPECT_EQ(combo->Style(5, true), 2) << "no style of that number";
  EXPECT_EQ(combo->Style(0, true), 0);
  EXPECT_EQ(combo->style & 0x3u, CBS_SIMPLE);
  // A placed combo is 12 by 1 character units with a drop-down of 6.
  const RECT r = combo->GetPixelRect();
  EXPECT_EQ(r.right - r.left, 12 * form->CharUnitWidth());
  EXPECT_EQ(r.bottom - r.top, form->CharUnitHeight());
  EXPECT_EQ(combo->DropDownPixels(), 6 * form->CharUnitHeight());
  form->Release();
}

// A running drop-down box's window is its face on the control's rectangle
// and reaches down by the drop-down height for its list, also after the
// control's height changes.
TEST_F(ComboBoxTest, ARunningDropDownBoxReachesDownByItsDropDownHeight) {
  CDefFormWind* form = RunningFormWindow(400, 300);
  CPellanComboBox* combo = NewCombo(form, 10);
  const int list = combo->DropDownPixels();
  ASSERT_GT(list, 0);
  auto heights = [&](int* face, int* dropped) {
    RECT r{}, d{};
    GetWindowRect(combo->WindowHandle(), &r);
    SendMessageW(combo->WindowHandle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&d));
    *face = r.bottom - r.top;
    *dropped = d.bottom - d.top;
  };
  int face = 0, dropped = 0;
  heights(&face, &dropped);
  EXPECT_EQ(face, 25);
  EXPECT_EQ(dropped, 25 + list);
  combo->Height(form->ConvertY(kMetricPixels, form->Metric(), 30), true);
  heights(&face, &dropped);
  EXPECT_EQ(face, 30);
  EXPECT_EQ(dropped, 30 + list);
  combo->DestroyControlWindow();
  form->Release();
}

// A click on the frame of the box takes the focus into its edit part.
TEST_F(ComboBoxTest, AClickOnTheFrameTakesTheFocus) {
  CDefFormWind* form = RunningFormWindow(400, 200);
  CPellanComboBox* combo = NewCombo(form, 10);
  SetFocus(form->hwnd);
  ASSERT_NE(GetFocus(), combo->EditWindow());
  RECT r{};
  GetWindowRect(combo->WindowHandle(), &r);
  SendMessageW(combo->WindowHandle(), WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(r.left, r.top));
  EXPECT_EQ(GetFocus(), combo->EditWindow());
  combo->DestroyControlWindow();
  form->Release();
}

// The looks of an open drop-down list (in insertion order, the chosen item
// highlighted) against its golden, beside a simple box sorting its items.
TEST_F(ComboBoxTest, PictureOfADroppedListBesideASortedSimpleBox) {
  CDefFormWind* form = RunningFormWindow(320, 200);
  auto place = [&](int32_t style, bool sorted, RECT rect) {
    auto* combo = new CPellanComboBox(form, -1);
    combo->Style(style, true);
    combo->Sorted(sorted, true);
    combo->SetPixelRect(rect);
    CVar source{};
    source.SetString(std::u16string_view(u"list Pear,Apple,Fig,Cherry,Damson"));
    combo->DataSource(source, true);
    source.Release();
    combo->CreateWindowIfNeeded();
    return combo;
  };
  CPellanComboBox* drop = place(2, false, {10, 10, 140, 32});
  CPellanComboBox* simple = place(0, true, {170, 10, 300, 150});
  SendMessageW(drop->WindowHandle(), CB_SETCURSEL, 2, 0);
  SendMessageW(simple->WindowHandle(), CB_SETCURSEL, 1, 0);
  SendMessageW(drop->WindowHandle(), CB_SHOWDROPDOWN, 1, 0);
  UpdateWindow(form->hwnd);
  HWND list = FindWindowW(u"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  UpdateWindow(list);
  // The simple box shows its items in collation order.
  std::vector<std::u16string> order;
  for (int i = 0; i < 5; ++i) {
    char16_t text[16] = {};
    SendMessageW(simple->WindowHandle(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    order.emplace_back(text);
  }
  EXPECT_EQ(order, (std::vector<std::u16string>{u"Apple", u"Cherry", u"Damson", u"Fig", u"Pear"}));
  testing_pictures::ExpectMatchesGolden(list, FORMS_GOLDEN, "combo_dropped_list");
  SendMessageW(drop->WindowHandle(), CB_SHOWDROPDOWN, 0, 0);
  drop->DestroyControlWindow();
  simple->DestroyControlWindow();
  form->Release();
}

}  // namespace
}  // namespace vorn
