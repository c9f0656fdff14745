// Default names of new components and the check of a name given to one.
#include "forms/core/component_names.h"

#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using ComponentNames = FormFixture;

TEST_F(ComponentNames, TheFirstFreeNumberWinsAmongControlsAndFormMembers) {
  auto* form = new CDefWind();
  ISupports* formObject = NewPlainObject()->Self();
  form->SetLanguageObject(formObject);
  for (const char16_t* name : {u"ENTRYFIELD1", u"ENTRYFIELD3"}) (new TestControl(form, kKindEntryField))->SetNameId(Name(name));
  std::u16string text;
  EXPECT_EQ(GenerateComponentName(u"EntryField", form, &text), Name(u"ENTRYFIELD2"));
  EXPECT_EQ(text, u"ENTRYFIELD2");
  // A member the program gave the form takes the name as well.
  CVar value;
  value.MakeEmpty();
  value.SetInt(1);
  SetMember(formObject, u"ENTRYFIELD2", value);
  EXPECT_EQ(GenerateComponentName(u"EntryField", form, &text), Name(u"ENTRYFIELD4"));
  EXPECT_EQ(NameIsTaken(u"ENTRYFIELD2", form), 1);
  EXPECT_EQ(NameIsTaken(u"ENTRYFIELD3", form), 1);
  EXPECT_EQ(NameIsTaken(u"ENTRYFIELD5", form), 0);
  // A base that is no identifier becomes one, then is numbered, upper case.
  GenerateComponentName(u"entry field", form, &text);
  EXPECT_EQ(text, u"ENTRYFIELD4");
  GenerateComponentName(u"my list", form, &text);
  EXPECT_EQ(text, u"MYLIST1");
  form->Release();
  formObject->Release();
}

TEST_F(ComponentNames, AGivenNameMustBeAnIdentifierOfAtMost33Characters) {
  ISupports* parent = NewPlainObject()->Self();
  ISupports* control = NewPlainObject()->Self();
  CVar text;
  text.MakeEmpty();
  text.SetString(std::u16string_view(u"Button1"));
  SetMember(control, u"name", text);
  text.Release();
  int32_t id = Name(u"BUTTON1");
  const std::u16string longName(34, u'a');
  EXPECT_EQ(ErrorOf([&] { CPellanPanelObject::ValidateComponentName(longName, parent, control, &id); }),
            "105 " + std::string(34, 'a'));
  EXPECT_EQ(ErrorOf([&] { CPellanPanelObject::ValidateComponentName(u"1abc", parent, control, &id); }), "105 1abc");
  EXPECT_EQ(id, Name(u"BUTTON1"));  // refused names change nothing
  EXPECT_EQ(CPellanPanelObject::ValidateComponentName(u"BUTTON1", parent, control, &id), 0);
  EXPECT_EQ(CPellanPanelObject::ValidateComponentName(u"okButton", parent, control, &id), 1);
  EXPECT_EQ(id, Name(u"OKBUTTON"));
  CVar member;
  member.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(parent, u"okButton", member));
  EXPECT_EQ(member.GetObject(), control);
  member.Release();
  parent->Release();
  control->Release();
}

}  // namespace
}  // namespace vorn
