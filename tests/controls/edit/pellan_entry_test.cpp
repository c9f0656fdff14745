// The EntryField control: its registry row, the designer's field that
// shows its name, and the editing picture of a focused numeric field
// against the full one once it is left.
#include "controls/edit/pellan_entry.h"

#include "forms/services/control_registry.h"
#include "host/os/window_tree.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct PellanEntryTest : FormFixture {
  // QueryAs fetches the control's panel object and dynamic_cast narrows it to the field class. An
  // object that is some other control gives nullptr, so the tests assert the result before they
  // touch it.
  static CPellanEntry* EntryOf(ISupports* object) {
    return dynamic_cast<CPellanEntry*>(QueryAs<CPellanPanelObject>(object, kIidControl));
  }
};

TEST_F(PellanEntryTest, TheRegistryRowIsTheEntryFields) {
  // Asked for in lower case while the row spells the name "EntryField": the lookup must not depend
  // on case.
  const ControlRegisterItem* row = FindControlRegisterItem(u"entryfield");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->className, u"EntryField");
  EXPECT_EQ(row->category, 1);
  EXPECT_EQ(row->kind, kKindEntryField);
  EXPECT_EQ(row->stringId, 31836);
  EXPECT_EQ(row->bitmapResource, 400);
  EXPECT_EQ(row->bitmapColumn, 96);
  EXPECT_EQ(row->helpId, 806);
  EXPECT_EQ(row->create, &EntryFieldModule::DesignerCreate);
}

TEST_F(PellanEntryTest, ADesignedFieldShowsItsNameInAWindowOfItsClass) {
  CDefWind* form = OpenForm();
  ISupports* object = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 10, 200, 32}, nullptr);
  CPellanEntry* entry = EntryOf(object);
  ASSERT_NE(entry, nullptr);
  // The name fills 11 characters. Only those are compared, so whatever stands after them in the
  // field's 25 places does not matter.
  EXPECT_EQ(entry->text.substr(0, 11), u"Entryfield1");
  EXPECT_EQ(entry->width, 25);
  ASSERT_NE(entry->WindowHandle(), nullptr);
  char16_t name[16] = {};
  GetClassNameW(entry->WindowHandle(), name, 16);
  EXPECT_EQ(std::u16string(name), u"BEntry");
  object->Release();
}

TEST_F(PellanEntryTest, AFocusedNumberEditsDollarPlacesAsDigits) {
  CDefWind* form = OpenForm();
  ISupports* object = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 10, 200, 32}, nullptr);
  CPellanEntry* entry = EntryOf(object);
  ASSERT_NE(entry, nullptr);
  entry->SetPictureProperty(u"$$$,$$9.99");
  CVar value;
  value.MakeEmpty();
  value.SetDouble(12.5);
  entry->ValueMember(value, true);
  // The picture has ten places and 12.50 takes the last five. The five on its left, the comma's
  // among them, fill with "$".
  EXPECT_EQ(entry->text, u"$$$$$12.50");
  ::vorn::SetFocus(entry->WindowHandle());
  // The value is the same; the five unused places now hold blanks, so they can be typed into as
  // digit places.
  EXPECT_EQ(entry->text, u"     12.50");
  EXPECT_EQ(entry->simplifiedTemplate, 1);
  ::vorn::SetFocus(form->hwnd);
  // Moving the focus to the form is what brings the full picture back; no new value is set in
  // between.
  EXPECT_EQ(entry->text, u"$$$$$12.50");
  object->Release();
}

}  // namespace
}  // namespace vorn
