// The outline tree in a headless tree view: the root, top and bottom
// nodes, a class's objects (dotted names nested, "this" first) and methods
// sorted, the node that follows a cursor line, navigation posted to the
// editor's window with the node's first line (beyond 65,535 too), the
// groups' open states in "ExpandedTrees", and states carried over a
// rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/outline_tree.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"
#include "tests/golden_png.h"

namespace vorn::editor {
namespace {

// Fills a real tree view from a form's text and reads it back through the builder's queries and
// tree view messages. Each test gets a new editor window with the tree as its child; Navigate
// posts WM_COMMAND to that window, and OutlineEditorProc collects what arrives in this vector.
// Posted commands show up here only after Pump has dispatched them. The vector is outside the
// fixture because a window procedure is a plain function with no access to it, so SetUp empties it
// for the next test.
std::vector<MSG> editorCommands;

// The command is recorded and still passed on to the default procedure like other messages.
LRESULT OutlineEditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) editorCommands.push_back(MSG{hwnd, message, wParam, lParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class OutlineTreeTest : public ::testing::Test {
 protected:
  // Runs once before the first test: the editor's window class and the tree view class have to be
  // registered before SetUp can create windows of them.
  static void SetUpTestSuite() {
    // The braces set the structure's size field, which RegisterClassExW requires, and zero the
    // rest.
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = OutlineEditorProc;
    wc.lpszClassName = u"VornOutlineEditor";
    RegisterClassExW(&wc);
    const INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&init);
  }
  void SetUp() override {
    InitSettingsFileName(u"");
    // The open states live in a setting and not in the builder, so they are put back to 0 here;
    // otherwise the bits one test stores would open groups in the next.
    SetScrivoEditorExpandedTrees(0);
    editor = CreateWindowExW(0, u"VornOutlineEditor", u"Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                             nullptr, nullptr, nullptr, nullptr);
    tree = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | 0x37, 0, 0, 200, 300, editor,
                           nullptr, nullptr, nullptr);
    editorCommands.clear();
  }
  // The tree is a child window of the editor and is destroyed along with it.
  void TearDown() override { DestroyWindow(editor); }
  // Lists the direct children in tree order, so comparing the whole vector checks order and
  // completeness together.
  std::vector<std::u16string> Texts(HTREEITEM item) {
    std::vector<std::u16string> out;
    for (HTREEITEM c : builder.Children(item)) out.push_back(builder.TextOf(c));
    return out;
  }
  // Looks at direct children only and gives nullptr when none has the text; deeper nodes are
  // reached by nesting the calls.
  HTREEITEM Child(HTREEITEM item, std::u16string_view text) {
    for (HTREEITEM c : builder.Children(item))
      if (builder.TextOf(c) == text) return c;
    return nullptr;
  }
  // PeekMessageW returns at once when the queue is empty, where GetMessageW would wait for a
  // message that never comes.
  static void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  HWND editor = nullptr, tree = nullptr;
  CScrivoContentToTree builder;
};

// The source order differs from the sorted order on purpose of the checks: Notebook1 stands before
// Button1 and zeta before alpha. The numbers at the right are the lines the tests expect, so an
// inserted line shifts them.
const char16_t kTreeForm[] =
    u"** END HEADER\r\n"                                  // 1
    u"class Form1 of Form\r\n"                            // 2
    u"   with (this)\r\n"                                 // 3
    u"      height = 10\r\n"                              // 4
    u"   endwith\r\n"                                     // 5
    u"   this.Notebook1 = new Container(this)\r\n"        // 6
    u"   this.Notebook1.Page1 = new Container(this)\r\n"  // 7
    u"   this.Button1 = new PushButton(this)\r\n"         // 8
    u"\r\n"                                               // 9
    u"   function zeta\r\n"                               // 10
    u"      return\r\n"                                   // 11
    u"\r\n"                                               // 12
    u"   function alpha\r\n"                              // 13
    u"      return\r\n"                                   // 14
    u"endclass\r\n"                                       // 15
    u"function outside\r\n"                               // 16
    u"   return\r\n";                                     // 17

TEST_F(OutlineTreeTest, NodesOfAForm) {
  StringOutlineText text(kTreeForm);
  // The root shows just the file name of this path.
  builder.Fill(&text, u"/work/forms/orders.wfm", tree);
  ASSERT_NE(builder.Root(), nullptr);
  EXPECT_EQ(builder.TextOf(builder.Root()), u"orders.wfm");
  // The fixed node texts come from the string resources, so the comparison holds whatever wording
  // they have.
  std::u16string top(ResourceString(30072)), bottom(ResourceString(30075));
  std::u16string objects(ResourceString(30073)), methods(ResourceString(30074));
  // A function outside the class hangs directly under the root, beside the class, between the top
  // and bottom nodes.
  EXPECT_EQ(Texts(builder.Root()), (std::vector<std::u16string>{top, u"Form1", u"outside", bottom}));
  HTREEITEM form = Child(builder.Root(), u"Form1");
  EXPECT_EQ(Texts(form), (std::vector<std::u16string>{objects, methods}));
  HTREEITEM group = Child(form, objects);
  EXPECT_EQ(Texts(group), (std::vector<std::u16string>{u"this", u"Button1", u"Notebook1"}));
  // Page1 is written as this.Notebook1.Page1 in the text; the part before the last dot picks the
  // parent node and only the last part is shown.
  EXPECT_EQ(Texts(Child(group, u"Notebook1")), (std::vector<std::u16string>{u"Page1"}));
  EXPECT_EQ(Texts(Child(form, methods)), (std::vector<std::u16string>{u"alpha", u"zeta"}));
  int32_t first = 0, last = 0;
  // The range of "this" covers the WITH block with its first and last line, 3 to 5.
  ASSERT_TRUE(builder.NodeLines(Child(group, u"this"), &first, &last));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 5);
  ASSERT_TRUE(builder.NodeLines(form, &first, &last));
  EXPECT_EQ(last, 15);
  // A group is a heading without lines of its own, so the call reports failure.
  EXPECT_FALSE(builder.NodeLines(group, &first, &last));

  // Following the cursor: the innermost node that holds the line.
  EXPECT_EQ(builder.NodeAtLine(11), Child(Child(form, methods), u"zeta"));
  EXPECT_EQ(builder.NodeAtLine(12), form);
  EXPECT_EQ(builder.NodeAtLine(7), Child(Child(group, u"Notebook1"), u"Page1"));
  EXPECT_TRUE(builder.FollowCursor(14));
  EXPECT_FALSE(builder.FollowCursor(13));
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)),
            Child(Child(form, methods), u"alpha"));

  // Navigation: a method posts its first line, a double click the line
  // start command, the ends their own commands, a group its first child's.
  builder.Navigate(Child(Child(form, methods), u"alpha"), false, editor);
  builder.Navigate(Child(Child(form, methods), u"zeta"), true, editor);
  builder.Navigate(builder.TopNode(), false, editor);
  builder.Navigate(builder.BottomNode(), false, editor);
  builder.Navigate(group, false, editor);
  // Without this the posted commands would still be waiting in the queue and the vector would be
  // empty.
  Pump();
  ASSERT_EQ(editorCommands.size(), 5u);
  EXPECT_EQ(editorCommands[0].wParam, kOutlineGoLine);
  EXPECT_EQ(editorCommands[0].lParam, 13);
  EXPECT_EQ(editorCommands[1].wParam, kOutlineGoLineStart);
  EXPECT_EQ(editorCommands[1].lParam, 10);
  EXPECT_EQ(editorCommands[2].wParam, kOutlineGoTop);
  EXPECT_EQ(editorCommands[3].wParam, kOutlineGoBottom);
  EXPECT_EQ(editorCommands[4].lParam, 3);
}

TEST_F(OutlineTreeTest, OpenStatesAreKeptInTheSettingAndAcrossARebuild) {
  StringOutlineText text(kTreeForm);
  builder.Fill(&text, u"a.wfm", tree);
  HTREEITEM form = Child(builder.Root(), u"Form1");
  HTREEITEM methods = Child(form, std::u16string(ResourceString(30074)));
  // Each call changes the bit of its own node's kind and leaves the other bits alone, as the next
  // checks show: methods, then methods with root, then root alone.
  builder.StoreExpandedState(methods, true);
  EXPECT_EQ(GetScrivoEditorExpandedTrees(), kExpandedMethods);
  builder.StoreExpandedState(builder.Root(), true);
  EXPECT_EQ(GetScrivoEditorExpandedTrees(), kExpandedMethods | kExpandedRoot);
  builder.StoreExpandedState(methods, false);
  EXPECT_EQ(GetScrivoEditorExpandedTrees(), kExpandedRoot);

  // A rebuild with the methods group's bit set opens it again; a node the
  // user opened is open again by its text.
  SetScrivoEditorExpandedTrees(kExpandedMethods);
  HTREEITEM notebook = Child(Child(form, std::u16string(ResourceString(30073))), u"Notebook1");
  // The node is opened through the control itself, not through StoreExpandedState, so the setting
  // holds nothing about it and Fill has to read the state from the old tree.
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(notebook));
  builder.Fill(&text, u"a.wfm", tree);
  auto expanded = [&](HTREEITEM item) {
    TVITEMW state{};
    state.mask = TVIF_STATE | TVIF_HANDLE;
    state.hItem = item;
    // The mask limits the answer to the expanded bit.
    state.stateMask = TVIS_EXPANDED;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&state));
    return (state.state & TVIS_EXPANDED) != 0;
  };
  // Fill has built new nodes, so the handles from before it are not used again and the nodes are
  // looked up by text.
  form = Child(builder.Root(), u"Form1");
  HTREEITEM objects = Child(form, std::u16string(ResourceString(30073)));
  EXPECT_TRUE(expanded(Child(objects, u"Notebook1")));
  // The objects group stays closed because its bit is not set, even though Notebook1 inside it is
  // open.
  EXPECT_FALSE(expanded(objects));
  form = Child(builder.Root(), u"Form1");
  methods = Child(form, std::u16string(ResourceString(30074)));
  TVITEMW it{};
  it.mask = TVIF_STATE | TVIF_HANDLE;
  it.hItem = methods;
  it.stateMask = TVIS_EXPANDED;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(it.state & TVIS_EXPANDED, TVIS_EXPANDED);
}

TEST_F(OutlineTreeTest, LinesBeyondSixteenBitsNavigateToTheRightLine) {
  std::u16string big;
  for (int i = 0; i < 70000; ++i) big += u"x = 1\r\n";
  big += u"function far\r\n   return\r\n";
  StringOutlineText text(big);
  builder.Fill(&text, u"big.prg", tree);
  HTREEITEM far = Child(builder.Root(), u"far");
  ASSERT_NE(far, nullptr);
  builder.Navigate(far, false, editor);
  Pump();
  ASSERT_EQ(editorCommands.size(), 1u);
  // Cut to 16 bits, 70001 would arrive as 70001 - 65536 = 4465, so the line has to travel in the
  // full lParam.
  EXPECT_EQ(editorCommands[0].lParam, 70001);
  EXPECT_EQ(builder.NodeAtLine(70002), far);
}

// The node of each kind shows its picture: the file's kind at the root,
// the ends, the class, the groups, "this", a control by its class (a
// class without a picture the generic one);
// with "TreeViewGraphics" 0 the tree has no pictures at all.
TEST_F(OutlineTreeTest, NodesShowThePicturesOfTheirKinds) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  // The pictures are loaded from this library, so it is made current, and the settings are made,
  // before Fill builds the nodes.
  SetCurrentResourceHandle(library);
  SetScrivoEditorTreeViewGraphics(1);
  // The three bits open the root and both groups, so the picture compared below shows the nodes
  // inside them.
  SetScrivoEditorExpandedTrees(kExpandedRoot | kExpandedObjects | kExpandedMethods);
  StringOutlineText text(kTreeForm);
  builder.Fill(&text, u"orders.wfm", tree);
  ASSERT_NE(OutlineImageList(), nullptr);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), OutlineImageList());
  auto image = [&](HTREEITEM item) {
    TVITEMW it{};
    it.mask = TVIF_IMAGE | TVIF_HANDLE;
    it.hItem = item;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    return it.iImage;
  };
  HTREEITEM form = Child(builder.Root(), u"Form1");
  HTREEITEM objects = Child(form, std::u16string(ResourceString(30073)));
  HTREEITEM methods = Child(form, std::u16string(ResourceString(30074)));
  const struct {
    HTREEITEM node;
    const char16_t* picture;
  } kCases[] = {
      {builder.Root(), u"FT1"},           {builder.TopNode(), u"top"},
      {builder.BottomNode(), u"bottom"},  {form, u"class"},
      {objects, u"object"},               {Child(objects, u"this"), u"constructor"},
      {Child(objects, u"Button1"), u"PushButton"},
      {Child(objects, u"Notebook1"), u"Container"},
      {Child(Child(objects, u"Notebook1"), u"Page1"), u"Container"},
      {methods, u"method"},               {Child(methods, u"alpha"), u"method"},
  };
  for (const auto& c : kCases) {
    ASSERT_NE(c.node, nullptr) << Utf16ToUtf8(c.picture);
    EXPECT_EQ(image(c.node), OutlineIconIndex(c.picture, false)) << Utf16ToUtf8(c.picture);
    // An unknown picture has index -1, and two times -1 would pass the equality above; this check
    // rules that out.
    EXPECT_GE(image(c.node), 0) << Utf16ToUtf8(c.picture);
  }
  EXPECT_EQ(OutlineIconIndex(u"NoSuchClass", false), -1);
  // With true as second argument an unknown class gets the generic picture instead of -1.
  EXPECT_EQ(OutlineIconIndex(u"NoSuchClass", true), OutlineIconIndex(u"generic", false));
  // The tree is painted at once and leftover messages are handled, so the comparison sees a
  // finished window.
  UpdateWindow(tree);
  Pump();
  testing_pictures::ExpectMatchesGolden(editor, EDITOR_GOLDENS, "outline_tree");

  SetScrivoEditorTreeViewGraphics(0);
  builder.Fill(&text, u"orders.wfm", tree);
  // A rebuild with the setting at 0 also takes the image list away from a tree that had one.
  EXPECT_EQ(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
  // The handle is reset before the library is freed, so later resource lookups do not go to an
  // unloaded module.
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

}  // namespace
}  // namespace vorn::editor
