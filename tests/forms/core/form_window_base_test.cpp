// The form window base: the open-window list and its keys, the control list
// in tab order, the caches and the end of every form.
#include "tests/forms/form_fixture.h"

#include "controls/fonts/font_object.h"
#include "engine/objects/window_objects.h"
#include "report/output_window/display_window.h"
#include "host/os/gdi.h"
#include "host/os/controls.h"
#include "host/os/gdi_text.h"

namespace vorn {
namespace {

using DefWindTest = FormFixture;

TEST_F(DefWindTest, AutomaticKeysCountDownBelowEveryOpenKey) {
  auto* a = new CDefWind();
  auto* b = new CDefWind();
  EXPECT_EQ(a->Key(), -1);
  EXPECT_EQ(b->Key(), -2);
  auto* keyed = new CDefWind(3);  // a positive key never pushes the automatic ones up
  auto* c = new CDefWind();
  EXPECT_EQ(c->Key(), -3);
  EXPECT_EQ(CDefWind::OpenWindowAt(CDefWind::OpenWindowCount()), nullptr);
  EXPECT_EQ(CDefWind::OpenWindowIndexOfHandle(reinterpret_cast<HWND>(-1)), -1);
  EXPECT_EQ(CDefWind::OpenWindowIndexOfKey(-1), -1);
  EXPECT_EQ(CDefWind::OpenWindowIndexOfKey(3), keyed->OpenIndex());
  // Destroying the middle window renumbers the ones after it.
  const int bIndex = b->OpenIndex();
  b->Release();
  EXPECT_EQ(keyed->OpenIndex(), bIndex);
  EXPECT_EQ(c->OpenIndex(), bIndex + 1);
  EXPECT_EQ(CDefWind::OpenWindowAt(bIndex), keyed);
  a->Release();
  keyed->Release();
  c->Release();
  EXPECT_EQ(CDefWind::OpenWindowCount(), 0);
}

TEST_F(DefWindTest, AKeyedFormTakesItsNameAsCaption) {
  auto* form = new CDefWind(Name(u"orders"));
  EXPECT_EQ(form->WindowText(), u"ORDERS");
  EXPECT_EQ(form->WindowStyle(), 0x42CF0000u);
  EXPECT_EQ(form->ColorText(), u"BtnFace");
  EXPECT_EQ(form->RunMode(), 1);
  EXPECT_EQ(form->PageNo(), 1);
  form->Release();
}

// The order of a container's controls as the numbers the test gave them.
std::vector<int> Order(IControlContainer* c, const std::vector<TestControl*>& made) {
  std::vector<int> order;
  for (int i = 0; i < c->ControlCount(); ++i) {
    auto it = std::find(made.begin(), made.end(), static_cast<TestControl*>(c->ControlAt(i)));
    order.push_back(static_cast<int>(it - made.begin()));
    EXPECT_EQ(c->ControlAt(i)->Index(), i);
  }
  return order;
}

TEST_F(DefWindTest, MoveControlInsertsBeforeTheTargetAndKeepsIndexesInStep) {
  struct Case {
    int from, to, answer;
    std::vector<int> order;
  };
  const Case cases[] = {
      {0, 2, 3, {1, 2, 0}},  // down: inserted before to + 1
      {2, 0, 3, {2, 0, 1}},  // up: inserted before to
      {1, 1, 2, {0, 1, 2}},  // nothing moves: count - 1
      {0, 5, 2, {0, 1, 2}},
      {0, 3, 2, {0, 1, 2}},
      {-1, 1, 2, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    auto* form = new CDefWind();
    std::vector<TestControl*> made;
    for (int i = 0; i < 3; ++i) made.push_back(new TestControl(form, kKindPushButton));
    EXPECT_EQ(form->MoveControl(c.from, c.to), c.answer) << c.from << "->" << c.to;
    EXPECT_EQ(Order(form, made), c.order) << c.from << "->" << c.to;
    form->Release();
  }
}

TEST_F(DefWindTest, AControlOfAnEarlierNameReplacesItAtTheEnd) {
  auto* form = new CDefWind();
  auto* first = new TestControl(form, kKindPushButton);
  first->SetNameId(Name(u"OK"));
  auto* other = new TestControl(form, kKindPushButton);
  other->SetNameId(Name(u"CANCEL"));
  auto* second = new TestControl(form, kKindPushButton);  // added unnamed; named below, then re-added
  form->RemoveControlAt(2);
  second->SetNameId(Name(u"OK"));
  form->AddControl(second);
  ASSERT_EQ(form->ControlCount(), 2);
  EXPECT_EQ(form->ControlAt(0), other);
  EXPECT_EQ(form->ControlAt(1), second);
  EXPECT_TRUE(form->HasControlNamed(u"ok"));
  EXPECT_FALSE(form->HasControlNamed(u"NOSUCHNAME"));
  EXPECT_FALSE(form->HasControlNamed(std::u16string(120, u'A')));
  EXPECT_EQ(NameTableFind(u"NOSUCHNAME"), -1);  // asking never adds a name
  EXPECT_EQ(form->ControlAt(2), nullptr);
  EXPECT_EQ(form->ControlWindowAt(-1), nullptr);
  form->Release();
}

TEST_F(DefWindTest, DestroyingTheDefaultButtonClearsIt) {
  auto* form = new CDefWind();
  auto* button = new TestControl(form, kKindPushButton);
  form->SetDefaultButton(button);
  button->Release();
  EXPECT_EQ(form->GetDefaultButton(), nullptr);
  EXPECT_EQ(form->ControlCount(), 0);
  form->Release();
}

TEST_F(DefWindTest, AFormHeldByAControlGoesOnce) {
  auto* form = OpenForm();
  auto* control = new TestControl(form, kKindPushButton);
  control->HoldControl();  // a reference on the form and on the control
  EXPECT_EQ(form->RefCount(), 2);
  control->ReleaseHeldControl();
  EXPECT_EQ(form->RefCount(), 1);
  form->Release();  // the control goes with its form, and the form only once
  EXPECT_EQ(CDefWind::OpenWindowCount(), 0);
  // The creator lets go first: the control's hold keeps the form until it ends.
  form = OpenForm();
  control = new TestControl(form, kKindPushButton);
  control->CreateWindowIfNeeded();
  control->HoldControl();
  form->Release();
  EXPECT_EQ(CDefWind::OpenWindowCount(), 1);
  control->ReleaseHeldControl();  // the last reference: form and control go, once each
  EXPECT_EQ(CDefWind::OpenWindowCount(), 0);
}

TEST_F(DefWindTest, BrushAndPenCachesEmptyWhenAFormGoesAndWhenColoursChange) {
  auto* form = OpenForm();
  HBRUSH brush = GetCachedSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(GetCachedSolidBrush(RGB(1, 2, 3)), brush);
  GetCachedSolidPen(RGB(1, 2, 3));
  EXPECT_EQ(CachedBrushAndPenCount(), 2u);
  form->SendMessage(0x0015 /* WM_SYSCOLORCHANGE */);
  EXPECT_EQ(CachedBrushAndPenCount(), 0u);
  GetCachedSolidPen(RGB(4, 5, 6));
  form->Release();
  EXPECT_EQ(CachedBrushAndPenCount(), 0u);
}

TEST_F(DefWindTest, EndAllFormsDestroysEveryWindowLastFirst) {
  auto* a = OpenForm();
  auto* unopened = new CDefWind();
  auto* b = OpenForm();
  EndAllForms();
  EXPECT_EQ(a->hwnd, nullptr);
  EXPECT_EQ(b->hwnd, nullptr);
  EXPECT_EQ(CDefWind::OpenWindowCount(), 3);  // the objects stay
  a->Release();
  unopened->Release();
  b->Release();
}

TEST_F(DefWindTest, TheCharacterUnitIsTheFontsAverageWidthAndLineHeightAndSix) {
  auto* form = new CDefWind();
  EXPECT_GT(form->CharUnitWidth(), 0);
  HDC screen = GetDC(nullptr);
  auto* font = QueryAs<IDbFont>(GetWndAttachment(form), kIidFont);
  ASSERT_NE(font, nullptr);
  HGDIOBJ old = SelectObject(screen, font->RealizeFont()->GetSafeHandle());
  TEXTMETRICW tm{};
  GetTextMetricsW(screen, &tm);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(form->CharUnitHeight(), tm.tmHeight + 6);
  EXPECT_EQ(form->CharUnitWidth(), tm.tmAveCharWidth);
  form->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A ListBox that tells which one measured.
class MeasuringList : public TestControl {
 public:
  MeasuringList(IControlContainer* c, int height) : TestControl(c, kKindListBox), height_(height) {}
  bool MeasureItem(MEASUREITEMSTRUCT* item) override {
    item->itemHeight = static_cast<UINT>(height_);
    return true;
  }

 private:
  int height_;
};

TEST_F(DefWindTest, ItemsWithoutAnIdAreMeasuredByTheLastListBoxTheFirstControlIncluded) {
  auto* form = OpenForm();
  new MeasuringList(form, 17);  // the first control, the only ListBox
  new TestControl(form, kKindPushButton);
  MEASUREITEMSTRUCT item{ODT_LISTBOX, 0xFFFFFFFFu, 0, 0, 0, 0};
  EXPECT_EQ(form->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)), 1);
  EXPECT_EQ(item.itemHeight, 17u);
  new MeasuringList(form, 23);
  EXPECT_EQ(form->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)), 1);
  EXPECT_EQ(item.itemHeight, 23u);
  form->Release();
}

TEST_F(DefWindTest, TheFirstFocusableControlSkipsWhatCannotTakeTheFocus) {
  auto* form = OpenForm();
  EXPECT_EQ(form->FirstFocusableControl(), nullptr);
  auto* label = new TestControl(form, kKindTextLabel);
  auto* disabled = new TestControl(form, kKindPushButton);
  disabled->SetEnabledBit(false);
  auto* offPage = new TestControl(form, kKindPushButton);
  offPage->SetPageNo(2);
  auto* entry = new TestControl(form, kKindEntryField);
  for (int i = 0; i < form->ControlCount(); ++i) form->ControlAt(i)->CreateWindowIfNeeded();
  EXPECT_EQ(form->FirstFocusableControl(), entry);
  (void)label;
  form->Release();
}

TEST_F(DefWindTest, TheFormAnswersItsObjectAndRunModeInterfaces) {
  auto* form = new CDefWind();
  ISupports* object = NewPlainObject()->Self();
  form->SetLanguageObject(object);
  auto* formObject = QueryAs<IGetFormObj>(form->Supports(), kIidGetFormObj);
  ASSERT_NE(formObject, nullptr);
  EXPECT_EQ(formObject->GetFormObject(), object);
  EXPECT_EQ(formObject->RunMode(), 0);  // events wait for the open events
  auto* runMode = QueryAs<IRunMode>(form->Supports(), kIidRunMode);
  ASSERT_NE(runMode, nullptr);
  EXPECT_EQ(runMode->RunMode(), 1);
  EXPECT_EQ(ContainerOf(form->Supports()), static_cast<IControlContainer*>(form));
  form->Release();
  object->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

class CommandForm : public CDefWind {
 public:
  std::vector<WPARAM> commands;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(wParam);
    return CDefWind::OnCommand(wParam, lParam);
  }
};

TEST_F(DefWindTest, AShortcutOfKindTwoSendsItsValueAsACommand) {
  auto* form = new CommandForm;
  ASSERT_TRUE(form->CreateFormWindow());
  const uint16_t ctrlF5 = 0x200 | 0x74;
  form->SetShortcut(ctrlF5, 2, 123);
  form->SetShortcut(ctrlF5, 2, 124);  // a record of kind 2 replaces the key's record
  EXPECT_EQ(form->DispatchShortcut(ctrlF5), 1);
  EXPECT_EQ(form->DispatchShortcut(0x74), 0);
  EXPECT_EQ(form->commands, (std::vector<WPARAM>{0x10000 | 124}));
  form->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The frame's output window takes its font from its Font object, which
// starts as the fixed stock font: a face and size given to that object's
// font properties reach the window's cells (their height follows them).
TEST_F(DefWindTest, TheOutputWindowsFontIsItsFontObjects) {
  CDisplayWindow* window = frame->outputWindow.get();
  ASSERT_NE(window, nullptr);
  auto* font = QueryAs<IDbFont>(GetWndAttachment(window), kIidFont);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->RealizeFont()->GetSafeHandle(), GetStockObject(ANSI_FIXED_FONT));
  EXPECT_EQ(CDisplayWindow::GetAttachedFont(window), GetStockObject(ANSI_FIXED_FONT));
  const int before = window->LineHeight();
  auto* props = QueryAs<IFontProps>(GetWndAttachment(window), kIidFontProps);
  ASSERT_NE(props, nullptr);
  props->FontName(u"DejaVu Sans Mono", true);
  props->FontSize(30, true);
  EXPECT_EQ(CDisplayWindow::GetAttachedFont(window), font->RealizeFont()->GetSafeHandle());
  EXPECT_GT(window->LineHeight(), before + 10);
}

}  // namespace
}  // namespace vorn
