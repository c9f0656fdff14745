/*
 * Edits the editor's options, colours and font in a tabbed dialog that serves two callers: an
 * editor window, and the command window, which gets one more page. The constructor copies colours,
 * scheme, keyboard style and option word from the editor's global object, OnInitDialog fills the
 * controls from these copies and the settings, and the handlers change only the copies and
 * controls until OnOK applies and stores them. Two things take effect earlier: the chosen tab is
 * stored at once, and the results font goes straight to the command window's pane, so OnCancel has
 * to put the old one back. The colour sample is a small editor with a host of its own, so trial
 * colours stay out of the real windows.
 */
#include "design/properties/editor_inspector.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/command_window.h"
#include "design/dialogs/spin_box_edit.h"
#include "design/properties/property_pages.h"
#include "editor/colouring/languages.h"
#include "editor/command_wnd.h"
#include "editor/editor_properties.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_light.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/common_dialogs.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn {

namespace {

using editor::CScrivoGlobal;

// The check boxes and the option word's bits they edit.
struct OptionBox {
  int item;
  uint32_t bit;
  unsigned statusText;
  void (*store)(int32_t);  // null: stored another way
};
// ShowFlags sets the boxes from flags_ through this table and OnOK gathers them again, so a bit
// without a row passes through OnOK unchanged. Box 65 has no store function because OnOK stores
// its state as the margin number, with 0 for off.
constexpr OptionBox kOptionBoxes[] = {
    {45, 0x2, 34252, SetScrivoEditorAutoIndent},          {46, 0x10, 34223, SetScrivoEditorBkspOutdents},
    {47, 0x4000, 34253, SetScrivoEditorAutoColors},       {48, 0x4, 34224, SetScrivoEditorUseTabChar},
    {49, 0x80, 34225, SetScrivoEditorCursorThruTabs},     {50, 0x1000, 34226, SetScrivoEditorSmartTabs},
    {51, 0x100, 34227, SetScrivoEditorGroupUndo},         {52, 0x40000, 34228, SetScrivoEditorUndoAfterSave},
    {53, 0x200, 34229, SetScrivoEditorPersistentBlocks},  {54, 0x400, 34230, SetScrivoEditorOverWriteBlocks},
    {55, 0x20000, 34231, SetScrivoEditorCursorBeyondEOF}, {56, 0x40, 34232, SetScrivoEditorOptimalFill},
    {64, 0x2000, 34233, SetScrivoEditorScrivoCursors},    {65, 0x8000, 34234, nullptr},
};
// Item and bit repeat the last row of kOptionBoxes and must change together with it.
constexpr int kRightMarginBox = 65;
constexpr uint32_t kRightMarginBit = 0x8000;

// The numeric fields, in the order the spins are kept.
struct NumberField {
  int item;
  int32_t minimum, maximum;
  unsigned statusText;
};
// One index runs through this table, spins_ and the values array in OnInitDialog, so a new or
// moved row needs the same change in all three.
constexpr NumberField kNumberFields[] = {
    {66, 1, 999, 34254}, {60, 1, 4096, 34249}, {61, 1, 999, 34250}, {62, 1, 999, 34255}, {63, 1, 32767, 34251},
};
constexpr int kRightMarginField = 66, kLineLengthField = 60, kTabField = 61, kIndentField = 62, kUndoField = 63;
constexpr int kMouseSlider = 41, kKeyboardCombo = 44, kKeyboardDefaults = 42, kInsertRadio = 57,
              kOvertypeRadio = 58, kTypingLabel = 84;
constexpr int kFaceCombo = 67, kSizeCombo = 68, kFontSampleItem = 79, kFixedFontButton = 80, kTabbedBox = 81,
              kTreeGraphicsBox = 82;
constexpr int kSchemeCombo = 69, kElementList = 70, kColorGrid = 78, kDefaultTextBox = 71,
              kDefaultBackgroundBox = 72, kBoldBox = 74, kItalicBox = 75, kUnderlineBox = 76, kSampleArea = 73,
              kBuiltInButton = 83;
// The radio buttons 201 to 204 stand for pane positions 0 to 3 by their distance from
// kResultsBelow, so their ids must stay consecutive.
constexpr int kResultsBelow = 201, kResultsLeft = 204, kResultsFontButton = 206, kResultsFontText = 208,
              kResultsFontReset = 211;
// The row number is also the style number that KeyboardPresetFlags looks up, so the order here
// matters.
constexpr unsigned kKeyboardRows[] = {34245, 34244};
// The row number is the colour scheme number that LoadColorScheme and SaveColorTable receive.
constexpr unsigned kSchemeRows[] = {34245, 34246, 34247, 34248};
constexpr unsigned kSampleResource = 976;
// Posted when the colour page shows: the sample paints once the dialog is up.
constexpr UINT kRedrawSampleMessage = WM_USER + 40;

// The colour elements: the list's rows, each one colour class.
struct Element {
  unsigned caption;
  int colorClass;
};
// ShowElement turns the selected list row into a colour class through this table: row 2, for
// example, edits class 11. The list must therefore keep this order.
constexpr Element kElements[] = {{34235, 3}, {34236, 2}, {34238, 11}, {34237, 1},
                                 {34239, 5}, {34241, 7}, {34240, 6},  {34242, 12}};

constexpr DWORD kRasterFontType = 1;
constexpr BYTE kSymbolCharSet = 2;

// Vertical dots per inch of the screen, the base of each conversion between font heights and
// points here; 96 stands in when the device reports nothing usable.
int ScreenDpiY() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

// The first whole number of a text (a tab-stop list starts with its size).
int LeadingNumber(const char16_t* text, int fallback) {
  // Leading spaces are skipped and the first other character that is no digit ends the number:
  // "4,8,12" gives 4. A null text, or one that does not start with a number, gives the fallback.
  int value = 0;
  bool any = false;
  for (; text != nullptr && *text != 0; ++text) {
    if (*text == u' ' && !any) continue;
    if (*text < u'0' || *text > u'9') break;
    value = value * 10 + (*text - u'0');
    any = true;
    // Stopping past a million keeps the next multiplication from overflowing; the caller clamps
    // the result to the field's range anyway.
    if (value > 1000000) break;
  }
  return any ? value : fallback;
}

std::u16string Decimal(long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

void SetItemNumber(HWND dialog, int item, long value) { SetDlgItemTextW(dialog, item, Decimal(value).c_str()); }

// Reads the selected row rather than the edit part, because CBN_SELCHANGE arrives before the edit
// part shows the new choice. With no row selected, the item's own text is read, such as a size
// typed by hand.
std::u16string ComboText(HWND dialog, int item) {
  HWND combo = ::vorn::GetDlgItem(dialog, item);
  const LRESULT row = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (row < 0) return ItemTextOf(dialog, item);
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
  // One place more than the length, for the terminating null that CB_GETLBTEXT writes; the resize
  // below drops it. An error length of -1 counts as 0.
  std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
  return text;
}

void AddComboRow(HWND dialog, int item, const std::u16string& text) {
  SendDlgItemMessageW(dialog, item, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Families of the screen for the face list: no decorative ones and no
// symbol sets, each name once.
int CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* faces = reinterpret_cast<std::vector<std::u16string>*>(data);
  // The mask 0xF0 takes the family out of the byte, whose low bits hold the pitch. Returning 1
  // keeps the enumeration going.
  if ((font->lfPitchAndFamily & 0xF0) == FF_DECORATIVE || font->lfCharSet == kSymbolCharSet) return 1;
  std::u16string face(font->lfFaceName);
  // The enumeration reports a family once for each character set it supports, so the same name can
  // come several times.
  if (!face.empty() && std::find(faces->begin(), faces->end(), face) == faces->end()) faces->push_back(face);
  return 1;
}

// What CollectSize gathers for one face. The set drops duplicates and keeps the sizes ascending,
// which is the order of the size list; dpi must be filled in before the enumeration starts.
struct RasterSizes {
  std::set<int> points;
  bool scalable = false;
  int dpi = 96;
};
int CollectSize(const LOGFONTW*, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
  auto* sizes = reinterpret_cast<RasterSizes*>(data);
  // Only raster fonts come in fixed sizes. For other fonts the set stays empty, and FillSizes then
  // offers a standard range.
  if (!(type & kRasterFontType)) {
    sizes->scalable = true;
    return 1;
  }
  // Points measure the character height without the internal leading. A height of 16 with a
  // leading of 3 leaves 13 pixels, and at 96 dpi (13 * 72 + 48) / 96 gives 10 points.
  const int height = metrics->tmHeight - metrics->tmInternalLeading;
  sizes->points.insert((height * 72 + sizes->dpi / 2) / sizes->dpi);
  return 1;
}

// Returns an empty text when the resource can't be found or loaded. Each byte becomes the
// character of the same number, with no code page conversion.
std::u16string ResourceSampleText() {
  auto module = static_cast<HMODULE>(CurrentResourceHandle());
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kSampleResource), u"BINARY");
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
  if (bytes == nullptr) return {};
  std::u16string text;
  const DWORD size = SizeofResource(module, found);
  for (DWORD i = 0; i < size; ++i) {
    // A line feed without a carriage return before it gets one, so "a\nb" becomes "a\r\nb", while
    // an existing pair stays as it is.
    if (bytes[i] == '\n' && (text.empty() || text.back() != u'\r')) text += u'\r';
    text += static_cast<char16_t>(bytes[i]);
  }
  return text;
}

}  // namespace

uint32_t KeyboardPresetFlags(int row) { return editor::StyleDefaultOptions(row); }

// The EN_KILLFOCUS range 60 to 66 also spans check boxes 64 and 65; OnFieldKillFocus ignores ids
// that have no number field. The two OnElementBox ranges leave out item 73, the sample area, which
// lies between them.
const MessageMapEntry CEditorInspector::messageEntries[] = {
    VORN_NOTIFY(TCN_SELCHANGE, kEditorPropertiesTabs, CEditorInspector::OnTabChange),
    VORN_CONTROL(BN_CLICKED, kRightMarginBox, CEditorInspector::OnRightMarginBox),
    VORN_CONTROL(CBN_SELCHANGE, kKeyboardCombo, CEditorInspector::OnKeyboardPreset),
    VORN_CONTROL(BN_CLICKED, kKeyboardDefaults, CEditorInspector::OnKeyboardPreset),
    VORN_MAP_ROW(Command, WM_COMMAND, EN_KILLFOCUS, 60, 66, nullptr, CEditorInspector::OnFieldKillFocus,
                 "EN_KILLFOCUS numbers"),
    VORN_MESSAGE(kRecheckFieldMessage, CEditorInspector::OnRecheckField),
    VORN_CONTROL(CBN_SELCHANGE, kFaceCombo, CEditorInspector::OnFaceChange),
    VORN_CONTROL(CBN_SELCHANGE, kSizeCombo, CEditorInspector::OnSizeChange),
    VORN_CONTROL(CBN_EDITCHANGE, kSizeCombo, CEditorInspector::OnSizeChange),
    VORN_CONTROL(BN_CLICKED, kFixedFontButton, CEditorInspector::OnFixedFont),
    VORN_CONTROL(LBN_SELCHANGE, kElementList, CEditorInspector::OnElementChange),
    VORN_CONTROL(kGridChoseForeground, kColorGrid, CEditorInspector::OnGridChoice),
    VORN_CONTROL(kGridChoseBackground, kColorGrid, CEditorInspector::OnGridChoice),
    VORN_MAP_ROW(Command, WM_COMMAND, BN_CLICKED, kDefaultTextBox, kDefaultBackgroundBox, nullptr,
                 CEditorInspector::OnElementBox, "BN_CLICKED default colours"),
    VORN_MAP_ROW(Command, WM_COMMAND, BN_CLICKED, kBoldBox, kUnderlineBox, nullptr, CEditorInspector::OnElementBox,
                 "BN_CLICKED styles"),
    VORN_CONTROL(CBN_SELCHANGE, kSchemeCombo, CEditorInspector::OnSchemeChange),
    VORN_CONTROL(BN_CLICKED, kBuiltInButton, CEditorInspector::OnBuiltInColors),
    VORN_CONTROL(BN_CLICKED, kResultsFontButton, CEditorInspector::OnResultsFont),
    VORN_CONTROL(BN_CLICKED, kResultsFontReset, CEditorInspector::OnResetResultsFont),
    VORN_MESSAGE(kRedrawSampleMessage, CEditorInspector::OnRedrawSample),
    VORN_MESSAGE(WM_DESTROY, CEditorInspector::OnDestroyDialog),
};
const MessageMap CEditorInspector::messageMap{"CEditorInspector", &CDialog::messageMap,
                                              CEditorInspector::messageEntries};

CEditorInspector::CEditorInspector(editor::CScrivoView* view, bool commandWindow, CWnd* parent)
    : CPagedDialog(commandWindow ? kCommandWindowPage : kEditorOptionsPage, kEditorColorsPage, kEditorPropertiesFrame,
                   parent),
      view_(view),
      commandWindow_(commandWindow) {
  focusFirstControl = false;
  // The window class has to exist before the page that holds the grid is created.
  RegisterColorGridClass();
  // Without the global object the copies keep their initial values, and OnOK then closes the
  // dialog as cancelled.
  if (CScrivoGlobal* global = editor::TheScrivoGlobal()) {
    colors_ = global->Host().colors;
    scheme_ = global->ColorScheme();
    keyboard_ = global->Style();
    flags_ = global->OptionWord();
  }
}

// The results font is deleted only while the dialog still owns it. OnOK clears that mark when it
// hands the font to the command window, and OnCancel has already given the pane its old font back.
CEditorInspector::~CEditorInspector() {
  sample_.reset();
  if (sampleFont_) DeleteObject(sampleFont_);
  if (resultsFontOwned_ && resultsFont_) DeleteObject(resultsFont_);
}

UINT CEditorInspector::HelpContext(UINT) {
  // May be asked before the window exists; the first tab is assumed then.
  const int tab = hwnd ? SelectedTab(hwnd, kEditorPropertiesTabs) : 0;
  if (commandWindow_ && tab == 0) return 1452;
  // The shared pages have the contexts 1453 to 1455 in tab order, counted from the options tab, so
  // both forms of the dialog give the same help for the same page.
  return static_cast<UINT>(1453 + std::clamp(tab - OptionsTab(), 0, 2));
}

// The base call comes first because it creates the pages whose controls are filled below. Faces
// are filled before sizes, since FillSizes reads the selected face, and the tab is chosen last.
bool CEditorInspector::OnInitDialog() {
  const bool result = CPagedDialog::OnInitDialog();
  CScrivoGlobal* global = editor::TheScrivoGlobal();
  if (commandWindow_) {
    InsertTabCaptions(hwnd, kEditorPropertiesTabs, {32167, 32170, 34221, 34222});
  } else {
    InsertTabCaptions(hwnd, kEditorPropertiesTabs, {32170, 34221, 34222});
  }
  // Must precede the spins, which are handed the Cancel button's window and the address of the
  // error flag.
  AttachDialogButtons(buttons_, this);
  // The command window: where the results pane stands and its font.
  if (commandWindow_) {
    editor::CCommandWnd* pane = editor::CCommandWnd::Current();
    CDualPaneView* frameView = pane ? pane->FrameView() : nullptr;
    const int position = frameView ? std::clamp(frameView->position, 0, 3) : 0;
    CheckRadioButton(hwnd, kResultsBelow, kResultsLeft, kResultsBelow + position);
    resultsPane_ = frameView ? frameView->resultsPane : nullptr;
    // Kept for OnCancel, because font choices reach the pane while the dialog is still open. Null
    // means that the pane has no font of its own.
    if (resultsPane_) savedResultsFont_ = reinterpret_cast<HFONT>(SendMessageW(resultsPane_, WM_GETFONT, 0, 0));
    resultsFontText_ = GetCommandWindowResultsPaneFont();
    ShowResultsFontDescription();
  }
  // The options.
  for (const OptionBox& box : kOptionBoxes) {
    auto button = std::make_unique<CMsgButton>();
    if (AttachMsgControl(*button, static_cast<UINT>(box.item), this, box.statusText))
      statusButtons_.push_back(std::move(button));
  }
  ShowFlags();
  const editor::EditorHost* host = global ? &global->Host() : nullptr;
  // In the order of kNumberFields. The constants are used when there is no global object or its
  // text holds no number.
  const int32_t values[] = {global ? global->RightMargin() : 80, editor::GetEditorLineLength(),
                            LeadingNumber(host ? host->tabText : nullptr, 3), global ? global->IndentSize() : 3,
                            LeadingNumber(host ? host->undoText : nullptr, 32767)};
  for (size_t i = 0; i < spins_.size(); ++i) {
    const NumberField& f = kNumberFields[i];
    // The clamp brings a stored value outside the field's range to the nearest limit, so an undo
    // limit of 40000 would show as 32767.
    AttachSpinControl(spins_[i], static_cast<UINT>(f.item), &buttons_.errorFlag, this, buttons_.cancel.hwnd,
                      f.minimum, f.maximum, std::clamp(values[i], f.minimum, f.maximum), f.statusText);
  }
  EnableDialogItem(hwnd, kRightMarginField, (flags_ & kRightMarginBit) != 0);
  const editor::EditKernelState* instance = view_ ? view_->Instance() : nullptr;
  // Without a view or its instance the dialog shows insert mode.
  const bool overtype = instance && !(instance->modes & editor::kModeInsert);
  CheckRadioButton(hwnd, kInsertRadio, kOvertypeRadio, overtype ? kOvertypeRadio : kInsertRadio);
  SendDlgItemMessageW(hwnd, kMouseSlider, TBM_SETRANGE, 1, MAKELPARAM(0, 1000));
  // The slider runs against the delay: a delay of 300 stands at 700, and no delay at the far end.
  // OnOK turns it back the same way.
  SendDlgItemMessageW(hwnd, kMouseSlider, TBM_SETPOS, 1, 1000 - (host ? host->mouseDelay : 0));
  CheckItem(hwnd, kTabbedBox, GetScrivoEditorTabbedWindow());
  CheckItem(hwnd, kTreeGraphicsBox, GetScrivoEditorTreeViewGraphics());
  for (unsigned row : kKeyboardRows) AddComboRow(hwnd, kKeyboardCombo, std::u16string(ResourceString(row)));
  SendDlgItemMessageW(hwnd, kKeyboardCombo, CB_SETCURSEL, static_cast<WPARAM>(keyboard_ == 1 ? 1 : 0), 0);
  for (unsigned row : kSchemeRows) AddComboRow(hwnd, kSchemeCombo, std::u16string(ResourceString(row)));
  SendDlgItemMessageW(hwnd, kSchemeCombo, CB_SETCURSEL, static_cast<WPARAM>(scheme_), 0);
  for (const Element& e : kElements)
    SendDlgItemMessageW(hwnd, kElementList, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(std::u16string(ResourceString(e.caption)).c_str()));
  SendDlgItemMessageW(hwnd, kElementList, LB_SETCURSEL, 0, 0);
  // Subclassing needs the grid's window, so it waits for the pages; OnDestroyDialog undoes it.
  grid_.SubclassDlgItem(kColorGrid, this);
  ShowElement();
  // The font.
  FillFaces();
  const editor::FontSet& fonts = editor::EditorFontSet();
  const std::u16string face = fonts.face[0] ? std::u16string(fonts.face) : std::u16string(u"Courier New");
  // A negative height is a character height in pixels: -13 at 96 dpi gives (13 * 72 + 48) / 96,
  // which is 10 points. Heights of -1 and above show as 10.
  const int points = fonts.height < -1 ? (-fonts.height * 72 + ScreenDpiY() / 2) / ScreenDpiY() : 10;
  HWND faces = ::vorn::GetDlgItem(hwnd, kFaceCombo);
  const LRESULT at = SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(face.c_str()));
  // A face missing from the list shows the first row instead. That row is not saved unless the
  // user then changes the font.
  SendMessageW(faces, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0), 0);
  AddComboRow(hwnd, kSizeCombo, Decimal(points));
  SendDlgItemMessageW(hwnd, kSizeCombo, CB_SETCURSEL, 0, 0);
  FillSizes(Decimal(points));
  UpdateSampleFont();
  // UpdateSampleFont has just set this flag. Clearing it after the filling means that OnOK applies
  // a font only when the user has touched it.
  fontChanged_ = false;
  SetWindowTextW(hwnd, std::u16string(ResourceString(commandWindow_ ? 32169 : 32168)).c_str());
  const int stored = commandWindow_ ? GetScrivoEditorCommandTab() : GetScrivoEditorEditorTab();
  // The stored tab may lie beyond the pages of this dialog, so it is clamped to the last one.
  const int tab = std::clamp(stored, 0, PageCount() - 1);
  SelectTab(hwnd, kEditorPropertiesTabs, tab);
  // Selecting the tab from code does not by itself send TCN_SELCHANGE, so the page has to be shown
  // explicitly.
  ShowTab(tab);
  return result;
}

// WM_DESTROY reaches the dialog before its child windows are destroyed, so the sample and the
// grid's subclassing can still be taken down in order.
LRESULT CEditorInspector::OnDestroyDialog(WPARAM, LPARAM) {
  sample_.reset();
  if (grid_.hwnd) grid_.UnsubclassWindow();
  return Default();
}

// ---- pages ----

void CEditorInspector::OnTabChange(NMHDR*, LRESULT* result) {
  const int tab = SelectedTab(hwnd, kEditorPropertiesTabs);
  if (tab >= 0) {
    // The two forms of the dialog remember their tabs separately, as their tab numbers don't mean
    // the same pages. The tab is stored here, so Cancel does not undo it.
    if (commandWindow_) {
      SetScrivoEditorCommandTab(tab);
    } else {
      SetScrivoEditorEditorTab(tab);
    }
    ShowTab(tab);
  }
  if (result) *result = 0;
}

void CEditorInspector::ShowTab(int tab) {
  ShowPage(static_cast<uint32_t>(tab));
  // These controls have no meaning for the command window. They are hidden after each ShowPage,
  // which would otherwise bring them back with their page.
  if (commandWindow_) {
    for (int item : {kInsertRadio, kOvertypeRadio, kTypingLabel, kTabbedBox, kTreeGraphicsBox})
      ::vorn::ShowWindow(::vorn::GetDlgItem(hwnd, item), SW_HIDE);
  }
  // Follows the check box and not flags_, because a click on the box does not reach flags_ before
  // OnOK.
  if (tab == OptionsTab()) EnableDialogItem(hwnd, kRightMarginField, IsItemChecked(hwnd, kRightMarginBox) != 0);
  // MakeSample creates the sample apart from the page's own controls, so it has to be shown and
  // hidden here.
  if (sample_) ::vorn::ShowWindow(sample_->hwnd, tab == ColorsTab() ? SW_SHOW : SW_HIDE);
  if (tab == ColorsTab()) PostMessage(kRedrawSampleMessage);
}

// ---- options and numbers ----

void CEditorInspector::ShowFlags() {
  for (const OptionBox& box : kOptionBoxes) CheckItem(hwnd, box.item, (flags_ & box.bit) != 0);
  EnableDialogItem(hwnd, kRightMarginField, (flags_ & kRightMarginBit) != 0);
}

void CEditorInspector::OnRightMarginBox() {
  EnableDialogItem(hwnd, kRightMarginField, IsItemChecked(hwnd, kRightMarginBox) != 0);
}

void CEditorInspector::OnKeyboardPreset() {
  // No selection gives -1, which counts as row 0.
  const int row = std::max(0, static_cast<int>(SendDlgItemMessageW(hwnd, kKeyboardCombo, CB_GETCURSEL, 0, 0)));
  // Only the bits under the preset mask are replaced; the other options keep their values from
  // flags_.
  flags_ = (flags_ & ~kKeyboardPresetMask) | KeyboardPresetFlags(row);
  ShowFlags();
  // The far end of the slider means a mouse delay of 0. The numbers below belong to the reset too
  // and are the same for both presets.
  SendDlgItemMessageW(hwnd, kMouseSlider, TBM_SETPOS, 1, 1000);
  SetItemNumber(hwnd, kLineLengthField, 1024);
  SetItemNumber(hwnd, kTabField, 3);
  SetItemNumber(hwnd, kIndentField, 3);
  SetItemNumber(hwnd, kRightMarginField, 80);
  SetItemNumber(hwnd, kUndoField, 32767);
}

// An empty or unreadable field gives 0. OnOK calls this only after FieldsInRange has passed the
// enabled fields.
int CEditorInspector::FieldValue(int item) const { return ParseFieldInteger(ItemTextOf(hwnd, item)).value_or(0); }

// Checks a number as the user leaves its field. Nothing is checked when IsFocusInDialog says no,
// so leaving for another window does not bring up a message.
void CEditorInspector::OnFieldKillFocus(UINT id) {
  for (size_t i = 0; i < spins_.size(); ++i) {
    if (kNumberFields[i].item != static_cast<int>(id)) continue;
    if (!IsFocusInDialog(&buttons_.errorFlag, this)) return;
    if (!ValidateNumericField(spins_[i], false)) {
      buttons_.errorFlag = 1;
      // Posted rather than done here, because the focus is still moving during EN_KILLFOCUS and
      // setting it now would interfere with that move.
      PostMessage(kRecheckFieldMessage, id);
    }
    return;
  }
}

// Second half of OnFieldKillFocus: once the focus has settled, it goes back to the refused field
// and the check is repeated, this time with its message.
LRESULT CEditorInspector::OnRecheckField(WPARAM id, LPARAM) {
  for (size_t i = 0; i < spins_.size(); ++i) {
    if (kNumberFields[i].item != static_cast<int>(id)) continue;
    ::vorn::SetFocus(spins_[i].hwnd);
    ValidateNumericField(spins_[i], true);
  }
  return 1;
}

// A field out of its range that never lost the focus is refused by OK: its
// page comes forward with the field and the range message.
bool CEditorInspector::FieldsInRange() {
  for (size_t i = 0; i < spins_.size(); ++i) {
    // A disabled field is passed over, so the right margin can't block OK while its box is off.
    if (!::vorn::IsWindowEnabled(spins_[i].hwnd) || ValidateNumericField(spins_[i], false)) continue;
    // The page has to be in front before the focus can go to a field on it.
    SelectTab(hwnd, kEditorPropertiesTabs, OptionsTab());
    ShowTab(OptionsTab());
    ::vorn::SetFocus(spins_[i].hwnd);
    ValidateNumericField(spins_[i], true);
    return false;
  }
  return true;
}

// ---- the font ----

void CEditorInspector::FillFaces() {
  std::vector<std::u16string> faces;
  LOGFONTW filter{};
  // With this character set and an empty face name the enumeration covers the families of all
  // character sets.
  filter.lfCharSet = DEFAULT_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &filter, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, dc);
  for (const std::u16string& face : faces) AddComboRow(hwnd, kFaceCombo, face);
}

// Rebuilds the size list for the face now selected, so the face must be set first. The row that
// begins with keep is selected again; if there is none, the first row is.
void CEditorInspector::FillSizes(const std::u16string& keep) {
  RasterSizes sizes;
  sizes.dpi = ScreenDpiY();
  LOGFONTW filter{};
  filter.lfCharSet = DEFAULT_CHARSET;
  const std::u16string face = ComboText(hwnd, kFaceCombo);
  // The copy stops at 31 characters. The structure was zeroed, so its last place still ends the
  // name.
  std::copy_n(face.c_str(), std::min<size_t>(face.size() + 1, LF_FACESIZE - 1), filter.lfFaceName);
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &filter, CollectSize, reinterpret_cast<LPARAM>(&sizes), 0);
  ReleaseDC(nullptr, dc);
  HWND combo = ::vorn::GetDlgItem(hwnd, kSizeCombo);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  if (sizes.points.empty())
    for (int points = 7; points <= 30; ++points) sizes.points.insert(points);
  for (int points : sizes.points) AddComboRow(hwnd, kSizeCombo, Decimal(points));
  const LRESULT at = SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(keep.c_str()));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0), 0);
}

void CEditorInspector::OnFaceChange() {
  // Read before FillSizes empties the list, so that the size survives a change of face.
  std::u16string keep = ComboText(hwnd, kSizeCombo);
  if (keep.empty()) keep = Decimal(10);
  FillSizes(keep);
  UpdateSampleFont();
}

void CEditorInspector::OnSizeChange() { UpdateSampleFont(); }

void CEditorInspector::UpdateSampleFont() {
  const std::u16string face = ComboText(hwnd, kFaceCombo);
  // A size that is no number gives 0, and the sample then falls back to the stock fixed font.
  const int points = ParseFieldInteger(ComboText(hwnd, kSizeCombo)).value_or(0);
  HFONT font = nullptr;
  if (!face.empty() && points > 0) {
    // Rounded conversion to a negative height, which asks for a character height: 10 points at 96
    // dpi give (960 + 36) / 72, so -13. OnInitDialog turns -13 back into 10.
    const int height = -((points * ScreenDpiY() + 36) / 72);
    font = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
  }
  SendDlgItemMessageW(hwnd, kFontSampleItem, WM_SETFONT,
                      reinterpret_cast<WPARAM>(font ? font : GetStockObject(IsDbcsSystem() ? SYSTEM_FIXED_FONT
                                                                                             : ANSI_FIXED_FONT)),
                      1);
  // The old font is deleted only after the sample control has received the new one, as a control
  // must not hold a deleted font.
  if (sampleFont_) DeleteObject(sampleFont_);
  sampleFont_ = font;
  fontChanged_ = true;
}

void CEditorInspector::OnFixedFont() {
  HFONT fixed = static_cast<HFONT>(GetStockObject(IsDbcsSystem() ? SYSTEM_FIXED_FONT : ANSI_FIXED_FONT));
  HDC dc = GetDC(nullptr);
  // Selecting the stock font into a device context lets GDI report the face and metrics it really
  // uses. The previous object goes back before the context is released.
  HGDIOBJ old = SelectObject(dc, fixed);
  char16_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  HWND faces = ::vorn::GetDlgItem(hwnd, kFaceCombo);
  const LRESULT at = SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face));
  // A face that is not in the list leaves the selection as it was.
  if (at >= 0) SendMessageW(faces, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  const int dpi = ScreenDpiY();
  // Comes after the face selection, which FillSizes reads. The size is computed as in CollectSize.
  FillSizes(Decimal(((metrics.tmHeight - metrics.tmInternalLeading) * 72 + dpi / 2) / dpi));
  UpdateSampleFont();
  if (!commandWindow_) {
    CheckItem(hwnd, kTabbedBox, 1);
    CheckItem(hwnd, kTreeGraphicsBox, 1);
  }
}

// Both OnOK and OnCancel end here. The control gets a stock font, which needs no deletion, before
// the sample font goes; the null keeps the destructor from deleting it twice.
void CEditorInspector::RestoreSampleFont() {
  SendDlgItemMessageW(hwnd, kFontSampleItem, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0);
  if (sampleFont_) DeleteObject(sampleFont_);
  sampleFont_ = nullptr;
}

// ---- colours ----

void CEditorInspector::ShowElement() {
  const int row = std::max(0, static_cast<int>(SendDlgItemMessageW(hwnd, kElementList, LB_GETCURSEL, 0, 0)));
  // element_ points into colors_, so the handlers below change the working copy directly. The row
  // is limited to the table, and no selection counts as row 0.
  element_ = &colors_.classes[kElements[std::min<size_t>(static_cast<size_t>(row), std::size(kElements) - 1)].colorClass];
  HWND grid = ::vorn::GetDlgItem(hwnd, kColorGrid);
  SendMessageW(grid, kGridSetForeground, element_->text, 0);
  SendMessageW(grid, kGridSetBackground, element_->background, 0);
  SendMessageW(grid, element_->systemText ? kGridForegroundDefault : kGridForegroundOwn, 0, 0);
  SendMessageW(grid, element_->systemBackground ? kGridBackgroundDefault : kGridBackgroundOwn, 0, 0);
  CheckItem(hwnd, kDefaultTextBox, element_->systemText);
  CheckItem(hwnd, kDefaultBackgroundBox, element_->systemBackground);
  CheckItem(hwnd, kBoldBox, element_->bold);
  CheckItem(hwnd, kItalicBox, element_->italic);
  CheckItem(hwnd, kUnderlineBox, element_->underline);
}

void CEditorInspector::OnElementChange() { ShowElement(); }

void CEditorInspector::OnGridChoice() {
  // One handler serves both grid notifications; the code in the high word of the current message's
  // wParam tells text colour from background.
  if (!element_) return;
  const MSG* current = GetCurrentMessage();
  const WORD code = current ? HIWORD(current->wParam) : 0;
  HWND grid = ::vorn::GetDlgItem(hwnd, kColorGrid);
  if (code == kGridChoseForeground) {
    element_->text = static_cast<editor::ColorRef>(SendMessageW(grid, kGridGetForeground, 0, 0));
    // Picking a colour ends the use of the system colour. Setting the check box from code sends no
    // BN_CLICKED, so OnElementBox does not run as a result.
    element_->systemText = 0;
    CheckItem(hwnd, kDefaultTextBox, 0);
  } else {
    element_->background = static_cast<editor::ColorRef>(SendMessageW(grid, kGridGetBackground, 0, 0));
    element_->systemBackground = 0;
    CheckItem(hwnd, kDefaultBackgroundBox, 0);
  }
  RedrawSample();
}

void CEditorInspector::OnElementBox() {
  if (!element_) return;
  // All five boxes are read whichever was clicked. The element's own colours stay stored while a
  // default box is on, so clearing the box brings them back.
  element_->systemText = static_cast<uint8_t>(IsItemChecked(hwnd, kDefaultTextBox));
  element_->systemBackground = static_cast<uint8_t>(IsItemChecked(hwnd, kDefaultBackgroundBox));
  element_->bold = static_cast<uint8_t>(IsItemChecked(hwnd, kBoldBox));
  element_->italic = static_cast<uint8_t>(IsItemChecked(hwnd, kItalicBox));
  element_->underline = static_cast<uint8_t>(IsItemChecked(hwnd, kUnderlineBox));
  HWND grid = ::vorn::GetDlgItem(hwnd, kColorGrid);
  SendMessageW(grid, element_->systemText ? kGridForegroundDefault : kGridForegroundOwn, 0, 0);
  SendMessageW(grid, element_->systemBackground ? kGridBackgroundDefault : kGridBackgroundOwn, 0, 0);
  RedrawSample();
}

void CEditorInspector::OnSchemeChange() {
  // No selection gives -1, which the clamp turns into scheme 0.
  scheme_ = std::clamp(static_cast<int>(SendDlgItemMessageW(hwnd, kSchemeCombo, CB_GETCURSEL, 0, 0)), 0,
                       editor::kColorSchemeCount - 1);
  // Replaces all the working colours. OnOK saves a single table, that of the scheme selected at
  // that moment.
  editor::LoadColorScheme(scheme_, colors_, false);
  ShowElement();
  RedrawSample();
}

void CEditorInspector::OnBuiltInColors() {
  // The last argument is the only difference from the load in OnSchemeChange; the scheme number
  // stays the same.
  editor::LoadColorScheme(scheme_, colors_, true);
  ShowElement();
  RedrawSample();
}

// The colour page's sample: a light editor over a host of its own, which
// carries the working colours.
void CEditorInspector::MakeSample() {
  // Created once, when the colour page is first shown, and kept until the dialog is destroyed.
  if (sample_) return;
  CScrivoGlobal* global = editor::TheScrivoGlobal();
  HWND area = ::vorn::GetDlgItem(hwnd, kSampleArea);
  if (!global || !area) return;
  // The placeholder's screen rectangle is mapped to the dialog's client coordinates, because the
  // sample becomes a child there and takes the hidden placeholder's place.
  RECT place{};
  ::vorn::GetWindowRect(area, &place);
  ::vorn::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&place), 2);
  ::vorn::ShowWindow(area, SW_HIDE);
  // A copy held as a member, because the sample is given its address and RedrawSample changes the
  // colours through it. The sample must go before this host does.
  sampleHost_ = global->Host();
  sampleHost_.colors = colors_;
  const std::u16string text = ResourceSampleText();
  sample_.reset(editor::CreateScrivoLight(this, place, &sampleHost_, editor::kLanguageProgram, text.c_str(), 1));
  if (sample_) global->ApplyEditorSettingsToWindow(sample_->View());
}

LRESULT CEditorInspector::OnRedrawSample(WPARAM, LPARAM) {
  // The message was posted, so the user may have moved to another tab before it arrived.
  if (SelectedTab(hwnd, kEditorPropertiesTabs) != ColorsTab()) return 0;
  MakeSample();
  RedrawSample();
  return 0;
}

void CEditorInspector::RedrawSample() {
  // Colour changes come here whether or not a sample exists; without one there is nothing to
  // repaint.
  if (!sample_) return;
  // The sample draws from its host, so the working colours are copied there before the repaint.
  sampleHost_.colors = colors_;
  RECT client{};
  ::vorn::GetClientRect(sample_->hwnd, &client);
  sample_->View().InvalidateRect(editor::ViewRect{client.left, client.top, client.right, client.bottom});
}

// ---- the command window's results font ----

void CEditorInspector::ShowResultsFontDescription() {
  // The stored text is shown when there is no pane to ask; otherwise the font the pane really uses
  // replaces it.
  std::u16string description = resultsFontText_;
  if (resultsPane_) {
    // A pane without a font of its own draws with the controls' default.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(resultsPane_, WM_GETFONT, 0, 0));
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW lf{};
    if (font && GetObjectW(font, sizeof lf, &lf)) {
      const int dpi = ScreenDpiY();
      // A negative height is converted from pixels to points, so -13 at 96 dpi shows as 10; a
      // height of 0 or more is shown unchanged.
      const int points = lf.lfHeight < 0 ? (-lf.lfHeight * 72 + dpi / 2) / dpi : lf.lfHeight;
      description = std::u16string(lf.lfFaceName) + u", " + Decimal(points);
    }
  }
  SetDlgItemTextW(hwnd, kResultsFontText, description.c_str());
}

// Gives the pane its font at once, before the previous choice is deleted, so the pane never holds
// a dead handle. Pass owned as false for a stock font, which must not be deleted. Callers set
// resultsFontText_ first, because the description falls back on it.
void CEditorInspector::SetResultsFont(HFONT font, bool owned) {
  if (resultsPane_) SendMessageW(resultsPane_, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  if (resultsFontOwned_ && resultsFont_ && resultsFont_ != font) DeleteObject(resultsFont_);
  resultsFont_ = font;
  resultsFontOwned_ = owned;
  resultsFontChanged_ = true;
  ShowResultsFontDescription();
}

void CEditorInspector::OnResultsFont() {
  LOGFONTW lf{};
  if (resultsPane_) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(resultsPane_, WM_GETFONT, 0, 0));
    if (font) GetObjectW(font, sizeof lf, &lf);
  }
  CHOOSEFONTW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = hwnd;
  choose.lpLogFont = &lf;
  // The second flag makes the font dialog start from the values in lf, here the pane's present
  // font.
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontW(&choose)) return;
  const int dpi = ScreenDpiY();
  const int points = lf.lfHeight < 0 ? (-lf.lfHeight * 72 + dpi / 2) / dpi : lf.lfHeight;
  // Face and size separated by a plain comma are the form that OnOK stores.
  resultsFontText_ = std::u16string(lf.lfFaceName) + u"," + Decimal(points);
  SetResultsFont(CreateFontIndirectW(&lf), true);
}

void CEditorInspector::OnResetResultsFont() {
  HFONT fixed = static_cast<HFONT>(GetStockObject(IsDbcsSystem() ? SYSTEM_FIXED_FONT : ANSI_FIXED_FONT));
  LOGFONTW lf{};
  GetObjectW(fixed, sizeof lf, &lf);
  const int dpi = ScreenDpiY();
  const int points = lf.lfHeight < 0 ? (-lf.lfHeight * 72 + dpi / 2) / dpi : lf.lfHeight;
  resultsFontText_ = std::u16string(lf.lfFaceName) + u"," + Decimal(points);
  SetResultsFont(fixed, false);
  // Only the button moves here; the pane itself moves when OnOK applies the position.
  CheckRadioButton(hwnd, kResultsBelow, kResultsLeft, kResultsBelow);
}

// ---- OK and Cancel ----

void CEditorInspector::OnOK() {
  // Checked before anything is applied, so a refused number leaves the settings untouched and the
  // dialog open.
  if (!FieldsInRange()) return;
  CScrivoGlobal* global = editor::TheScrivoGlobal();
  if (!global) {
    EndDialog(IDCANCEL);
    return;
  }
  // The boxes are gathered into flags_ here; the steps below rely on the finished word.
  for (const OptionBox& box : kOptionBoxes) flags_ = IsItemChecked(hwnd, box.item) ? (flags_ | box.bit) : (flags_ & ~box.bit);
  // Insert or overtype is set for this one view. The command window's dialog hides those buttons
  // and so must not apply them.
  if (!commandWindow_ && view_ && view_->Instance()) {
    editor::EditKernelState* instance = view_->Instance();
    if (IsItemChecked(hwnd, kOvertypeRadio)) {
      instance->modes = static_cast<uint16_t>(instance->modes & ~editor::kModeInsert);
    } else {
      instance->modes = static_cast<uint16_t>(instance->modes | editor::kModeInsert);
    }
  }
  global->SaveColorTable(scheme_, colors_);
  const int keyboard = std::max(0, static_cast<int>(SendDlgItemMessageW(hwnd, kKeyboardCombo, CB_GETCURSEL, 0, 0)));
  SetScrivoEditorEditSpeedSetting(keyboard);
  editor::SetEditorLineLength(FieldValue(kLineLengthField));
  if (!commandWindow_) {
    SetScrivoEditorTabbedWindow(IsItemChecked(hwnd, kTabbedBox));
    SetScrivoEditorTreeViewGraphics(IsItemChecked(hwnd, kTreeGraphicsBox));
  }
  // Taken from the flags just gathered, so it reflects the box as it stands now.
  const bool marginShown = (flags_ & kRightMarginBit) != 0;
  const int margin = FieldValue(kRightMarginField);
  const std::u16string tabText = ItemTextOf(hwnd, kTabField);
  const std::u16string undoText = ItemTextOf(hwnd, kUndoField);
  const int indent = FieldValue(kIndentField);
  const int mouseDelay =
      1000 - std::clamp(static_cast<int>(SendDlgItemMessageW(hwnd, kMouseSlider, TBM_GETPOS, 0, 0)), 0, 1000);
  // Hands the settings to the running editor as one set. The tab and undo values go as text, the
  // form OnInitDialog reads them back from with LeadingNumber.
  global->ApplyEditorSettings(keyboard, flags_, margin, tabText.c_str(), indent, undoText.c_str(), mouseDelay);
  SetScrivoEditorTabSize(FieldValue(kTabField));
  SetScrivoEditorUndoLimit(FieldValue(kUndoField));
  SetScrivoEditorMouseDelay(mouseDelay);
  for (const OptionBox& box : kOptionBoxes)
    if (box.store) box.store((flags_ & box.bit) != 0 ? 1 : 0);
  SetScrivoEditorIndentSize(indent);
  // A stored margin of 0 means that the margin is off; this is how the state of box 65 is kept.
  SetScrivoEditorRightMargin(marginShown ? margin : 0);
  const std::u16string face = ComboText(hwnd, kFaceCombo), size = ComboText(hwnd, kSizeCombo);
  if (fontChanged_ && !face.empty() && !size.empty()) {
    const std::u16string fontText = face + u"," + size;
    // The command window's input font is recorded only after the editor has accepted the font.
    if (global->ApplyEditorFont(fontText)) SetCommandWindowInputPaneFont(fontText);
  }
  if (commandWindow_) {
    editor::CCommandWnd* pane = editor::CCommandWnd::Current();
    for (int radio = kResultsBelow; radio <= kResultsLeft; ++radio) {
      if (!IsItemChecked(hwnd, radio)) continue;
      if (CDualPaneView* frameView = pane ? pane->FrameView() : nullptr) frameView->SetPanePosition(radio - kResultsBelow);
      // The position is stored even when no command window is open to be moved.
      SetCommandWindowPanePosition(radio - kResultsBelow);
    }
    if (resultsFontChanged_) {
      SetCommandWindowResultsPaneFont(resultsFontText_);
      // The pane keeps the chosen font: from now on the command window owns
      // it (the dialog's copy would go with the dialog, under the pane).
      if (CDualPaneView* frameView = pane ? pane->FrameView() : nullptr) {
        // The pane has been drawing with the new font since SetResultsFont, so the frame's earlier
        // font can go. The comparison protects a handle that is both old and new.
        if (frameView->resultsFont && frameView->resultsFont != resultsFont_) DeleteObject(frameView->resultsFont);
        // A stock font is recorded as null, so the frame holds only fonts it has to delete.
        frameView->resultsFont = resultsFontOwned_ ? resultsFont_ : nullptr;
        // Ownership has passed to the frame; without this the destructor would delete the font the
        // pane is using.
        resultsFontOwned_ = false;
      }
    }
  }
  RestoreSampleFont();
  EndDialog(IDOK);
}

void CEditorInspector::OnCancel() {
  // Must run before the destructor, which deletes the chosen font. A null saved font returns the
  // pane to the default.
  if (resultsFontChanged_ && resultsPane_) SendMessageW(resultsPane_, WM_SETFONT, reinterpret_cast<WPARAM>(savedResultsFont_), 1);
  RestoreSampleFont();
  EndDialog(IDCANCEL);
}

// Opens the form for an editor window and returns true only when the user closed it with OK.
bool RunEditorInspector(editor::CScrivoView& view, HWND owner) {
  CEditorInspector dialog(&view, false, CWnd::FromHandle(owner));
  return dialog.DoModal() == IDOK;
}

// The same dialog in its command window form, which the second argument selects: it adds the page
// for the results pane.
bool RunEditorPropertiesDialog(editor::CScrivoView& view, HWND owner) {
  CEditorInspector dialog(&view, true, CWnd::FromHandle(owner));
  return dialog.DoModal() == IDOK;
}

// Fills the two hooks through which the editor code reaches these dialogs, so it has to run before
// either is opened that way.
void RegisterEditorPropertiesDialogs() {
  editor::EditorPropertiesDialogs& dialogs = editor::RegisteredEditorPropertiesDialogs();
  dialogs.forEditor = RunEditorInspector;
  dialogs.forCommandWindow = RunEditorPropertiesDialog;
}

}  // namespace vorn
