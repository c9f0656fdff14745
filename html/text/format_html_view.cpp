// The view's life, its host link (the host's text read and written back,
// its notices, the notices to the host window), the in-place window and its
// properties.
#include "html/text/format_html_view.h"

#include <algorithm>
#include <new>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/conversions.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"
#include "engine/objects/window_objects.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "html/text/html_format.h"
#include "html/text/image_cache.h"
#include "html/text/text_attribute.h"
#include "html/text/text_readers.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

constexpr char16_t kViewWindowClass[] = u"TazraHtmlEditor";
constexpr char16_t kDrawViewWindowClass[] = u"TazraHtmlDrawEditor";
// The notice kinds the view hears of its host: 0x1 a property changed,
// 0x2 the host goes away.
constexpr uint32_t kHostChanged = 0x1, kHostGoing = 0x2;
constexpr unsigned kUntitledName = 20056;

// The view's window classes: double clicks, the I-beam, no brush.
LPCWSTR RegisterViewClass(const char16_t* name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  // Both classes share this procedure, so a view gets its messages through the same message map
  // whichever class its window has.
  wc.lpfnWndProc = &FrameworkWindowProc;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM));
  wc.lpszClassName = name;
  RegisterClassExW(&wc);  // a second registration changes nothing
  return name;
}

}  // namespace

// Made on the first call and shared by every view of the process: the count of live views, the
// view a drag started from, and the flag that mutes host notices during a resize.
FormatHtmlProcessState& FormatHtmlProcess() {
  static FormatHtmlProcessState state;
  return state;
}

const MessageMapEntry CFormatHtml::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CFormatHtml::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CFormatHtml::OnKillFocus),
    VORN_MESSAGE(WM_LBUTTONDOWN, CFormatHtml::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CFormatHtml::OnLButtonUp),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CFormatHtml::OnLButtonDblClk),
    VORN_MESSAGE(WM_RBUTTONDOWN, CFormatHtml::OnRButtonDown),
    VORN_MESSAGE(WM_RBUTTONUP, CFormatHtml::OnRButtonUp),
    VORN_MESSAGE(WM_RBUTTONDBLCLK, CFormatHtml::OnRButtonDblClk),
    VORN_MESSAGE(WM_MOUSEMOVE, CFormatHtml::OnMouseMove),
    VORN_MESSAGE(WM_SETCURSOR, CFormatHtml::OnSetCursor),
    VORN_MESSAGE(WM_SIZE, CFormatHtml::OnSize),
    VORN_MESSAGE(WM_VSCROLL, CFormatHtml::OnVScroll),
    VORN_MESSAGE(WM_HSCROLL, CFormatHtml::OnHScroll),
    VORN_MESSAGE(WM_PAINT, CFormatHtml::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CFormatHtml::OnEraseBkgnd),
    VORN_MESSAGE(WM_KEYDOWN, CFormatHtml::OnKeyDown),
    VORN_MESSAGE(WM_CHAR, CFormatHtml::OnChar),
    VORN_MESSAGE(WM_IDLEUPDATECMDUI, CFormatHtml::OnIdleUpdate),
    VORN_MESSAGE(WM_DESTROY, CFormatHtml::OnDestroyMessage),
    VORN_MESSAGE(WM_DROPFILES, CFormatHtml::OnDropFilesMessage),
};
// The second argument chains to CView's map, which takes the messages that the entries above do
// not list.
const MessageMap CFormatHtml::messageMap{"CFormatHtml", &CView::messageMap, CFormatHtml::messageEntries};

// ---- life ----

CFormatHtml::CFormatHtml(HtmlTextSettings* settings) : settings_(settings ? settings : &ownSettings_) {
  // A record passed in is held by pointer and not copied, so it has to outlive the view. With
  // null, settings_ points at the member ownSettings_, which lives exactly as long as the view.
  if (!settings) {
    // A view of its own record reads tags and keeps its lines unbounded.
    ownSettings_.Set(S::kTagReading, 1);
    ownSettings_.Set(S::kEvalTags, 1);
    // The largest 32-bit value stands for no limit. It holds until StartEdit stores the real
    // height of the edit rectangle.
    ownSettings_.Set(S::kViewHeight, 0x7FFFFFFF);
  }
  // This count and the image cache user below are each taken back once in the destructor, so the
  // two have to stay paired.
  ++FormatHtmlProcess().liveViews;
  AddImageCacheUser();
}

CFormatHtml::~CFormatHtml() {
  // Set before anything else: the DestroyWindow at the end leads to PostNcDestroy, which would
  // otherwise delete the object a second time.
  destroying_ = true;
  if (FormatHtmlProcess().dragSource == this) FormatHtmlProcess().dragSource = nullptr;
  // The subscription ends while the view still holds its reference to the host; SetHost(nullptr)
  // further down gives that reference up.
  DisconnectHost();
  for (CDesignNib& nib : nibs_)
    if (nib.hwnd) nib.DestroyWindow();
  // The line list borrows lines that the paragraphs own, so it has to go before DeleteAll.
  DropLineList();
  paragraphs_.DeleteAll();
  pendingStart_.reset();
  pendingEnd_.reset();
  SetHost(nullptr);
  --FormatHtmlProcess().liveViews;
  ReleaseImageCacheUser();  // the last view's release empties the cache
  deleteOnDestroy = false;
  // The window goes last. Messages sent while it is destroyed still reach this class, but find
  // neither text nor host.
  if (hwnd) DestroyWindow();
}

IFormatHtml* NewFormatHtml(HtmlTextSettings* settings) {
  auto* view = new (std::nothrow) CFormatHtml(settings);
  return view;
}

// With bit 0 set the object is gone on return and the caller may not touch it again. Without the
// bit the object can be given a new window by a later BeginEdit.
void CFormatHtml::Destroy(int flags) {
  if (flags & 1) {
    delete this;
    return;
  }
  // The object stays; its window and text go.
  DisconnectHost();
  if (hwnd) {
    // Cleared so that PostNcDestroy, which runs at the end of DestroyWindow, does not free an
    // object the caller keeps.
    deleteOnDestroy = false;
    DestroyWindow();
  }
}

// Covers a window destroyed from outside, such as together with its parent: the view then frees
// itself if deleteOnDestroy is set. Destroy and the destructor both switch this off before they
// destroy the window.
void CFormatHtml::PostNcDestroy() {
  if (deleteOnDestroy && !destroying_) delete this;
}

LRESULT CFormatHtml::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
  // The system caret is shared by all windows of the thread, so it is destroyed only while this
  // view has the focus and the caret is its own.
  if (GetFocus() == this) DestroyCaret();
  // Takes back the registration of clipEdit_ that StartEdit made for the window.
  SetWndSupports(this, nullptr);
  return CView::OnDestroy(wParam, lParam);
}

// Looks at bit 0 alone: 1 and 3 set the flag, 0 and 2 clear it. Neither the host nor the parent
// window is told, unlike with MarkModified.
CFormatHtml* CFormatHtml::SetModified(int flag) {
  flags_ = static_cast<uint8_t>((flag & 1) ? flags_ | kModified : flags_ & ~kModified);
  return this;
}

// ---- the host's text ----

void CFormatHtml::SetHost(ISupports* host) {
  if (host == host_) return;
  // The new host is referenced before the old one is released, and host_ already names the new one
  // by then, so whatever Release sets off does not find the old pointer here.
  if (host) AddRefObject(host);
  ISupports* old = host_;
  host_ = host;
  if (old) old->Release();
}

// Answers an empty text when there is no host, when the host has no members, when its "text" is
// missing or not a string, and when reading it raises a RuntimeError.
std::u16string CFormatHtml::ReadHostText() const {
  if (!host_ || !GetMemberContainer(host_)) return {};
  CVar value;
  value.MakeEmpty();
  std::u16string text;
  try {
    if (GetMemberByName(host_, u"text", value) && value.type == kTypeString) {
      if (const char16_t* characters = value.AsString()) text.assign(characters, value.StrLen());
    }
  } catch (const RuntimeError&) {
    // A host whose text cannot be read shows none.
    text.clear();
  }
  value.Release();
  return text;
}

void CFormatHtml::ReadFromHost() { SetText(ReadHostText()); }

void CFormatHtml::SetText(std::u16string_view text) {
  // The line list borrows the paragraphs' lines: it lets go first.
  DropLineList();
  // Without this flag the view counts as having no lines. A caller that shows the text has to lay
  // it out again before it places the caret, as RefreshFromHost and EvalTags do.
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  // The selected image belonged to the text that is about to be replaced.
  selectedImage_ = nullptr;
  ReadTextIntoParagraphs(text, *settings_, paragraphs_);
  topLine_ = 0;
}

std::u16string CFormatHtml::FirstParagraphText() {
  const CParagraph* first = paragraphs_.At(0);
  return first ? first->text : std::u16string();
}

// Written anew from the paragraphs on each call, in the form the settings ask for at that moment.
// EvalTags relies on this and takes the text before it changes its setting.
std::u16string CFormatHtml::Text() { return WriteParagraphs(paragraphs_, *settings_); }

void CFormatHtml::GetText(CVar& cell) { cell.SetString(std::u16string_view(Text())); }

// Runs from the idle message, so a burst of typing reaches the host as one assignment. It does
// nothing unless write-back is switched on, the text is modified and the host has members.
void CFormatHtml::WriteBackToHost() {
  if (!settings_->Get(S::kWriteBackWhenIdle) || !(flags_ & kModified) || !host_ || !GetMemberContainer(host_)) return;
  CVar value;
  value.MakeEmpty();
  GetText(value);
  // Assigning the property can make the host send a change notice straight back. HostNotice
  // ignores it while this flag is set; otherwise RefreshFromHost would read the text again and lay
  // it out in the middle of the write.
  flags_ |= kWritingBack;
  try {
    SetMemberByName(host_, u"text", value);
  } catch (const RuntimeError&) {
    // The host refused the value: the text stays modified for the next try.
    flags_ &= static_cast<uint8_t>(~kWritingBack);
    value.Release();
    return;
  }
  value.Release();
  // Both flags fall together after a successful write. The next edit finds kModified clear and
  // tells the host again through MarkModified.
  flags_ &= static_cast<uint8_t>(~(kModified | kWritingBack));
  settings_->Set(S::kChanged, 1);
}

LRESULT CFormatHtml::OnIdleUpdate(WPARAM, LPARAM) {
  WriteBackToHost();
  return 0;
}

// ---- notices to the host window ----

intptr_t CFormatHtml::Notify(int32_t subCode, uintptr_t first, intptr_t second, intptr_t third) {
  FormatHtmlNotice notice{};
  const UINT id = hwnd ? static_cast<UINT>(GetDlgCtrlID()) : 0;
  notice.header = NMHDR{hwnd, id, kFormatHtmlNotify};
  notice.subCode = subCode;
  // The first argument fills two fields, the key with its low 16 bits and the flags with 32:
  // 0x10041 gives key 0x41 and flags 0x10041. The caller's sub-code decides which of them has a
  // meaning.
  notice.key = static_cast<uint16_t>(first);
  notice.flags = static_cast<uint32_t>(first);
  notice.x = static_cast<int32_t>(second);
  notice.y = static_cast<int32_t>(third);
  // Preset to go on, so a parent that does not answer refuses nothing, and neither does a view
  // without a window or parent.
  notice.result = 1;
  HWND parent = hwnd ? ::vorn::GetParent(hwnd) : nullptr;
  // SendMessageW returns after the parent has handled the notice, so the record can live on the
  // stack and the answer can be read right after.
  if (parent) ::vorn::SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&notice));
  return notice.result;
}

// Answers the character and not the result field: the parent may have replaced it, and 0 drops it.
// Without a parent the character comes back unchanged.
intptr_t CFormatHtml::NotifyCharacter(int32_t subCode, char16_t character, bool keyCode) {
  FormatHtmlNotice notice{};
  const UINT id = hwnd ? static_cast<UINT>(GetDlgCtrlID()) : 0;
  notice.header = NMHDR{hwnd, id, kFormatHtmlNotify};
  notice.subCode = subCode;
  notice.key = character;
  notice.flags = keyCode ? kNoticeKeyCode : 0;
  notice.result = 1;
  notice.character = character;
  HWND parent = hwnd ? ::vorn::GetParent(hwnd) : nullptr;
  if (parent) ::vorn::SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&notice));
  return notice.character;
}

bool CFormatHtml::CanEdit() {
  // A read-only view refuses by itself, without asking the parent.
  if (settings_->Get(S::kReadOnly)) return false;
  return Notify(kNoticeMayEdit) != 0;
}

void CFormatHtml::MarkModified() {
  // The host hears of the first change alone, until WriteBackToHost or SetModified clears the
  // flag. The parent window gets the text-changed notice at the end on every call.
  if (!(flags_ & kModified) && !settings_->Get(S::kReadOnly)) {
    if (auto* host = QueryAs<IInPlaceEditHost>(host_, kIidInPlaceEditHost)) host->SetModified(true);
    flags_ |= kModified;
  }
  Notify(kNoticeTextChanged);
}

// ---- the host's notices ----

uint32_t CFormatHtml::HostNoticeThunk(uintptr_t self, ISupports* sender, uint32_t code) {
  reinterpret_cast<CFormatHtml*>(self)->HostNotice(sender, code);
  return 0;
}

void CFormatHtml::ConnectHost() {
  // A second call while connected does nothing, so the view never holds two subscriptions at once.
  if (noticeSink_ || !host_) return;
  auto* sink = QueryAs<INotify>(host_, kIidNotify);
  if (!sink) return;
  noticeSink_ = sink;
  // The view's own address travels with the subscription and comes back as `self` in
  // HostNoticeThunk. It must be withdrawn before the view dies, which the destructor does through
  // DisconnectHost.
  noticeCookie_ = sink->Advise(kHostChanged | kHostGoing, &CFormatHtml::HostNoticeThunk, 0, 0,
                               reinterpret_cast<uintptr_t>(this));
}

void CFormatHtml::DisconnectHost() {
  if (!noticeSink_) return;
  noticeSink_->Unadvise(noticeCookie_);
  noticeSink_ = nullptr;
  noticeCookie_ = 0;
}

void CFormatHtml::HostNotice(ISupports*, uint32_t kinds) {
  if (FormatHtmlProcess().hostResizeInProgress) return;
  // A change always carries bit 0x1 (its own code above it); the notice
  // that the host goes is 0x2 alone.
  if ((kinds & kHostGoing) && !(kinds & kHostChanged)) {
    // The host goes: no pointer to it is kept past this notice.
    DisconnectHost();
    SetHost(nullptr);
    return;
  }
  // A code of 0x3 gets here and counts as a change, since it carries bit 0x1; 0x2 alone was
  // handled above. The view's own write-back and a view told to ignore notices stop here.
  if (!(kinds & kHostChanged) || (flags_ & kWritingBack) || ignoreHostNotices) return;
  RefreshFromHost();
}

void CFormatHtml::ReadHostFont() {
  if (!host_ || !GetMemberContainer(host_)) return;
  // Starts from the present font, so a property the host lacks or cannot answer leaves its part as
  // it was.
  LOGFONTW font = settings_->Font();
  CVar value;
  value.MakeEmpty();
  // Each property the host has, in this order.
  const auto read = [&](std::u16string_view name) {
    // One value serves all the reads, so what the previous property left in it is released first.
    value.Release();
    value.MakeEmpty();
    try {
      return GetMemberByName(host_, name, value);
    } catch (const CException&) {
      return false;
    }
  };
  // A logical, or a number read as one; any other value is false.
  const auto number = [&]() -> double {
    if (value.type == kTypeLogical) return value.w[0] != 0 ? 1 : 0;
    if (value.type == kTypeString) return 0;
    try {
      return ValueToDouble(value);
    } catch (const CException&) {
      return 0;
    }
  };
  const auto logical = [&] { return number() != 0; };
  if (read(u"fontName") && value.type == kTypeString) {
    const std::u16string_view face(value.AsString(), value.StrLen());
    // At most 31 characters are copied. The array is cleared before that, so the name stays
    // terminated even when it is cut.
    const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy_n(face.data(), n, font.lfFaceName);
  }
  if (read(u"fontItalic")) font.lfItalic = logical() ? 1 : 0;
  if (read(u"fontBold")) font.lfWeight = logical() ? 700 : 400;
  if (read(u"fontStrikeout")) font.lfStrikeOut = logical() ? 1 : 0;
  if (read(u"fontUnderline")) font.lfUnderline = logical() ? 1 : 0;
  // The colours only while the view has no focus.
  if (!(hwnd && GetFocus() == this) && read(u"colorNormal") && value.type == kTypeString) {
    const std::u16string_view colours(value.AsString(), value.StrLen());
    settings_->SetColourText(colours);
    uint32_t text = 0, background = 0xFFFFFF;
    try {
      ParseColorPair(colours, text, background);
      settings_->Set(S::kTextColour, static_cast<int32_t>(text));
      settings_->Set(S::kBackgroundColour, static_cast<int32_t>(background));
    } catch (const CException&) {
      // An unknown colour leaves the colours as they were.
    }
  }
  // A string is skipped here because number() would turn it into size 0. A fraction is cut off:
  // 9.75 is stored as 9.
  if (read(u"fontSize") && value.type != kTypeString) settings_->Set(S::kFontSize, static_cast<int32_t>(number()));
  value.Release();
  settings_->SetFont(font);
}

void CFormatHtml::RefreshFromHost() {
  SetSelecting(false);
  topLine_ = 0;
  const std::u16string text = ReadHostText();
  // The host's font and colours; a view painting into a context, or a
  // grid's cell, keeps its own.
  const LOGFONTW keptFont = settings_->Font();
  // ReadHostFont writes straight into the settings, so what a drawing view or a grid cell keeps is
  // saved first and put back after.
  const int32_t keptText = settings_->Get(S::kTextColour), keptBackground = settings_->Get(S::kBackgroundColour);
  ReadHostFont();
  if (drawToDc || cellMode) {
    settings_->SetFont(keptFont);
    settings_->Set(S::kTextColour, keptText);
    settings_->Set(S::kBackgroundColour, keptBackground);
  }
  // Comes after the font and colours because the text is read into paragraphs with the current
  // settings.
  SetText(text);
  if (drawToDc) {
    // A drawing view without a context just takes the new text. With a context but no rectangle it
    // is laid out but not painted.
    if (outsideDc) {
      LayOutForDevice(outsideDc);
      if (outsideRect) RenderToDevice(outsideDc, *outsideRect);
    }
    return;
  }
  if (!hwnd) return;
  const TextOffset kept = ToTextOffset(caret_);
  FullLayout();
  // The host's new text may be shorter than the old one, so the position is brought back inside
  // it.
  caret_ = ClampCaretPos(ToCaretPos(kept));
  if (caretToFirstTextLine && cellMode) {
    PlaceCaret(CaretPosOfLine(FirstTextLine()), false);
    RepaintFrom(caret_);
  } else {
    PlaceCaret(caret_, false);
    RepaintFrom(CaretPos{});
  }
}

// ---- in-place editing ----

int CFormatHtml::BeginEdit(ISupports* host, HWND parent, const RECT* rect, const POINT* point) {
  return StartEdit(host, parent, rect, point, false);
}

int CFormatHtml::BeginDrawEdit(ISupports* host, HWND parent, const RECT* rect, const POINT* point) {
  return StartEdit(host, parent, rect, point, true);
}

// Answers 1 when the view is in place and 0 when its window cannot be made. A view that still has
// its window from an earlier edit moves it and does not use `parent`. A drawing view returns
// early: its window is not shown and no caret is placed.
int CFormatHtml::StartEdit(ISupports* host, HWND parent, const RECT* rect, const POINT* point, bool draw) {
  SetHost(host);
  flags_ &= static_cast<uint8_t>(~kResizedOnce);
  settings_->Set(S::kEditing, 1);
  ReadFromHost();
  const RECT place = rect ? *rect : RECT{};
  // The same size with its origin at zero: a place of (10, 20, 210, 120) gives (0, 0, 200, 100). A
  // null rectangle gives an empty one.
  editRect_ = RECT{0, 0, place.right - place.left, place.bottom - place.top};
  if (hwnd) {
    MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top, true);
    Invalidate(true);
  } else {
    const LPCWSTR windowClass = RegisterViewClass(draw ? kDrawViewWindowClass : kViewWindowClass);
    CWnd* parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
    // A child window needs a parent, so a null handle ends the same way as a failed creation: the
    // editing mark is taken back and 0 is answered.
    if (!parentWindow ||
        !CreateEx(0, windowClass, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, place, parentWindow, 0)) {
      settings_->Set(S::kEditing, 0);
      return 0;
    }
    // Files dropped from the shell come in as text or image tags.
    if (!draw) {
      DragAcceptFiles(hwnd, 1);
      RegisterDragDrop(hwnd, &dropTarget_);
      SetWndSupports(this, &clipEdit_);
    }
  }
  int32_t width = editRect_.right, height = editRect_.bottom;
  // In mode 1 the settings hold twips instead of pixels: at 96 dots per inch 200 pixels become
  // 3000. Each axis has its own conversion.
  if (settings_->Get(S::kCoordinateMode) == 1) {
    width = ScreenPixelsToTwips(width, ScreenAxis::kX);
    height = ScreenPixelsToTwips(height, ScreenAxis::kY);
  }
  viewWidth_ = width;
  settings_->Set(S::kViewWidth, width);
  settings_->Set(S::kViewHeight, height);
  ApplyScrollBarMode();
  if (draw) {
    if (!settings_->Get(S::kDeferLayout) && outsideDc) LayOutForDevice(outsideDc);
    ConnectHost();
    return 1;
  }
  if (!settings_->Get(S::kDeferLayout)) FullLayout();
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // to the top
  ShowWindow(SW_SHOW);
  // Reading the text cleared this flag, so with a deferred layout there are no lines yet and the
  // caret is left alone.
  if (flags_ & kLaidOut) {
    if (point) {
      // The point comes in the same coordinates as the rectangle: (50, 60) with a place at (10,
      // 20) is (40, 40) in the window.
      const POINT client{point->x - place.left, point->y - place.top};
      PlaceCaret(HitTest(client, true), false);
    } else {
      SelectAll();
    }
  }
  // On a first start the view subscribes when all is set up, so no notice can make it read the
  // host again halfway.
  ConnectHost();
  return 1;
}

// The window is hidden, not destroyed, and the host stays referenced; the next StartEdit takes the
// same window up again.
void CFormatHtml::EndEdit() {
  if (settings_->Get(S::kEditing)) settings_->Set(S::kEditing, 0);
  SetSelecting(false);
  DisconnectHost();
  for (CDesignNib& nib : nibs_)
    if (nib.hwnd) nib.DestroyWindow();
  // The nib windows are gone, so the mark that they exist has to go too.
  nibsCreated_ = false;
  if (hwnd) ShowWindow(SW_HIDE);
  // The list lets go of the borrowed lines before the paragraphs free them. Clearing kLaidOut
  // afterwards keeps MoveToStart and the property setters away from lines that no longer exist.
  DropLineList();
  paragraphs_.FreeAllLines();
  flags_ &= static_cast<uint8_t>(~kLaidOut);
}

void CFormatHtml::MoveToStart() {
  if (!(flags_ & kLaidOut)) return;
  topLine_ = 0;
  PlaceCaret(CaretPos{}, false);
  RepaintFrom(CaretPos{});
}

void CFormatHtml::SelectAll() {
  if (paragraphs_.Count() == 0) return;
  const int last = paragraphs_.Count() - 1;
  caret_ = CaretPos{};
  // An old selection is dropped first, so the extending PlaceCaret below starts from the anchor at
  // the very beginning. With three paragraphs, the last of 12 characters, the selection runs from
  // (0, 0) to (2, 12).
  flags_ &= static_cast<uint8_t>(~kSelection);
  anchor_ = TextOffset{0, 0};
  PlaceCaret(ToCaretPos(TextOffset{last, static_cast<int32_t>(paragraphs_.At(last)->Length())}), true);
}

// ---- properties ----

void CFormatHtml::RelayoutForProperty() {
  // A view without a window or a layout needs nothing now: the changed setting is read when it is
  // next laid out.
  if (hwnd && (flags_ & kLaidOut)) RelayoutKeepingCaret();
}

int CFormatHtml::Wrap(int value, int set) {
  if (set) {
    settings_->Set(S::kWrap, value);
    // Switched off for the relayout, so that a change of wrapping does not send the caret to the
    // first text line, and restored after it.
    const int kept = std::exchange(caretToFirstTextLine, 0);
    RelayoutForProperty();
    caretToFirstTextLine = kept;
  }
  return settings_->Get(S::kWrap);
}

int CFormatHtml::FollowCaret(int value, int set) {
  if (set) settings_->Set(S::kFollowCaret, value);
  return settings_->Get(S::kFollowCaret);
}

int CFormatHtml::EvalTags(int value, int set) {
  if (set) {
    // The text is taken in the form it has now and read again: switched
    // off, an HTML text shows its tags; switched on, typed tags take effect.
    const std::u16string text = Text();
    // Has to stand between taking the text and reading it again: the old value decides how the
    // text is written out, the new one how it is read.
    settings_->Set(S::kEvalTags, value);
    SetSelecting(false);
    topLine_ = 0;
    SetText(text);
    if (hwnd) {
      FullLayout();
      PlaceCaret(CaretPos{}, false);
      RepaintFrom(CaretPos{});
    }
  }
  return settings_->Get(S::kEvalTags);
}

int CFormatHtml::ScrollBar(int value, int set) {
  if (set) {
    settings_->Set(S::kScrollBarMode, value);
    ApplyScrollBarMode();
  }
  return settings_->Get(S::kScrollBarMode);
}

void CFormatHtml::ApplyScrollBarMode() {
  if (!hwnd) return;
  const int mode = settings_->Get(S::kScrollBarMode);
  // Wrapped lines need no sideways scrolling, so wrapping turns the horizontal bar off in modes 1
  // and 2.
  const bool horizontal = (mode == 1 || mode == 2) && !settings_->Get(S::kWrap);
  switch (mode) {
    case 0:
      EnableScrollBar(hwnd, SB_BOTH, ESB_ENABLE_BOTH);
      // An empty range makes Windows hide the bar, so mode 0 shows none.
      SetScrollRange(hwnd, SB_VERT, 0, 0, kFalse);
      SetScrollRange(hwnd, SB_HORZ, 0, 0, kTrue);
      break;
    case 1:
    case 2:
      EnableScrollBar(hwnd, SB_BOTH, ESB_ENABLE_BOTH);
      // Mode 1 gives the vertical bar a range and mode 2 does not. Without wrapping, mode 1
      // therefore has both bars and mode 2 the horizontal one alone.
      SetScrollRange(hwnd, SB_VERT, 0, mode == 1 ? 100 : 0, kFalse);
      SetScrollRange(hwnd, SB_HORZ, 0, horizontal ? 100 : 0, kTrue);
      break;
    case 3:
      SetScrollRange(hwnd, SB_VERT, 0, 100, kFalse);
      SetScrollRange(hwnd, SB_HORZ, 0, 100, kTrue);
      // Mode 3 keeps both bars in view but disabled, whatever the wrapping. The other modes enable
      // them again before they set their ranges.
      EnableScrollBar(hwnd, SB_BOTH, ESB_DISABLE_BOTH);
      break;
    default: break;
  }
  ShowScrollBars();
}

int CFormatHtml::LineNo(int value, int set) {
  // Lines count from 1 for the caller and from 0 inside, so 1 asks for the first line. ColumnNo
  // shifts its value the same way and stays on the caret's line.
  if (set) PlaceCaret(CaretPosOfLine(value - 1), false);
  return settings_->Get(S::kLineNumber);
}

int CFormatHtml::ColumnNo(int value, int set) {
  if (set) PlaceCaret(CaretPos{caret_.paragraph, caret_.line, value - 1}, false);
  return settings_->Get(S::kColumnNumber);
}

int CFormatHtml::ReadOnly(int value, int set) {
  if (set) {
    settings_->Set(S::kReadOnly, value);
    // The caret is placed again at the same spot so that it follows the new setting, which needs
    // laid-out lines.
    if (flags_ & kLaidOut) PlaceCaret(caret_, false);
  }
  return settings_->Get(S::kReadOnly);
}

int CFormatHtml::MarginHorizontal(int value, int set) {
  if (set) {
    settings_->Set(S::kMarginHorizontal, value);
    RelayoutForProperty();
  }
  return settings_->Get(S::kMarginHorizontal);
}

int CFormatHtml::MarginVertical(int value, int set) {
  if (set) {
    settings_->Set(S::kMarginVertical, value);
    RelayoutForProperty();
  }
  return settings_->Get(S::kMarginVertical);
}

int CFormatHtml::GetSelectedText(CVar& cell) {
  // A selected image counts as a selection even without selected text. With neither, the cell is
  // left untouched.
  if (!(flags_ & kSelection) && !selectedImage_) return 0;
  return TextForTransfer(cell) ? 1 : 0;
}

// ---- what is not built yet ----

int CFormatHtml::AtStart() { return caret_ == CaretPos{}; }
int CFormatHtml::AtEnd() {
  const int last = paragraphs_.Count() - 1;
  // A view without paragraphs is at its end.
  if (last < 0) return 1;
  const TextOffset at = ToTextOffset(caret_);
  return at.paragraph == last && at.offset >= static_cast<int32_t>(paragraphs_.At(last)->Length());
}
// The name a find dialog is titled after: the view's text has no file.
std::u16string CFormatHtml::DialogTitle() { return std::u16string(ResourceString(kUntitledName)); }

// ---- focus and activation ----

LRESULT CFormatHtml::OnSetFocus(WPARAM, LPARAM) {
  Default();
  UpdateCaret();
  Notify(kNoticeFocusGained);
  return 0;
}

LRESULT CFormatHtml::OnKillFocus(WPARAM wParam, LPARAM) {
  DestroyCaret();
  Default();
  // In format-bar-host mode, focus going to the format bar (or the frame
  // around it, or a control of either) has its own notice: the host keeps
  // its editor open while a list of the bar is used.
  HWND gaining = reinterpret_cast<HWND>(wParam);
  HWND bar = reinterpret_cast<HWND>(App().FormatBarWindow());
  bool toBar = false;
  if (formatBarHost && bar && gaining) {
    HWND parent = ::vorn::GetParent(bar), grand = parent ? ::vorn::GetParent(parent) : nullptr;
    // Focus on one of the three windows themselves is enough. Focus on a control inside them
    // counts when the bar has both a parent and a grandparent.
    for (HWND w : {bar, parent, grand})
      if (w && (gaining == w || (parent && grand && ::vorn::IsChild(w, gaining)))) toBar = true;
  }
  Notify(toBar ? kNoticeFocusLostByTab : kNoticeFocusLost);
  return 0;
}

bool CFormatHtml::ActivateForClick() {
  // A view that has the focus does not ask. Otherwise the parent's answer decides, and the caller
  // has to act on it: no focus is set here.
  if (GetFocus() == this) return true;
  return Notify(kNoticeFocusRequested) != 0;
}


}  // namespace vorn
