// The window styles a form's properties decide for its top-level window.
#include <gtest/gtest.h>

#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "host/os/user_types.h"

namespace vorn {
namespace {

constexpr DWORD kBase = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kContextHelp = 0x400;

TEST(FormStyles, TheStylesOfATopLevelFormFollowItsProperties) {
  struct Case {
    const char* what;
    FormStyleInputs in;
    DWORD style, exStyle;
  };
  // Starts from the default inputs with kBase as the style and applies one change, so each row
  // states just what differs from a plain modeless form.
  auto inputs = [](auto change) {
    FormStyleInputs in;
    in.style = kBase;
    change(in);
    return in;
  };
  // WS_GROUP and WS_TABSTOP share their bits with the minimize and maximize boxes, so clearing
  // them removes both boxes. kBase is 0x02CF0000; without those two and the sizing border, and
  // with the added bits, it becomes 0x82C80080.
  const DWORD dialog = (kBase & ~(WS_THICKFRAME | WS_GROUP | WS_TABSTOP)) | WS_POPUP | WS_DLGFRAME | 0x80;
  // A menu, scroll bars or the maximized state each turn a modal form from the dialog frame into a
  // popup that keeps its boxes, 0x82CB0000. The last two rows differ in kStyleMoveable alone,
  // which is enough to keep the caption.
  const Case cases[] = {
      {"modeless: as created", inputs([](FormStyleInputs&) {}), kBase, 0},
      {"modal, no menu, no scroll bars, normal: a dialog frame", inputs([](FormStyleInputs& i) { i.modal = true; }),
       dialog, WS_EX_DLGMODALFRAME},
      {"modal with a menu: a popup without sizing border",
       inputs([](FormStyleInputs& i) { i.modal = true; i.hasMenu = true; }),
       (kBase & ~WS_THICKFRAME) | WS_POPUP, 0},
      {"modal with scroll bars", inputs([](FormStyleInputs& i) { i.modal = true; i.scrollBar = 2; }),
       (kBase & ~WS_THICKFRAME) | WS_POPUP, 0},
      {"modal maximized", inputs([](FormStyleInputs& i) { i.modal = true; i.windowState = 2; }),
       (kBase & ~WS_THICKFRAME) | WS_POPUP, 0},
      {"topMost", inputs([](FormStyleInputs& i) { i.topMost = true; }), kBase, WS_EX_TOPMOST},
      {"topMost while serving the web", inputs([](FormStyleInputs& i) { i.topMost = true; i.webMode = true; }), kBase,
       0},
      {"smallTitle", inputs([](FormStyleInputs& i) { i.smallTitle = true; }), kBase, WS_EX_TOOLWINDOW},
      {"contextHelp", inputs([](FormStyleInputs& i) { i.contextHelp = true; }), kBase, kContextHelp},
      {"smallTitle and contextHelp in design", inputs([](FormStyleInputs& i) {
         i.smallTitle = i.contextHelp = true;
         // Outside a running form both extended styles are held back, though both properties are
         // on.
         i.running = false;
       }),
       kBase, 0},
      {"no boxes, no sizing, no system menu, still moveable",
       inputs([](FormStyleInputs& i) { i.styleBits = kStyleMoveable | kStyleEnabled; }),
       kBase & ~(WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME | WS_SYSMENU), 0},
      {"nothing that needs a caption", inputs([](FormStyleInputs& i) { i.styleBits = kStyleEnabled; }),
       kBase & ~(WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME | WS_SYSMENU | WS_CAPTION), 0},
  };
  for (const Case& c : cases) {
    const FormStyles s = TopLevelFormStyles(c.in);
    EXPECT_EQ(s.style, c.style) << c.what;
    EXPECT_EQ(s.exStyle, c.exStyle) << c.what;
  }
}

TEST(FormStyles, AnMdiChildKeepsItsStyleAsAChild) {
  // WS_POPUP and WS_CHILD exclude each other, so one replaces the other, and WS_VISIBLE is dropped
  // too: 0x90C00000 becomes 0x40C00000.
  EXPECT_EQ(MdiChildFormStyle(WS_POPUP | WS_VISIBLE | WS_CAPTION), WS_CHILD | WS_CAPTION);
}

}  // namespace
}  // namespace vorn
