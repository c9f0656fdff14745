// The modal loop of readModal() over the headless frame, with a control
// that takes the focus: the other windows are disabled while it runs and
// enabled again after it, close(value) ends it with the value, and a form
// whose controls cannot take the focus ends at once.
#include <gtest/gtest.h>

#include "forms/core/control_aggregate.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "forms/language/form_life.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct FormModalTest : FormFixture {
  // A new form's language object (the caller's reference).
  static ISupports* NewFormObject() {
    CVar made{};
    made.type = kTypeLogical;
    LanguageNewForm(nullptr, made, 0, nullptr);
    ISupports* object = made.GetObject();
    object->AddRef();
    made.Release();
    return object;
  }
};

// What the timer saw inside the loop, and the form it closes.
struct Seen {
  CFormObject* form = nullptr;
  HWND frame = nullptr, other = nullptr;
  bool frameEnabled = true, otherEnabled = true, formEnabled = false, inLoop = false;
} seen;

void CloseFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  seen.frameEnabled = IsWindowEnabled(seen.frame);
  seen.otherEnabled = IsWindowEnabled(seen.other);
  seen.formEnabled = IsWindowEnabled(seen.form->Handle());
  seen.inLoop = seen.form->Life().inModalLoop && CurrentModalForm() == seen.form;
  CVar value{};
  value.SetInt(5);
  CVar* args[] = {&value};
  CloseForm(*seen.form, 1, args);
}

TEST_F(FormModalTest, TheLoopDisablesTheOtherWindowsAndCloseEndsItWithItsValue) {
  ISupports* modal = NewFormObject();
  ISupports* other = NewFormObject();
  CFormObject* form = FormObjectOf(modal);
  CFormObject* open = FormObjectOf(other);
  ASSERT_TRUE(form && open);
  ASSERT_TRUE(vorn::OpenForm(*open));
  form->Aggregate().Mdi(false, true);
  new TestControl(form->Window(), kKindEntryField);
  seen = Seen{form, frameHandle, open->Handle()};
  SetTimer(nullptr, 0, 10, CloseFromTimer);

  CVar result{};
  result.type = kTypeLogical;
  ReadModalForm(*form, result);

  EXPECT_EQ(result.ToLong(), 5);
  EXPECT_TRUE(seen.inLoop);
  EXPECT_FALSE(seen.frameEnabled);
  EXPECT_FALSE(seen.otherEnabled);
  EXPECT_TRUE(seen.formEnabled);
  EXPECT_TRUE(IsWindowEnabled(frameHandle));
  EXPECT_TRUE(IsWindowEnabled(open->Handle()));
  EXPECT_EQ(form->Handle(), nullptr);
  EXPECT_EQ(CurrentModalForm(), nullptr);
  EXPECT_EQ(form->Window()->ResultCell().type, kTypeLogical);
  result.Release();
  CloseForm(*open, 0, nullptr);
  modal->Release();
  other->Release();
}

TEST_F(FormModalTest, AFormWhoseControlsCannotTakeTheFocusEndsAtOnce) {
  ISupports* modal = NewFormObject();
  CFormObject* form = FormObjectOf(modal);
  form->Aggregate().Mdi(false, true);
  auto* control = new TestControl(form->Window(), kKindEntryField);
  control->Aggregate()->SetEnabled(false);
  CVar result{};
  result.type = kTypeLogical;
  ReadModalForm(*form, result);
  EXPECT_EQ(result.type, kTypeLogical);
  EXPECT_EQ(result.Int(), 0);
  EXPECT_EQ(form->Handle(), nullptr);
  EXPECT_EQ(form->Life().openCount, 0);
  result.Release();
  modal->Release();
}

// What the loop left after Escape was pressed in a combo box whose list
// was open: the list, and the form.
struct EscapeSeen {
  TestControl* combo = nullptr;
  CFormObject* form = nullptr;
  bool droppedBefore = false, droppedAfter = true, formOpenAfter = false;
} escape;

void LookAfterEscape(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  escape.droppedAfter = SendMessageW(escape.combo->hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  escape.formOpenAfter = escape.form->Handle() != nullptr;
  CloseForm(*escape.form, 0, nullptr);
}

void PressEscapeInOpenList(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  SendMessageW(escape.combo->hwnd, CB_SHOWDROPDOWN, 1, 0);
  escape.droppedBefore = SendMessageW(escape.combo->hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  SetTimer(nullptr, 0, 10, LookAfterEscape);
}

// The loop dispatches Escape like any other key, so the control with the
// focus sees it first: a combo box closes its open list, and the form
// stays open.
TEST_F(FormModalTest, EscapeReachesTheControlWithTheFocusFirst) {
  ISupports* modal = NewFormObject();
  CFormObject* form = FormObjectOf(modal);
  form->Aggregate().Mdi(false, true);
  auto* combo = new TestControl(form->Window(), kKindComboBox, u"COMBOBOX");
  combo->style |= CBS_DROPDOWNLIST | WS_VISIBLE | WS_TABSTOP;
  escape = EscapeSeen{combo, form};
  SetTimer(nullptr, 0, 10, PressEscapeInOpenList);
  CVar result{};
  result.type = kTypeLogical;
  ReadModalForm(*form, result);
  EXPECT_TRUE(escape.droppedBefore);
  EXPECT_FALSE(escape.droppedAfter);
  EXPECT_TRUE(escape.formOpenAfter);
  EXPECT_EQ(form->Handle(), nullptr);
  result.Release();
  modal->Release();
}

}  // namespace
}  // namespace vorn
