// Menus of a form window on the headless frame: construction and names,
// the Windows menu built from a tree and changed while it shows, command
// ids and the search by id, popups opened through the menu loop's script,
// the check-mark image cache and the closing lines of a menu bar's source.
#include <cstdio>
#include <fstream>

#include "engine/objects/class_registry.h"
#include "engine/objects/frame_window_object.h"
#include "forms/menus/check_mark_bitmaps.h"
#include "forms/menus/menu_classes.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/menu_bar.h"
#include "forms/menus/popup_menu.h"
#include "app/status_bar.h"
#include "host/os/characters.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// A form's language object: a bag that answers the form window's queries.
class FormObject final : public CBDispatchBag {
 public:
  explicit FormObject(CDefWind* window) : window_(window) {}
  ISupports* QueryInterface(int id) override {
    if (id == kIidFormWindow || id == kIidForm) return window_->Supports();
    return CBDispatchBag::QueryInterface(id);
  }

 private:
  ~FormObject() override = default;
  CDefWind* window_;
};

struct Menus : FormFixture {
  CDefWind* form = nullptr;
  ISupports* formObject = nullptr;

  void SetUp() override {
    FormFixture::SetUp();
    form = OpenForm();
    form->SetRunMode(true);
    formObject = (new FormObject(form))->Self();
    form->SetLanguageObject(formObject);
  }
  void TearDown() override {
    ForgetFormMenus(form);
    form->SetLanguageObject(nullptr);
    formObject->Release();
    FormFixture::TearDown();
  }

  // NEW kind(parent [, name]) through the class's constructor.
  static ISupports* New(void (*constructor)(ISupports*, CVar&, uint32_t, CVar* const*), ISupports* parent,
                        const char16_t* name = nullptr) {
    CVar p, n, result;
    p.MakeEmpty();
    n.MakeEmpty();
    result.MakeEmpty();
    p.SetObject(parent);
    if (name) n.SetString(std::u16string_view(name));
    CVar* args[] = {&p, &n};
    constructor(nullptr, result, name ? 2 : 1, args);
    ISupports* object = result.GetObject();
    object->AddRef();
    result.Release();
    p.Release();
    n.Release();
    return object;  // one reference for the test
  }
  static CPellanWinMenu* ItemOf(ISupports* object) {
    auto* props = QueryAs<IMenuProps>(object, kIidMenuProps);
    return props ? props->MenuItem() : nullptr;
  }
  static bool IsMember(ISupports* object, const char16_t* name) {
    uint32_t id = 0;
    IBDispatch* members = GetMemberContainer(object);
    return members && members->FindMember(Name(name), &id, 0) && id != 0;
  }
  static bool Released(ISupports* object) { return GetMemberContainer(object)->IsReleased() != 0; }
  HMENU LiveMenu() const { return GetMenu(frame->hwnd); }
  static std::u16string EntryText(HMENU menu, UINT id, UINT flags = MF_BYCOMMAND) {
    char16_t buffer[100] = {};
    GetMenuStringW(menu, id, buffer, 100, flags);
    return buffer;
  }
};

TEST_F(Menus, ConstructorsNameTheirItemsAndAttachThemToTheForm) {
  CVar one;
  one.MakeEmpty();
  one.SetInt(1);
  SetMember(formObject, u"MENU1", one);
  SetMember(formObject, u"MENU2", one);
  // Without a name: the first free MENUn, and no member of the form.
  ISupports* plain = New(NativeNewMenu, formObject);
  EXPECT_EQ(ItemOf(plain)->nameId, Name(u"MENU3"));
  EXPECT_FALSE(IsMember(formObject, u"MENU3"));
  EXPECT_EQ(MenusOf(form).root, ItemOf(plain));
  EXPECT_EQ(ItemOf(plain)->Name(u"", false), u"ROOT");  // its parent holds it under no name
  // With a name: the member, shown capitalised until a text is set.
  ISupports* file = New(NativeNewMenu, formObject, u"file");
  CPellanWinMenu* fileItem = ItemOf(file);
  EXPECT_TRUE(IsMember(formObject, u"FILE"));
  EXPECT_EQ(fileItem->Name(u"", false), u"FILE");
  EXPECT_EQ(fileItem->text, u"File");
  EXPECT_EQ(MenusOf(form).root, fileItem);
  EXPECT_EQ(fileItem->Name(u"file", true), u"FILE");  // the same name in lower case changes nothing
  // A second bar deletes the first's items and takes its place.
  ISupports* first = New(NativeNewMenuBar, formObject);
  ISupports* item = New(NativeNewMenu, first, u"open");
  ISupports* second = New(NativeNewMenuBar, formObject);
  EXPECT_TRUE(IsMember(formObject, u"MENUBAR1"));
  EXPECT_TRUE(IsMember(formObject, u"MENUBAR2"));
  EXPECT_TRUE(Released(item));
  EXPECT_TRUE(ItemOf(first)->children.empty());
  EXPECT_EQ(MenusOf(form).root, ItemOf(second));
  // Popups: POPUP1, POPUP2, never the root.
  ISupports* p1 = New(NativeNewPopup, formObject);
  ISupports* p2 = New(NativeNewPopup, formObject);
  EXPECT_EQ(ItemOf(p1)->nameId, Name(u"POPUP1"));
  EXPECT_EQ(ItemOf(p2)->nameId, Name(u"POPUP2"));
  EXPECT_EQ(MenusOf(form).root, ItemOf(second));
  for (ISupports* o : {plain, file, first, item, second, p1, p2}) o->Release();
}

TEST_F(Menus, TheWindowsMenuFollowsTheTreeAndItsLiveChanges) {
  ISupports* bar = New(NativeNewMenuBar, formObject);
  ISupports* quit = New(NativeNewMenu, bar, u"quit");
  ISupports* edit = New(NativeNewMenu, bar, u"edit");
  ISupports* copy = New(NativeNewMenu, edit, u"copy");
  ISupports* window = New(NativeNewMenu, bar, u"window");
  CPellanWinMenu* quitItem = ItemOf(quit);
  CPellanWinMenu* copyItem = ItemOf(copy);
  quitItem->ShortCut(u"CTRL+Q", true);
  quitItem->Checked(1, true);
  copyItem->Text(u"&Copy", true);
  copyItem->ShortCut(u"CTRL+C", true);
  copyItem->Checked(1, true);
  ItemOf(bar)->AsMenuBar()->ReferenceAccessor(CPellanWinMenuBar::kWindowMenu, window, true);
  HMENU live = LiveMenu();
  ASSERT_TRUE(live);
  // A bar's own item: no check mark, no shortcut text; one level down both.
  EXPECT_EQ(quitItem->Checked(0, false), 0);
  EXPECT_EQ(EntryText(live, 0, MF_BYPOSITION), u"Quit");
  EXPECT_EQ(GetMenuState(live, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  HMENU editMenu = GetSubMenu(live, 1);
  EXPECT_EQ(ItemOf(edit)->submenuHandle, static_cast<int32_t>(reinterpret_cast<intptr_t>(editMenu)));
  EXPECT_EQ(EntryText(editMenu, 0, MF_BYPOSITION), u"&Copy\tCtrl+C");
  EXPECT_NE(GetMenuState(editMenu, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  // The window item is a submenu even without items, and the window list.
  EXPECT_TRUE(GetSubMenu(live, 2));
  EXPECT_EQ(ItemOf(bar)->AsMenuBar()->WindowMenuHandle(), GetSubMenu(live, 2));
  // A live text change of a top-level leaf shows its shortcut too.
  quitItem->Text(u"E&xit", true);
  EXPECT_EQ(EntryText(live, static_cast<UINT>(quitItem->commandId)), u"E&xit\tCtrl+Q");
  quitItem->Enabled(0, true);
  EXPECT_NE(GetMenuState(live, static_cast<UINT>(quitItem->commandId), MF_BYCOMMAND) & MF_GRAYED, 0u);
  // An item with children is no separator, whatever was stored.
  ItemOf(edit)->Separator(1, true);
  EXPECT_EQ(ItemOf(edit)->Separator(0, false), 0);
  // Shortcuts enter the form's key map as menu commands (letters with 0x100).
  EXPECT_EQ(form->DispatchShortcut(0x351), 1);  // Ctrl+Q
  for (ISupports* o : {bar, quit, edit, copy, window}) o->Release();
}

TEST_F(Menus, AnMdiFormShowsItsBarOnTheFrameWhileActiveAndTakesItsCommands) {
  ISupports* bar = New(NativeNewMenuBar, formObject);
  ISupports* file = New(NativeNewMenu, bar, u"file");
  ISupports* save = New(NativeNewMenu, file, u"save");
  CDefWind* other = OpenForm();
  frame->MDIActivate(other);
  frame->MDIActivate(form);
  ApplyMenuBar(form);
  EXPECT_EQ(form->sharedMenu, MenusOf(form).menu);
  EXPECT_EQ(GetMenu(frame->hwnd), MenusOf(form).menu);
  // The frame's commands reach the active form's tree.
  EXPECT_TRUE(RouteFrameMenuCommand(static_cast<UINT>(ItemOf(save)->commandId)));
  EXPECT_FALSE(RouteFrameMenuCommand(9999));
  frame->MDIActivate(other);
  EXPECT_FALSE(RouteFrameMenuCommand(static_cast<UINT>(ItemOf(save)->commandId)));
  // Without its root the form shows no menu of its own.
  RemoveMenuBar(form);
  EXPECT_EQ(form->sharedMenu, nullptr);
  EXPECT_EQ(MenusOf(form).root, nullptr);
  for (ISupports* o : {bar, file, save}) o->Release();
  other->Release();
}

TEST_F(Menus, TheFramesMenuShowsAndTellsItsHighlightedItemsStatusMessage) {
  ISupports* bar = New(NativeNewMenuBar, FrameWindowObject(), u"main");
  ISupports* file = New(NativeNewMenu, bar, u"file");
  ISupports* save = New(NativeNewMenu, file, u"save");
  ItemOf(save)->statusMessage = u"Saves the table";
  ItemOf(file)->statusMessage = u"Files";
  InstallFrameMenu();
  HMENU shown = GetMenu(frame->hwnd);
  ASSERT_TRUE(shown);
  EXPECT_EQ(EntryText(shown, 0, MF_BYPOSITION), u"File");
  SendMessageW(frame->hwnd, WM_MENUSELECT, static_cast<WPARAM>(ItemOf(save)->commandId),
               reinterpret_cast<LPARAM>(GetSubMenu(shown, 0)));
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"Saves the table");
  // A submenu entry is named by its position in the menu of that handle.
  SendMessageW(frame->hwnd, WM_MENUSELECT, static_cast<WPARAM>(MF_POPUP) << 16, reinterpret_cast<LPARAM>(shown));
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"Files");
  // A new text shows on the frame's bar at once.
  ItemOf(file)->Text(u"&Tables", true);
  shown = GetMenu(frame->hwnd);
  EXPECT_EQ(EntryText(shown, 0, MF_BYPOSITION), u"&Tables");
  // The frame's commands reach its tree; the frame's own menu comes back
  // when the program's goes.
  EXPECT_TRUE(RouteFrameMenuCommand(static_cast<UINT>(ItemOf(save)->commandId)));
  ItemOf(bar)->ReleaseMenu();
  EXPECT_EQ(FrameMenu(), nullptr);
  EXPECT_NE(GetMenu(frame->hwnd), shown);
  for (ISupports* o : {bar, file, save}) o->Release();
}

TEST_F(Menus, AFormsHighlightedItemShowsItsStatusMessageUntilItsMenuCloses) {
  ISupports* bar = New(NativeNewMenuBar, formObject);
  ISupports* file = New(NativeNewMenu, bar, u"file");
  ISupports* save = New(NativeNewMenu, file, u"save");
  ISupports* quiet = New(NativeNewMenu, file, u"quiet");
  ItemOf(save)->statusMessage = u"Saves the form";
  auto highlight = [&](ISupports* item, UINT flags) {
    const auto id = static_cast<WPARAM>(static_cast<uint16_t>(ItemOf(item)->commandId));
    SendMessageW(form->hwnd, WM_MENUSELECT, id | (static_cast<WPARAM>(flags) << 16), 0);
    return frame->statusBar.GetPaneText(0);
  };
  EXPECT_EQ(highlight(save, 0), u"Saves the form");
  EXPECT_EQ(highlight(quiet, 0), u"");  // an item without a message leaves none of another
  EXPECT_EQ(highlight(save, 0), u"Saves the form");
  SendMessageW(form->hwnd, WM_MENUSELECT, static_cast<WPARAM>(0xFFFF) << 16, 0);
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"");
  for (ISupports* o : {bar, file, save, quiet}) o->Release();
}

TEST_F(Menus, F1InAnOpenMenuAsksForTheHighlightedItemsHelpAtMostEveryQuarterSecond) {
  ISupports* bar = New(NativeNewMenuBar, formObject);
  ISupports* file = New(NativeNewMenu, bar, u"file");
  ISupports* save = New(NativeNewMenu, file, u"save");
  CPellanWinMenu* item = ItemOf(save);
  item->helpFile = u"menus.hlp";
  item->helpId = u"#7";
  item->statusMessage = u"Saves";
  SendMessageW(form->hwnd, WM_MENUSELECT, static_cast<WPARAM>(item->commandId), 0);
  SetStatusText(frame, u"", true);
  // Without F1 the idle menu shows the item's status text.
  SendMessageW(form->hwnd, WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"Saves");
  InjectKey(VK_F1, true);
  SendMessageW(form->hwnd, WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(LastHelpRequest().file, u"menus.hlp");
  EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
  EXPECT_EQ(LastHelpRequest().context, 7u);
  // Held down, it asks no second time at once.
  item->helpId = u"Saving";
  SendMessageW(form->hwnd, WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
  InjectKey(VK_F1, false);
  for (ISupports* o : {bar, file, save}) o->Release();
}

TEST_F(Menus, CommandIdsAndTheSearchById) {
  // Form ids wrap after 32765; frame ids never take 2330.
  CDefWind* other = OpenForm();
  int last = 0;
  for (int i = 0; i < 32765; ++i) last = other->NextFormMenuId();
  EXPECT_EQ(last, 32765);
  EXPECT_EQ(other->NextFormMenuId(), 1);
  SetFrameMenuIdCounter(2328);
  EXPECT_EQ(NextFrameMenuId(), 2329);
  EXPECT_EQ(NextFrameMenuId(), 2331);
  SetFrameMenuIdCounter(-1);
  EXPECT_EQ(NextFrameMenuId(), 1);
  other->Release();
  // The item itself first, then its children from the last.
  ISupports* root = New(NativeNewMenu, formObject, u"root");
  ISupports* a = New(NativeNewMenu, root, u"a");
  ISupports* b = New(NativeNewMenu, a, u"b");
  ISupports* c = New(NativeNewMenu, root, u"c");
  ItemOf(a)->Id(77, true);
  ItemOf(b)->Id(77, true);
  ItemOf(c)->Id(88, true);
  ItemOf(b)->Id(88, true);
  EXPECT_EQ(CPellanWinMenu::FindById(ItemOf(root), 77), ItemOf(a));
  EXPECT_EQ(CPellanWinMenu::FindById(ItemOf(root), 88), ItemOf(c));
  EXPECT_EQ(CPellanWinMenu::FindById(ItemOf(root), ItemOf(a)->submenuHandle), ItemOf(a));
  EXPECT_EQ(CPellanWinMenu::FindById(ItemOf(root), 99), nullptr);
  EXPECT_EQ(CPellanWinMenu::OnCommand(ItemOf(root), 99), 0);
  EXPECT_EQ(CPellanWinMenu::OnCommand(ItemOf(root), 88), 1);
  for (ISupports* o : {root, a, b, c}) o->Release();
}

TEST_F(Menus, APopupOpensThroughTheMenuLoopAndRoutesItsCommand) {
  ISupports* popup = New(NativeNewPopup, formObject);
  ISupports* one = New(NativeNewMenu, popup, u"one");
  ISupports* two = New(NativeNewMenu, popup, u"two");
  CPellanWinPopup* popupItem = ItemOf(popup)->AsPopup();
  // An item directly under a popup keeps its check mark.
  ItemOf(two)->Checked(1, true);
  EXPECT_EQ(ItemOf(two)->Checked(0, false), 1);
  ClearModalAnswers();
  PushModalAnswer(u"menu " + [&] {
    const std::string id = std::to_string(ItemOf(two)->commandId);
    return std::u16string(id.begin(), id.end());
  }());
  EXPECT_NE(popupItem->Open(), 0);
  EXPECT_EQ(MenusOf(form).activePopup, popupItem);
  // The chosen command reaches the popup through the frame, which forgets it.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(MenusOf(form).activePopup, nullptr);
  // A popup without a form shows nothing.
  auto* loose = new CPellanWinPopup();
  EXPECT_EQ(loose->Open(), 0);
  loose->ReleaseMenu();
  // Releasing the form's popups with the form window.
  CPellanWinPopup::DeleteFormPopups(form);
  EXPECT_TRUE(Released(popup));
  EXPECT_TRUE(Released(two));
  for (ISupports* o : {popup, one, two}) o->Release();
}

TEST_F(Menus, CheckMarkImagesAreSharedByTheirNormalisedText) {
  // A 1x1 bitmap file.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 255, 0};
  const std::string path = ::testing::TempDir() + "mark.bmp";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  const std::u16string file(path.begin(), path.end());
  EXPECT_EQ(NormalizeImageText(u"  fileName \t  a b  "), u"FILENAME a b");
  ISupports* root = New(NativeNewMenu, formObject, u"root");
  ISupports* a = New(NativeNewMenu, root, u"a");
  ISupports* b = New(NativeNewMenu, root, u"b");
  const size_t loads = CheckMarkImageLoads();
  ItemOf(a)->CheckedBitmap(u"filename " + file, true);
  ItemOf(b)->CheckedBitmap(u"  FileName   " + file + u" ", true);
  EXPECT_EQ(CheckMarkImageLoads(), loads + 1);
  EXPECT_EQ(CheckMarkImageCount(), 1u);
  ItemOf(a)->CheckedBitmap(u"", true);
  EXPECT_EQ(CheckMarkImageCount(), 1u);
  ItemOf(b)->CheckedBitmap(u"", true);
  EXPECT_EQ(CheckMarkImageCount(), 0u);
  // A file that cannot be read keeps the old text.
  ItemOf(a)->CheckedBitmap(u"filename " + file, true);
  try {
    ItemOf(a)->CheckedBitmap(u"filename nowhere.bmp", true);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 187u);
  }
  EXPECT_EQ(ItemOf(a)->checkedBitmap, u"filename " + file);
  // An item that goes gives its image back.
  ItemOf(a)->ReleaseMenu();
  EXPECT_EQ(CheckMarkImageCount(), 0u);
  for (ISupports* o : {root, a, b}) o->Release();
  std::remove(path.c_str());
}

TEST_F(Menus, TheDesignerMakesNumberedItemsThatAnswerItsInterfaces) {
  ISupports* designerItem = formObject;  // any object stands for the designer's item
  CPellanWinMenu* first = NewDesignerMenuItem(designerItem, DesignerMenuKind::kMenu);
  CPellanWinMenu* second = NewDesignerMenuItem(designerItem, DesignerMenuKind::kPopup);
  const std::u16string a = first->NameText(), b = second->NameText();
  ASSERT_EQ(a.substr(0, 4), u"MENU");
  EXPECT_EQ(std::stoi(std::string(b.begin() + 4, b.end())), std::stoi(std::string(a.begin() + 4, a.end())) + 1);
  EXPECT_EQ(first->commandId, -1);
  EXPECT_EQ(first->form, nullptr);
  EXPECT_EQ(first->QueryInterface(kIidDesignSurface), formObject->QueryInterface(kIidDesignSurface));
  EXPECT_TRUE(CPellanWinPopup::IsLive(second->AsPopup()));
  first->ReleaseMenu();
  second->ReleaseMenu();
}

TEST_F(Menus, TheSourcePiecesOfMenusAndABarsClosingLines) {
  ISupports* bar = New(NativeNewMenuBar, formObject, u"root");
  ISupports* window = New(NativeNewMenu, bar, u"window");
  ISupports* copy = New(NativeNewMenu, bar, u"copy");
  CPellanWinMenuBar* barItem = ItemOf(bar)->AsMenuBar();
  barItem->ReferenceAccessor(CPellanWinMenuBar::kWindowMenu, window, true);
  barItem->ReferenceAccessor(CPellanWinMenuBar::kEditCopyMenu, copy, true);
  ASSERT_EQ(barItem->FinalStreamCount(), 2);
  EXPECT_EQ(barItem->FinalStreamItem(0), u"this.windowMenu = this.window");
  EXPECT_EQ(barItem->FinalStreamItem(1), u"this.editCopyMenu = this.copy");
  EXPECT_EQ(barItem->FinalStreamItem(2), u"");
  std::u16string text;
  EXPECT_EQ(barItem->GetItemDetailText(), u"formObj, name");
  barItem->DescribeItem(text, 1, u"MyMenu");
  EXPECT_EQ(text, u"new MyMenu(formObj, \"root\")");
  ISupports* popup = New(NativeNewPopup, formObject);
  CPellanWinMenu* popupItem = ItemOf(popup);
  EXPECT_EQ(popupItem->GetItemDetailText(), u"formObj, popupName");
  popupItem->DescribeItem(text, 0, u"P");
  EXPECT_EQ(text, u"parameter formObj, popupName");
  // A released item leaves the bar's references.
  ItemOf(copy)->ReleaseMenu();
  EXPECT_EQ(barItem->FinalStreamCount(), 1);
  for (ISupports* o : {bar, window, copy, popup}) o->Release();
}

}  // namespace
}  // namespace vorn
namespace vorn {
namespace {

// A program's menu opening asks its commands' states: each item shows
// enabled as it is, not greyed for want of a handler of the frame's own.
TEST_F(Menus, AnOpeningMenuShowsItsItemsEnabledAsTheyAre) {
  ISupports* bar = New(NativeNewMenuBar, formObject);
  ISupports* file = New(NativeNewMenu, bar, u"file");
  ISupports* save = New(NativeNewMenu, file, u"save");
  ISupports* quit = New(NativeNewMenu, file, u"quit");
  ItemOf(quit)->Enabled(0, true);
  frame->MDIActivate(form);
  ApplyMenuBar(form);
  auto opened = [&](HMENU menu) {
    HMENU sub = GetSubMenu(menu, 0);
    SendMessageW(frame->hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), 0);
    return std::pair{GetMenuState(sub, 0, MF_BYPOSITION) & MF_GRAYED, GetMenuState(sub, 1, MF_BYPOSITION) & MF_GRAYED};
  };
  EXPECT_EQ(opened(GetMenu(frame->hwnd)), std::pair(0u, static_cast<UINT>(MF_GRAYED)));
  // The frame's own program menu, in front of a form without a bar.
  RemoveMenuBar(form);
  ISupports* main = New(NativeNewMenuBar, FrameWindowObject(), u"main");
  ISupports* tables = New(NativeNewMenu, main, u"tables");
  ISupports* open = New(NativeNewMenu, tables, u"open");
  ISupports* pack = New(NativeNewMenu, tables, u"pack");
  ItemOf(pack)->Enabled(0, true);
  InstallFrameMenu();
  EXPECT_EQ(opened(GetMenu(frame->hwnd)), std::pair(0u, static_cast<UINT>(MF_GRAYED)));
  ItemOf(main)->ReleaseMenu();
  for (ISupports* o : {bar, file, save, quit, main, tables, open, pack}) o->Release();
}

}  // namespace
}  // namespace vorn
