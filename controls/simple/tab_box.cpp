/*
 * Runs a strip of tabs in a system window that answers list box messages, fills it from an array
 * and reports the selected tab as a 1-based number. DataSource and CreateWindowIfNeeded both use
 * FillTabs, which reads the element texts through the helpers in tab_sources. curSel_ holds the
 * selection while there is no window; once there is one, CurSel asks the window and refreshes
 * curSel_. A program's choice comes in through CurSel, a user's through OnSelChange, and both fire
 * the same event. Register ties the language members to these methods.
 */
#include "controls/simple/tab_box.h"

#include <iterator>
#include <vector>

#include "controls/fonts/font_members.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "controls/simple/tab_sources.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "host/os/controls.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr DWORD kTabBoxStyle = 0x44030000;  // child, clip siblings, group, tab stop
constexpr int kTabBoxWidthInChars = 20;
// Marks a colour that was not given. SendColors turns it into -1 explicitly, because 0xFFFFFFFF
// widened to a 64-bit LPARAM would be a large positive number instead.
constexpr uint32_t kNoColor = 0xFFFFFFFF;

// The name as the name table gives it, its first character upper-cased.
std::u16string TabBoxName(int32_t nameId) {
  // A negative id, or one without a name, gives "TabBox". Characters after the first stay as the
  // table has them: "tabbox1" becomes "Tabbox1" and "TABBOX1" stays as it is.
  const char16_t* name = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr;
  if (!name || !*name) return u"TabBox";
  std::u16string text(name);
  text.replace(0, 1, UpperText(text.substr(0, 1)));
  return text;
}

}  // namespace

// LBN_SELCHANGE goes to the parent window; the reflected entry brings it back here, so the control
// handles its own selection.
const MessageMapEntry CPellanTabBox::messageEntries[] = {
    VORN_REFLECT_CODE(WM_COMMAND, LBN_SELCHANGE, CPellanTabBox::OnSelChange),
};
const MessageMap CPellanTabBox::messageMap{"CPellanTabBox", &CTabBox::messageMap, CPellanTabBox::messageEntries};

const ControlClassInfo kTabBoxInfo = {
    u"TabBox", nullptr, kKindTabBox,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanTabBox(container, nameId);
    },
    kTabWindowClass, kTabBoxStyle, u"BtnFace",
};

// The name serves both as Text and as the source text: for "Tabbox1" the latter is ARRAY
// {"Tabbox1"}. That text is not evaluated here, so dataSource_ stays empty, TabCount answers 1 and
// the window later falls back to Text for its one tab.
CPellanTabBox::CPellanTabBox(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kTabBoxInfo);
  const std::u16string name = TabBoxName(nameId);
  SetText(name);
  dataSourceText_ = u"ARRAY {\"" + name + u"\"}";
  Anchor(kAnchorBottom, true);
  SetDefaultSize();
}

// The window goes first, while the object is still whole, then the language object is unhooked,
// and the reference to the array is given back last.
CPellanTabBox::~CPellanTabBox() {
  GuardTeardown();
  if (hwnd) DestroyControlWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
  dataSource_.Release();
}

ISupports* CPellanTabBox::QueryInterface(int id) {
  // The cast to CPellanPanelObject must stay: PropsOf in tab_sources casts the interface pointer
  // back through the same base before it looks for TabBoxProps.
  if (id == kIidTabBoxProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanTabBox::GetLanguageObject() { return MakeLanguageObject(kClassTabBox); }

void CPellanTabBox::SetDefaultSize() {
  IControlContainer* c = Container();
  if (!c) return;
  pixelRect_.right = pixelRect_.left + kTabBoxWidthInChars * c->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + c->CharUnitHeight();
}

int32_t CPellanTabBox::TabCount() { return ArraySourceBound(dataSource_, dataSourceText_, false); }

// Tabs count from 1 here and from 0 in the window: curSel 3 sends index 2, and reading index 2
// back gives 3. The range check comes before the event, so a refused value fires nothing.
int32_t CPellanTabBox::CurSel(int32_t value, bool set) {
  if (set) {
    if (value < 0 || value > TabCount()) ThrowRuntimeError(kErrorValueOutOfRange);
    // A program's choice is announced before it is made.
    if (FormIsRunning()) FireEvent46(LanguageObject());
    if (hwnd) SendMessage(LB_SETCURSEL, static_cast<WPARAM>(value - 1));
    curSel_ = value;
    return curSel_;
  }
  // With nothing selected the window answers -1, which reads as 0.
  if (hwnd) curSel_ = static_cast<int32_t>(SendMessage(LB_GETCURSEL)) + 1;
  return curSel_;
}

// The cell is rewritten with the stored text on a read and on a write alike. The tabs are refilled
// just when a new source was taken and a window exists; otherwise CreateWindowIfNeeded fills them.
void CPellanTabBox::DataSource(CVar& cell, bool set) {
  if (AccessArraySource(cell, set, dataSourceText_, dataSource_) && hwnd) FillTabs();
}

void CPellanTabBox::FillTabs() {
  // The texts are collected before the window is emptied, so an error raised while reading the
  // array leaves the old tabs standing.
  const std::vector<std::u16string> texts = ArraySourceTexts(dataSource_, dataSourceText_, false);
  SendMessage(LB_RESETCONTENT);
  for (const std::u16string& text : texts) SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // Emptying the list also dropped its selection. Choosing again through the setter applies the
  // range check against the new array and, in a running form, fires the event.
  CurSel(curSel_, true);
}

std::u16string CPellanTabBox::ColorHighLight(const std::u16string& text, bool set) {
  if (set) {
    colorHighLight_ = text;
    if (hwnd) {
      SendColors();
      Invalidate(false);
    }
  }
  return colorHighLight_;
}

// The selected tab's text and tab colours; -1 gives the window's own.
void CPellanTabBox::SendColors() {
  // An empty colour text leaves both values at kNoColor, so both messages carry -1.
  uint32_t fore = kNoColor, back = kNoColor;
  if (!colorHighLight_.empty()) ParseColorPair(colorHighLight_, fore, back);
  SendMessage(TB_SETCOLOR, 1, static_cast<LPARAM>(fore == kNoColor ? -1 : static_cast<LPARAM>(fore)));
  SendMessage(TB_SETCOLOR, 2, static_cast<LPARAM>(back == kNoColor ? -1 : static_cast<LPARAM>(back)));
}

void CPellanTabBox::CreateWindowIfNeeded() {
  if (hwnd) return;
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  // FillTabs selects through CurSel, which may run an event handler that assigns another tab; the
  // selection held before the window existed is put back afterwards.
  const int32_t stored = curSel_;
  FillTabs();
  curSel_ = stored;
  // A control without a source gives no element texts, so its own Text becomes the single tab, in
  // step with the 1 that TabCount answers.
  if (SendMessage(LB_GETCOUNT) == 0) SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text().c_str()));
  NotifyContainerSize();
  SendColors();
  // Sent again because the selection made in FillTabs may have met an empty list, before the
  // fallback tab was added.
  SendMessage(LB_SETCURSEL, static_cast<WPARAM>(curSel_ - 1));
}

// The user's choice, made already (also of the tab that was selected).
LRESULT CPellanTabBox::OnSelChange(WPARAM, LPARAM) {
  curSel_ = static_cast<int32_t>(SendMessage(LB_GETCURSEL)) + 1;
  if (FormIsRunning()) FireEvent46(LanguageObject());
  return 0;
}

// ---- language members ----

namespace {

enum : unsigned { kTbSlotColorHighLight = 10 };

// clang-format off
enum : uint16_t { kTbColorHighLightRecord = kTabDataSourceRecord + 1 };
// The default text here matches the initial value of colorHighLight_, and the two have to change
// together. The record's number follows directly on the two that tab_sources registers for curSel
// and dataSource.
const MemberRecord kTabBoxRows[] = {
    //       number                   name               cat type            flags interface        op
    Property(kTbColorHighLightRecord, u"colorHighLight", 0,  kMemberColor,   kRecordHasBuilder, kIidTabBoxProps, kTbSlotColorHighLight, {0, 0, u"BtnText/BtnFace"}, 0, kColorHighLightBuilder),
};
const uint16_t kTabBoxMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord, kHelpIdRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kColorNormalRecord,
    kTbColorHighLightRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord,
    kFontStrikeoutRecord, kFontUnderlineRecord, kNameRecord, kPageNoRecord, kMousePointerRecord,
    kStatusMessageRecord, kDragEffectRecord, kSpeedTipRecord, kTabCurSelRecord, kTabDataSourceRecord, kAnchorRecord,
    kEndOfMembers,
};
const char16_t* const kTabBoxMethods[] = {u"release", u"move", u"setFocus", u"drag"};
// clang-format on

}  // namespace

// Runs once; later calls return at the guard. The base members and the shared curSel and
// dataSource records are registered before SetClassMembers names them in the class's list.
void TabBoxModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kTabBoxRows, std::size(kTabBoxRows));
  RegisterTabBoxPropsOperations();
  RegisterInterfaceOperation(kIidTabBoxProps, kTbSlotColorHighLight, TextMemberAccessor<&CPellanTabBox::ColorHighLight>);
  RegisterInterfaceOperation(kIidTabBoxProps, kColorHighLightBuilder, ColorHighLightBuilderOperation);
  // Static, so the array handed to SetClassMembers outlives this call. Each name must be known to
  // FindAggregateMethod, whose answer is dereferenced, and the zero record ends the list.
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kTabBoxMethods) methods.push_back(*FindAggregateMethod(name));
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassTabBox, kTabBoxMembers, methods.data());
  AddKindControl(kTabBoxInfo);
  ControlModule<kTabBoxInfo>::Register();
}

}  // namespace vorn
