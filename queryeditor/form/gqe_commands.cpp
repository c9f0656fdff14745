// The form's own commands: the main menu a form of its own window shows
// (inside a host the form is a child and shows none) and the tool bar's
// buttons with their pictures and hints, both reaching the same handlers.
#include "queryeditor/form/gqe_commands.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "host/os/characters.h"
#include "host/os/common_controls.h"
#include "host/os/gdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn::queryeditor {
namespace {

// Both tables below take their length from this, and position links them: picture i belongs to
// button i. A further button needs an entry at the same place in each table and more room in
// kToolBarButtonsWidth, which counts its buttons and dividers by itself.
constexpr int kToolButtonCount = 8;

// The tool bar's pictures, 16 x 15 each, one character a pixel: "." the
// light grey the bar keeps transparent, k black, w white, g grey, y
// yellow, b navy, G green.
const char* const kGlyphRows[kToolButtonCount][15] = {
    // New
    {"................",
     "...kkkkkkk......",
     "...kwwwwwkk.....",
     "...kwwwwwkwk....",
     "...kwwwwwkkkk...",
     "...kwwwwwwwwk...",
     "...kwwwwwwwwk...",
     "...kwwwwwwwwk...",
     "...kwwwwwwwwk...",
     "...kwwwwwwwwk...",
     "...kwwwwwwwwk...",
     "...kwwwwwwwwk...",
     "...kwwwwwwwwk...",
     "...kkkkkkkkkk...",
     "................"},
    // Open
    {"................",
     "................",
     ".........kkk....",
     "........k...k.k.",
     ".............kk.",
     ".kkk........kkk.",
     "kyyykkkkkkk.....",
     "kyyyyyyyyyk.....",
     "kyyykkkkkkkkkk..",
     "kyykyyyyyyyyyk..",
     "kykyyyyyyyyyk...",
     "kkyyyyyyyyyk....",
     "kkkkkkkkkkk.....",
     "................",
     "................"},
    // Save
    {"................",
     ".kkkkkkkkkkkkk..",
     ".kbkwwwwwwwkbk..",
     ".kbkwwwwwwwkbk..",
     ".kbkwwwwwwwkbk..",
     ".kbkwwwwwwwkbk..",
     ".kbbkkkkkkkbbk..",
     ".kbbbbbbbbbbbk..",
     ".kbbkkkkkkkbbk..",
     ".kbbkggkwwkbbk..",
     ".kbbkggkwwkbbk..",
     ".kbbkggkwwkbbk..",
     "..kkkkkkkkkkkk..",
     "................",
     "................"},
    // Cut
    {"................",
     "....k.....k.....",
     "....k.....k.....",
     "....k.....k.....",
     "....kk...kk.....",
     ".....k...k......",
     ".....kk.kk......",
     "......kkk.......",
     ".......k........",
     "......b.b.......",
     "...bbbb.bbbb....",
     "..b..b...b..b...",
     "..b..b...b..b...",
     "..b..b...b..b...",
     "...bb.....bb...."},
    // Copy
    {"................",
     "kkkkkk..........",
     "kwwwwkk.........",
     "kwkkwkwk........",
     "kwwwwkkkkkk.....",
     "kwkkkwkwwwkk....",
     "kwwwwwkwkkwkk...",
     "kwkkkwkwwwwwk...",
     "kwwwwwkwkkkwk...",
     "kkkkkkkwwwwwk...",
     "......kwkkkwk...",
     "......kwwwwwk...",
     "......kkkkkkk...",
     "................",
     "................"},
    // Paste
    {"................",
     "....kkkk........",
     ".kkkkyykkkk.....",
     ".kgkyyyykgk.....",
     ".kgkkkkkkgk.....",
     ".kggggggggk.....",
     ".kgggkkkkkkk....",
     ".kgggkwwwwkwk...",
     ".kgggkwkkwkkkk..",
     ".kgggkwwwwwwwk..",
     ".kgggkwkkkkkwk..",
     ".kgggkwwwwwwwk..",
     ".kkkkkwkkkkkwk..",
     ".....kwwwwwwwk..",
     ".....kkkkkkkkk.."},
    // Sql
    {"................",
     "................",
     "................",
     "................",
     ".bbb...bbb..b...",
     "b.....b...b.b...",
     "b.....b...b.b...",
     ".bb...b...b.b...",
     "...b..b.b.b.b...",
     "...b..b..bb.b...",
     "bbb....bbbb.bbbb",
     "..........b.....",
     "................",
     "................",
     "................"},
    // Run
    {"................",
     "....k...........",
     "....kk..........",
     "....kGk.........",
     "....kGGk........",
     "....kGGGk.......",
     "....kGGGGk......",
     "....kGGGGGk.....",
     "....kGGGGk......",
     "....kGGGk.......",
     "....kGGk........",
     "....kGk.........",
     "....kk..........",
     "....k...........",
     "................"},
};

// One button of the bar: the command it sends, the tip text shown for it, and whether a separator
// follows it.
struct ToolButton {
  UINT command;
  const char16_t* hint;
  bool dividerAfter;
};
// The buttons in their order, each with its picture above.
const ToolButton kToolButtons[kToolButtonCount] = {
    {kCmdNew, u"Create a new query", false},     {kCmdOpen, u"Open an existing SQL Query", false},
    {kCmdSave, u"Save the current query", true}, {kCmdCut, u"Cut to Clipboard", false},
    {kCmdCopy, u"Copy to Clipboard", false},     {kCmdPaste, u"Paste from Clipboard", true},
    {kCmdShowSql, u"Show and Edit SQL", false},  {kCmdRun, u"Execute Query", true},
};

// The values are red, green, blue from the high byte down, as a 32-bit bitmap stores a pixel, not
// in the order of RGB(). So 'b', 0x000080, is navy here, while as a COLORREF it would be dark red.
// Characters not listed fall to the transparent grey.
uint32_t GlyphColour(char c) {
  switch (c) {
    case 'k': return 0x000000;
    case 'w': return 0xFFFFFF;
    case 'g': return 0x808080;
    case 'y': return 0xFFFF00;
    case 'b': return 0x000080;
    case 'G': return 0x008000;
    default: return 0xC0C0C0;
  }
}

// Draws the pictures in the order of kGlyphRows, so a picture's index in the list equals its
// button's index. The caller owns the list.
HIMAGELIST MakeToolImages() {
  constexpr int kWidth = 16, kHeight = 15;
  // ILC_MASK gives the list the mask that ImageList_AddMasked fills in.
  HIMAGELIST images = ImageList_Create(kWidth, kHeight, ILC_COLOR32 | ILC_MASK, kToolButtonCount, 0);
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (const auto& glyph : kGlyphRows) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels[static_cast<size_t>(y) * kWidth + x] = GlyphColour(glyph[y][x]);
    // CreateBitmap copies the pixels, which is why one buffer serves for all the pictures.
    HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, pixels.data());
    // Pixels of this grey turn transparent; it must stay equal to the default colour of
    // GlyphColour. The list keeps its own copy, so the bitmap can be deleted at once.
    ImageList_AddMasked(images, bitmap, RGB(0xC0, 0xC0, 0xC0));
    DeleteObject(bitmap);
  }
  return images;
}

struct MenuItem {
  UINT command;  // 0: a separator
  const char16_t* text;
};

// The handle is returned as a number because AppendMenuW with MF_POPUP takes the submenu in its id
// argument. Once appended, the submenu is destroyed together with its menu.
UINT_PTR Popup(std::initializer_list<MenuItem> items) {
  HMENU popup = CreatePopupMenu();
  for (const MenuItem& item : items)
    AppendMenuW(popup, item.command ? MF_STRING : MF_SEPARATOR, item.command, item.text);
  return reinterpret_cast<UINT_PTR>(popup);
}

}  // namespace

// Returns null and leaves `images` untouched if the control cannot be created.
HWND CreateFormToolBar(HWND bar, HIMAGELIST* images) {
  constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                           CCS_NOPARENTALIGN | CCS_NODIVIDER;
  HWND tools = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", kStyle, kToolBarIndent, 2, kToolBarButtonsWidth, 26, bar,
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(kIdToolButtons)), nullptr, nullptr);
  if (!tools) return nullptr;
  *images = MakeToolImages();
  // The control uses the image list without owning it, so the list has to outlive the tool bar.
  SendMessageW(tools, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(*images));
  std::vector<TBBUTTON> buttons;
  for (int i = 0; i < kToolButtonCount; ++i) {
    TBBUTTON button{};
    button.iBitmap = i;
    button.idCommand = static_cast<int>(kToolButtons[i].command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    buttons.push_back(button);
    if (kToolButtons[i].dividerAfter) {
      // A separator takes no picture: its iBitmap is a width, and the zero left here asks for the
      // default one. With dividers after buttons 3, 6 and 8 the bar gets 11 entries.
      TBBUTTON divider{};
      divider.fsStyle = TBSTYLE_SEP;
      buttons.push_back(divider);
    }
  }
  // The control has to know the structure's size before buttons are added, so this message comes
  // first.
  SendMessageW(tools, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(tools, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  return tools;
}

// The text is a literal of the table and stays valid, so a tip may keep the pointer. Commands
// without a button, such as kCmdSaveAs, give null.
const char16_t* ToolButtonHint(UINT command) {
  for (const ToolButton& button : kToolButtons)
    if (button.command == command) return button.hint;
  return nullptr;
}

// Once SetMenu has given the menu to a window, it is destroyed with that window. The key names
// after the tabs are display text only; the keys themselves are handled by MenuShortcut and the
// form.
HMENU CreateFormMenu() {
  HMENU menu = CreateMenu();
  AppendMenuW(menu, MF_POPUP,
              Popup({{kCmdNew, u"&New\tCtrl+N"},
                     {kCmdOpen, u"&Open...\tCtrl+O"},
                     {kCmdSave, u"&Save\tCtrl+S"},
                     {kCmdSaveAs, u"Save &As...\tCtrl+A"},
                     {0, nullptr},
                     {kCmdExit, u"&Exit"}}),
              u"&File");
  AppendMenuW(menu, MF_POPUP,
              Popup({{kCmdCut, u"Cu&t\tCtrl+X"}, {kCmdCopy, u"&Copy\tCtrl+C"}, {kCmdPaste, u"&Paste\tCtrl+V"}}),
              u"&Edit");
  AppendMenuW(menu, MF_POPUP, Popup({{kCmdRun, u"&Run Query\tF9"}, {kCmdShowSql, u"&Show SQL\tF7"}}), u"&Query");
  AppendMenuW(menu, MF_POPUP, Popup({{kCmdHelpContents, u"&Contents\tF1"}}), u"&Help");
  return menu;
}

// Letters count only with Ctrl and F1 only without it: 'S' with Ctrl gives kCmdSave, while a plain
// 'S' gives 0 and remains ordinary typing. The key is a virtual key code, so letters compare as
// capitals whatever the Shift state.
UINT MenuShortcut(WPARAM key, bool ctrl) {
  if (key == VK_F1 && !ctrl) return kCmdHelpContents;
  if (!ctrl) return 0;
  switch (key) {
    case 'N': return kCmdNew;
    case 'O': return kCmdOpen;
    case 'S': return kCmdSave;
    case 'A': return kCmdSaveAs;
    default: return 0;
  }
}

}  // namespace vorn::queryeditor
