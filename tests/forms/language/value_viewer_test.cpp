// Viewer forms by the control class of their kind: without the class
// nothing opens (the real Image and Sound rows are set aside for these
// tests); with a class of that name (a stand-in of a fixed natural size
// here) the viewer form takes the content's size
// while ViewerSizeToFit is on, else the remembered rectangle, and a moved
// or sized viewer remembers its place under its own kind.
#include "forms/language/value_viewer.h"

#include <initializer_list>
#include <vector>

#include "forms/core/control_module.h"
#include "engine/builtins/settings_store.h"
#include "engine/objects/class_registry.h"
#include "engine/interp/value.h"
#include "forms/language/form_object.h"
#include "forms/services/control_registry.h"
#include "forms/core/form_window.h"
#include "forms/language/form_life.h"
#include "forms/core/form_window_base.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// A control whose content is 200 by 150 pixels of itself.
class FixedPicture final : public CWnd, public CPellanPanelObject {
 public:
  FixedPicture(IControlContainer* container, int32_t nameId);
  ISupports* QueryInterface(int id) override { return CPellanPanelObject::QueryInterface(id); }
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override { return MakeLanguageObject(kClassContainer); }
  SIZE ViewerNaturalSize() override { return {200, 150}; }
  // Whether the watched viewer form was still there when this control let
  // its viewer go (-1: it did not).
  void ReleaseMemoEditor() override {
    if (watchedViewer) viewerThereAtRelease = FormObjectOfWindow(watchedViewer) != nullptr;
    CPellanPanelObject::ReleaseMemoEditor();
  }
  static inline CDefWind* watchedViewer = nullptr;
  static inline int viewerThereAtRelease = -1;

 protected:
  ~FixedPicture() override {
    if (hwnd) DestroyWindow();
  }
  void PostNcDestroy() override {}
};

const ControlClassInfo kFixedPictureInfo = {
    u"FixedPicture", u"FIXEDPICTURE::FIXEDPICTURE", kKindImage,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new FixedPicture(container, nameId);
    },
};

FixedPicture::FixedPicture(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  kind_ = kKindImage;
  className = u"STATIC";
  style = WS_CHILD;
  ConstructControl(this, container, nameId, kFixedPictureInfo);
}

struct ValueViewerTest : FormFixture {
  static constexpr const char16_t* kStandIns[] = {u"Image", u"Sound"};
  void SetUp() override {
    FormFixture::SetUp();
    // The stand-ins' classes are not made until StandIn.
    for (const char16_t* name : kStandIns) {
      CControlRegisterItem* record = FindControlRegisterItem(name);
      real.push_back(record->create);
      record->create = nullptr;
    }
    value.MakeEmpty();
    value.SetString(u"binary x.bmp");
  }
  void TearDown() override {
    value.Release();
    for (size_t i = 0; i < std::size(kStandIns); ++i) FindControlRegisterItem(kStandIns[i])->create = real[i];
    SetDesktopViewerSizeToFit(1);
    FormFixture::TearDown();
  }
  static void StandIn() {
    for (const char16_t* name : kStandIns) FindControlRegisterItem(name)->create = &ControlModule<kFixedPictureInfo>::DesignerCreate;
  }
  // The viewer form of a kind, null when none opened.
  CDefWind* Open(int32_t kind) {
    ISupports* control = OpenFieldViewerForm(kind, u"x - Image", nullptr, value, nullptr, 0, u"");
    CPellanPanelObject* panel = control ? QueryAs<CPellanPanelObject>(control, kIidControl) : nullptr;
    return panel ? panel->FormWindow() : nullptr;
  }
  static double Number(CDefWind* form, const char16_t* name) {
    CVar cell;
    cell.MakeEmpty();
    EXPECT_TRUE(GetMemberByName(form->LanguageObject(), name, cell));
    const double n = cell.ToDouble();
    cell.Release();
    return n;
  }
  CVar value;
  std::vector<ControlCreateRoutine> real;
};

TEST_F(ValueViewerTest, KindsWithoutTheirControlClassOpenNothing) {
  const int formsBefore = CDefWind::OpenWindowCount();
  for (int32_t kind : std::initializer_list<int32_t>{kViewerImage, kViewerSound, kViewerOle, kViewerReport, kViewerReportFile, 0, 99}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Open(kind), nullptr);
    EXPECT_EQ(CDefWind::OpenWindowCount(), formsBefore);
  }
}

TEST_F(ValueViewerTest, AnImageViewerTakesItsContentsSizeOnlyWhileSizeToFitIsOn) {
  StandIn();
  SetImageViewerPosition(SettingRect{30, 40, 330, 290});
  CDefWind* fitted = Open(kViewerImage);
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(Number(fitted, u"width"), 200);
  EXPECT_EQ(Number(fitted, u"height"), 150);
  EXPECT_EQ(Number(fitted, u"left"), 30);

  // The viewer remembered its own place; the next one starts there.
  CloseForm(*FormObjectOfWindow(fitted), 0, nullptr);
  SetDesktopViewerSizeToFit(0);
  SetImageViewerPosition(SettingRect{30, 40, 330, 290});
  CDefWind* placed = Open(kViewerImage);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(Number(placed, u"left"), 30);
  EXPECT_EQ(Number(placed, u"top"), 40);
  EXPECT_EQ(Number(placed, u"width"), 300 - 2 * GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(Number(placed, u"height"), 250 - GetSystemMetrics(SM_CYCAPTION) - 2 * GetSystemMetrics(SM_CYFRAME));
}

TEST_F(ValueViewerTest, AMovedOrSizedViewerRemembersItsPlaceUnderItsOwnKind) {
  StandIn();
  SetTextEditorViewerPosition(SettingRect{});
  struct Case {
    int32_t kind;
    SettingRect (*stored)();
  } cases[] = {{kViewerImage, GetImageViewerPosition}, {kViewerSound, GetSoundPlayerPosition}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CDefWind* viewer = Open(c.kind);
    ASSERT_NE(viewer, nullptr);
    MoveWindow(viewer->hwnd, 12, 14, 250, 180, 1);
    EXPECT_EQ(c.stored(), (SettingRect{12, 14, 262, 194}));
    SetWindowPos(viewer->hwnd, nullptr, 20, 22, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(c.stored(), (SettingRect{20, 22, 270, 202})) << "a move alone is remembered too";
  }
  EXPECT_EQ(GetTextEditorViewerPosition(), SettingRect{}) << "another kind's place stays";
}

TEST_F(ValueViewerTest, AFileOpensInTheImageViewerAndAReportInTheReportViewerOnceTheirControlsAreThere) {
  EXPECT_EQ(ErrorOf([&] { OpenFileViewer(false, u"x.bmp", value, u"x"); }), "198 (Image)");
  EXPECT_EQ(ErrorOf([&] { OpenReportViewerForm(nullptr, u"Sales", u"sales.rep", true); }), "198 (ReportViewer)");
  StandIn();
  ISupports* control = OpenFileViewer(false, u"C:\\pics\\x.bmp", value, u"ignored");
  ASSERT_NE(control, nullptr);
  auto* viewer = static_cast<CDefFormWind*>(QueryAs<CPellanPanelObject>(control, kIidControl)->FormWindow());
  EXPECT_EQ(viewer->ViewerInfoText(), u"360C:\\pics\\x.bmp") << "an image file viewer";
  EXPECT_TRUE(viewer->IsSystemViewerForm());
  CVar text;
  text.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(viewer->LanguageObject(), u"text", text));
  EXPECT_EQ(std::u16string(text.View()), u"") << "a file's viewer is not titled by the caller";
  text.Release();
  // A second viewer without an owner does not cover the first exactly.
  ISupports* next = OpenFileViewer(true, u"y.bmp", value, u"");
  ASSERT_NE(next, nullptr);
  CDefWind* second = QueryAs<CPellanPanelObject>(next, kIidControl)->FormWindow();
  EXPECT_EQ(Number(second, u"left") - Number(viewer, u"left"), 24);
  EXPECT_EQ(Number(second, u"top") - Number(viewer, u"top"), 24);
}

// At the end of the run the forms go from the last opened: the viewer's
// window goes before its owner's form lets the viewer go, and the viewer's
// form is still there for it.
TEST_F(ValueViewerTest, AViewerWhoseWindowWentFirstIsStillThereWhenItsOwnerLetsItGo) {
  StandIn();
  ISupports* ownerForm = NewFormLanguageObject(-1, false);
  CDefFormWind& ownerWindow = *FormObjectOf(ownerForm)->FormWindow();
  ISupports* ownerControl = ControlModule<kFixedPictureInfo>::DesignerCreate(
      static_cast<IControlContainer*>(&ownerWindow), RECT{0, 0, 20, 20}, nullptr);
  ASSERT_NE(ownerControl, nullptr);
  vorn::OpenForm(*FormObjectOf(ownerForm));
  auto* owner = QueryAs<CPellanPanelObject>(ownerControl, kIidControl);
  ISupports* control = OpenFieldViewerForm(kViewerImage, u"x - Image", nullptr, value, owner, 0, u"");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(HasOpenViewer(*owner));
  // The viewer's window object is held here, so that looking it up after
  // its form went stays sound.
  CDefWind* viewer = QueryAs<CPellanPanelObject>(control, kIidControl)->FormWindow();
  viewer->AddRef();
  FixedPicture::watchedViewer = viewer;
  EndAllFormWindows();
  FixedPicture::watchedViewer = nullptr;
  // The viewer's form, ended first, tells its owner as a close does, so the
  // owner lets it go during that close (the window no longer names the form
  // then); the owner's counted hold keeps the object itself until that moment,
  // which the sanitizer build checks on this path.
  EXPECT_NE(FixedPicture::viewerThereAtRelease, -1) << "the owner let its viewer go";
  EXPECT_FALSE(HasOpenViewer(*owner));
  EXPECT_EQ(FormObjectOfWindow(viewer), nullptr) << "let go, the viewer's form goes";
  viewer->Release();
  ownerControl->Release();
  ownerForm->Release();
}

}  // namespace
}  // namespace vorn
