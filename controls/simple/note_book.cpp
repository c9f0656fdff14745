/*
 * Runs a tab control that is also a container, with each tab standing for a page of child
 * controls. The tabs come from an array data source: FillTabs turns its texts into captions and
 * icons, and is run when the window is created or when the source changes while a window exists. A
 * user's switch passes through OnLButtonDown or OnKeyDown, which note the page about to be chosen,
 * then OnSelChanging, which may veto it, and at last OnPageSwitch. A switch by program goes
 * through CurSel instead. Page numbers start at 1 here while the tab control's indexes start at 0,
 * so the two are converted wherever they meet.
 */
#include "controls/simple/note_book.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "controls/fonts/font_members.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_colors.h"
#include "forms/core/control_frames.h"
#include "forms/core/control_input.h"
#include "forms/core/control_members.h"
#include "forms/core/form_window_base.h"
#include "forms/core/icon_text.h"
#include "forms/core/page_controls.h"
#include "host/os/common_controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr DWORD kNoteBookStyle = 0x44030000;  // child, clip siblings, group, tab stop
constexpr UINT kMessagePageSwitch = WM_USER + 1000;  // posted by the container after TCN_SELCHANGE
constexpr unsigned kFirstPageString = 35545, kSecondPageString = 35546;
constexpr int kNoteBookWidthInChars = 20, kNoteBookHeightInChars = 4;
// The top of the children's area while there is no tab to measure; SizeChanged replaces it once a
// first tab has a rectangle.
constexpr int kTopWithoutTabs = 22;
constexpr int kIconSize = 32;
constexpr size_t kMostPrintedText = 128;
// CreateWindowIfNeeded clears these two groups of bits before it sets them anew from visualStyle_
// and focus_, so a bit chosen earlier does not linger.
constexpr DWORD kVisualStyleBits = TCS_FIXEDWIDTH | TCS_RAGGEDRIGHT;
constexpr DWORD kFocusBits = TCS_FOCUSONBUTTONDOWN | TCS_FOCUSNEVER;

// ARRAY {"Page 1", "Page 2"}: a new notebook's two pages.
std::u16string DefaultDataSource() {
  return u"ARRAY {\"" + std::u16string(ResourceString(kFirstPageString)) + u"\", \"" +
         std::u16string(ResourceString(kSecondPageString)) + u"\"}";
}

}  // namespace

// TCN_SELCHANGING is sent to the tab control's parent, so it needs the reflected entry to come
// back here. The colour messages need no reflection: the children's windows send them to the
// notebook as their parent.
const MessageMapEntry CPellanNoteBook::messageEntries[] = {
    VORN_MESSAGE(WM_ERASEBKGND, CPellanNoteBook::OnEraseBkgnd),
    VORN_MESSAGE(WM_LBUTTONDOWN, CPellanNoteBook::OnLButtonDown),
    VORN_MESSAGE(WM_KEYDOWN, CPellanNoteBook::OnKeyDown),
    VORN_REFLECT_CODE(WM_NOTIFY, TCN_SELCHANGING, CPellanNoteBook::OnSelChanging),
    VORN_MESSAGE(kMessagePageSwitch, CPellanNoteBook::OnPageSwitch),
    VORN_MESSAGE(WM_CTLCOLOREDIT, CPellanNoteBook::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORLISTBOX, CPellanNoteBook::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORBTN, CPellanNoteBook::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORSCROLLBAR, CPellanNoteBook::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORSTATIC, CPellanNoteBook::OnControlColor),
};
const MessageMap CPellanNoteBook::messageMap{"CPellanNoteBook", &CWnd::messageMap, CPellanNoteBook::messageEntries};

const ControlClassInfo kNoteBookInfo = {
    u"NoteBook", nullptr, kKindNoteBook,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanNoteBook(container, nameId);
    },
    WC_TABCONTROLW, kNoteBookStyle, u"BtnFace",
};

// Builds a notebook that is usable before it has a window: the page texts, the array and the size
// are held in fields until CreateWindowIfNeeded applies them.
CPellanNoteBook::CPellanNoteBook(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this), CControlContainer(this, container, this) {
  ConstructControl(this, container, nameId, kNoteBookInfo);
  SetText(u"");
  SetDefaultSize();
  // The two pages' array is made here, not compiled from the text: a
  // notebook the designer drops may come while no program runs.
  dataSourceText_ = DefaultDataSource();
  // The text and the array must describe the same two pages, since the source is read through
  // both. A change to DefaultDataSource needs the same change here.
  constexpr int32_t kPages = 2;
  ISupports* pages = NewArrayObject(1, &kPages);
  dataSource_.SetObject(pages);
  // Drops the constructor's own reference, leaving the array to the cell that now holds it.
  pages->Release();
  CFixedArray* elements = ArrayOf(dataSource_);
  // Elements are addressed from 1, like the pages.
  elements->ElementAddress(1)->SetString(ResourceString(kFirstPageString));
  elements->ElementAddress(2)->SetString(ResourceString(kSecondPageString));
}

// The order matters: the language object is unlinked first, the children go while the notebook's
// window still exists, and the image list goes after the window that shows it, because a tab
// control does not destroy its list itself.
CPellanNoteBook::~CPellanNoteBook() {
  GuardTeardown();  // releases made while the pages' controls go must not free the notebook again
  if (LanguageObject()) SetWndObject(this, nullptr);
  LetGoOfChildren();
  if (hwnd) DestroyControlWindow();
  if (images_) ImageList_Destroy(images_);
  dataSource_.Release();
}

// The container interface comes from another base than the control interfaces, so each case casts
// to its own base to give the right pointer.
ISupports* CPellanNoteBook::QueryInterface(int id) {
  switch (id) {
    case kIidTabBoxProps:
    case kIidNoteBookProps: return static_cast<CPellanPanelObject*>(this);
    case kIidControlContainer: return static_cast<IControlContainer*>(this);
    // The control list is the parent's: the question goes up to the parent container's object, and
    // without a parent the answer is null.
    case kIidControlList: {
      ISupports* parentObject = ParentContainer() ? ParentContainer()->ContainerObject() : nullptr;
      return parentObject ? parentObject->QueryInterface(id) : nullptr;
    }
    default: return CPellanPanelObject::QueryInterface(id);
  }
}

ISupports* CPellanNoteBook::GetLanguageObject() { return MakeLanguageObject(kClassNoteBook); }

// The pages' children are told as well, or they would keep a form window that their notebook has
// already forgotten.
void CPellanNoteBook::ForgetFormWindow() {
  CPellanPanelObject::ForgetFormWindow();
  for (CPellanPanelObject* child : children_) child->ForgetFormWindow();
}

// With character units of 8 by 16 pixels this gives 160 by 64 pixels. Without a parent there is no
// unit to measure with, and the rectangle stays as it is.
void CPellanNoteBook::SetDefaultSize() {
  IControlContainer* parent = ParentContainer();
  if (!parent) return;
  pixelRect_.right = pixelRect_.left + kNoteBookWidthInChars * parent->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + kNoteBookHeightInChars * parent->CharUnitHeight();
}

// ---- properties ----

int32_t CPellanNoteBook::CurSel(int32_t value, bool set) {
  if (set) {
    // With two pages 0, 1 and 2 pass, while -1 and 3 do not. 0 stands for no page: it reaches the
    // tab control as index -1.
    if (value < 0 || value > ArraySourceBound(dataSource_, dataSourceText_, true)) {
      if (FormIsRunning()) ThrowRuntimeError(kErrorValueOutOfRange);
      return PageNo();  // a designed notebook ignores it
    }
    // TCM_SETCURSEL sends no selection notifications, so the change is announced here by hand. The
    // selection has not moved yet at this point, so PageNo still gives the old page during the
    // event.
    PageChanged();
    if (hwnd) {
      SetCurSel(value - 1);
      ShowPage();
    }
    curSel_ = value;
  }
  // With a window the tab control's own selection is what counts, and curSel_ is refreshed from it
  // even on a plain read. Without one, curSel_ holds the page that CreateWindowIfNeeded will
  // select.
  if (hwnd) curSel_ = GetCurSel() + 1;
  return curSel_;
}

// Without a window nothing is filled here; CreateWindowIfNeeded fills the tabs from the stored
// source later.
void CPellanNoteBook::DataSource(CVar& cell, bool set) {
  if (AccessArraySource(cell, set, dataSourceText_, dataSource_) && hwnd) FillTabs();
}

// Changes this one bit and leaves the others alone. An existing window is made again so that it is
// created with the new style.
bool CPellanNoteBook::StyleBit(DWORD bit, bool value, bool set) {
  if (set) {
    style = value ? (style | bit) : (style & ~bit);
    if (hwnd) RecreateWindow();
  }
  return (style & bit) != 0;
}

// The number is stored unchecked. CreateWindowIfNeeded gives 1 and 2 a style bit each; other
// values leave both bits clear.
int32_t CPellanNoteBook::VisualStyle(int32_t value, bool set) {
  if (set) {
    visualStyle_ = value;
    if (hwnd) RecreateWindow();
  }
  return visualStyle_;
}

// Works like VisualStyle: 1 and 2 select a focus bit when the window is created, and other values
// select none.
int32_t CPellanNoteBook::Focus(int32_t value, bool set) {
  if (set) {
    focus_ = value;
    if (hwnd) RecreateWindow();
  }
  return focus_;
}

// No row of kNoteBookRows names this value's slot; it is reached through the interface operation
// that Register adds.
int32_t CPellanNoteBook::StoredWord(int32_t value, bool set) {
  if (set) storedWord_ = value;
  return storedWord_;
}

int32_t CPellanNoteBook::ShowImage(int32_t value, bool set) {
  if (set) showImage_ = value;
  return showImage_;
}

std::u16string CPellanNoteBook::ImageList(const std::u16string& text, bool set) {
  if (set) imageListText_ = text;
  return imageListText_;
}

// ---- pages ----

void CPellanNoteBook::ShowPage() { ShowControlsForPage(this, FormIsRunning()); }

// Called by both ways of switching, CurSel and OnPageSwitch. The event goes out on a running form
// only, but the focus step below runs in design mode too.
void CPellanNoteBook::PageChanged() {
  if (FormIsRunning()) FireEvent46(LanguageObject());
  CDefWind* form = CPellanPanelObject::FormWindow();
  CWnd* focus = form ? form->GetFocusControl() : nullptr;
  if (!focus || !focus->hwnd) return;
  // Posted, not sent: the slider gets the message after the current one has been dealt with.
  if (CPellanPanelObject* current = ControlOfWindow(focus->hwnd); current && current->Kind() == kKindSlider)
    PostMessageW(focus->hwnd, WM_SETFOCUS, 0, 0);
}

// Each element's text is a caption, and after a bar an icon for its tab.
// Every tab is in before the first icon loads, so that one that does not
// load leaves its tab (and those after it) without an icon when its error
// goes to the program.
void CPellanNoteBook::FillTabs() {
  DeleteAllItems();
  const std::vector<std::u16string> texts = ArraySourceTexts(dataSource_, dataSourceText_, true);
  std::vector<size_t> bars(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    // "Home|a.ico" has its bar at 4, giving the caption "Home" and the icon text "a.ico". Without
    // a bar the position is npos, and substr then takes the whole text.
    bars[i] = texts[i].find(u'|');
    InsertItem(static_cast<int>(i), texts[i].substr(0, bars[i]));
  }
  // The tabs never keep a list that is gone; the new one is attached with
  // its first icon.
  SetImageList(nullptr);
  // Destroyed only after the tab control has let go of it in the step above.
  if (images_) ImageList_Destroy(images_);
  images_ = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, static_cast<int>(texts.size()), 1);
  // Lays out the children when FillTabs is left, by its end or by an error thrown while an icon
  // loads, since new tabs and icons can change the height of the rows. It uses the window, so
  // FillTabs must not be called without one.
  struct LayoutAfter {
    CPellanNoteBook* book;
    ~LayoutAfter() {
      RECT client;
      ::vorn::GetClientRect(book->hwnd, &client);
      book->SizeChanged(0, client.right - client.left, client.bottom - client.top);
    }
  } layout{this};
  bool anyIcon = false;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (bars[i] == std::u16string::npos) continue;
    HMODULE library = nullptr;
    HICON icon = LoadIconFromText(std::u16string_view(texts[i]).substr(bars[i] + 1), &library);
    // ImageList_AddIcon copies the picture, so the icon and the library it came from can be let go
    // at once. Images count loaded icons, not tabs: if only the third tab has an icon, its image
    // is 0.
    const int image = icon ? ImageList_AddIcon(images_, icon) : -1;
    if (icon) DestroyIcon(icon);
    if (library) FreeLibrary(library);
    if (image < 0) continue;
    if (!anyIcon) SetImageList(images_);
    anyIcon = true;
    TCITEMW item{};
    // The mask names the image alone, so the caption set by InsertItem stays.
    item.mask = TCIF_IMAGE;
    item.iImage = image;
    SendMessage(TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
}

// ---- window ----

void CPellanNoteBook::CreateWindowIfNeeded() {
  // The bits are worked out before the check for a window, because the style has to be complete
  // when the window is created.
  style &= ~(kVisualStyleBits | kFocusBits);
  if (visualStyle_ == 1) style |= TCS_FIXEDWIDTH;
  if (visualStyle_ == 2) style |= TCS_RAGGEDRIGHT;
  if (focus_ == 1) style |= TCS_FOCUSONBUTTONDOWN;
  if (focus_ == 2) style |= TCS_FOCUSNEVER;
  if (hwnd) return;
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  // The tabs must exist before one can be selected, and the selection must be made before ShowPage
  // shows the controls of the current page.
  FillTabs();
  SetCurSel(curSel_ - 1);
  ShowPage();
}

// Gives 0 when the window has no tab selected, because GetCurSel is then -1.
int CPellanNoteBook::PageNo() { return hwnd ? GetCurSel() + 1 : curSel_; }

// Apart from subforms the parent decides, so a notebook takes no kind that its own container
// refuses. Without a parent the other kinds are accepted.
int CPellanNoteBook::AcceptsKind(int kind) {
  if (kind == kKindSubForm) return 0;  // a subform lives on a form or in another subform
  return ParentContainer() ? ParentContainer()->AcceptsKind(kind) : 1;
}

// The anchored children share the area below the rows of tabs.
void CPellanNoteBook::SizeChanged(int sizeType, int width, int height) {
  // Two rows of tabs 20 pixels high put the top at 2 * 20 + 2 = 42.
  int top = kTopWithoutTabs;
  RECT first{};
  if (hwnd && GetItemCount() > 0 && GetItemRect(0, &first))
    top = static_cast<int>(SendMessage(TCM_GETROWCOUNT)) * (first.bottom - first.top) + 2;
  LayOutAnchoredControls(this, sizeType, RECT{0, top, width, height}, width, height);
}

// A printed notebook is a frame titled with its current tab.
void CPellanNoteBook::DrawContent(HDC dc, bool printing) {
  // The title stays empty without a window or a selected tab.
  std::u16string text;
  if (hwnd && GetCurSel() >= 0) {
    // One more than the longest text, for the terminating zero that cchTextMax counts too.
    char16_t buffer[kMostPrintedText + 1] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(kMostPrintedText + 1);
    SendMessage(TCM_GETITEMW, static_cast<WPARAM>(GetCurSel()), reinterpret_cast<LPARAM>(&item));
    text = buffer;
  }
  DrawFramedTitle(*this, text, dc, printing);
}

// ---- window messages ----

LRESULT CPellanNoteBook::OnEraseBkgnd(WPARAM wParam, LPARAM) {
  // Without a colour of its own the notebook reports the background as not erased; 1 below tells
  // Windows that it has been painted.
  if (colorNormal.empty()) return 0;
  RECT client;
  ::vorn::GetClientRect(hwnd, &client);
  FillRect(reinterpret_cast<HDC>(wParam), &client, GetCachedSolidBrush(GetBackgroundColor()));
  return 1;
}

LRESULT CPellanNoteBook::OnLButtonDown(WPARAM, LPARAM lParam) {
  TCHITTESTINFO hit{};
  hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int index = static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // Noted before Default, which is where the tab control starts the switch and sends
  // TCN_SELCHANGING; GetCurSel would still give the old page then. A click beside the tabs leaves
  // -1.
  pendingPage_ = index >= 0 ? index + 1 : -1;
  return Default();
}

// The page a navigation key is about to choose; another key leaves the
// last one pending.
LRESULT CPellanNoteBook::OnKeyDown(WPARAM wParam, LPARAM) {
  // c is an index from 0, pendingPage_ a page from 1. On page 3, c is 2: left gives page 2, which
  // is c, and right gives page 4, which is c + 2, if there are that many. At either end the arrow
  // changes nothing.
  const int c = GetCurSel(), count = GetItemCount();
  switch (wParam) {
    case VK_LEFT: if (c + 1 > 1) pendingPage_ = c; break;
    case VK_RIGHT: if (c + 1 < count) pendingPage_ = c + 2; break;
    case VK_HOME: pendingPage_ = 1; break;
    case VK_END: pendingPage_ = count; break;
    default: break;
  }
  return Default();
}

// TRUE keeps the page: canSelChange answered false.
LRESULT CPellanNoteBook::OnSelChanging(WPARAM, LPARAM) {
  // In design mode the switch goes ahead without an event.
  if (!FormIsRunning()) return 0;
  return FireEvent45(LanguageObject(), pendingPage_ > 0 ? pendingPage_ : -1).StopsAction() ? 1 : 0;
}

LRESULT CPellanNoteBook::OnPageSwitch(WPARAM, LPARAM) {
  // The new page's controls are shown before the event is fired, so its handler finds the page
  // already switched.
  ShowPage();
  PageChanged();
  return 0;
}

// The message brings the child's device context and window, and its result is the brush for the
// child's background.
LRESULT CPellanNoteBook::OnControlColor(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<LRESULT>(
      ChildColors(reinterpret_cast<HDC>(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
}

// ---- language members ----

namespace {

// The slots link a row of kNoteBookRows to the accessor that Register adds under the same number,
// so both must use the same name from this list.
enum : unsigned {
  kNbSlotVisualStyle = 0, kNbSlotFocus, kNbSlotButtons, kNbSlotMultiple, kNbSlotStoredWord, kNbSlotIconLeft,
  kNbSlotLabelLeft, kNbSlotShowImage, kNbSlotImageList,
};

// clang-format off
enum : uint16_t {
  kNbVisualStyleRecord = kNoteBookRecords, kNbFocusRecord, kNbButtonsRecord, kNbMultipleRecord, kNbIconLeftRecord,
  kNbLabelLeftRecord, kNbShowImageRecord, kNbImageListRecord,
};
const MemberRecord kNoteBookRows[] = {
    //       number                name            cat type            flags interface          op
    Property(kNbVisualStyleRecord, u"visualStyle", 0,  kMemberInteger, 0,    kIidNoteBookProps, kNbSlotVisualStyle),
    Property(kNbFocusRecord,       u"focus",       0,  kMemberInteger, 0,    kIidNoteBookProps, kNbSlotFocus),
    Property(kNbButtonsRecord,     u"buttons",     0,  kMemberLogical, 0,    kIidNoteBookProps, kNbSlotButtons),
    Property(kNbMultipleRecord,    u"multiple",    0,  kMemberLogical, 0,    kIidNoteBookProps, kNbSlotMultiple),
    Property(kNbIconLeftRecord,    u"iconLeft",    0,  kMemberLogical, 0,    kIidNoteBookProps, kNbSlotIconLeft),
    Property(kNbLabelLeftRecord,   u"labelLeft",   0,  kMemberLogical, 0,    kIidNoteBookProps, kNbSlotLabelLeft),
    Property(kNbShowImageRecord,   u"showImage",   0,  kMemberInteger, 0,    kIidNoteBookProps, kNbSlotShowImage, {1, 0, nullptr}),
    Property(kNbImageListRecord,   u"ImageList",   0,  kMemberString,  0,    kIidNoteBookProps, kNbSlotImageList),
};
// The members a notebook has in the language, its own mixed with those shared with other controls.
// A record missing here is not part of the class's list, even if it has a row above.
const uint16_t kNoteBookMembers[] = {
    kRecordClassName, kRecordBaseClassName, kTabCurSelRecord, kTabDataSourceRecord, kNbButtonsRecord,
    kNbMultipleRecord, kNbVisualStyleRecord, kNbFocusRecord, kHwndRecord, kEnabledRecord, kVisibleRecord,
    kPrintableRecord, kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord,
    kHelpIdRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kColorNormalRecord,
    kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord,
    kFontUnderlineRecord, kNameRecord, kPageNoRecord, kMousePointerRecord, kStatusMessageRecord,
    kBorderStyleRecord, kSpeedTipRecord, kFirstRecord, kAnchorRecord, kDragEffectRecord, kAllowDropRecord,
    kEndOfMembers,
};
const char16_t* const kNoteBookMethods[] = {u"release", u"move", u"setFocus", u"drag"};
// clang-format on

}  // namespace

void NoteBookModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The shared records and operations come first, since the class's member list below refers to
  // them beside the notebook's own.
  RegisterControlBaseMembers();
  RegisterTabBoxPropsOperations();
  AddMemberRecords(kNoteBookRows, std::size(kNoteBookRows));
  using C = CPellanNoteBook;
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotVisualStyle, IntegerAccessor<C, &C::VisualStyle>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotFocus, IntegerAccessor<C, &C::Focus>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotButtons, LogicalMemberAccessor<&C::Buttons>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotMultiple, LogicalMemberAccessor<&C::Multiple>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotStoredWord, IntegerAccessor<C, &C::StoredWord>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotIconLeft, LogicalMemberAccessor<&C::IconLeft>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotLabelLeft, LogicalMemberAccessor<&C::LabelLeft>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotShowImage, IntegerAccessor<C, &C::ShowImage>);
  RegisterInterfaceOperation(kIidNoteBookProps, kNbSlotImageList, TextMemberAccessor<&C::ImageList>);
  // Static because SetClassMembers is handed a pointer into it, which must outlive this call. The
  // pointer is taken after the last push_back, as growth may move the records.
  static std::vector<MethodRecord> methods;
  // The result is dereferenced unchecked, so each name in kNoteBookMethods must be one that
  // FindAggregateMethod knows.
  for (const char16_t* name : kNoteBookMethods) methods.push_back(*FindAggregateMethod(name));
  // The empty record marks the end, as no count is passed along.
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassNoteBook, kNoteBookMembers, methods.data());
  AddKindControl(kNoteBookInfo);
  ControlModule<kNoteBookInfo>::Register();
}

}  // namespace vorn
