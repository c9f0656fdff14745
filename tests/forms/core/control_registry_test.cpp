// The control registry and the bitmap cache: the built-in records in
// palette order, the lookups, where a record may be placed, the Container
// a refused control is wrapped in, and the palette bitmaps shared by id and
// module.
#include "forms/services/control_registry.h"

#include "forms/core/container_interface.h"
#include "forms/services/bitmap_cache.h"
#include "host/framework/dc.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Checks the control registry from its table of built-in records through to making controls, and
// the cache from which records draw their palette bitmaps. The registry is one shared object that
// outlives each test, so tests either compare against it as it stands or build loose records
// outside it. PickyForm supplies refusals for the placement tests, where a record first answers
// whether it may be placed and then creates its control, if need be inside a Container. The bitmap
// tests count holders, because records of one id and module share one bitmap and must each give it
// back.
struct Record {
  const char16_t* className;
  int32_t classId, designerMask, page, helpId;
};
// clang-format off
constexpr Record kPaletteOrder[] = {
    {u"Pointer", 0, 7, -1, 801},          {u"Text", 4, 3, 31836, 804},        {u"TextLabel", 1, 3, 31836, 813},
    {u"EntryField", 6, 1, 31836, 806},    {u"PushButton", 5, 1, 31836, 805},  {u"CheckBox", 13, 1, 31836, 847},
    {u"RadioButton", 12, 1, 31836, 846},  {u"Line", 3, 3, 31836, 803},        {u"Editor", 15, 1, 31836, 815},
    {u"ListBox", 10, 1, 31836, 810},      {u"ComboBox", 11, 1, 31836, 845},   {u"Image", 16, 3, 31836, 816},
    {u"Shape", 18, 3, 31836, 818},        {u"Container", 24, 3, 31836, 824},  {u"Grid", 58, 1, 31836, 848},
    {u"Browse", 17, 1, 31836, 817},       {u"Sound", 70, 0, 31836, 820},      {u"Rectangle", 2, 3, 31836, 802},
    {u"Progress", 22, 1, 31836, 822},     {u"PaintBox", 20, 1, 31836, 820},   {u"NoteBook", 23, 1, 31836, 823},
    {u"TreeView", 26, 1, 31836, 826},     {u"Slider", 21, 1, 31836, 821},     {u"VScrollBar", 9, 1, 31836, 809},
    {u"HScrollBar", 7, 1, 31836, 807},    {u"TabBox", 19, 1, 31836, 819},     {u"SpinBox", 14, 1, 31836, 814},
    {u"OLE", 8, 1, 31836, 808},           {u"ActiveX", 34, 3, 31836, 836},    {u"ReportViewer", 59, 3, 31836, 864},
    {u"Query", 48, 7, 31834, 828},        {u"StoredProc", 51, 7, 31834, 838}, {u"Database", 49, 7, 31834, 829},
    {u"Session", 50, 7, 31834, 830},      {u"DataModRef", 54, 3, 31834, 849}, {u"StreamFrame", 56, 2, 31835, 850},
    {u"Group", 35, 2, 31835, 837},
};
// clang-format on

// A record made here, outside the registry.
std::unique_ptr<CControlRegisterItem> LooseRecord(int32_t classId, int32_t bitmapId = -1, int32_t width = -1,
                                                  int32_t height = -1) {
  // The final false keeps the record out of the registry, so the unique_ptr alone owns it. Width
  // and height left at -1 give the 16 by 15 cell.
  return std::make_unique<CControlRegisterItem>(1, classId, nullptr, u"Loose", 31836, -1, nullptr, bitmapId, 0, 0,
                                                width, height, -1, false);
}

// A form that refuses check boxes and the ids from 37 to 46.
class PickyForm final : public CDefWind {
 public:
  int AcceptsKind(int kind) override { return kind != 13 && (kind < 37 || kind > 46); }
};

using ControlRegistryTest = FormFixture;

TEST_F(ControlRegistryTest, TheBuiltInRecordsComeInPaletteOrderWithTheirImageCells) {
  const auto& records = GetControlRegistry().Records();
  // At least, not exactly: records added at run time, such as the twins below, stay in the shared
  // registry behind the built-in ones.
  ASSERT_GE(records.size(), std::size(kPaletteOrder));
  for (size_t i = 0; i < std::size(kPaletteOrder); ++i) {
    const Record& want = kPaletteOrder[i];
    const CControlRegisterItem& r = *records[i];
    SCOPED_TRACE(Utf16ToUtf8(want.className));
    EXPECT_EQ(r.ClassName(), want.className);
    EXPECT_EQ(r.classId, want.classId);
    EXPECT_EQ(r.designerMask, want.designerMask);
    EXPECT_EQ(r.page, want.page);
    EXPECT_EQ(r.helpId, want.helpId);
    EXPECT_EQ(r.smallBitmapId, 400);
    // The class id is also the index of the image in a single row of cells. PushButton, id 5,
    // starts at 80 in the small strip and at 120 in the large one.
    EXPECT_EQ(r.smallX, want.classId * 16);
    EXPECT_EQ(r.smallY, 0);
    // Width and height are folded into one number: 16 * 100 + 15 is 1615, and the large cell of 24
    // by 23 gives 2423.
    EXPECT_EQ(r.smallWidth * 100 + r.smallHeight, 1615);
    EXPECT_EQ(r.largeBitmapId, 430);
    EXPECT_EQ(r.largeX, want.classId * 24);
    EXPECT_EQ(r.largeWidth * 100 + r.largeHeight, 2423);
    EXPECT_EQ(r.owned, 0);
    EXPECT_EQ(r.module, nullptr);
  }
}

TEST_F(ControlRegistryTest, LookupsIgnoreCaseAndTheFirstRecordWins) {
  CStockControlRegister& registry = GetControlRegistry();
  int32_t id = -1;
  EXPECT_TRUE(registry.FindIdByClassName(u"pushbutton", id));
  EXPECT_EQ(id, 5);
  EXPECT_FALSE(registry.FindIdByClassName(u"NoSuchClass", id));
  EXPECT_EQ(registry.FindById(16)->ClassName(), u"Image");
  EXPECT_EQ(registry.FindById(999), nullptr);
  EXPECT_EQ(registry.FindByName(u"NOTEBOOK")->classId, 23);
  EXPECT_EQ(FindControlRegisterItem(u"checkbox"), registry.FindById(13));
  // Two records of one name and one id: the earlier answers both lookups.
  static CControlRegisterItem twinA(0, 990, nullptr, u"Twin", -1, -1, nullptr, -1, 0, 0, -1, -1, -1, true);
  // The final true enters each record in the registry as it is constructed, so twinA, declared
  // first, comes before twinB. Both are static because the registry keeps their addresses after
  // this test ends.
  static CControlRegisterItem twinB(0, 990, nullptr, u"TWIN", -1, -1, nullptr, -1, 0, 0, -1, -1, -1, true);
  EXPECT_EQ(registry.FindByName(u"twin"), &twinA);
  EXPECT_EQ(registry.FindById(990), &twinA);
  // The bitmap id passed was -1, and the record ends up with 430, the large strip the built-in
  // records use.
  EXPECT_EQ(twinB.largeBitmapId, 430);  // self-registering
  // The Pointer is first and creates nothing; a class this program does
  // not make has no create routine and creates nothing either.
  CControlRegisterItem* first = nullptr;
  ASSERT_TRUE(registry.First(first));
  EXPECT_EQ(first->ClassName(), u"Pointer");
  CDefWind* form = OpenForm();
  IControlContainer* container = form;
  for (const char16_t* name : {u"Pointer", u"Group"}) {
    CControlRegisterItem* record = FindControlRegisterItem(name);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->create, nullptr) << Utf16ToUtf8(name);
    // A null create routine is an ordinary state, not an error: the call returns null and, as the
    // count below shows, adds nothing to the form.
    EXPECT_EQ(record->CreateControl(container, form, RECT{0, 0, 40, 20}, nullptr, nullptr), nullptr);
  }
  EXPECT_EQ(form->ControlCount(), 0);
  form->Release();
}

TEST_F(ControlRegistryTest, NamesAreMadeFromTheClassName) {
  // Only the first letter keeps its capital, so the B inside PushButton is lowered too.
  EXPECT_EQ(MakeUpperCopy(u"PushButton"), u"Pushbutton");
  EXPECT_EQ(FindControlRegisterItem(u"TreeView")->NameBase(), u"Treeview");
  CControlRegisterItem custom(8, 5, nullptr, u"My_Class_", -1, -1, nullptr, -1, 0, 0, -1, -1, -1, false);
  // Underscores become blanks, and the trailing one leaves nothing behind.
  EXPECT_EQ(custom.DisplayName(), u"My Class");
}

TEST_F(ControlRegistryTest, ARefusingContainerTakesFreeKindsOnlyWhenAllowedAndPlaceAnywhereAlways) {
  auto* form = new PickyForm();
  struct Case {
    int32_t classId;
    bool anywhere, allowFree, placeable;
  };
  // The form refuses 13, 40 and 46. Allowing free kinds helps 40 but neither 13 nor 46, so the
  // free range ends before 46 although the form's refusals include it. Placing anywhere lets 13
  // through even with free kinds not allowed, and 5 needs neither because the form accepts it.
  for (const Case& c : {Case{13, false, true, false}, Case{13, true, false, true}, Case{40, false, false, false},
                        Case{40, false, true, true}, Case{46, false, true, false}, Case{5, false, false, true}}) {
    auto record = LooseRecord(c.classId);
    record->placeAnywhere = c.anywhere;
    EXPECT_EQ(record->CanPlaceOn(form, c.allowFree), c.placeable) << c.classId << " " << c.anywhere;
  }
  EXPECT_TRUE(FindControlRegisterItem(u"Query")->CanPlaceOn(form, false)) << "a data component goes anywhere";
  form->Release();
}

TEST_F(ControlRegistryTest, AControlItsParentRefusesIsMadeInAContainerAtTheRectangle) {
  auto* form = new PickyForm();
  ASSERT_TRUE(form->CreateFormWindow());
  // CreateControl takes the container by reference and may redirect it, so it gets a variable of
  // its own while form still names the original parent.
  IControlContainer* container = form;
  ISupports* box = FindControlRegisterItem(u"CheckBox")->CreateControl(container, form, RECT{10, 20, 110, 44},
                                                                        nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  // The form gains one control, the wrapper; the check box is counted in the wrapper.
  ASSERT_EQ(form->ControlCount(), 1);
  CPellanPanelObject* wrapper = form->ControlAt(0);
  EXPECT_EQ(wrapper->Kind(), 24);
  EXPECT_EQ(container, ContainerOf(wrapper->GetLanguageObject())) << "the parent became the Container";
  ASSERT_EQ(container->ControlCount(), 1);
  CPellanPanelObject* check = container->ControlAt(0);
  EXPECT_EQ(check->Kind(), 13);
  const RECT outer = wrapper->GetPixelRect(), inner = check->GetPixelRect();
  EXPECT_EQ((std::vector<LONG>{outer.left, outer.top, outer.right, outer.bottom}), (std::vector<LONG>{10, 20, 110, 44}));
  // The wrapper takes the requested rectangle in the form's coordinates, and the check box fills
  // it from the wrapper's own origin: 110 - 10 is 100 wide and 44 - 20 is 24 high.
  EXPECT_EQ((std::vector<LONG>{inner.left, inner.top, inner.right, inner.bottom}), (std::vector<LONG>{0, 0, 100, 24}));
  box->Release();
  form->Release();
}

TEST_F(ControlRegistryTest, TheCacheLoadsABitmapOncePerIdAndModule) {
  CBitmapCache cache;
  HMODULE language = CurrentResourceHandle();
  // A second module is needed to show that the cache key is the id together with the module, not
  // the id alone.
  HMODULE other = LoadLibraryW(u"" VORN_STEPSKIN);
  ASSERT_NE(other, nullptr);
  CBitmapCacheItem* first = cache.Get(400, nullptr);
  ASSERT_NE(first->GetSafeHandle(), nullptr) << "the small palette images of the language library";
  EXPECT_EQ(first->module, language) << "no module: the language library";
  EXPECT_EQ(cache.Get(400, language), first);
  // A null module and the language library's handle are the same key, so the two calls counted
  // twice on one item.
  EXPECT_EQ(first->count, 2);
  CBitmapCacheItem* elsewhere = cache.Get(400, other);
  EXPECT_NE(elsewhere, first);
  EXPECT_EQ(cache.Items().size(), 2u);
  // An id that does not load still has an item, without a bitmap.
  EXPECT_EQ(cache.Get(9999, nullptr)->GetSafeHandle(), nullptr);
  // Each Get needs one Release. This one takes the count from 2 to 1 and the bitmap stays loaded;
  // the next takes it to 0 and removes the item.
  cache.Release(400, nullptr);
  EXPECT_EQ(first->count, 1);
  EXPECT_NE(first->GetSafeHandle(), nullptr);
  cache.Release(400, language);
  // The two left are id 400 of the other module and the empty item for 9999. From here on first
  // points to a freed item and must not be read.
  EXPECT_EQ(cache.Items().size(), 2u) << "the last holder freed it";
  cache.Release(400, language);  // none left: nothing happens
  CBitmapCacheItem* again = cache.Get(400, nullptr);
  EXPECT_EQ(again->count, 1);
  EXPECT_NE(again->GetSafeHandle(), nullptr) << "loaded again";
  FreeLibrary(other);
}

TEST_F(ControlRegistryTest, RecordsShareTheCachesBitmapAndGiveItBack) {
  auto a = LooseRecord(5, 400), b = LooseRecord(13, 400);
  // Looks up the holder count for id 400 of the language library in the shared cache, or 0 when
  // there is no such item. Other code may already hold that bitmap, so the checks compare with the
  // count taken beforehand.
  const auto holders = [] {
    for (const auto& item : TheBitmapCache().Items())
      if (item->id == 400 && item->module == CurrentResourceHandle()) return item->count;
    return 0;
  };
  const int before = holders();
  a->LoadBitmaps();
  b->LoadBitmaps();
  ASSERT_NE(a->smallBitmap, nullptr);
  EXPECT_EQ(a->smallBitmap, b->smallBitmap);
  EXPECT_EQ(holders(), before + 2);
  EXPECT_EQ(a->iconBitmap, nullptr) << "a 16 by 15 cell needs no icon copy";
  a->ReleaseResources();
  EXPECT_EQ(holders(), before + 1);
  // One record giving up its share must not unload the bitmap under the other.
  EXPECT_NE(b->smallBitmap->GetSafeHandle(), nullptr);
  b->ReleaseResources();
  EXPECT_EQ(holders(), before);
  // A larger cell gets its icon copy: the whole bitmap at 16 by 15.
  auto large = LooseRecord(5, 400, 24, 23);
  large->LoadBitmaps();
  BITMAP icon{};
  ASSERT_NE(large->iconBitmap, nullptr);
  // GetObjectW returns 0 on failure, so the size is read only after it has filled the structure.
  ASSERT_TRUE(GetObjectW(large->iconBitmap, sizeof icon, &icon));
  EXPECT_EQ(icon.bmWidth * 100 + icon.bmHeight, 1615);
  large->ReleaseResources();
  EXPECT_EQ(large->iconBitmap, nullptr);
  // A bitmap that does not load draws nothing.
  auto missing = LooseRecord(5, 9999);
  CDC dc;
  // A memory device context gives the drawing call a valid target without touching the screen.
  // Detach later hands the handle back so that DeleteDC can free it here.
  dc.Attach(CreateCompatibleDC(nullptr));
  EXPECT_FALSE(missing->DrawDragCursor(&dc, RGB(255, 255, 255), 0, 0));
  DeleteDC(dc.Detach());
  missing->ReleaseResources();
}

}  // namespace
}  // namespace vorn
