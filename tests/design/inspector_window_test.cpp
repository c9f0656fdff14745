// The inspector's window in the headless frame: a floating bar placed from
// the settings with its tool bar, object combo, page tabs and the owner-drawn
// property list under them; the list drawn with expanded and collapsed
// categories and the current row with its editor and value arrow (PNG golden); the tabs, the tool bar's commands and states,
// the mouse and keys on the list, the keys made the inspector's commands
// and Tab's focus stops, the combo's tree of the design object (PNG golden
// of its dropped list), always on top, the buttons' options,
// and the private messages that find the inspector and the list.
#include "design/inspector/inspector_bar.h"

#include <string>
#include <vector>

#include "design/inspector/prop_editors.h"
#include "design/inspector/prop_list_box.h"
#include "engine/objects/property_bag.h"
#include "design/inspector/property_inspector.h"
#include "engine/builtins/set_state.h"
#include "engine/objects/child_marks.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/value.h"
#include "forms/core/form_interfaces.h"
#include "forms/services/control_registry.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/os/input.h"
#include "tests/design/fake_design_surface.h"
#include "tests/forms/form_fixture.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

using FakeSurface = FakeDesignSurface;

struct InspectorWindow : FormFixture {
  ISupports* form = nullptr;
  FakeSurface surface;
  // The value buttons are bitmap push buttons, whose class the library registers.
  static void SetUpTestSuite() {
    static HMODULE buttons = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
    ASSERT_NE(buttons, nullptr);
  }
  void SetUp() override {
    FormFixture::SetUp();
    InitSettingsFileName(u"");
    // The section as a first start finds it.
    SetInspectorPosition(SettingRect{});
    SetInspectorFloat(1);
    SetInspectorDockable(0);
    SetInspectorAlwaysOnTop(0);
    SetInspectorCategoryView(1);
    SetInspectorExpandedCategories(0);
    SetInspectorCenterLine(0);
    SetInspectorCurrentTab(0);
    ShowWindow(frameHandle, SW_SHOW);
    form = NewFormLanguageObject(-1, false);
    CVar text = LogicalFalseCell();
    text.SetString(u"Orders");
    SetMember(form, u"text", text);
    text.Release();
    surface.design = surface.inspected = form;
  }
  void TearDown() override {
    if (surface.kept) surface.kept->Release();
    if (form) form->Release();
    FormFixture::TearDown();
  }
  static HWND FloatingFrameOf(CInspectorBar* bar) { return GetAncestor(bar->hwnd, GA_ROOT); }
  static std::u16string CaptionOf(HWND window) {
    char16_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
  }
  static std::u16string RowText(CPropertyInspector& inspector, int i) {
    std::u16string name, value;
    const int shape = inspector.GetRowName(i, name);
    inspector.GetRowValueText(i, value);
    return std::u16string(1, static_cast<char16_t>(u'0' + shape)) + u" " + name + u"=" + value;
  }
  static LRESULT ButtonState(CInspectorBar* bar, UINT id) { return bar->Tools().SendMessage(TB_GETSTATE, id); }
};

TEST_F(InspectorWindow, TheBarFloatsFromTheSettingsWithItsChildrenInPlace) {
  CPropertyInspector inspector(true);
  inspector.Show(true);
  CInspectorBar* bar = inspector.Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(bar->hwnd), kMainInspectorBarId);
  EXPECT_TRUE(bar->IsFloating());
  EXPECT_EQ(bar->GetAllowedSides(), 0x5000u);
  EXPECT_EQ(bar->ISystemBar::GetDockingStyle(), 0u) << "the Dockable setting is off";
  // With nothing stored: 200 by 300, 20 in from the frame's right edge and
  // 10 below its top, stored at once.
  RECT frame{};
  GetWindowRect(frameHandle, &frame);
  const SettingRect stored = GetInspectorPosition();
  EXPECT_EQ(stored.right, frame.right - 20);
  EXPECT_EQ(stored.left, stored.right - 200);
  EXPECT_EQ(stored.top, frame.top + 10);
  EXPECT_EQ(stored.bottom, stored.top + 300);
  RECT floating{};
  GetWindowRect(FloatingFrameOf(bar), &floating);
  EXPECT_EQ(floating.left, stored.left);
  EXPECT_EQ(floating.top, stored.top);
  EXPECT_EQ(bar->BarWidth(), 200);
  EXPECT_EQ(bar->FloatHeight(), 280) << "the stored height less 20";

  // The children: the tool bar across the top, the combo 28 below the inner
  // top, the tab box under it, the list inside the tab box.
  HWND tools = GetDlgItem(bar->hwnd, 0xE800);
  HWND combo = GetDlgItem(bar->hwnd, static_cast<int>(kInspectorComboId));
  HWND tabs = GetDlgItem(bar->hwnd, static_cast<int>(kInspectorTabBoxId));
  ASSERT_TRUE(tools && combo && tabs);
  EXPECT_EQ(GetDlgItem(tabs, static_cast<int>(kInspectorListId)), inspector.ListWindow());
  EXPECT_EQ(SendMessageW(tools, TB_BUTTONCOUNT, 0, 0), 6);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  const RECT toolRect = RectIn(tools, bar->hwnd), comboRect = RectIn(combo, bar->hwnd),
             tabRect = RectIn(tabs, bar->hwnd);
  EXPECT_EQ(toolRect.left, 8);
  EXPECT_EQ(toolRect.top, -1);
  EXPECT_EQ(toolRect.bottom - toolRect.top, 29);
  EXPECT_EQ(comboRect.left, 11);
  EXPECT_EQ(comboRect.top, 31);
  EXPECT_EQ(tabRect.top, comboRect.bottom + 4);
  EXPECT_EQ(tabRect.bottom, bar->FloatHeight() - 3);
  const RECT listRect = RectIn(inspector.ListWindow(), tabs);
  EXPECT_EQ(listRect.left, 1);
  EXPECT_EQ((listRect.bottom - listRect.top) % inspector.PropertyList()->RowHeight(), 0) << "whole rows";
  // Every window of the family finds the inspector and the list.
  EXPECT_EQ(SendMessageW(inspector.ListWindow(), kMessageFindInspector, 0, 0),
            reinterpret_cast<LRESULT>(static_cast<IPropertyInspector*>(&inspector)));
  EXPECT_EQ(SendMessageW(inspector.ListWindow(), kMessageFindPropertyList, 0, 0),
            reinterpret_cast<LRESULT>(inspector.PropertyList()));

  // Hidden, the frame goes; shown again, it comes back where it was.
  inspector.Show(false);
  EXPECT_FALSE(IsWindowVisible(FloatingFrameOf(bar)));
  EXPECT_EQ(GetInspectorVisible(), 0);
  inspector.Show(true);
  EXPECT_TRUE(IsWindowVisible(FloatingFrameOf(bar)));
  GetWindowRect(FloatingFrameOf(bar), &floating);
  EXPECT_EQ(floating.left, stored.left);
}

TEST_F(InspectorWindow, RowsShowInTheListWithCategoriesBoldAndGreyValuesAndTheSplit) {
  SetInspectorExpandedCategories(1);  // the general category
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CInspectorBar* bar = inspector.Bar();
  ASSERT_TRUE(bar && bar->hwnd);
  EXPECT_EQ(inspector.Caption(), u"orders.wfm - Inspector");
  EXPECT_EQ(CaptionOf(FloatingFrameOf(bar)), u"orders.wfm - Inspector");
  ASSERT_GT(inspector.ListCount(), 3);
  // The rows are the list box's items, drawn by the property list.
  EXPECT_EQ(SendMessageW(inspector.ListWindow(), LB_GETITEMHEIGHT, 0, 0), inspector.PropertyList()->RowHeight());
  std::vector<std::u16string> rows;
  for (int i = 0; i < inspector.ListCount(); ++i) rows.push_back(RowText(inspector, i));
  EXPECT_EQ(rows.front(), u"1 General=");
  EXPECT_EQ(rows.back(), u"2 Identification=");
  EXPECT_NE(std::find(rows.begin(), rows.end(), u"3 text=Orders"), rows.end());
  // The combo shows the inspected object closed.
  ASSERT_EQ(bar->ComboTexts().size(), 1u);
  // A logical row current: its editor and value arrow inside the selection frame.
  inspector.SetCurrentRow(inspector.FindListRow(u"autoSize"));
  Pump();
  testing_pictures::ExpectMatchesGolden(FloatingFrameOf(bar), DESIGN_GOLDEN, "inspector_bar");
  inspector.SetOwnerSurface(nullptr);
}

TEST_F(InspectorWindow, TabsToolButtonsAndTheMouseWorkTheInspector) {
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CInspectorBar* bar = inspector.Bar();
  ASSERT_TRUE(bar && bar->hwnd);
  // The tool bar's states: expand all while something is collapsed, back
  // without a history behind disabled, the category view checked.
  EXPECT_TRUE(ButtonState(bar, 4901) & TBSTATE_ENABLED);
  EXPECT_FALSE(ButtonState(bar, 4902) & TBSTATE_ENABLED);
  EXPECT_FALSE(ButtonState(bar, 4914) & TBSTATE_ENABLED);
  EXPECT_TRUE(ButtonState(bar, 4903) & TBSTATE_CHECKED);
  // A button's command reaches the inspector.
  const int collapsed = inspector.ListCount();
  bar->SendMessage(WM_COMMAND, 4901, reinterpret_cast<LPARAM>(bar->Tools().hwnd));
  EXPECT_GT(inspector.ListCount(), collapsed);
  EXPECT_FALSE(ButtonState(bar, 4901) & TBSTATE_ENABLED);
  EXPECT_TRUE(ButtonState(bar, 4902) & TBSTATE_ENABLED);
  bar->SendMessage(WM_COMMAND, 4902, reinterpret_cast<LPARAM>(bar->Tools().hwnd));
  EXPECT_EQ(inspector.ListCount(), collapsed);

  // A tab change selects the page and stores it.
  bar->TabBox().SetCurSel(1);
  NMHDR change{bar->TabBox().hwnd, kInspectorTabBoxId, TCN_SELCHANGE};
  bar->SendMessage(WM_NOTIFY, kInspectorTabBoxId, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(inspector.Page(), kPageEvents);
  EXPECT_EQ(GetInspectorCurrentTab(), 1);
  inspector.SelectPage(kPageProperties);
  EXPECT_EQ(bar->TabBox().GetCurSel(), 0) << "the tabs follow the page";
  // The frame keys: F2 runs the design, F12 opens its source (on the design
  // window), F11 hides the inspector; the combo passes them on.
  SendMessageW(bar->ComboHandle(), WM_KEYDOWN, 0x71, 0);
  inspector.HandleFrameKey(VK_F12);
  EXPECT_EQ(surface.routed, (std::vector<UINT>{2561, 2128}));
  inspector.HandleFrameKey(0x7A);
  EXPECT_FALSE(inspector.Visible());
  inspector.HandleFrameKey(0x7A);
  EXPECT_TRUE(inspector.Visible());
  EXPECT_EQ(bar->ToolTipText(4901), u"Expand all categories");
  EXPECT_EQ(bar->ToolTipText(4914), inspector.HistoryTip(4914));

  // A click on a collapsed header makes it current and expands it; the
  // split dragged to 80 is the name column's width.
  HWND list = inspector.ListWindow();
  const int height = inspector.PropertyList()->RowHeight();
  int header = -1;
  for (int i = 0; i < inspector.ListCount() && header < 0; ++i)
    if (inspector.IsCategoryRow(i)) header = i;
  ASSERT_GE(header, 0);
  const int before = inspector.ListCount();
  const int y = header * height + height / 2;
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, y));
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(40, y));
  EXPECT_EQ(inspector.CurrentRow(), header);
  EXPECT_GT(inspector.ListCount(), before);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inspector.PropertyList()->Split(), height / 2));
  EXPECT_TRUE(inspector.PropertyList()->DraggingSplit());
  SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, height / 2));
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(80, height / 2));
  EXPECT_EQ(inspector.PropertyList()->Split(), 80);
  EXPECT_EQ(inspector.CenterLine(), 80);
  // Keys on the list move the current row; "-" collapses its category.
  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(inspector.CurrentRow(), header + 1);
  SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(list, WM_CHAR, u'-', 0);
  EXPECT_EQ(inspector.ListCount(), before);
  inspector.SetOwnerSurface(nullptr);
}

TEST_F(InspectorWindow, TheComboListsTheDesignObjectAndItsControlsIndented) {
  CDefFormWind* window = NewFormWindow();
  ISupports* design = FormObjectOfWindow(window)->LanguageObject();
  ISupports* field = FindControlRegisterItem(u"EntryField")->create(window, RECT{10, 10, 200, 32}, nullptr);
  ASSERT_NE(field, nullptr);
  CVar name = LogicalFalseCell();
  name.SetString(u"entryfield1");
  SetMember(field, u"name", name);
  name.Release();
  CVar held = LogicalFalseCell();
  held.SetObject(field);
  SetMember(design, u"entryfield1", held);  // as f.entryfield1 = NEW EntryField(f) holds it
  held.Release();
  MarkChildProperties(design, true);  // as a designer marks them
  // The palette record of an object: by its name less its digits.
  const CControlRegisterItem* record = FindRegisterItemOfObject(field);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->className, u"EntryField");
  EXPECT_EQ(FindRegisterItemOfObject(form), nullptr);

  surface.design = surface.inspected = design;
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CInspectorBar* bar = inspector.Bar();
  ASSERT_TRUE(bar && bar->hwnd);
  EXPECT_EQ(bar->ComboTexts().size(), 1u) << "closed: the inspected object alone";
  bar->SendMessage(WM_COMMAND, MAKELPARAM(kInspectorComboId, CBN_DROPDOWN),
                   reinterpret_cast<LPARAM>(bar->ComboHandle()));
  const std::vector<std::u16string> texts = bar->ComboTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(CompareNoCase(texts[1], u"     entryfield1"), 0) << "one level deep: five blanks";
  EXPECT_EQ(SendMessageW(bar->ComboHandle(), CB_GETCURSEL, 0, 0), 0) << "the inspected object selected";
  // A choice the surface does not take is inspected directly, and the
  // combo goes back to its one entry.
  SendMessageW(bar->ComboHandle(), CB_SETCURSEL, 1, 0);
  bar->SendMessage(WM_COMMAND, MAKELPARAM(kInspectorComboId, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(bar->ComboHandle()));
  ASSERT_EQ(surface.selected.size(), 1u);
  EXPECT_EQ(surface.selected[0], field);
  EXPECT_EQ(inspector.Object(), field);
  EXPECT_EQ(bar->ComboTexts().size(), 1u);
  // Enter in the dropped combo (command 2327) takes the highlighted entry.
  inspector.SetObject(design, true, false);
  SetFocus(bar->ComboHandle());
  SendMessageW(bar->ComboHandle(), CB_SHOWDROPDOWN, 1, 0);
  ASSERT_TRUE(SendMessageW(bar->ComboHandle(), CB_GETDROPPEDSTATE, 0, 0));
  // The dropped list: the design object's dot at the left, its control's
  // dot five blanks in (no blanks painted), the current entry highlighted.
  HWND dropped = nullptr;
  EnumWindows([](HWND window, LPARAM found) -> BOOL {
    char16_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::u16string_view(name) != u"ComboLBox" || !IsWindowVisible(window)) return 1;
    *reinterpret_cast<HWND*>(found) = window;
    return 0;
  }, reinterpret_cast<LPARAM>(&dropped));
  ASSERT_NE(dropped, nullptr);
  UpdateWindow(dropped);
  testing_pictures::ExpectMatchesGolden(dropped, DESIGN_GOLDEN, "inspector_combo");
  SendMessageW(bar->ComboHandle(), CB_SETCURSEL, 1, 0);
  MSG enter{bar->ComboHandle(), WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_TRUE(bar->PreTranslateMessage(&enter));
  EXPECT_FALSE(SendMessageW(bar->ComboHandle(), CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(inspector.Object(), field);
  // Closed, Enter is the combo's own.
  MSG closed{bar->ComboHandle(), WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_FALSE(bar->PreTranslateMessage(&closed));
  inspector.SetOwnerSurface(nullptr);
  surface.design = surface.inspected = form;
  field->Release();
}

TEST_F(InspectorWindow, AlwaysOnTopRaisesTheFloatingInspectorAndADesignWindowMayKeepNoHistory) {
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  HWND floating = FloatingFrameOf(inspector.Bar());
  EXPECT_FALSE(GetWindowLongW(floating, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(inspector.RunCommand(4895));
  EXPECT_TRUE(inspector.CommandState(4895).checked);
  EXPECT_TRUE(GetWindowLongW(floating, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(inspector.RunCommand(4895));
  EXPECT_FALSE(GetWindowLongW(floating, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The objects of a design window that answers 104 are not remembered.
  const size_t kept = inspector.HistorySize();
  surface.keepsNoHistory = true;
  ISupports* other = NewFormLanguageObject(-1, false);
  inspector.SetObject(other, true, false);
  inspector.SetObject(form, true, false);
  EXPECT_EQ(inspector.HistorySize(), kept);
  surface.keepsNoHistory = false;
  inspector.SetObject(other, true, false);
  EXPECT_EQ(inspector.HistorySize(), kept + 1);
  inspector.SetOwnerSurface(nullptr);
  other->Release();
}

TEST_F(InspectorWindow, AnExtraInspectorFloatsBesideTheMainOneAndStoresNothing) {
  CPropertyInspector main(true);
  CPropertyInspector extra(false);
  extra.Show(true);
  extra.SetObject(form, true, false);
  CInspectorBar* bar = extra.Bar();
  ASSERT_TRUE(bar && bar->hwnd);
  EXPECT_EQ(GetDlgCtrlID(bar->hwnd), kMainInspectorBarId - 1);
  EXPECT_FALSE(IsWindowEnabled(bar->ComboHandle()));
  EXPECT_TRUE(bar->ComboTexts().empty());
  RECT frame{}, floating{};
  GetWindowRect(frameHandle, &frame);
  GetWindowRect(FloatingFrameOf(bar), &floating);
  EXPECT_EQ(floating.left, frame.right - 210);
  EXPECT_EQ(floating.top, frame.top + 20);
  EXPECT_EQ(GetInspectorPosition(), SettingRect{}) << "nothing stored";
  EXPECT_EQ(CaptionOf(FloatingFrameOf(bar)), u"Inspector");
}

TEST_F(InspectorWindow, TheCurrentRowsEditorCommitsRevertsAndStepsItsValue) {
  SetInspectorExpandedCategories(1);  // the general category
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CPropListBox* list = inspector.PropertyList();
  ASSERT_NE(list->SelectionWindow(), nullptr);
  const int left = inspector.FindListRow(u"left");
  ASSERT_GE(left, 0);
  inspector.SetCurrentRow(left);
  HWND editor = list->EditorWindow();
  ASSERT_TRUE(list->EditorVisible());
  EXPECT_EQ(GetParent(editor), list->SelectionWindow());
  EXPECT_EQ(GetDlgCtrlID(list->SelectionWindow()), static_cast<int>(kSelectionWindowId));
  std::u16string model;
  inspector.GetRowValueText(left, model);
  EXPECT_EQ(list->EditorText(), model);
  EXPECT_EQ(SendMessageW(list->SelectionWindow(), WM_NCHITTEST, 0, 0), HTTRANSPARENT) << "the mouse goes to the list";
  auto member = [&](const char16_t* name) {
    CVar cell = LogicalFalseCell();
    GetMemberByName(form, name, cell);
    const int32_t number = cell.ToLong();
    cell.Release();
    return number;
  };
  auto type = [&](const char16_t* text) {
    SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  };
  // A number row drops letters and takes "-" and ".".
  type(u"");
  SendMessageW(editor, WM_CHAR, u'a', 0);
  SendMessageW(editor, WM_CHAR, u'-', 0);
  SendMessageW(editor, WM_CHAR, u'.', 0);
  EXPECT_EQ(list->EditorText(), u"-.");
  // Typed: modified, black on yellow; Enter commits.
  type(u"7");
  EXPECT_TRUE(list->IsModified());
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(list->SelectionWindow(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(editor));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 0));
  SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(member(u"left"), 7);
  EXPECT_FALSE(list->IsModified());
  SendMessageW(list->SelectionWindow(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(editor));
  EXPECT_NE(GetBkColor(dc), RGB(255, 255, 0));
  DeleteDC(dc);
  // The spin arrows step and commit.
  // The number shows with the decimals of SET DECIMALS: it steps as a decimal.
  SendMessageW(list->SelectionWindow(), WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(list->EditorText(), u"8.00");
  EXPECT_EQ(member(u"left"), 8);
  SendMessageW(list->SelectionWindow(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(member(u"left"), 7);
  type(u"-1");
  SendMessageW(list->SelectionWindow(), WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(member(u"left"), 0);
  // Escape puts the model's text back and keeps what was typed.
  type(u"99");
  SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(member(u"left"), 0);
  inspector.GetRowValueText(left, model);
  EXPECT_EQ(list->EditorText(), model);
  // Moving off a modified row commits it first.
  type(u"5");
  inspector.SetCurrentRow(inspector.FindListRow(u"top"));
  EXPECT_EQ(member(u"left"), 5);

  // A text row's reverted text opens its recent list (a row written while
  // typed is written already: one that is not).
  int text = -1;
  for (int i = 0; i < inspector.ListCount() && text < 0; ++i)
    if (PropValuePair* row = inspector.ListRow(i);
        row && !row->header && inspector.GetRowEditFlags(i) == 0x843 && !(row->memberFlags & 0x2000))
      text = i;
  ASSERT_GE(text, 0);
  std::u16string shown;
  inspector.GetRowValueText(text, shown);
  inspector.SetCurrentRow(text);
  EXPECT_FALSE(inspector.GetRowEditFlags(text) & 0x0200);
  editor = list->EditorWindow();
  type(u"Draft");
  SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(list->EditorText(), shown);
  EXPECT_TRUE(inspector.GetRowEditFlags(text) & 0x0200);
  EXPECT_TRUE(list->ShownFlags() & 0x0200) << "the editors follow the new flags";
  inspector.SetOwnerSurface(nullptr);
}

TEST_F(InspectorWindow, KeysBecomeTheInspectorsCommandsAndTabMovesTheFocus) {
  SetInspectorExpandedCategories(1);
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CInspectorBar* bar = inspector.Bar();
  CPropListBox* list = inspector.PropertyList();
  const int left = inspector.FindListRow(u"left");
  inspector.SetCurrentRow(left);
  HWND editor = list->EditorWindow();
  HWND tabs = bar->TabBox().hwnd, combo = bar->ComboHandle();
  auto key = [&](UINT vk) {
    MSG msg{GetFocus(), WM_KEYDOWN, vk, 0};
    return bar->PreTranslateMessage(&msg);
  };
  auto command = [&](UINT id) { bar->SendMessage(WM_COMMAND, id, 0); };
  // Tab: from the tabs into the row's editor, then the combo, the tabs.
  SetFocus(tabs);
  EXPECT_TRUE(key(VK_TAB));
  EXPECT_EQ(GetFocus(), editor);
  key(VK_TAB);
  EXPECT_EQ(GetFocus(), combo);
  key(VK_TAB);
  EXPECT_EQ(GetFocus(), tabs);
  // From the list the row's editor comes next.
  SetFocus(list->SelectionWindow());
  key(VK_TAB);
  EXPECT_EQ(GetFocus(), editor);
  // Backwards (Shift+Tab's command): the tabs, the combo, round to the row.
  command(kCommandFocusPrevious);
  EXPECT_EQ(GetFocus(), tabs);
  command(kCommandFocusPrevious);
  EXPECT_EQ(GetFocus(), combo);
  command(kCommandFocusPrevious);
  EXPECT_EQ(GetFocus(), editor);
  // Escape and Enter in the editor: taken back, then applied.
  auto member = [&] {
    CVar cell = LogicalFalseCell();
    GetMemberByName(form, u"left", cell);
    const int32_t number = cell.ToLong();
    cell.Release();
    return number;
  };
  const int32_t was = member();
  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"93"));
  EXPECT_TRUE(key(VK_ESCAPE));
  EXPECT_EQ(member(), was);
  EXPECT_FALSE(list->IsModified());
  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"6"));
  EXPECT_TRUE(key(VK_RETURN));
  EXPECT_EQ(member(), 6);
  // Page down from the editor moves the rows by a page.
  const int before = inspector.CurrentRow();
  EXPECT_TRUE(key(VK_NEXT));
  EXPECT_GT(inspector.CurrentRow(), before);
  const int down = inspector.CurrentRow();
  SetFocus(list->EditorWindow());
  command(kCommandPageUp);
  EXPECT_LT(inspector.CurrentRow(), down);
  // Other keys are the windows' own.
  EXPECT_FALSE(key('A'));
  inspector.SetOwnerSurface(nullptr);
}

TEST_F(InspectorWindow, CyclingStepsAListedValueToTheNextOne) {
  SetInspectorExpandedCategories(0x1FFFFF);
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CPropListBox* list = inspector.PropertyList();
  // The first logical row: false and true in turn.
  int row = -1;
  for (int i = 0; i < inspector.ListCount() && row < 0; ++i) {
    std::u16string value;
    inspector.GetRowValueText(i, value);
    if ((value == u"true" || value == u"false") && (inspector.GetRowEditFlags(i) & 0xC0) == 0xC0) row = i;
  }
  ASSERT_GE(row, 0);
  inspector.SetCurrentRow(row);
  std::u16string before, after;
  inspector.GetRowValueText(row, before);
  EXPECT_GE(list->CycleValue(), 0);
  inspector.GetRowValueText(inspector.CurrentRow(), after);
  EXPECT_NE(before, after);
  EXPECT_EQ(list->EditorText(), after);
  // The top row has no list to step through.
  const int top = inspector.FindListRow(u"top");
  inspector.SetCurrentRow(top);
  EXPECT_EQ(list->CycleValue(), -1);
  inspector.SetOwnerSurface(nullptr);
}

TEST_F(InspectorWindow, ValueButtonsStandAtTheRightAndOpenTheirListsUnderTheRow) {
  SetInspectorExpandedCategories(0x1FFFFF);
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  CPropListBox* list = inspector.PropertyList();
  // A text row with the long-text builder: the builder button alone, at the right end.
  const int text = inspector.FindListRow(u"text");
  inspector.SetCurrentRow(text);
  ASSERT_EQ(inspector.GetRowEditFlags(text), 0x843);
  CPropButton* builder = list->Button(0x0800);
  ASSERT_NE(builder, nullptr);
  EXPECT_TRUE(IsWindowVisible(builder->hwnd));
  EXPECT_EQ(GetDlgCtrlID(builder->hwnd), static_cast<int>(kBuilderButtonId));
  char16_t className[32] = {};
  GetClassNameW(builder->hwnd, className, 32);
  EXPECT_EQ(std::u16string(className), u"BQenBtnIIa");
  EXPECT_FALSE(IsWindowVisible(list->Button(0x0080)->hwnd));
  RECT selection{}, button{}, editor{};
  GetWindowRect(list->SelectionWindow(), &selection);
  GetWindowRect(builder->hwnd, &button);
  GetWindowRect(list->EditorWindow(), &editor);
  EXPECT_EQ(button.right, selection.right - 1);
  EXPECT_EQ(editor.right, button.left) << "the editor ends where the buttons start";
  // The bitmap-button options every button takes; the transparent colour
  // white behind the arrows, purple behind the other faces.
  for (UINT bit : {0x0800u, 0x0080u}) {
    CPropButton* face = list->Button(bit);
    for (const auto& [option, value] : {std::pair{16, 2}, {1, 0}, {0, 1}, {3, 1}, {20, 0}, {21, 1}})
      EXPECT_EQ(face->GetAttribute(static_cast<WPARAM>(option)), value) << "option " << option << " of " << bit;
  }
  EXPECT_EQ(static_cast<COLORREF>(builder->GetAttribute(15)), RGB(128, 0, 128));

  // A logical row: the value arrow opens false and true under the row.
  int logical = -1;
  for (int i = 0; i < inspector.ListCount() && logical < 0; ++i) {
    std::u16string value;
    inspector.GetRowValueText(i, value);
    if ((value == u"true" || value == u"false") && inspector.GetRowEditFlags(i) == 0xC3) logical = i;
  }
  ASSERT_GE(logical, 0);
  inspector.SetCurrentRow(logical);
  CPropButton* arrow = list->Button(0x0080);
  ASSERT_TRUE(IsWindowVisible(arrow->hwnd));
  EXPECT_EQ(static_cast<COLORREF>(arrow->GetAttribute(15)), RGB(255, 255, 255));
  EXPECT_EQ(GetDlgCtrlID(arrow->hwnd), static_cast<int>(kListButtonId));
  std::u16string before;
  inspector.GetRowValueText(logical, before);
  arrow->OpenList();
  ASSERT_TRUE(arrow->Dropped());
  HWND drop = arrow->DropDownWindow();
  EXPECT_TRUE(IsWindowVisible(drop));
  EXPECT_EQ(SendMessageW(drop, LB_GETCOUNT, 0, 0), 2);
  RECT dropped{};
  GetWindowRect(drop, &dropped);
  const int itemHeight = static_cast<int>(SendMessageW(drop, LB_GETITEMHEIGHT, 0, 0));
  GetWindowRect(list->SelectionWindow(), &selection);
  EXPECT_EQ(dropped.top, selection.bottom);
  EXPECT_EQ(dropped.bottom - dropped.top, 2 * itemHeight + 2);
  // A press on the open arrow closes it and applies nothing.
  SendMessageW(arrow->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(arrow->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_FALSE(arrow->Dropped());
  EXPECT_FALSE(IsWindowVisible(drop));
  std::u16string now;
  inspector.GetRowValueText(logical, now);
  EXPECT_EQ(now, before);
  // Reopened, filled afresh; Enter applies the current item.
  arrow->OpenList();
  EXPECT_EQ(SendMessageW(drop, LB_GETCOUNT, 0, 0), 2);
  const int other = SendMessageW(drop, LB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
  SendMessageW(drop, LB_SETCURSEL, static_cast<WPARAM>(other), 0);
  SendMessageW(arrow->hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(arrow->Dropped());
  inspector.GetRowValueText(logical, now);
  EXPECT_NE(now, before);
  EXPECT_EQ(list->EditorText(), now);
  // Escape closes without applying.
  arrow->OpenList();
  SendMessageW(drop, LB_SETCURSEL, static_cast<WPARAM>(other == 0 ? 1 : 0), 0);
  SendMessageW(arrow->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  std::u16string after;
  inspector.GetRowValueText(logical, after);
  EXPECT_EQ(after, now);
  // Releasing inside the list picks the item under the pointer; outside, nothing.
  arrow->OpenList();
  SendMessageW(drop, LB_SETCURSEL, static_cast<WPARAM>(other == 0 ? 1 : 0), 0);
  SendMessageW(drop, WM_LBUTTONUP, 0, MAKELPARAM(2, -5));
  inspector.GetRowValueText(logical, after);
  EXPECT_EQ(after, now) << "released outside";
  arrow->OpenList();
  const int target = other == 0 ? 1 : 0;
  SendMessageW(drop, WM_MOUSEMOVE, 0, MAKELPARAM(4, target * itemHeight + itemHeight / 2));
  EXPECT_EQ(SendMessageW(drop, LB_GETCURSEL, 0, 0), target) << "the item under the pointer";
  SendMessageW(drop, WM_LBUTTONUP, 0, MAKELPARAM(4, target * itemHeight + itemHeight / 2));
  inspector.GetRowValueText(logical, after);
  EXPECT_EQ(after, before);
  inspector.SetOwnerSurface(nullptr);
}

TEST_F(InspectorWindow, ADateIsTypedAndARefusedOneStaysInTheEditor) {
  GetSetState().dateFormat = kDateAmerican;
  CDefWind* window = OpenForm();
  ISupports* field = FindControlRegisterItem(u"EntryField")->create(window, RECT{10, 10, 200, 32}, nullptr);
  ASSERT_NE(field, nullptr);
  CVar due = LogicalFalseCell();
  due.SetDate(2458850);  // 01/01/20
  SetMember(field, u"value", due);
  due.Release();
  SetInspectorExpandedCategories(0x1FFFFF);
  CPropertyInspector inspector(true);
  inspector.SetOwnerSurface(&surface);
  inspector.Show(true);
  inspector.SetObject(field, true, false);
  CPropListBox* list = inspector.PropertyList();
  const int row = inspector.FindListRow(u"value");
  ASSERT_GE(row, 0);
  inspector.SetCurrentRow(row);
  EXPECT_EQ(inspector.GetRowEditFlags(row), 0x09);
  ASSERT_TRUE(list->EditorVisible());
  HWND editor = list->EditorWindow();
  auto held = [&] {
    CVar cell = LogicalFalseCell();
    GetMemberByName(field, u"value", cell);
    const int32_t day = cell.type == kTypeDate ? cell.ToDate() : -1;
    cell.Release();
    return day;
  };
  const int32_t day = held();
  // Month 13: refused with a message; the property keeps its value and the
  // typed text stays, modified.
  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"13/01/20"));
  SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(held(), day);
  EXPECT_EQ(list->EditorText(), u"13/01/20");
  EXPECT_TRUE(list->IsModified());
  // Typed without the editor, the same check.
  EXPECT_FALSE(inspector.TypeIntoRow(row, u"13/01/20"));
  EXPECT_EQ(held(), day);
  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"01/13/20"));
  SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(held(), day + 12);
  EXPECT_FALSE(list->IsModified());
  inspector.SetOwnerSurface(nullptr);
  field->Release();
}

TEST_F(InspectorWindow, ChildControlsTakeTheirColoursAndTheTabBoxErasesAroundTheList) {
  CPropertyInspector inspector(true);
  inspector.Show(true);
  CInspectorBar* bar = inspector.Bar();
  ASSERT_NE(bar, nullptr);
  HWND tabs = bar->TabBox().hwnd, combo = bar->ComboHandle(), list = inspector.ListWindow();
  HDC dc = GetDC(tabs);
  // The combo's drop-down list in the window colours, the list (id 103) on
  // the button face, a button in the button colours.
  struct Case {
    HWND parent;
    UINT message;
    HWND child;
    int colour;
  } cases[] = {{bar->hwnd, WM_CTLCOLORLISTBOX, combo, COLOR_WINDOW},
               {tabs, WM_CTLCOLORSTATIC, list, COLOR_BTNFACE},
               {bar->hwnd, WM_CTLCOLORBTN, combo, COLOR_BTNFACE},
               {bar->hwnd, WM_CTLCOLORSTATIC, combo, COLOR_WINDOW}};
  for (const Case& c : cases) {
    const LRESULT brush = SendMessageW(c.parent, c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(c.child));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(c.colour))) << c.message;
    EXPECT_EQ(GetBkColor(dc), GetSysColor(c.colour)) << c.message;
  }
  // Erasing paints the face around the list and leaves the list's pixels.
  RECT under{};
  GetWindowRect(list, &under);
  MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&under), 2);
  const POINT inside{(under.left + under.right) / 2, (under.top + under.bottom) / 2};
  RECT all{};
  GetClientRect(tabs, &all);
  HBRUSH marker = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(dc, &all, marker);
  DeleteObject(marker);
  EXPECT_EQ(SendMessageW(tabs, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, inside.x, inside.y), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, 0, inside.y), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(tabs, dc);
}

}  // namespace
}  // namespace vorn
