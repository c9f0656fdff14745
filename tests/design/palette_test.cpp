// The palettes' item lists: which classes each component palette offers
// and in what order, pages as runs of items, and the drag tokens that name
// an item only while its list stands. The palette's window in the headless
// frame: its buttons by page and draw mode (PNG goldens), the scroll bar,
// the tool tips, the default position, and a press that only chooses.
#include "design/palette/palette_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tool_bars.h"
#include "design/palette/palette_cursor.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/os/common_controls.h"
#include "host/os/gdi_text.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"
#include "tests/command_update_probe.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

// The names come out in list order, so index 0 can be checked for the Pointer and whole lists can
// be compared with ==.
std::vector<std::u16string> Names(CPaletteBar& bar) {
  std::vector<std::u16string> names;
  for (const auto& item : bar.List().Items()) names.push_back(item->ClassName());
  return names;
}

// An exact, case-sensitive comparison, unlike the list's own FindByName, which finds ItemB when
// asked for "itemb".
bool Has(const std::vector<std::u16string>& names, std::u16string_view name) {
  for (const std::u16string& n : names)
    if (n == name) return true;
  return false;
}

using PaletteTest = FormFixture;

// The expected classes are spot checks by name; the loop over the items then ties every entry to
// the control registry by address, so a palette that copied records instead of listing the
// registry's own would fail.
TEST_F(PaletteTest, EachComponentPaletteOffersTheClassesOfItsDesigner) {
  struct Case {
    CPaletteBar* bar;
    std::vector<const char16_t*> offered, refused;
  };
  const Case cases[] = {
      {&GetFormControlPalette(), {u"EntryField", u"PushButton", u"Query", u"DataModRef"}, {u"StreamFrame", u"Group", u"Sound"}},
      {&GetReportControlPalette(), {u"Text", u"Line", u"Query"}, {u"EntryField", u"PushButton", u"Sound"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::u16string> names = Names(*c.bar);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], u"Pointer");
    // The failure label is the first four characters, narrowed one by one. Each name in the table
    // has at least four, which keeps the range inside the literal; keep that in mind when adding a
    // class.
    for (const char16_t* name : c.offered) EXPECT_TRUE(Has(names, name)) << std::string(name, name + 4);
    for (const char16_t* name : c.refused) EXPECT_FALSE(Has(names, name)) << std::string(name, name + 4);
    // The built-in classes are the registry's records, in its order: each
    // record's order is its place there.
    const auto& items = c.bar->List().Items();
    const auto& records = GetControlRegistry().Records();
    for (size_t i = 0; i < items.size(); ++i) {
      // The search compares addresses, not names. The distance from the start of the registry is
      // then the value that the record's order field must hold.
      const auto at = std::find(records.begin(), records.end(), items[i].get());
      ASSERT_NE(at, records.end());
      EXPECT_EQ(items[i]->order, static_cast<int32_t>(at - records.begin()));
      // Strictly rising but not necessarily consecutive: classes that this palette refuses leave
      // gaps in the numbers.
      if (i > 0) EXPECT_GT(items[i]->order, items[i - 1]->order);
    }
  }
  // Compared as a whole list, so an added, missing or reordered class fails here, while the two
  // palettes above are only sampled.
  EXPECT_EQ(Names(GetDataModuleControlPalette()),
            (std::vector<std::u16string>{u"Pointer", u"Query", u"StoredProc", u"Database", u"Session"}));
}

// A palette of another designer gives its own items: the report designer
// attaches one this way.
struct ListedTool {
  // Not owned; the tables use string literals, and the palette copies the text when it is built.
  const char16_t* name;
  // Also picks the picture: the cell's x is this number times the cell width, in the small and in
  // the large strip.
  int32_t classId;
  // Neighbouring tools with the same number share one tab.
  int32_t page;
};

// A palette with a fixed, known item list, so the tests can count buttons and pages without
// depending on the registry. It answers as the report palette, which is why the fixture sets the
// report designer's settings and the position test reads that designer's stored rectangle.
// LoadItems rebuilds the list from tools_ on every load.
class ListedPalette final : public CPaletteBar {
 public:
  // For tests that care only about pages: the tools are named by index, so pages {31836, 31836}
  // give ItemA and ItemB, and all share class 4.
  explicit ListedPalette(std::vector<int32_t> pages) {
    for (size_t i = 0; i < pages.size(); ++i)
      tools_.push_back({u"Item" + std::u16string(1, static_cast<char16_t>(u'A' + i)), 4, pages[i]});
  }
  explicit ListedPalette(const std::vector<ListedTool>& tools) {
    for (const ListedTool& tool : tools) tools_.push_back({tool.name, tool.classId, tool.page});
  }
  PaletteKind Kind() const override { return kPaletteReportControls; }
  int32_t DesignerKind() const override { return kDesignerReport; }
  // The list is kept until a rebuild is forced; the drag token test relies on this.
  bool CachesItems() const override { return true; }
  bool RevertsToPointer() const override { return true; }

 protected:
  // Clearing first keeps a reload from appending the tools a second time. The Pointer goes in
  // before the tools, so it is item 0 and the first button. Every load makes new tool records, so
  // a record pointer taken before a reload must not be used after it.
  void LoadItems(PaletteList& list) override {
    list.Clear();
    list.Append(PointerRecord());
    // Each tool has its class's small and large pictures.
    for (const Tool& tool : tools_) {
      // The small picture lies at x = class times 16 in its strip: class 6 starts at 96, class 48
      // at 768. The large picture, set below, uses the same cell number with the large width.
      auto item = std::make_unique<CControlRegisterItem>(kDesignerReport, tool.classId, nullptr, tool.name, tool.page,
                                                         -1, nullptr, 400, tool.classId * 16, 0, -1, -1, -1, false);
      item->largeBitmapId = kPaletteLargeImages;
      item->largeX = tool.classId * kPaletteLargeWidth;
      list.Append(std::move(item));
    }
  }

 private:
  // Owns its name, so a palette does not depend on the table it was built from.
  struct Tool {
    std::u16string name;
    int32_t classId, page;
  };
  // Kept for the palette's whole life, because a forced rebuild reads it again.
  std::vector<Tool> tools_;
};

// Two custom classes on one base differ only in the bitmap id: the one that loads is its own
// picture record, the other falls back to the base record for both the palette button and the drag
// cursor.
TEST_F(PaletteTest, ACustomClassWhosePictureDoesNotLoadShowsItsBaseClasss) {
  CControlRegisterItem* base = GetControlRegistry().FindByName(u"EntryField");
  ASSERT_NE(base, nullptr);
  ASSERT_EQ(base->PictureRecord(), base);
  CControlRegisterItemCustom plain(u"MYFIELD", *base), broken(u"MYOTHER", *base);
  broken.smallBitmapId = 9999;
  EXPECT_EQ(plain.PictureRecord(), &plain) << "by default its own cell of the base's strip";
  EXPECT_EQ(broken.PictureRecord(), base);
  // The same handle, not just an equal picture: the fallback shares the base's bitmap.
  EXPECT_EQ(PictureOfItem(&broken, false).bitmap, static_cast<HBITMAP>(base->smallBitmap->GetSafeHandle()));
  CDC dc;
  dc.Attach(CreateCompatibleDC(nullptr));
  EXPECT_TRUE(broken.DrawDragCursor(&dc, RGB(255, 255, 255), 0, 0));
  // Detached before deletion, so that the CDC's destructor does not delete the same handle again.
  DeleteDC(dc.Detach());
  plain.ReleaseResources();
  broken.ReleaseResources();
}

// The list is Pointer, ItemA, ItemB, ItemC, ItemD. A page is a run of equal neighbours, not a set:
// ItemA and ItemB form the first, ItemC the second, and ItemD a third with the first one's number.
// The Pointer belongs to no page, so the first run counts 2, but it does take index 0, so ItemD's
// run starts at 4.
TEST_F(PaletteTest, APageThatComesBackMakesASecondTab) {
  ListedPalette bar({31836, 31836, 31834, 31836});
  const std::vector<PalettePage> pages = bar.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].page, 31836);
  EXPECT_EQ(pages[0].count, 2u);
  EXPECT_EQ(pages[1].page, 31834);
  EXPECT_EQ(pages[2].first, 4u);
}

TEST_F(PaletteTest, ADragTokenNamesItsItemOnlyWhileTheListStands) {
  ListedPalette bar({31836, 31836});
  CControlRegisterItem* item = bar.List().FindByName(u"itemb");
  ASSERT_NE(item, nullptr);
  // The checks below take the token apart: the low 16 bits are the item's index and the top four
  // tell the palette. ItemB is item 2 of three, so clearing the low half names the Pointer, and
  // adding 9 gives index 11, past the end.
  const uint32_t token = bar.TokenOf(item);
  EXPECT_EQ(bar.ItemOfToken(token), item);
  EXPECT_EQ(bar.ItemOfToken(token & 0xFFFF0000u), nullptr) << "the Pointer is never dropped";
  EXPECT_EQ(bar.ItemOfToken((token & 0x0FFFFFFFu) | (5u << 28)), nullptr) << "another palette's token";
  EXPECT_EQ(bar.ItemOfToken(token + 9), nullptr) << "past the list";
  // Pressed before the rebuilds, so that there is a current tool for the forced reload to carry
  // over.
  EXPECT_TRUE(bar.PressTool(u"ItemB"));
  bar.RequestRebuild(false);
  EXPECT_EQ(bar.ItemOfToken(token), item) << "a kept list is not reloaded without force";
  bar.RequestRebuild(true);
  EXPECT_EQ(bar.ItemOfToken(token), nullptr) << "the list was reloaded";
  ASSERT_NE(bar.CurrentTool(), nullptr);
  // Compared by name because the reload replaced the record; the item pointer from before is no
  // longer valid here.
  EXPECT_EQ(bar.CurrentTool()->ClassName(), u"ItemB") << "the tool is kept by name";
  EXPECT_TRUE(bar.PressTool(u"Pointer"));
  // The Pointer counts as no tool: pressing it succeeds and leaves the current tool null.
  EXPECT_EQ(bar.CurrentTool(), nullptr);
  EXPECT_FALSE(bar.PressTool(u"Nothing"));
}

// ---- the window ----

struct PaletteWindow : FormFixture {
  // The settings are global and outlive a test, so each test starts from the same values: tabs on,
  // images only, small flat buttons, a floating report palette. A test that needs others sets them
  // before it shows its bar, or rebuilds the bar afterwards.
  void SetUp() override {
    FormFixture::SetUp();
    InitSettingsFileName(u"");
    SetToolbarsComponentShowTabs(1);
    SetToolbarsComponentDrawMode(0);
    SetToolbarsComponentDockable(0);
    SetToolbarsShowTooltips(1);
    SetToolbarsFlatButtons(1);
    SetToolbarsLargeButtons(0);
    FlatToolBarsAvailable() = true;
    SetToolbarsReportDesignerComponent(1);
    SetToolbarsReportDesignerComponentFloat(1);
    // An empty rectangle stands for no stored position, which makes the palette work out its
    // default one.
    SetToolbarsReportDesignerComponentPosition(SettingRect{});
    ShowWindow(frameHandle, SW_SHOW);
  }
  // The list style test switches these two; they are put back here so that tests outside this
  // fixture do not inherit them.
  void TearDown() override {
    FlatToolBarsAvailable() = true;
    SetToolbarsLargeButtons(0);
    FormFixture::TearDown();
  }
  // As the template's bars show: made, placed, then shown by the frame.
  static bool ShowBar(CPaletteBar& bar) {
    // The dock site exists only once Show has succeeded, so both are checked before the frame is
    // asked to show the bar. The last argument, false, shows it at once instead of delaying it.
    if (!bar.Show(nullptr) || !bar.dockSite) return false;
    bar.dockSite->ShowControlBar(&bar, true, false);
    return true;
  }
  // Takes the button's position in the strip and returns its command id, which the other strip
  // calls expect.
  static UINT ButtonId(CPaletteBar& bar, int index) {
    TBBUTTON button{};
    bar.Strip().SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    return static_cast<UINT>(button.idCommand);
  }
  // The user sizes the floating frame: the bar takes the size, the frame fits it.
  static void Size(CPaletteBar& bar, int width, int height) {
    // Two commits, as in a drag of the frame's border: the first length is a width, the second is
    // read as a height because of LM_LENGTHY.
    bar.CalcDynamicLayout(width, LM_HORZ | LM_COMMIT);
    bar.CalcDynamicLayout(height, LM_HORZ | LM_COMMIT | LM_LENGTHY);
    auto* frame = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandle(GetAncestor(bar.hwnd, GA_ROOT)));
    // A fatal assertion leaves only this helper; the calling test goes on, so its own checks must
    // still catch a wrong size.
    ASSERT_NE(frame, nullptr);
    frame->FitToBar();
  }
};

// Two pages: the first shows the Pointer and three tools, four buttons; with tabs off all four
// tools and the Pointer give five.
const std::vector<ListedTool> kThreeAndOne = {
    {u"EntryField", 6, 31836}, {u"PushButton", 5, 31836}, {u"CheckBox", 13, 31836}, {u"Query", 48, 31834}};

// The widest class name of the first page in the strip's font, + 2.
int TextWidthOfPage(CPaletteBar& bar) {
  // Measured on the strip's own device context with the default GUI font, so the expected widths
  // follow the machine's font instead of being fixed numbers. The names must match the first page
  // of kThreeAndOne plus the Pointer.
  HDC dc = GetDC(bar.Strip().hwnd);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int widest = 0;
  for (const char16_t* name : {u"Pointer", u"EntryField", u"PushButton", u"CheckBox"}) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, name, static_cast<int>(std::u16string(name).size()), &extent);
    widest = std::max<int>(widest, extent.cx);
  }
  // The old font goes back before the context is released.
  SelectObject(dc, old);
  ReleaseDC(bar.Strip().hwnd, dc);
  return widest + 2;
}

TEST_F(PaletteWindow, APageOfThreeToolsShowsFourButtonsSizedByTheDrawMode) {
  ListedPalette bar(kThreeAndOne);
  ASSERT_TRUE(ShowBar(bar));
  ASSERT_NE(bar.hwnd, nullptr);
  EXPECT_TRUE(bar.IsFloating());
  EXPECT_EQ(bar.Tabs().GetItemCount(), 2);
  EXPECT_EQ(bar.Tabs().GetCurSel(), 0);
  ASSERT_EQ(bar.Strip().GetButtonCount(), 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ButtonId(bar, k), kPaletteFirstButton + static_cast<UINT>(k));
  EXPECT_EQ(bar.ItemOfButton(kPaletteFirstButton)->ClassName(), u"Pointer");
  EXPECT_TRUE(bar.Strip().IsButtonChecked(kPaletteFirstButton)) << "the pointer is down";
  // Images only: the picture cell + 7 by + 6.
  EXPECT_EQ(bar.ButtonSize().cx, 23);
  // The small cell is 16 by 15, hence 16 + 7 = 23 and 15 + 6 = 21.
  EXPECT_EQ(bar.ButtonSize().cy, 21);
  // Texts only: as wide as the widest class name + 9.
  SetToolbarsComponentDrawMode(1);
  // The bar is already up, so the changed mode is applied by rebuilding its buttons.
  ASSERT_TRUE(bar.RebuildButtons(0));
  EXPECT_EQ(bar.ButtonSize().cx, TextWidthOfPage(bar) + 7);
  // Without tabs every tool shows on one strip and no tab is selected.
  SetToolbarsComponentShowTabs(0);
  ASSERT_TRUE(bar.RebuildButtons(0));
  bar.FillTabs(0);
  EXPECT_EQ(bar.Strip().GetButtonCount(), 5);
  EXPECT_EQ(bar.Tabs().GetItemCount(), 0);
  bar.DestroyWindow();
}

TEST_F(PaletteWindow, TheListStyleAndLargeButtonsSizeTheButtons) {
  TEXTMETRICW metrics{};
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  // The height of one line of text, which a button gains when its text stands below the image.
  const int line = metrics.tmHeight + metrics.tmExternalLeading;
  struct Case {
    int mode;
    bool large, listAvailable;
    bool list;
    int cellWidth, cellHeight;
    bool textBelow;
  };
  // clang-format off
  const Case cases[] = {
      // mode large available list  cell     text below
      {3,    false, true,     true,  16, 15, false},  // the text right of the image
      {3,    true,  true,     true,  24, 23, false},
      {3,    false, false,    false, 16, 15, true},   // no list style: as mode 2
      {0,    true,  true,     false, 24, 23, false},  // the large pictures of bitmap 430
      {2,    true,  true,     false, 24, 23, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.large ? " large" : "")
                                    << (c.listAvailable ? "" : " without list style"));
    SetToolbarsComponentDrawMode(c.mode);
    SetToolbarsLargeButtons(c.large ? 1 : 0);
    FlatToolBarsAvailable() = c.listAvailable;
    // Made after the settings of the case, so the strip is created with the right style from the
    // start.
    ListedPalette bar(kThreeAndOne);
    ASSERT_TRUE(ShowBar(bar));
    const int text = c.mode == 0 ? 0 : TextWidthOfPage(bar);
    EXPECT_EQ((bar.Strip().GetStyle() & TBSTYLE_LIST) != 0, c.list);
    EXPECT_EQ((bar.Strip().GetStyle() & TBSTYLE_FLAT) != 0, c.listAvailable) << "flat buttons need it too";
    // Beside the image, text and cell add up with 4 pixels between them; below it, the wider of
    // the two decides. With images only the text counts 0, so a large button is 24 + 7 = 31 wide
    // and 23 + 6 = 29 high.
    const int width = c.list ? text + c.cellWidth + 4 : std::max(text, c.cellWidth);
    EXPECT_EQ(bar.ButtonSize().cx, width + 7);
    EXPECT_EQ(bar.ButtonSize().cy, c.cellHeight + 6 + (c.textBelow ? line : 0));
    bar.DestroyWindow();
  }
}

TEST_F(PaletteWindow, AStripTallerThanTheBarShowsTheScrollBarUntilTheBarGrows) {
  ListedPalette bar(kThreeAndOne);
  // Set before the bar shows, so all five buttons lie on one strip.
  SetToolbarsComponentShowTabs(0);
  ASSERT_TRUE(ShowBar(bar));
  // 40 pixels hold one 23-pixel button but not two, so five rows of 21 need 105 pixels, more than
  // the bar's 60.
  Size(bar, 40, 60);
  ASSERT_TRUE(bar.ScrollBarShown());
  EXPECT_TRUE(IsWindowVisible(bar.ScrollBar().hwnd));
  RECT host{};
  bar.Host().GetClientRect(&host);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(bar.ScrollBar().hwnd, SB_CTL, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, bar.StripHeight());
  EXPECT_EQ(static_cast<int>(info.nPage), host.bottom - host.top);
  EXPECT_GT(bar.StripHeight(), host.bottom - host.top);
  // The buttons wrapped into a column: each tip lies on its button.
  ASSERT_NE(bar.ToolTips(), nullptr);
  for (int k = 0; k < bar.Strip().GetButtonCount(); ++k) {
    TOOLINFOW tool{};
    // The control reads the size field first, then finds the tool by window and id together; both
    // must be the ones the bar registered.
    tool.cbSize = sizeof tool;
    tool.hwnd = bar.Strip().hwnd;
    tool.uId = kPaletteFirstButton + static_cast<UINT>(k);
    ASSERT_TRUE(bar.ToolTips()->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    RECT button{};
    bar.Strip().GetItemRect(k, &button);
    EXPECT_EQ(std::make_pair(tool.rect.left, tool.rect.top), std::make_pair(button.left, button.top)) << k;
    EXPECT_EQ(std::make_pair(tool.rect.right, tool.rect.bottom), std::make_pair(button.right, button.bottom)) << k;
  }
  // A line is a button's height; the end is the range less a page.
  bar.Scroll(SB_LINEDOWN, 0);
  EXPECT_EQ(bar.ScrollPosition(), bar.ButtonSize().cy);
  RECT strip{};
  bar.Strip().GetWindowRect(&strip);
  POINT origin{0, 0};
  ClientToScreen(bar.Host().hwnd, &origin);
  // The strip's rectangle is in screen coordinates, so the host's client origin is subtracted to
  // get its offset inside the host.
  EXPECT_EQ(strip.top - origin.y, -bar.ButtonSize().cy) << "the strip moves up";
  // Far beyond the end on purpose: the position must be clamped, not taken as given.
  bar.Scroll(SB_THUMBTRACK, 10000);
  EXPECT_EQ(bar.ScrollPosition(), bar.StripHeight() - (host.bottom - host.top));
  // Large enough for every button. The position was at its end just before, so the 0 below shows
  // that growing resets it.
  Size(bar, 200, 400);
  EXPECT_FALSE(bar.ScrollBarShown());
  EXPECT_FALSE(IsWindowVisible(bar.ScrollBar().hwnd));
  EXPECT_EQ(bar.ScrollPosition(), 0);
  bar.DestroyWindow();
}

TEST_F(PaletteWindow, ToolTipsNameTheClassesUnlessTheyAreOff) {
  ListedPalette bar(kThreeAndOne);
  ASSERT_TRUE(ShowBar(bar));
  ASSERT_NE(bar.ToolTips(), nullptr);
  // The Pointer and the three tools of the selected page; Query on the other tab has no tip yet.
  EXPECT_EQ(bar.ToolTips()->GetToolCount(), 4);
  SetToolbarsShowTooltips(0);
  // With the setting off this also removes the tips that already exist.
  bar.MakeToolTips();
  EXPECT_EQ(bar.ToolTips(), nullptr);
  bar.DestroyWindow();
}

TEST_F(PaletteWindow, AnEmptyStoredPositionGivesTheDefaultRectangleStoredAtOnce) {
  ListedPalette bar(kThreeAndOne);
  RECT frame{};
  GetWindowRect(frameHandle, &frame);
  // Ten pixels in from the main frame's corner, 200 wide and a third of the frame high: a frame at
  // 0,0 that is 600 high gives 10, 10, 210, 210. The bar is never shown here; the position does
  // not need its window.
  const SettingRect expected{frame.left + 10, frame.top + 10, frame.left + 210,
                             frame.top + 10 + (frame.bottom - frame.top) / 3};
  EXPECT_EQ(bar.GetPosition(), expected);
  EXPECT_EQ(GetToolbarsReportDesignerComponentPosition(), expected);
  SetToolbarsReportDesignerComponentPosition(SettingRect{100, 120, 300, 400});
  EXPECT_EQ(bar.GetPosition(), (SettingRect{100, 120, 300, 400}));
}

TEST_F(PaletteWindow, APressWithoutMovingChoosesTheToolAndThePointerDropsTheCursor) {
  ListedPalette bar(kThreeAndOne);
  ASSERT_TRUE(ShowBar(bar));
  RECT button{};
  bar.Strip().GetItemRect(1, &button);
  // A few pixels inside the button, then turned into screen coordinates, which SelectTool is
  // given.
  POINT at{button.left + 3, button.top + 3};
  ClientToScreen(bar.Strip().hwnd, &at);
  // Nothing more comes from the mouse: the press is a click, no drag.
  bar.SelectTool(kPaletteFirstButton + 1, at);
  ASSERT_NE(bar.CurrentTool(), nullptr);
  EXPECT_EQ(bar.CurrentTool()->ClassName(), u"EntryField");
  EXPECT_TRUE(bar.Strip().IsButtonChecked(kPaletteFirstButton + 1));
  EXPECT_FALSE(bar.Strip().IsButtonChecked(kPaletteFirstButton));
  EXPECT_EQ(CPaletteBar::Current(), &bar);
  ASSERT_NE(bar.DragCursor(), nullptr);
  EXPECT_NE(bar.DragCursor()->Handle(), nullptr);
  // Choosing the Pointer undoes all of it: no current tool, no drag cursor, and its own button
  // down again.
  bar.SelectTool(kPaletteFirstButton, at);
  EXPECT_EQ(bar.CurrentTool(), nullptr);
  EXPECT_EQ(bar.DragCursor(), nullptr);
  EXPECT_TRUE(bar.Strip().IsButtonChecked(kPaletteFirstButton));
  bar.DestroyWindow();
}

TEST_F(PaletteWindow, ADoubleClickBesideTheToolsDocksTheBar) {
  // Set before the bar is made; the fixture turns docking off.
  SetToolbarsComponentDockable(1);
  ListedPalette bar(kThreeAndOne);
  ASSERT_TRUE(ShowBar(bar));
  ASSERT_TRUE(bar.IsFloating());
  RECT last{};
  bar.Strip().GetItemRect(bar.Strip().GetButtonCount() - 1, &last);
  // On the last button's row but 20 pixels to its right, so the click reaches the strip without
  // hitting a tool.
  bar.Strip().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(last.right + 20, last.top + 5));
  EXPECT_FALSE(bar.IsFloating()) << "docked as a double click on the bar docks it";
  EXPECT_EQ(bar.CurrentTool(), nullptr) << "no tool was chosen";
  bar.DestroyWindow();
}

TEST_F(PaletteWindow, ComponentRevertToPointerIsOneSettingOfTheComponentPalettes) {
  CPaletteBar* const bars[] = {&GetFormControlPalette(), &GetReportControlPalette()};
  SetToolbarsComponentRevertToPointer(0);
  for (CPaletteBar* bar : bars) {
    // Line is a class that both palettes offer.
    ASSERT_TRUE(bar->PressTool(u"Line"));
    bar->ToolPlaced();
    EXPECT_NE(bar->CurrentTool(), nullptr) << "off: the tool stays for the next placement";
  }
  SetToolbarsComponentRevertToPointer(1);
  for (CPaletteBar* bar : bars) {
    // Relies on the first loop having left a tool chosen in each palette. It also leaves both
    // shared palettes on the Pointer for later tests.
    bar->ToolPlaced();
    EXPECT_EQ(bar->CurrentTool(), nullptr) << "on: back to the pointer";
  }
}

TEST_F(PaletteWindow, AlwaysOnTopFromItsMenuKeepsTheBarShownAndItsFrameAboveTheOthers) {
  SetToolbarsComponentAlwaysOnTop(0);
  ListedPalette bar(kThreeAndOne);
  ASSERT_TRUE(ShowBar(bar));
  CommandUpdateProbe mark(4895);
  mark.DoUpdate(&bar, false);
  EXPECT_EQ(mark.check, 0);
  EXPECT_FALSE(GetWindowLongW(GetAncestor(bar.hwnd, GA_ROOT), GWL_EXSTYLE) & WS_EX_TOPMOST);
  for (int on : {1, 0}) {
    // The answer is queued first, because the menu waits for a choice and takes this one. Each
    // pass picks the same command, so the setting goes on and then off again.
    PushModalAnswer(u"menu 4895");
    bar.ShowContextMenu(POINT{40, 40});
    EXPECT_EQ(GetToolbarsComponentAlwaysOnTop(), on);
    EXPECT_TRUE(bar.IsVisible() && bar.IsFloating()) << "the bar stays where it is";
    EXPECT_EQ((GetWindowLongW(GetAncestor(bar.hwnd, GA_ROOT), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, on == 1);
    mark.DoUpdate(&bar, false);
    EXPECT_EQ(mark.check, on);
  }
  // The mouse over an always-on-top palette raises it above another window
  // kept on top (while the main window is active).
  HWND other = CreateWindowExW(WS_EX_TOPMOST, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  SetActiveWindow(frameHandle);
  // The loop ended with the setting off, so this turns it on.
  bar.ToggleAlwaysOnTop();
  const HWND floating = GetAncestor(bar.hwnd, GA_ROOT);
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Makes sure that some window really is above the palette; otherwise the check after the mouse
  // move would pass without any raising.
  ASSERT_NE(GetWindow(floating, GW_HWNDPREV), nullptr);
  bar.Strip().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // No window before it in the z-order means that it is at the very top.
  EXPECT_EQ(GetWindow(floating, GW_HWNDPREV), nullptr);
  DestroyWindow(other);
  bar.DestroyWindow();
}

// Five pictures from four modes: passes 0 to 3 draw small buttons, and pass 4 wraps to mode 0 with
// large ones.
TEST_F(PaletteWindow, TheFourDrawModesAndLargeButtonsAsPictures) {
  // Mode 3 is the list style; the last picture has the large images.
  for (int mode = 0; mode < 5; ++mode) {
    SetToolbarsComponentDrawMode(mode % 4);
    SetToolbarsLargeButtons(mode == 4 ? 1 : 0);
    ListedPalette bar(kThreeAndOne);
    ASSERT_TRUE(ShowBar(bar));
    // A fixed size, so the buttons wrap the same way in every run.
    Size(bar, 200, 150);
    // Painting may still be waiting in the message queue; it is dispatched before the picture is
    // taken, or the picture could show a window not yet drawn.
    MSG owed;
    while (PeekMessageW(&owed, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&owed);
    testing_pictures::ExpectMatchesGolden(GetAncestor(bar.hwnd, GA_ROOT), DESIGN_GOLDEN,
                                          mode == 4 ? std::string("palette_bar_large")
                                                    : "palette_bar_mode" + std::to_string(mode));
    bar.DestroyWindow();
  }
}

}  // namespace
}  // namespace vorn
