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
    u"Gadget", u"GADGET::GADGET", kKindPushButton, 1, 31836, 805,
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

TEST_F(ControlModuleTest, TheContainerIsTheRegistrysFirstRowAndRegistersOnce) {
  ASSERT_FALSE(ControlRegistry().empty());
  const ControlRegisterItem& row = ControlRegistry().front();
  EXPECT_EQ(row.className, u"Container");
  EXPECT_EQ(row.category, 3);
  EXPECT_EQ(row.kind, kKindContainer);
  EXPECT_EQ(row.stringId, 31836);
  EXPECT_EQ(row.reserved, -1);
  EXPECT_EQ(row.bitmap, nullptr);
  EXPECT_EQ(row.bitmapResource, 400);
  EXPECT_EQ(row.bitmapColumn, 384);
  EXPECT_EQ(row.reserved2, 0);
  EXPECT_EQ(row.imageWidth, -1);
  EXPECT_EQ(row.imageHeight, -1);
  EXPECT_EQ(row.helpId, 824);
  EXPECT_EQ(row.create, &ContainerModule::DesignerCreate);
  const size_t count = ControlRegistry().size();
  ContainerModule::Register();
  EXPECT_EQ(ControlRegistry().size(), count);
  EXPECT_EQ(FindControlRegisterItem(u"CONTAINER"), &row);
  EXPECT_EQ(FindControlRegisterItem(u"NoSuchControl"), nullptr);
  ControlRegisterItem unlisted = row;
  unlisted.className = u"Unlisted";
  unlisted.listed = 0;
  EXPECT_FALSE(RegisterControlItem(unlisted));
  EXPECT_EQ(FindControlRegisterItem(u"Unlisted"), nullptr);
}

TEST_F(ControlModuleTest, TheDesignerMakesUniquelyNamedControlsPlacedOnTheForm) {
  auto* form = OpenForm();
  const ControlRegisterItem* row = FindControlRegisterItem(u"Container");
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
