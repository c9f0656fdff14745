// The control module pattern: the registry rows of the control classes,
// the language constructor and the designer's create routine every class
// gets from it.
#include "forms/core/control_module.h"

#include "forms/core/container_control.h"
#include "engine/objects/class_registry.h"
#include "forms/services/control_registry.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// A control class of the pattern's own shape, which keeps the text the
// pattern gives it (a Container shows none).
class Gadget final : public CWnd, public CPellanPanelObject {
 public:
  Gadget(IControlContainer* container, int32_t nameId);
  ISupports* QueryInterface(int id) override { return CPellanPanelObject::QueryInterface(id); }
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override { return MakeLanguageObject(kClassContainer); }

 protected:
  ~Gadget() override {
    if (hwnd) DestroyWindow();
  }
  void PostNcDestroy() override {}
};

const ControlClassInfo kGadgetInfo = {
    u"Gadget", u"GADGET::GADGET", kKindPushButton,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* { return new Gadget(container, nameId); },
};

Gadget::Gadget(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  kind_ = kKindPushButton;
  className = u"BUTTON";
  style = WS_CHILD;
  ConstructControl(this, container, nameId, kGadgetInfo);
}

struct ControlModuleTest : FormFixture {
  static CVar Text(const char16_t* text) {
    CVar v;
    v.MakeEmpty();
    v.SetString(std::u16string_view(text));
    return v;
  }
  static CPellanPanelObject* ControlOf(ISupports* object) { return QueryAs<CPellanPanelObject>(object, kIidControl); }
  // NEW of the class with the arguments; the control made.
  template <const ControlClassInfo& Info>
  static CPellanPanelObject* New(std::initializer_list<CVar*> arguments) {
    std::vector<CVar*> args(arguments);
    CVar result;
    result.MakeEmpty();
    ControlModule<Info>::LanguageConstructor(nullptr, result, static_cast<uint32_t>(args.size()), args.data());
    CPellanPanelObject* control = ControlOf(result.GetObject());
    result.Release();
    return control;
  }
};

TEST_F(ControlModuleTest, AModuleHandsItsCreateRoutineToItsClasssRecordOnce) {
  CControlRegisterItem* box = FindControlRegisterItem(u"CONTAINER");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->create, &ContainerModule::DesignerCreate);
  const size_t count = GetControlRegistry().Records().size();
  ContainerModule::Register();
  EXPECT_EQ(GetControlRegistry().Records().size(), count);
  // A class outside the start-up list appends a record of its own, on no
  // designer; of two records with one class id the first answers.
  ControlModule<kGadgetInfo>::Register();
  ControlModule<kGadgetInfo>::Register();
  ASSERT_EQ(GetControlRegistry().Records().size(), count + 1);
  CControlRegisterItem* gadget = GetControlRegistry().Records().back();
  EXPECT_EQ(gadget->ClassName(), u"Gadget");
  EXPECT_EQ(gadget->classId, kKindPushButton);
  EXPECT_EQ(gadget->designerMask, 0);
  EXPECT_EQ(gadget->create, &ControlModule<kGadgetInfo>::DesignerCreate);
  EXPECT_EQ(GetControlRegistry().FindById(kKindPushButton)->ClassName(), u"PushButton");
  EXPECT_EQ(FindControlRegisterItem(u"NoSuchControl"), nullptr);
}

TEST_F(ControlModuleTest, TheDesignerMakesUniquelyNamedControlsPlacedOnTheForm) {
  auto* form = OpenForm();
  const CControlRegisterItem* row = FindControlRegisterItem(u"Container");
  ASSERT_NE(row, nullptr);
  ISupports* first = row->create(form, RECT{10, 20, 110, 70}, nullptr);
  ISupports* second = row->create(form, RECT{0, 0, 50, 50}, nullptr);
  CPellanPanelObject* a = ControlOf(first);
  CPellanPanelObject* b = ControlOf(second);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(std::u16string(NameTableText(static_cast<uint16_t>(a->NameId()))), u"CONTAINER1");
  EXPECT_EQ(std::u16string(NameTableText(static_cast<uint16_t>(b->NameId()))), u"CONTAINER2");
  EXPECT_EQ(a->registerClassName, u"Container");
  ASSERT_NE(a->WindowHandle(), nullptr);
  const RECT placed = RectIn(a->WindowHandle(), form->hwnd);
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
  EXPECT_EQ(placed.right - placed.left, 100);
  EXPECT_EQ(form->ControlAt(1), b);
  // A base given replaces the class name.
  ISupports* named = row->create(form, RECT{0, 0, 50, 50}, u"PANEL");
  EXPECT_EQ(std::u16string(NameTableText(static_cast<uint16_t>(ControlOf(named)->NameId()))), u"PANEL1");
  for (ISupports* o : {first, second, named}) o->Release();  // the callers' references; the form keeps them
  EXPECT_EQ(form->ControlCount(), 3);
  form->Release();
}

TEST_F(ControlModuleTest, TheLanguageConstructorNamesOnlyWhenANameIsGiven) {
  auto* form = OpenForm(Name(u"ORDERS"));
  CVar parent = Text(u"orders"), name = Text(u"box"), other = Text(u"g1");
  CPellanPanelObject* unnamed = New<kContainerInfo>({&parent});
  EXPECT_EQ(unnamed->NameId(), -1);  // until one is needed
  EXPECT_EQ(unnamed->registerClassName, u"Container");
  EXPECT_TRUE(unnamed->Text().empty());
  CPellanPanelObject* box = New<kContainerInfo>({&parent, &name});
  EXPECT_EQ(std::u16string(NameTableText(static_cast<uint16_t>(box->NameId()))), u"BOX");
  EXPECT_NE(box->WindowHandle(), nullptr);
  // The pattern's text: the class name, or the control's name.
  CPellanPanelObject* gadget = New<kGadgetInfo>({&parent});
  EXPECT_EQ(gadget->Text(), u"Gadget");
  EXPECT_EQ(gadget->NameId(), -1);
  CPellanPanelObject* g1 = New<kGadgetInfo>({&parent, &other});
  EXPECT_EQ(g1->Text(), u"G1");
  EXPECT_EQ(g1->registerClassName, u"Gadget");
  for (CVar* cell : {&parent, &name, &other}) cell->Release();
  form->Release();
}

}  // namespace
}  // namespace vorn
