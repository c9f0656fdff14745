// The menu designer's item tree over live MENU objects: the parent pointer
// of a list's first item through inserts and removals, what takes a
// removed item's place, the element arrays after relinking, and the layout
// and hit tests with pinned measures.
#include "design/menu/menu_item_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/menus/menu_classes.h"
#include "forms/menus/menu_item.h"
#include "forms/startup/forms_layer.h"

namespace vorn {
namespace {

struct Owner final : IMenuItemOwner {
  bool popup = false;
  ISupports* NewItemObject() override {
    return NewDesignerMenuItem(nullptr, DesignerMenuKind::kMenu)->GetDispatchBag(true);
  }
  void ClearMenuBarRole(CMenuItem*) override {}
  bool IsPopupDesign() const override { return popup; }
};

// Every text is 7 pixels a character and 13 high; the editor is 17 high.
MenuMetrics PinnedMetrics() {
  MenuMetrics m;
  m.checkWidth = 12;
  m.checkHeight = 12;
  m.arrowWidth = 9;
  m.arrowHeight = 9;
  m.editorHeight = 17;
  m.extent = [](std::u16string_view text) { return SIZE{static_cast<LONG>(7 * text.size()), 13}; };
  return m;
}

struct MenuTree : ::testing::Test {
  Owner owner;
  CMenuItem* root = nullptr;
  static void SetUpTestSuite() {
    InitNameTable();
    InitObjectNameId();
    RegisterFormsLayer();
  }
  void SetUp() override { root = new CMenuItem(&owner); }
  void TearDown() override {
    if (!root) return;
    root->DeleteFollowing();
    CMenuItem* first = root;
    first->Remove(root);
  }
  // The texts of a list, "|" between them.
  static std::string List(CMenuItem* first) {
    std::string text;
    for (CMenuItem* item = first; item; item = item->Next()) {
      if (item != first) text += "|";
      for (char16_t c : item->GetText()) text += static_cast<char>(c);
    }
    return text;
  }
  static std::string Children(CPellanWinMenu* menu) {
    std::string text;
    for (CPellanWinMenu* child : menu->children) {
      if (!text.empty()) text += "|";
      for (char16_t c : child->text) text += static_cast<char>(c);
    }
    return text;
  }
  CMenuItem* Named(CMenuItem* item, const char16_t* text) {
    item->SetText(text);
    return item;
  }
};

TEST_F(MenuTree, TheFirstItemOfAListCarriesTheParent) {
  CMenuItem* file = Named(root, u"File");
  CMenuItem* open = Named(file->InsertFirstChild(), u"Open");
  EXPECT_EQ(open->Parent(), file);
  // Inserting before the first item moves the parent pointer to it.
  CMenuItem* fresh = Named(open->InsertSibling(nullptr, true), u"New");
  EXPECT_EQ(file->FirstChild(), fresh);
  EXPECT_EQ(fresh->Parent(), file);
  EXPECT_EQ(open->Parent(), file);  // found through the first sibling
  EXPECT_EQ(open->Previous(), fresh);
  CMenuItem* first = Named(file->InsertFirstChild(), u"Top");
  EXPECT_EQ(List(file->FirstChild()), "Top|New|Open");
  EXPECT_EQ(first->Level(), 2);
  EXPECT_EQ(open->Position(), 3);
  EXPECT_FALSE(open->IsBarItem());
  EXPECT_TRUE(file->IsBarItem());
  owner.popup = true;
  EXPECT_FALSE(file->IsBarItem());
}

TEST_F(MenuTree, RemovingAnItemAnswersWhatTakesItsPlace) {
  CMenuItem* file = Named(root, u"File");
  CMenuItem* edit = Named(file->AppendSibling(), u"Edit");
  CMenuItem* only = Named(edit->InsertFirstChild(), u"Only");
  CMenuItem* a = Named(file->AppendChild(), u"A");
  CMenuItem* b = Named(file->AppendChild(), u"B");
  CMenuItem* c = Named(file->AppendChild(), u"C");
  struct Case {
    CMenuItem* removed;
    CMenuItem* replacement;
    std::string fileList;
  } cases[] = {
      {only, edit, "A|B|C"},   // the only item of a submenu: its parent
      {c, b, "A|B"},           // the last of several: the previous one
      {a, b, "B"},             // a first child: the next, which takes the parent
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.removed->Remove(root), k.replacement);
    EXPECT_EQ(List(file->FirstChild()), k.fileList);
  }
  EXPECT_EQ(b->Parent(), file);
  EXPECT_EQ(edit->FirstChild(), nullptr);
  // The first top-level item: its next one, which becomes the root.
  EXPECT_EQ(file->Remove(root), edit);
  EXPECT_EQ(root, edit);
  // The only top-level item: nothing, and no root.
  EXPECT_EQ(edit->Remove(root), nullptr);
  EXPECT_EQ(root, nullptr);
}

TEST_F(MenuTree, RemovingAnItemTakesItsWholeSubmenuDeepFirst) {
  // A submenu ten thousand deep goes without using the native stack.
  CMenuItem* item = Named(root->AppendSibling(), u"Deep");
  for (int i = 0; i < 10000; ++i) item = item->InsertFirstChild();
  CMenuItem* deep = root->Next();
  EXPECT_EQ(deep->Remove(root), root);
  EXPECT_EQ(root->Next(), nullptr);
}

TEST_F(MenuTree, RelinkingLeavesEveryElementArrayInTreeOrder) {
  CPellanWinMenu* bar = NewDesignerMenuItem(nullptr, DesignerMenuKind::kMenuBar);
  ISupports* barObject = bar->GetDispatchBag(true);
  CMenuItem* file = Named(root, u"File");
  Named(file->AppendSibling(), u"Help");
  CMenuItem* open = Named(file->AppendChild(), u"Open");
  Named(file->AppendChild(), u"Quit");
  root->RelinkParents(barObject);
  EXPECT_EQ(Children(bar), "File|Help");
  EXPECT_EQ(Children(file->Menu()), "Open|Quit");
  // Edits at the front and in the middle, then relinking again.
  Named(root->InsertSibling(nullptr, true), u"Start");
  root = root->Previous();
  Named(open->InsertSibling(nullptr, true), u"New");
  Named(open->InsertFirstChild(), u"Recent");
  CMenuItem* start = root;
  start->Remove(root);
  root->RelinkParents(barObject);
  EXPECT_EQ(Children(bar), "File|Help");
  EXPECT_EQ(Children(file->Menu()), "New|Open|Quit");
  EXPECT_EQ(Children(open->Menu()), "Recent");
  EXPECT_EQ(open->Menu()->KeyValue(), 1);
  root->DeleteFollowing();
  CMenuItem* first = root;
  first->Remove(root);
  bar->ReleaseMenu();
  barObject->Release();
}

TEST_F(MenuTree, LayoutOfABarWithDropDownsAndCascades) {
  const MenuMetrics m = PinnedMetrics();
  CMenuItem* file = Named(root, u"File");
  CMenuItem* edit = Named(file->AppendSibling(), u"Edit");
  CMenuItem* open = Named(file->AppendChild(), u"Open");
  CMenuItem* recent = Named(file->AppendChild(), u"Recent files");
  recent->AppendChild()->SetText(u"One");
  recent->AppendChild()->SetText(u"Two");
  CMenuItem* quit = Named(file->AppendChild(), u"Quit");
  quit->SetShortCut(u"CTRL+Q");
  CMenuItem::LayoutMenu(root, nullptr, m);
  // Bar items: from x 7, 7 pixels apart, as tall as the editor.
  EXPECT_EQ(file->rect.left, 7);
  EXPECT_EQ(file->rect.right, 7 + 28);
  EXPECT_EQ(edit->rect.left, file->rect.right + 7);
  EXPECT_EQ(file->rect.bottom, 17);
  EXPECT_EQ(edit->rect.bottom, 17);
  // The drop-down: left - 7 of its bar item (not below 0), bottom + 5.
  EXPECT_EQ(open->rect.left, 0);
  EXPECT_EQ(open->rect.top, 22);
  EXPECT_EQ(recent->rect.top, open->rect.bottom + 3);
  // Equal widths: the widest text and the widest shortcut column; every
  // item as tall as the editor.
  const int widest = 0 + 7 * 12 + 7 + 12;  // "Recent files", one "W", the check mark
  const int column = 7 * static_cast<int>(quit->ShortCutDisplayText().size()) + 8;
  EXPECT_EQ(recent->shortcutColumn, 9 + 4);
  EXPECT_EQ(quit->shortcutColumn, column);
  for (CMenuItem* item = open; item; item = item->Next()) {
    EXPECT_EQ(item->rect.right, widest + column);
    EXPECT_EQ(item->rect.bottom - item->rect.top, 17);
  }
  // A cascade: owner's right + 8 less the arrow width + 5, a quarter of the
  // owner's height down when the owner has a previous sibling.
  CMenuItem* one = recent->FirstChild();
  EXPECT_EQ(one->rect.left, recent->rect.right + 8 - (9 + 5));
  EXPECT_EQ(one->rect.top, recent->rect.top + 17 / 4);
  // A drop-down from a bar item further right starts at its left - 7.
  CMenuItem* undo = Named(edit->AppendChild(), u"Undo");
  CMenuItem::LayoutMenu(root, nullptr, m);
  EXPECT_EQ(undo->rect.left, edit->rect.left - 7);
}

TEST_F(MenuTree, APopupStartsAtTheCornerAndTheCurrentItemIsMeasuredWider) {
  owner.popup = true;
  const MenuMetrics m = PinnedMetrics();
  CMenuItem* cut = Named(root, u"Cut");
  CMenuItem* copy = Named(cut->AppendSibling(), u"Copy");
  CMenuItem::LayoutMenu(root, copy, m);
  EXPECT_EQ(cut->rect.left, 0);
  EXPECT_EQ(cut->rect.top, 0);
  EXPECT_EQ(copy->rect.top, 20);
  EXPECT_EQ(cut->rect.right, 7 * 4 + 7 + 12);
}

TEST_F(MenuTree, HitTestsFindShownItemsAndTheGapsUnderThem) {
  const MenuMetrics m = PinnedMetrics();
  CMenuItem* file = Named(root, u"File");
  CMenuItem* edit = Named(file->AppendSibling(), u"Edit");
  CMenuItem* open = Named(file->AppendChild(), u"Open");
  CMenuItem* quit = Named(file->AppendChild(), u"Quit");
  CMenuItem* undo = Named(edit->AppendChild(), u"Undo");
  CMenuItem::LayoutMenu(root, nullptr, m);
  root->HideAll();
  CMenuItem::ShowPath(open);
  EXPECT_TRUE(open->shown && quit->shown && edit->shown);
  EXPECT_FALSE(undo->shown);
  struct Case {
    int x, y;
    CMenuItem* hit;
  } cases[] = {
      {10, 5, file},
      {file->rect.right + 3, 5, file},  // the gap right of a bar item
      {edit->rect.left + 1, 5, edit},
      {open->rect.left + 1, open->rect.bottom + 1, open},  // the 3-pixel gap under it
      {quit->rect.left + 1, quit->rect.top + 1, quit},
      {undo->rect.right - 1, undo->rect.top + 1, nullptr},  // a closed submenu
  };
  for (const Case& c : cases) EXPECT_EQ(root->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  int width = 0, height = 0;
  root->AddShownExtent(width, height);
  EXPECT_EQ(height, quit->rect.bottom);
  EXPECT_GE(width, open->rect.right);
}

}  // namespace
}  // namespace vorn
