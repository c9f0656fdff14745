// Placing a new control on a form: its rectangle, its name, and its window
// now or at the end of the WITH block that is running.
#include "forms/core/place_control.h"

#include "engine/interp/value_access.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using PlaceControl = FormFixture;

TEST_F(PlaceControl, ANewControlTakesItsRectangleAndItsWindowAtOnceOrAfterWith) {
  auto* form = OpenForm();
  auto* now = new TestControl(form, kKindEntryField);
  now->defaultName = u"EntryField";
  PlaceNewControl(form, {10, 20, 110, 44}, now);
  EXPECT_TRUE(now->WidthSetExplicitly());
  EXPECT_EQ(now->NameId(), Name(u"ENTRYFIELD1"));
  ASSERT_NE(now->hwnd, nullptr);
  RECT r;
  GetWindowRect(now->hwnd, &r);
  EXPECT_EQ(r.right - r.left, 100);
  LockControlUpdates();
  auto* later = new TestControl(form, kKindEntryField);
  later->defaultName = u"EntryField";
  PlaceNewControl(form, {0, 0, 0, 0}, later);  // empty: the default size
  EXPECT_EQ(later->hwnd, nullptr);
  EXPECT_EQ(later->NameId(), Name(u"ENTRYFIELD2"));
  later->CreateWindowIfNeeded();  // it asks while deferred: it waits
  UnlockControlUpdates();
  ASSERT_NE(later->hwnd, nullptr);
  GetWindowRect(later->hwnd, &r);
  EXPECT_EQ(r.right - r.left, 8 * form->CharUnitWidth());
  form->Release();
}

}  // namespace
}  // namespace vorn
