// The arguments of a control's language constructor: its name and the
// container its parent names.
#include "forms/core/control_names.h"

#include "forms/core/container_control.h"
#include "engine/services/controls.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Checks how the arguments of a control's language constructor turn into a name id and a parent
// container. Two tests call ControlNameIdFromArgs and ParentContainerFromArg directly and read
// each failure through ErrorOf as an error number followed by its text. The last test passes both
// arguments through ContainerModule::LanguageConstructor against an open form. The tests release
// their text and object cells by hand, so a new cell of that kind needs its own Release at the
// end.
struct ConstructorArgs : FormFixture {
  static CVar Text(const char16_t* text) {
    CVar v;
    v.MakeEmpty();
    v.SetString(std::u16string_view(text));
    return v;
  }
};

TEST_F(ConstructorArgs, NamesComeFromTheArgumentsOrTheClassMadeUnique) {
  ISupports* parent = NewPlainObject()->Self();
  CVar parentCell;
  parentCell.MakeEmpty();
  parentCell.SetObject(parent);
  CVar logical;
  logical.MakeEmpty();
  logical.SetLogical(1);
  CVar sameClass = Text(u"container"), given = Text(u"box"), none;
  none.MakeEmpty();
  // The count includes the parent, so 1 means a parent alone and 2 a parent and a name. The id
  // goes back through the name table, so the checks compare the stored text.
  auto nameOf = [&](uint32_t argc, const VarType* name) {
    return Utf16ToUtf8(NameTableText(static_cast<uint16_t>(ControlNameIdFromArgs(u"Container", argc, &parentCell, name))));
  };
  EXPECT_EQ(ErrorOf([&] { nameOf(0, nullptr); }), "58 1");
  EXPECT_EQ(ErrorOf([&] { nameOf(3, &given); }), "59 2");
  EXPECT_EQ(nameOf(1, nullptr), "CONTAINER1");
  EXPECT_EQ(nameOf(2, &logical), "CONTAINER1");  // a logical second argument counts as none
  EXPECT_EQ(nameOf(2, &sameClass), "CONTAINER1");
  // The earlier calls gave CONTAINER1 each time, since asking for a name does not reserve it. A
  // member of that name on the parent does, so the next free number is 2.
  SetMember(parent, u"CONTAINER1", logical);
  EXPECT_EQ(nameOf(2, &sameClass), "CONTAINER2");
  EXPECT_EQ(nameOf(2, &given), "BOX");
  SetMember(parent, u"box", logical);
  // A name given outright is not numbered when it is taken: it fails with 145, and the error
  // carries the text as passed, in lower case.
  EXPECT_EQ(ErrorOf([&] { nameOf(2, &given); }), "145 box");
  sameClass.Release();
  given.Release();
  parentCell.Release();
  parent->Release();
}

TEST_F(ConstructorArgs, AParentTextNamesAnOpenFormAndAnObjectItsContainer) {
  auto* orders = new CDefWind(Name(u"ORDERS"));
  CVar padded = Text(u"  orders ");
  // Blanks around the text and its case do not matter: "  orders " finds the form named ORDERS.
  EXPECT_EQ(ParentContainerFromArg(padded), static_cast<IControlContainer*>(orders));
  CVar unknown = Text(u"NOSUCHFORM");
  EXPECT_EQ(ErrorOf([&] { ParentContainerFromArg(unknown); }), "293 NOSUCHFORM");
  CVar tooLong = Text(u"ORDERS_AND_A_NAME_FAR_LONGER_THAN_ANY_FORM");
  EXPECT_EQ(ErrorOf([&] { ParentContainerFromArg(tooLong); }), "293 ORDERS_AND_A_NAME_FAR_LONGER_THAN");  // 33 characters at most
  auto* pane = new CPellanPane(orders);
  CVar paneCell;
  paneCell.MakeEmpty();
  paneCell.SetObject(pane->GetLanguageObject());
  EXPECT_EQ(ParentContainerFromArg(paneCell), static_cast<IControlContainer*>(pane));
  ISupports* plain = NewPlainObject()->Self();
  CVar plainCell;
  plainCell.MakeEmpty();
  plainCell.SetObject(plain);
  // An object that is no container fails with the same 293, but has no text to report.
  EXPECT_EQ(ErrorOf([&] { ParentContainerFromArg(plainCell); }), "293 ");
  // What the engine's control constructors ask: a Container refuses a
  // SubForm (their error 127), and takes what its form takes.
  RegisterFormsLayer();
  EXPECT_FALSE(Controls().ContainerAcceptsKind(pane->GetLanguageObject(), kKindSubForm));
  EXPECT_TRUE(Controls().ContainerAcceptsKind(pane->GetLanguageObject(), kKindTextLabel));
  for (CVar* cell : {&padded, &unknown, &tooLong, &paneCell, &plainCell}) cell->Release();
  plain->Release();
  orders->Release();
}

TEST_F(ConstructorArgs, TheContainerConstructorMakesANamedContainerOnAnOpenForm) {
  auto* form = OpenForm(Name(u"CUSTOMERS"));
  CVar parent = Text(u"customers"), name = Text(u"frame");
  CVar* args[] = {&parent, &name};
  CVar result;
  result.MakeEmpty();
  ContainerModule::LanguageConstructor(nullptr, result, 2, args);
  ISupports* object = result.GetObject();
  ASSERT_NE(object, nullptr);
  auto* pane = QueryAs<CPellanPanelObject>(object, kIidControl);
  ASSERT_NE(pane, nullptr);
  // Equal ids show that "frame" was stored in upper case.
  EXPECT_EQ(pane->NameId(), Name(u"FRAME"));
  EXPECT_NE(pane->WindowHandle(), nullptr);  // the form is open: the window is made at once
  EXPECT_EQ(form->ControlAt(0), pane);
  CVar* noArgs[] = {nullptr};
  // The count of 0 decides here: the call fails with 58 for argument 1, though the array has an
  // entry.
  EXPECT_EQ(ErrorOf([&] { ContainerModule::LanguageConstructor(nullptr, result, 0, noArgs); }), "58 1");
  result.Release();
  parent.Release();
  name.Release();
  form->Release();
}

}  // namespace
}  // namespace vorn
