/*
 * Shows a menu design as a scrollable picture in an MDI child window, with an edit control laid
 * over the current item. Keys, mouse and commands reach CMenuDesigner, which stores the editor's
 * text and passes them to design_; the model calls back through CloseEditor, ActivateCurrentItem
 * and StateChanged. Layout works in coordinates of the whole picture, so the scroll offsets are
 * added to mouse points and taken off the editor's place. The picture is kept in an off-screen
 * bitmap that painting copies. Source typed in the method editor returns through HandBackSource,
 * which rebuilds the tree. Once its window exists, a designer is freed by destroying that window.
 */
#include "design/menu/menu_designer.h"

#include <algorithm>
#include <vector>

#include "app/source_commands.h"
#include "app/mdi_child.h"
#include "design/dialogs/help_requests.h"
#include "engine/services/project_build.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/message_boxes.h"
#include "forms/services/form_menus.h"
#include "forms/services/inspector.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "engine/services/app.h"
#include "platform/file_kinds.h"
#include "engine/objects/supports.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kMenuUntitledText = 20056, kMenuBarKindText = 31620, kPopupKindText = 31621,
                   kMenuSaveAsTitle = 20601, kDeleteSubmenuQuestion = 33111, kPositionFormat = 30024;
constexpr int kMenuBarFileKind = 5, kPopupFileKind = 7;
constexpr int kMenuRecentDesignAction = 3;
constexpr unsigned kMenuSaveAsFlags = 0x1A0;
constexpr int kLineStep = 20;
constexpr UINT kWmMenuSysColorChange = 0x0015;
// The inspector shows the current item again, once its own write is over.
constexpr UINT kWmInspectorRefresh = WM_APP + 0x23;
constexpr ULONG_PTR kMenuDesignerHelpContext = 417;
constexpr int kCheckSize = 13, kArrowWidth = 8, kArrowHeight = 13;

// The designer's commands (ids of the menus and accelerators that carry them).
enum : UINT {
  kCmdSave = 2018, kCmdSaveAs = 2019, kCmdSaveAndClose = 2020, kCmdClose = 2029,
  kCmdKeyTab = 2325, kCmdKeyShiftTab = 2326, kCmdKeyEnter = 2327,
  kCmdHalfPageUp = 4201, kCmdHalfPageDown = 4202,
  kCmdInsertItem = 4220, kCmdInsertSubmenuItem = 4221, kCmdInsertSeparator = 4222, kCmdDeleteItem = 4223,
  kCmdDeleteFirstSubmenuItem = 4224, kCmdInsertEditMenu = 4225, kCmdInsertWindowMenu = 4226,
  kCmdToggleKind = 4227, kCmdInspector = 2105, kCmdHelp = 2301,
  kCmdCut = 57635, kCmdCopy = 57634, kCmdPaste = 57637,
  kStatusPositionPane = 30008,
};

// Open adds a designer once its frame exists and the destructor takes it out, so Active can
// compare against live pointers.
std::vector<CMenuDesigner*>& OpenMenuDesigners() {
  static std::vector<CMenuDesigner*> list;
  return list;
}

COLORREF MenuColor(int index) { return GetSysColor(index); }

}  // namespace

// ---- the in-place editor ----

const MessageMapEntry CAutoExpandEdit::messageEntries[] = {
    VORN_MESSAGE(WM_KEYDOWN, CAutoExpandEdit::OnKeyDown),
    VORN_MESSAGE(WM_CHAR, CAutoExpandEdit::OnChar),
    VORN_MESSAGE(WM_MOUSEMOVE, CAutoExpandEdit::OnMouseMove),
    VORN_MESSAGE(WM_CONTEXTMENU, CAutoExpandEdit::OnContextMenuEdit),
    VORN_REFLECT(WM_CTLCOLOREDIT, CAutoExpandEdit::OnControlColour),
};
const MessageMap CAutoExpandEdit::messageMap{"CAutoExpandEdit", &CEdit::messageMap, CAutoExpandEdit::messageEntries};

// Sizes the control to its text plus one "W", measured in the control's own font. With a 40 pixel
// text and an 11 pixel "W" it is 51 wide; empty, it is 22. The height and the position stay, so
// PlaceEditor may run before or after.
void CAutoExpandEdit::FitToText() {
  if (!hwnd) return;
  HDC dc = ::vorn::GetDC(hwnd);
  HGDIOBJ old = ::vorn::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  averageWidth = metrics.tmAveCharWidth;
  const std::u16string text = GetWindowText();
  SIZE measured{}, letter{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &measured);
  GetTextExtentPoint32W(dc, u"W", 1, &letter);
  textWidth = text.empty() ? 0 : static_cast<int>(measured.cx);
  // The text (or a "W" for an empty one) and one "W" more.
  const SIZE size{(text.empty() ? letter.cx : measured.cx) + letter.cx, 0};
  ::vorn::SelectObject(dc, old);
  ::vorn::ReleaseDC(hwnd, dc);
  RECT r;
  GetWindowRect(&r);
  SetWindowPos(nullptr, 0, 0, size.cx, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CAutoExpandEdit::OnKeyDown(WPARAM key, LPARAM) {
  // Keys that leave or change the item go to the designer; what is not caught here falls to the
  // edit control, which keeps its normal caret and selection behaviour.
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  DWORD start = 0, end = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const size_t length = GetWindowText().size();
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_RETURN:
      designer->HandleKey(static_cast<unsigned>(key), shift, ctrl);
      return 0;
    case VK_TAB:
      designer->HandleKey(kMenuKeyTab, shift, ctrl);
      return 0;
    case VK_INSERT:
      designer->RunCommand(kCmdInsertItem);
      return 0;
    // Delete alone edits the text. With Ctrl it deletes the item through the command, which asks
    // first when there is a submenu.
    case VK_DELETE:
      if (ctrl) {
        designer->RunCommand(kCmdDeleteItem);
        return 0;
      }
      break;
    case VK_LEFT:
      // At the start of the text the key leaves the item.
      if (!shift && !ctrl && start == end && end == 0) {
        designer->HandleKey(kMenuKeyLeft);
        return 0;
      }
      break;
    case VK_RIGHT:
      // Right leaves the item only with nothing selected and the caret at the end.
      // ActivateCurrentItem puts the caret there, so repeated Right walks through the menu.
      if (!shift && !ctrl && start == end && end >= length) {
        designer->HandleKey(kMenuKeyRight);
        return 0;
      }
      break;
    default: break;
  }
  return Default();
}

// Leaving the editor with the left button down moves the item: the
// editor lets the button go and the designer takes the mouse.
LRESULT CAutoExpandEdit::OnMouseMove(WPARAM flags, LPARAM l) {
  // The edit control sees the move first, so its own selecting by mouse works until the pointer
  // leaves it.
  const LRESULT result = Default();
  RECT client;
  GetClientRect(&client);
  // The signed macros matter: while the control has the capture, points left of or above it come
  // as negative numbers.
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  const bool outside = at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom;
  if ((flags & MK_LBUTTON) && outside && ::vorn::GetCapture() == hwnd) {
    // The control gets its button release now, so that it ends its selection and drops the capture
    // before BeginDrag gives the capture to the view.
    SendMessage(WM_LBUTTONUP, 0, l);
    designer->BeginDrag();
  }
  return result;
}

// The menu's colours, opaque; a disabled item's text in grey.
LRESULT CAutoExpandEdit::OnControlColour(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  const CMenuItem* item = designer ? designer->Design().Current() : nullptr;
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, GetSysColor(COLOR_MENU));
  SetTextColor(dc, GetSysColor(item && !item->IsEnabled() ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
  // The brush stays the designer's, which caches it; the control only paints its background with
  // it.
  return reinterpret_cast<LRESULT>(designer ? designer->MenuBrush() : GetSysColorBrush(COLOR_MENU));
}

LRESULT CAutoExpandEdit::OnContextMenuEdit(WPARAM wParam, LPARAM lParam) {
  // A right click over the editor is passed to the designer's window, so it is handled as one
  // beside the editor.
  if (designer && designer->hwnd) return ::vorn::SendMessageW(designer->hwnd, WM_CONTEXTMENU, wParam, lParam);
  return Default();
}

LRESULT CAutoExpandEdit::OnChar(WPARAM character, LPARAM) {
  // Enter and Tab were handled as key presses, but their characters still arrive. The single-line
  // control would beep at them.
  if (character == u'\r' || character == u'\t' || character == u'\n') return 0;
  return Default();
}

bool CAutoExpandEdit::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  // The designer is asked first, so its commands work while the editor has the focus.
  return (designer && designer->OnCmdMsg(id, code, call)) || CEdit::OnCmdMsg(id, code, call);
}

HBRUSH CMenuDesigner::MenuBrush() {
  // Made at first use and kept until the system colours change or the designer goes.
  if (!menuBrush_) menuBrush_ = CreateSolidBrush(MenuColor(COLOR_MENU));
  return menuBrush_;
}

// ---- the view ----

const MessageMapEntry CMenuDesignerView::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CMenuDesignerView::OnPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CMenuDesignerView::OnEraseBackground),
    VORN_MESSAGE(WM_LBUTTONDOWN, CMenuDesignerView::OnLButtonDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CMenuDesignerView::OnMouseMove),
    VORN_MESSAGE(WM_LBUTTONUP, CMenuDesignerView::OnLButtonUp),
    VORN_MESSAGE(WM_RBUTTONDOWN, CMenuDesignerView::OnRButtonDown),
    VORN_MESSAGE(WM_SETFOCUS, CMenuDesignerView::OnSetFocus),
    VORN_MESSAGE(WM_KEYDOWN, CMenuDesignerView::OnKeyDown),
};
const MessageMap CMenuDesignerView::messageMap{"CMenuDesignerView", &CWnd::messageMap,
                                               CMenuDesignerView::messageEntries};

bool CMenuDesignerView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  // The editor is the view's child, so its notifications arrive here. EN_UPDATE comes before the
  // changed text is drawn, early enough to resize the control first.
  if (code == static_cast<int>(EN_UPDATE) && id == CMenuDesigner::kEditorId) {
    designer->OnEditUpdate();
    return true;
  }
  return (designer && designer->OnCmdMsg(id, code, call)) || CWnd::OnCmdMsg(id, code, call);
}

LRESULT CMenuDesignerView::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  designer->PaintView(dc);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CMenuDesignerView::OnLButtonDown(WPARAM, LPARAM l) {
  // Points are passed on in the view's client coordinates; the designer adds the scroll offsets.
  designer->OnLButtonDown(GET_X_LPARAM(l), GET_Y_LPARAM(l));
  return 0;
}

LRESULT CMenuDesignerView::OnMouseMove(WPARAM flags, LPARAM l) {
  designer->OnMouseMove((flags & MK_LBUTTON) != 0, GET_X_LPARAM(l), GET_Y_LPARAM(l));
  return 0;
}

LRESULT CMenuDesignerView::OnLButtonUp(WPARAM, LPARAM l) {
  designer->OnLButtonUp(GET_X_LPARAM(l), GET_Y_LPARAM(l));
  return 0;
}

LRESULT CMenuDesignerView::OnRButtonDown(WPARAM, LPARAM l) {
  designer->OnRButtonDown(GET_X_LPARAM(l), GET_Y_LPARAM(l));
  return 0;
}

// The keys while no editor shows (on a separator): as the designer's.
LRESULT CMenuDesignerView::OnKeyDown(WPARAM key, LPARAM) {
  designer->HandleKey(static_cast<unsigned>(key), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
  return 0;
}

LRESULT CMenuDesignerView::OnSetFocus(WPARAM, LPARAM) {
  // The focus goes on to the editor, or stays on the view for a separator. During a drag no editor
  // may open, so nothing happens then.
  if (designer->Design().Current() && !designer->Dragging()) designer->ActivateCurrentItem(true);
  return 0;
}

// ---- the window ----

const MessageMapEntry CMenuDesigner::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CMenuDesigner::OnClose),
    VORN_MESSAGE(WM_SIZE, CMenuDesigner::OnSize),
    VORN_MESSAGE(WM_HSCROLL, CMenuDesigner::OnHScroll),
    VORN_MESSAGE(WM_VSCROLL, CMenuDesigner::OnVScroll),
    VORN_MESSAGE(kWmMenuSysColorChange, CMenuDesigner::OnSysColorChange),
    VORN_MESSAGE(WM_SETFOCUS, CMenuDesigner::OnSetFocusFrame),
    VORN_MESSAGE(WM_QUERYENDSESSION, CMenuDesigner::OnQueryEndSession),
    VORN_MESSAGE(kWmInspectorRefresh, CMenuDesigner::OnInspectorRefresh),
    VORN_MESSAGE(kWmHandBackSource, CMenuDesigner::OnHandBackSource),
};
const MessageMap CMenuDesigner::messageMap{"CMenuDesigner", &CSystemMDIChildWnd::messageMap,
                                           CMenuDesigner::messageEntries};

CMenuDesigner* CMenuDesigner::Create(std::u16string_view fileName, bool popup, std::u16string_view source) {
  auto* designer = new CMenuDesigner();
  try {
    // After a failure the cleanup depends on how far Open got: with a window, DestroyWindow leads
    // to PostNcDestroy, which deletes the object; without one it is deleted directly. Doing both
    // would free it twice. An exception cleans up the same way and is passed on.
    if (!designer->Open(fileName, popup, source)) {
      if (designer->hwnd) designer->DestroyWindow();
      else delete designer;
      return nullptr;
    }
  } catch (...) {
    if (designer->hwnd) designer->DestroyWindow();
    else delete designer;
    throw;
  }
  return designer;
}

CMenuDesigner* CMenuDesigner::Active() {
  CMDIFrameWnd* frame = MainFrame();
  // Null when the active child is some other kind of window, as the pointer is then not in the
  // list.
  CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  for (CMenuDesigner* designer : OpenMenuDesigners())
    if (designer == child) return designer;
  return nullptr;
}

CMenuDesigner::~CMenuDesigner() {
  // The method editor goes with the design.
  design_.SetSourceProcedures(nullptr);
  source_.reset();
  ReleaseInspectorSurface(this);
  std::erase(OpenMenuDesigners(), this);
  // design_ is a member and is destroyed after this body, so it must not call back into a window
  // that is half gone.
  design_.SetView(nullptr);
  ReleaseOffscreen();
  if (menuBrush_) DeleteObject(menuBrush_);
  if (framePen_) DeleteObject(framePen_);
}

void CMenuDesigner::PostNcDestroy() { delete this; }

// ---- the design surface ----

ISupports* CMenuDesigner::QueryInterface(int id) {
  return id == kIidDesignSurface ? static_cast<IDesignSurface*>(this) : nullptr;
}

std::u16string& CMenuDesigner::FileNameBuffer() {
  // The reference is to a copy, filled anew from the design at each call.
  fileNameBuffer_ = design_.FileName();
  return fileNameBuffer_;
}

ISupports* CMenuDesigner::InspectedObject() {
  // With no current item the root menu object is inspected, which is how the menu's own members
  // are reached.
  return design_.Current() ? design_.Current()->Object() : design_.RootObject();
}

RECT CMenuDesigner::SurfaceWindowRect() {
  RECT r{};
  if (hwnd) GetWindowRect(&r);
  return r;
}

bool CMenuDesigner::RouteCommand(UINT id) {
  // True says that there was a window to send the command to, not that the command did anything.
  if (!hwnd) return false;
  SendMessage(WM_COMMAND, id, 0);
  return true;
}

// The inspector wrote into the current item's MENU object: the picture and
// the editor follow it (a bar item cannot become a separator).
void CMenuDesigner::SetModified(bool modified) {
  if (!modified) {
    design_.SetModified(false);
    return;
  }
  if (CMenuItem* current = design_.Current()) {
    // The object holds the newer value now, so the editor closes without storing its old text and
    // is filled again from the item. The focus is not taken, since the user is still in the
    // inspector.
    CloseEditor();
    if (current->IsSeparator() && current->IsBarItem()) current->SetSeparator(false);
    ActivateCurrentItem(false);
  } else {
    Relayout();
    Redraw();
  }
  design_.SetModified(true);
}

// A MENU object chosen elsewhere (the inspector's object list): the item
// that holds it becomes current; the root menu object clears the selection.
void CMenuDesigner::SelectObject(ISupports* object, int) {
  // Walks the whole tree with its own stack instead of recursion. The child is pushed last and so
  // comes off first, which visits a submenu before the next sibling.
  std::vector<CMenuItem*> pending;
  if (design_.Root()) pending.push_back(design_.Root());
  while (!pending.empty()) {
    CMenuItem* item = pending.back();
    pending.pop_back();
    if (item->Object() == object) {
      design_.SelectItem(item);
      ActivateCurrentItem(false);
      return;
    }
    if (item->Next()) pending.push_back(item->Next());
    if (item->FirstChild()) pending.push_back(item->FirstChild());
  }
  if (object && object == design_.RootObject()) {
    CloseEditor();
    // With the selection cleared, InspectedObject falls back to the root object, and
    // UpdateInspector lists that.
    design_.SelectItem(nullptr);
    Redraw();
    UpdateInspector();
  }
}

void CMenuDesigner::UpdateInspector(bool force) {
  // The inspector is shared by the design windows, so a designer that is not the active one leaves
  // it alone.
  if (!hwnd || !InspectorShown() || Active() != this) return;
  if (IPropertiesTool* tool = GetPropertiesTool()) tool->InspectFor(InspectedObject(), this, force ? 1 : 0);
}

void CMenuDesigner::OnActivationChange(bool active, CWnd* next) {
  CSystemMDIChildWnd::OnActivationChange(active, next);
  if (active) FollowSurfaceInInspector(this);
  // Source lines typed in the method editor are read back when the user returns here. The message
  // is posted so that the rebuild runs after the activation is over.
  if (active && source_ && source_->regionTouched) PostMessage(kWmHandBackSource);
}

// ---- the design's source ----

bool CMenuDesigner::SourceLink::WriteDesignSource(std::u16string& text) {
  // Without a root object there is nothing to write, and text is left as it was.
  if (!owner->design_.RootObject()) return false;
  text = owner->design_.SourceText();
  return true;
}

void CMenuDesigner::SourceLink::SourceSavedAs(std::u16string_view fileName) {
  CMenuDesign& design = owner->design_;
  if (fileName.empty() || (!design.IsUntitled() && StrCompareNoCase(fileName, design.FileName()))) return;
  // The design is the file's now, its class the menu bar's or popup's again.
  design.Rename(fileName);
  design.SetModified(true);
  TellRenamed();
}

void CMenuDesigner::SourceLink::SourceChanged(uint32_t flags) {
  owner->design_.SetModified(true);
  NoteChange(flags);
}

IProcedureDesign* CMenuDesigner::Procedures() {
  // The link is made at the first need and then kept until the designer goes.
  if (!source_) source_ = std::make_unique<SourceLink>(this);
  IProcedureDesign* procedures = source_->Design();
  if (!procedures) RaiseNotAvailable(u"source editor");
  // Stores the open item's text first, because the source is written from the design. When the
  // designer's part of the source was typed in, the direction turns: HandBackSource reads it into
  // the design instead of a sync writing over it.
  HandleKey(kMenuNoKey);
  // The editor's text follows the design each time it is shown.
  if (source_->regionTouched)
    HandBackSource();
  else if (procedures->SyncWithDesigner())
    design_.SetSourceProcedures(procedures);
  return procedures;
}

bool CMenuDesigner::HandBackSource() {
  // True means that the design and the source agree, also when there was nothing to read back.
  // False makes Save stop, so that an older design is not written over what was typed.
  IProcedureDesign* procedures = source_ && source_->regionTouched ? source_->MadeDesign() : nullptr;
  if (!procedures) return true;
  // A text that does not compile is shown at its error and stays as typed.
  const CompiledDesignSource compiled(procedures);
  if (!compiled.Compiled()) return false;
  const std::u16string& edited = compiled.FileName();
  // The item editor closes over the old tree and opens on the new one,
  // with the focus when it had it.
  HWND focus = ::vorn::GetFocus();
  const bool focused = focus && (focus == hwnd || ::vorn::IsChild(hwnd, focus));
  CloseEditor();
  bool rebuilt = false;
  try {
    // A load error is shown, not passed on. rebuilt then stays false, the design is kept as it
    // was, and regionTouched stays set so that the next attempt tries again.
    rebuilt = design_.ReloadFromSource(edited);
  } catch (const RuntimeError& error) {
    ShowErrorText(error.number, error.argument);
  }
  if (!rebuilt) return false;
  source_->regionTouched = false;
  // The text is the design's as the designer writes it, the cursor kept.
  procedures->SyncWithDesigner();
  design_.SetModified(true);
  // The tree is new, so positions, inspector and editor are all set up afresh from the new current
  // item.
  Relayout();
  UpdateInspector(true);
  ActivateCurrentItem(focused);
  return true;
}

bool CMenuDesigner::Open(std::u16string_view fileName, bool popup, std::u16string_view source) {
  // While this is set, OnSize only places the view: the window gets size messages before the
  // editor and the first layout exist.
  opening_ = true;
  font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  {
    HDC screen = ::vorn::GetDC(nullptr);
    HGDIOBJ old = ::vorn::SelectObject(screen, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    ::vorn::SelectObject(screen, old);
    ::vorn::ReleaseDC(nullptr, screen);
    fontHeight_ = metrics.tmHeight;
    // At least 1, since the default width of the window and of the editor are multiples of it.
    averageWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
  }
  // The place: where the last designer was closed, else 40 by 12
  // characters centred at the top of the MDI client.
  const SettingRect saved = GetMenuDesignerPosition();
  // An empty or reversed rectangle counts as no saved place.
  if (saved.right > saved.left && saved.bottom > saved.top) {
    place_ = RECT{saved.left, saved.top, saved.right, saved.bottom};
  } else {
    RECT client{0, 0, 640, 480};
    if (CMDIFrameWnd* frame = MainFrame(); frame && frame->mdiClient) ::vorn::GetClientRect(frame->mdiClient, &client);
    // With an average width of 6 and a font height of 13 the window is 240 by 228. In a client 640
    // wide it starts at 200, and in one narrower than the window at 0.
    const int width = 40 * averageWidth_, height = 12 * (fontHeight_ + 6);
    const int left = std::max<int>(0, (client.right - width) / 2);
    place_ = RECT{left, 0, left + width, height};
  }
  // The view is set before Load, so calls may come while there is no window yet; the callbacks
  // test the handles for that.
  design_.SetView(this);
  design_.Load(fileName, popup, source);
  // The caption must be ready before LoadFrame, because PreCreateWindow hands it to the new
  // window.
  caption_ = CaptionText();
  // Remembered here and put back once the view and the editor are made, so that creating them does
  // not count as an edit.
  const bool wasModified = design_.IsModified();
  if (!LoadFrame(1, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN)) return false;
  // From here on Active can find the designer. If a later step fails, the destructor takes it out
  // again.
  OpenMenuDesigners().push_back(this);
  RECT client;
  GetClientRect(&client);
  view_.designer = this;
  if (!view_.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, AFX_IDW_PANE_FIRST)) return false;
  CreateEditor();
  design_.SetModified(wasModified);
  SetWindowPos(nullptr, place_.left, place_.top, place_.right - place_.left, place_.bottom - place_.top,
               SWP_NOZORDER | SWP_SHOWWINDOW);
  MDIActivate();
  // Re-selecting the current item makes the first layout and opens the editor with the focus.
  design_.HandleKey(kMenuNoKey);
  opening_ = false;
  return true;
}

bool CMenuDesigner::PreCreateWindow(CREATESTRUCTW& create) {
  if (!CSystemMDIChildWnd::PreCreateWindow(create)) return false;
  // Depends on Open having set place_ and caption_. lpszName points into caption_, which must not
  // change while the window is being created.
  create.x = place_.left;
  create.y = place_.top;
  create.cx = place_.right - place_.left;
  create.cy = place_.bottom - place_.top;
  create.lpszName = caption_.c_str();
  return true;
}

void CMenuDesigner::CreateEditor() {
  editor_.designer = this;
  // A font height of 13 gives 17. Metrics uses the same sum for editorHeight, and the two must
  // agree or the layout leaves the wrong room for the control.
  const int height = fontHeight_ + fontHeight_ / 3;
  editor_.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, RECT{0, 0, 8 * averageWidth_, height}, &view_, kEditorId);
  editor_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  // Hidden until ActivateCurrentItem has an item to put it on.
  editor_.ShowWindow(SW_HIDE);
  ::vorn::ShowScrollBar(hwnd, SB_BOTH, 0);
  StateChanged();
}

std::u16string CMenuDesigner::CaptionText() const {
  std::u16string name = design_.FileName();
  // The caption shows the name without its folder: what follows the last separator or drive colon.
  if (const size_t cut = name.find_last_of(u"\\/:"); cut != std::u16string::npos) name.erase(0, cut + 1);
  if (name.empty()) name = ResourceString(kMenuUntitledText);
  return name + u" - " + std::u16string(ResourceString(design_.IsPopupDesign() ? kPopupKindText : kMenuBarKindText));
}

void CMenuDesigner::StateChanged() {
  caption_ = CaptionText();
  if (hwnd) SetWindowText(caption_ + (design_.IsModified() ? u" *" : u""));
}

std::u16string CMenuDesigner::PositionText() const {
  std::u16string format(ResourceString(kPositionFormat));
  // The level fills the first "%d" and the position the second, so a format such as "%d, %d" gives
  // "2, 3" for the third item of a second-level list. A format with fewer marks drops the rest.
  const int values[] = {design_.CurrentLevel(), design_.CurrentPosition()};
  for (int value : values) {
    const size_t mark = format.find(u"%d");
    if (mark == std::u16string::npos) break;
    const std::string digits = std::to_string(value);
    format.replace(mark, 2, std::u16string(digits.begin(), digits.end()));
  }
  return format;
}

// ---- metrics and layout ----

MenuMetrics CMenuDesigner::Metrics() {
  MenuMetrics m;
  m.checkWidth = kCheckSize;
  m.checkHeight = kCheckSize;
  m.arrowWidth = kArrowWidth;
  m.arrowHeight = kArrowHeight;
  m.editorHeight = fontHeight_ + fontHeight_ / 3;
  HFONT font = font_;
  // The function keeps the font handle and not the designer. It takes the length from the view of
  // the text, which need not end in a zero.
  m.extent = [font](std::u16string_view text) {
    HDC dc = ::vorn::GetDC(nullptr);
    HGDIOBJ old = ::vorn::SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    ::vorn::SelectObject(dc, old);
    ::vorn::ReleaseDC(nullptr, dc);
    return size;
  };
  return m;
}

void CMenuDesigner::UpdateExtent() {
  RECT client{};
  if (view_.hwnd) view_.GetClientRect(&client);
  clientWidth_ = client.right;
  clientHeight_ = client.bottom;
  // The extent starts at what the window shows at the present offset and then takes in the shown
  // items. With a client 300 wide scrolled by 50 it is at least 350, so the copy in PaintView
  // stays inside the picture.
  extentWidth_ = clientWidth_ + scrollX_;
  extentHeight_ = clientHeight_ + scrollY_;
  if (CMenuItem* root = design_.Root()) root->AddShownExtent(extentWidth_, extentHeight_);
}

void CMenuDesigner::Relayout() {
  CMenuItem* root = design_.Root();
  if (!root) return;
  CMenuItem* current = design_.Current();
  // Everything is hidden first and then just the path to the current item is shown, so submenus
  // off that path close.
  root->HideAll();
  CMenuItem::ShowPath(current);
  // The current item is laid out with room for the editor, except for a separator and during a
  // drag, when no editor shows.
  CMenuItem::LayoutMenu(root, current && !current->IsSeparator() && !dragging_ ? current : nullptr, Metrics());
  // Kept to compare with the new extent: a picture that has become too small is dropped and made
  // again at the next drawing, while a larger one can stay.
  const int oldWidth = extentWidth_, oldHeight = extentHeight_;
  UpdateExtent();
  if (extentWidth_ > oldWidth || extentHeight_ > oldHeight) ReleaseOffscreen();
  const int rangeX = std::max(0, extentWidth_ - clientWidth_), rangeY = std::max(0, extentHeight_ - clientHeight_);
  ::vorn::SetScrollRange(hwnd, SB_HORZ, 0, rangeX, rangeX != 0);
  ::vorn::SetScrollRange(hwnd, SB_VERT, 0, rangeY, rangeY != 0);
  if (current) {
    // Scrolls just far enough to show the item's far edge: a right edge at 420 in a client 300
    // wide gives 120. An edge at 200 would give -100, which is held at 0.
    scrollX_ = std::clamp<int>(current->rect.right - clientWidth_, 0, rangeX);
    scrollY_ = std::clamp<int>(current->rect.bottom - clientHeight_, 0, rangeY);
  }
  ::vorn::SetScrollPos(hwnd, SB_HORZ, scrollX_, 1);
  ::vorn::SetScrollPos(hwnd, SB_VERT, scrollY_, 1);
}

void CMenuDesigner::PlaceEditor() {
  CMenuItem* current = design_.Current();
  if (!current || !current->editing || !editor_.hwnd) return;
  RECT r;
  editor_.GetWindowRect(&r);
  // Turns the item's place in the picture into one in the view. Below the bar the control starts
  // after the check column, where DrawItem puts the text.
  int x = current->rect.left - scrollX_, y = current->rect.top - scrollY_;
  if (!current->IsBarItem()) x += kCheckSize;
  editor_.SetWindowPos(nullptr, x, y, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMenuDesigner::CloseEditor() {
  CMenuItem* current = design_.Current();
  // The text is not stored here. HandleKey and OnEditUpdate have done that, and a caller that has
  // newer text in the object relies on the old one being dropped.
  if (current) current->editing = false;
  if (editor_.hwnd) {
    editor_.ShowWindow(SW_HIDE);
    editor_.EnableWindow(false);
  }
}

void CMenuDesigner::ActivateCurrentItem(bool focus) {
  CMenuItem* current = design_.Current();
  if (!current || !hwnd) return;
  Relayout();
  // During a drag the picture follows the selection, but no editor opens that would cover it or
  // take the focus.
  if (dragging_) {
    Redraw();
    return;
  }
  // Filling the control can raise its update notification. The flag keeps OnEditUpdate and
  // HandleKey from storing that as typed text.
  activating_ = true;
  current->editing = true;
  const std::u16string text = current->GetText();
  editor_.SetWindowText(text);
  // The caret at the end: Right leaves the item at once, Left once it
  // stands at the start.
  editor_.SetSel(static_cast<int>(text.size()), static_cast<int>(text.size()));
  PlaceEditor();
  editor_.FitToText();
  editor_.EnableWindow(true);
  // A separator has no text to edit, so its editor stays hidden and the view gets the focus below;
  // the view's OnKeyDown then takes the keys.
  editor_.ShowWindow(current->IsSeparator() ? SW_HIDE : SW_SHOW);
  activating_ = false;
  // Members the item's kind hides or shows again: the inspector lists the
  // rows anew (later: it may be writing into the object now).
  if (design_.UpdatePropertyVisibility() && hwnd) PostMessage(kWmInspectorRefresh);
  UpdateInspector();
  if (focus && !current->IsSeparator()) editor_.SetFocus();
  else if (focus) view_.SetFocus();
  Redraw();
}

void CMenuDesigner::OnEditUpdate() {
  if (activating_ || !design_.Current()) return;
  // Each change of the text goes into the menu object at once. The control grows next, then the
  // layout makes room for it, and then it moves to the item's new place.
  design_.StoreText(editor_.GetWindowText());
  editor_.FitToText();
  Relayout();
  PlaceEditor();
  Redraw();
}

void CMenuDesigner::HandleKey(unsigned key, bool shift, bool ctrl) {
  // The text is stored before the model acts, because the model decides by the stored text whether
  // an item is empty and may be removed. An item that is not being edited is skipped, as the
  // control may still hold another item's text.
  if (design_.Current() && design_.Current()->editing && !activating_) design_.StoreText(editor_.GetWindowText());
  design_.HandleKey(key, shift, ctrl);
}

// ---- commands ----

bool CMenuDesigner::CommandEnabled(UINT id, bool* handled) {
  *handled = true;
  CMenuItem* current = design_.Current();
  const bool tree = design_.Root() != nullptr;
  switch (id) {
    // An empty item gets no new neighbour: it would itself be deleted as the selection moved on.
    case kCmdInsertItem: return tree && current && (current->HasText() || current->IsSeparator());
    case kCmdInsertSubmenuItem:
      // Offered only for an item with text and no submenu yet; in an existing submenu the items
      // are inserted one by one.
      return tree && current && current->HasText() && !current->FirstChild() && !current->IsSeparator();
    case kCmdInsertSeparator: return tree && current && !current->IsBarItem();
    case kCmdInsertEditMenu: case kCmdInsertWindowMenu: return tree && current && current->IsBarItem();
    case kCmdDeleteItem:
      // Off only for a blank first item that stands alone with no submenu, where a delete would
      // change nothing.
      return tree && current &&
             (current->Previous() || current->Next() || current->FirstChild() || current != design_.Root() ||
              current->HasText());
    // Reported as handled but off, so OnCmdMsg greys them without asking the base class.
    case kCmdCut: case kCmdCopy: case kCmdPaste: return false;
    case kCmdDeleteFirstSubmenuItem: case kCmdToggleKind: case kCmdSave: case kCmdSaveAs: case kCmdSaveAndClose:
    case kCmdClose: case kCmdKeyTab: case kCmdKeyShiftTab: case kCmdKeyEnter: case kCmdHalfPageUp:
    case kCmdHalfPageDown: case kCmdInspector: case kCmdHelp:
      return true;
    case kCmdShowDesigner: case kCmdAddMethod: case kCmdNewEventHandler: return tree;
    // An id that is not the designer's: handled is false, and OnCmdMsg passes it to the base
    // class.
    default: *handled = false; return false;
  }
}

bool CMenuDesigner::RunCommand(UINT id) {
  CMenuItem* current = design_.Current();
  const UINT kindText = design_.IsPopupDesign() ? kPopupKindText : kMenuBarKindText;
  switch (id) {
    case kCmdSave: Save(); return true;
    case kCmdSaveAs:
      // SaveAs only gives the design its name; the file is written by Save. A cancelled dialog
      // therefore writes nothing.
      if (SaveAs()) Save();
      return true;
    case kCmdSaveAndClose:
      CloseEditor();
      if (design_.IsModified()) {
        // When no name is chosen the window stays, and the editor closed above opens again.
        if (design_.IsUntitled() && !SaveAs()) {
          ActivateCurrentItem(true);
          return true;
        }
        // A design whose typed source could not come back stays open.
        if (!Save()) return true;
      }
      // The question about changes is skipped, since the design is saved by now or had none.
      CloseWindowNow(false);
      return true;
    // Posted, so that the window is destroyed after this command has returned and not underneath
    // it.
    case kCmdClose: PostMessage(WM_CLOSE); return true;
    case kCmdKeyTab: HandleKey(kMenuKeyTab); return true;
    case kCmdKeyShiftTab: HandleKey(kMenuKeyTab, true); return true;
    case kCmdKeyEnter: HandleKey(kMenuKeyEnter); return true;
    case kCmdHalfPageUp: Scroll(SB_VERT, -1, std::max(0, scrollY_ - clientHeight_ / 2)); return true;
    case kCmdHalfPageDown:
      // The code -1 makes Scroll take the position as it is. With an extent of 900, a client of
      // 400 and an offset of 250 the target is 450; from 400 on it stops at the limit of 500.
      Scroll(SB_VERT, -1, std::min(std::max(0, extentHeight_ - clientHeight_), scrollY_ + clientHeight_ / 2));
      return true;
    case kCmdInsertItem: HandleKey(kMenuKeyInsert); return true;
    case kCmdInsertSubmenuItem:
      // The key that leads into a submenu depends on the place: Down from the bar, Right from
      // inside a list.
      if (current && !current->IsSeparator()) HandleKey(current->IsBarItem() ? kMenuKeyDown : kMenuKeyRight);
      return true;
    case kCmdInsertSeparator: design_.InsertSeparator(); return true;
    case kCmdDeleteItem: {
      bool enabled = false, handled = false;
      // Asked again here because the editor's Ctrl+Delete calls RunCommand directly, without the
      // enabling that a menu command goes through.
      enabled = CommandEnabled(id, &handled);
      if (!current || !enabled) return true;
      // An item without a submenu goes without a question; otherwise the delete needs the answer
      // 2.
      if (!current->FirstChild() ||
          AskYesNo(ResourceString(kindText), ResourceString(kDeleteSubmenuQuestion), {}, true) == 2) {
        HandleKey(kMenuKeyDelete);
        design_.SetModified(true);
      }
      return true;
    }
    case kCmdDeleteFirstSubmenuItem:
      if (current && !current->IsSeparator() && current->FirstChild() &&
          AskYesNo(ResourceString(kindText), ResourceString(kDeleteSubmenuQuestion), {}, true) == 2) {
        HandleKey(kMenuNoKey);
        // The selection moves into the submenu first, so that the delete key takes its first item
        // and not the owner. The child is not being edited, so HandleKey does not store the
        // owner's text in it.
        design_.SelectItem(current->FirstChild());
        HandleKey(kMenuKeyDelete);
      }
      return true;
    // Here and in the next two commands the text being typed is stored first, as these calls go to
    // the model directly and close the editor.
    case kCmdInsertEditMenu: HandleKey(kMenuNoKey); design_.InsertEditMenu(); return true;
    case kCmdInsertWindowMenu: HandleKey(kMenuNoKey); design_.InsertWindowMenu(); return true;
    case kCmdToggleKind: HandleKey(kMenuNoKey); design_.ToggleMenuKind(); return true;
    case kCmdInspector:
      if (!ShowInspectorForSurface(this, !InspectorShown())) RaiseNotAvailable(u"property inspector");
      return true;
    case kCmdHelp: InvokeHelp(kHelpTopic, kMenuDesignerHelpContext); return true;
    case kCmdShowDesigner: Procedures()->ShowMethodEditor(false); return true;
    case kCmdAddMethod: case kCmdNewEventHandler: {
      // Called for its effect: it makes source_ and raises an error when there is no source
      // editor, so source_ can be used on the next line.
      Procedures();
      if (IProcedureManager* commands = source_->Commands())
        id == kCmdAddMethod ? commands->AddMethod() : commands->NewEventHandler();
      return true;
    }
    default: return false;
  }
}

bool CMenuDesigner::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (code == kUpdateCommandCode && call.update) {
    // The status bar asks for the position through the same update call that enables commands; it
    // is given text instead of a state.
    if (id == kStatusPositionPane) {
      call.update->Enable(true);
      call.update->SetText(PositionText());
      return true;
    }
    bool handled = false;
    const bool enabled = CommandEnabled(id, &handled);
    if (handled) {
      call.update->Enable(enabled);
      return true;
    }
  } else if (code == 0) {
    bool handled = false;
    CommandEnabled(id, &handled);
    // A probe asks only whether someone would take the command, so nothing may run for it.
    if (call.probe && handled) return true;
    if (!call.probe && RunCommand(id)) return true;
  }
  return CSystemMDIChildWnd::OnCmdMsg(id, code, call);
}

// ---- the mouse ----

void CMenuDesigner::OnLButtonDown(int x, int y) {
  CMenuItem* root = design_.Root();
  if (!root) return;
  HandleKey(kMenuNoKey);
  // The view's point plus the scroll offsets is the point in the picture, which the items'
  // rectangles use.
  if (CMenuItem* hit = root->HitTest(x + scrollX_, y + scrollY_)) {
    design_.SelectItem(hit);
    design_.HandleKey(kMenuNoKey);
  } else if (!design_.Current()) {
    design_.SelectItem(root);
    design_.HandleKey(kMenuNoKey);
  }
}

void CMenuDesigner::OnMouseMove(bool leftDown, int x, int y) {
  CMenuItem* root = design_.Root();
  if (!root) return;
  CMenuItem* hit = root->HitTest(x + scrollX_, y + scrollY_);
  if (dragging_) {
    // Over empty space hit is null, which CanMoveItem refuses, so the "no" cursor shows there too.
    dropRefused_ = !design_.CanMoveItem(dragged_, hit);
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(dropRefused_ ? IDC_NO : IDC_ARROW)));
    return;
  }
  // Starts a drag from an item the view itself shows, such as a separator. Over a text item the
  // editor gets the mouse and starts the drag from its own OnMouseMove.
  if (leftDown && hit && hit == design_.Current()) BeginDrag();
}

void CMenuDesigner::BeginDrag() {
  if (!design_.Root() || !design_.Current() || dragging_) return;
  HandleKey(kMenuNoKey);
  // HandleKey has just stored the text and opened the editor again, so it is closed once more for
  // the drag.
  CloseEditor();
  dragging_ = true;
  // Read after HandleKey, which may have removed an empty item and moved the selection.
  dragged_ = design_.Current();
  dropRefused_ = true;
  ::vorn::SetCapture(view_.hwnd);
}

void CMenuDesigner::OnLButtonUp(int x, int y) {
  if (!dragging_) return;
  CMenuItem* root = design_.Root();
  CMenuItem* hit = root ? root->HitTest(x + scrollX_, y + scrollY_) : nullptr;
  // Cleared before the move, because ActivateCurrentItem opens no editor while a drag is on.
  dragging_ = false;
  ::vorn::ReleaseCapture();
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
  CMenuItem* item = dragged_;
  dragged_ = nullptr;
  // A successful move selects the item and opens it itself. After a refused one the current item
  // is opened again here, since BeginDrag closed its editor.
  if (!design_.MoveItem(item, hit)) design_.HandleKey(kMenuNoKey);
}

void CMenuDesigner::OnRButtonDown(int x, int y) {
  CMenuItem* root = design_.Root();
  CMenuItem* hit = root ? root->HitTest(x + scrollX_, y + scrollY_) : nullptr;
  // A right click selects the item under it first, so that a command chosen from the context menu
  // applies to that item.
  if (hit && hit != design_.Current()) {
    HandleKey(kMenuNoKey);
    design_.SelectItem(hit);
    design_.HandleKey(kMenuNoKey);
  }
}

// ---- scrolling ----

void CMenuDesigner::Scroll(int bar, int code, int position) {
  // A reference, so that the new offset written below lands in scrollX_ or scrollY_. position
  // counts for the thumb codes and for -1, the designer's own jump to a given place.
  int& offset = bar == SB_HORZ ? scrollX_ : scrollY_;
  const int client = bar == SB_HORZ ? clientWidth_ : clientHeight_;
  const int extent = bar == SB_HORZ ? extentWidth_ : extentHeight_;
  int next = offset;
  switch (code) {
    case SB_LINEUP: next -= kLineStep; break;
    case SB_LINEDOWN: next += kLineStep; break;
    case SB_PAGEUP: next -= client; break;
    case SB_PAGEDOWN: next += client; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: case -1: next = position; break;
    default: break;
  }
  // The offset stays between 0 and what the client leaves uncovered: with an extent of 900 and a
  // client of 400, from 0 to 500. If everything fits, it is 0.
  next = next < 0 ? 0 : std::min(next, std::max(0, extent - client));
  if (next == offset) return;
  offset = next;
  ::vorn::SetScrollPos(hwnd, bar, offset, 1);
  // The editor is a child window and must be moved along. The picture is not drawn again, just
  // copied from the new offset.
  PlaceEditor();
  view_.Invalidate(false);
  view_.UpdateWindow();
}

LRESULT CMenuDesigner::OnHScroll(WPARAM w, LPARAM) {
  Scroll(SB_HORZ, LOWORD(w), static_cast<int16_t>(HIWORD(w)));
  return 0;
}

LRESULT CMenuDesigner::OnVScroll(WPARAM w, LPARAM) {
  Scroll(SB_VERT, LOWORD(w), static_cast<int16_t>(HIWORD(w)));
  return 0;
}

LRESULT CMenuDesigner::OnSize(WPARAM, LPARAM) {
  // The base handling comes first; then the view is stretched over the client area.
  const LRESULT result = Default();
  if (view_.hwnd) {
    RECT client;
    GetClientRect(&client);
    view_.SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!opening_) {
    // The picture's size follows the client's, so it is dropped; PaintView makes it again when the
    // window is painted.
    ReleaseOffscreen();
    if (design_.Current()) Relayout();
  }
  return result;
}

LRESULT CMenuDesigner::OnSysColorChange(WPARAM, LPARAM) {
  if (menuBrush_) DeleteObject(menuBrush_);
  if (framePen_) DeleteObject(framePen_);
  // Cleared, so that MenuBrush and PaintMenu make them anew in the new colours. The picture was
  // painted in the old ones and goes as well.
  menuBrush_ = nullptr;
  framePen_ = nullptr;
  ReleaseOffscreen();
  view_.Invalidate(false);
  return 0;
}

LRESULT CMenuDesigner::OnSetFocusFrame(WPARAM, LPARAM) {
  // After the selection was cleared, the focus brings back the first item; otherwise it goes on to
  // the visible editor.
  if (!design_.Current() && design_.Root()) {
    design_.SelectItem(design_.Root());
    design_.HandleKey(kMenuNoKey);
  } else if (editor_.hwnd && editor_.IsWindowVisible()) {
    editor_.SetFocus();
  }
  return 0;
}

// ---- closing ----

bool CMenuDesigner::SaveAs() {
  const std::u16string start = design_.IsUntitled() ? std::u16string(u"*") : design_.FileName();
  std::optional<std::u16string> chosen = ResolveWildcardFileName(
      static_cast<FileKind>(design_.IsPopupDesign() ? kPopupFileKind : kMenuBarFileKind),
      design_.IsUntitled() ? u"*" : u"?", kMenuSaveAsFlags, kMenuSaveAsTitle);
  (void)start;
  // A cancelled dialog leaves the design's name as it was and tells the caller to stop.
  if (!chosen || chosen->empty()) return false;
  design_.Rename(*chosen);
  // The method editor, if there is one, is told of the new name.
  if (source_) source_->TellRenamed();
  return true;
}

bool CMenuDesigner::Save() {
  if (design_.IsUntitled() && !SaveAs()) return false;
  // Designer lines typed in the method editor are the design's first.
  if (!HandBackSource()) return false;
  // Stores the text being typed, after the source was read back: that step replaces the tree, so
  // the text must go into the new one.
  HandleKey(kMenuNoKey);
  const bool saved = design_.Save();
  if (saved) AddFileToOpenProject(design_.FileName());
  // The recent list takes only files saved at the command level, not those saved while a program
  // runs.
  if (saved && IsAtCommandLevel())
    RecentListManager().AddFile(design_.FileName(), design_.IsPopupDesign() ? kPopupFileKind : kMenuBarFileKind,
                                kMenuRecentDesignAction);
  StateChanged();
  if (design_.Current()) ActivateCurrentItem(true);
  return saved;
}

bool CMenuDesigner::QueryClose() {
  if (!design_.IsModified()) return true;
  const std::u16string name = design_.IsUntitled() ? std::u16string(ResourceString(kMenuUntitledText)) : design_.FileName();
  const int answer =
      AskSaveChanges(name, ResourceString(design_.IsPopupDesign() ? kPopupKindText : kMenuBarKindText), false);
  if (answer == 2) {
    Save();
    // Whether the window may close is read from the design, so a cancelled name or a failed save
    // keeps it open.
    return !design_.IsModified();
  }
  if (answer == 3) {
    // The changes are given up on purpose; with the flag cleared a later close does not ask again.
    design_.SetModified(false);
    return true;
  }
  return false;
}

LRESULT CMenuDesigner::OnClose(WPARAM w, LPARAM) {
  // A wParam of 1 closes without asking; otherwise the user can still keep the window.
  if (w != 1 && !QueryClose()) return 0;
  CloseWindowNow(true);
  return 0;
}

void CMenuDesigner::CloseWindowNow(bool savePosition) {
  // The place of a maximized or minimized window is not one to open at next time, so the last
  // normal one is kept.
  if (savePosition && hwnd && !IsZoomed(hwnd) && !IsIconic(hwnd)) {
    const RECT r = PlaceInParent(hwnd);
    SetMenuDesignerPosition(SettingRect{r.left, r.top, r.right, r.bottom});
  }
  CloseEditor();
  // The object is deleted in the course of this call through PostNcDestroy, so no member may be
  // used after it.
  DestroyWindow();
}

// ---- drawing ----

void CMenuDesigner::ReleaseOffscreen() {
  // The context's first bitmap is selected back below, since GDI does not delete a bitmap that is
  // still selected.
  if (!offscreen_) return;
  ::vorn::SelectObject(offscreen_, previousPicture_);
  DeleteObject(picture_);
  DeleteDC(offscreen_);
  offscreen_ = nullptr;
  picture_ = nullptr;
  previousPicture_ = nullptr;
}

bool CMenuDesigner::CreateOffscreen() {
  if (offscreen_) return true;
  UpdateExtent();
  if (extentWidth_ <= 0 || extentHeight_ <= 0 || !view_.hwnd) return false;
  HDC viewDc = ::vorn::GetDC(view_.hwnd);
  offscreen_ = CreateCompatibleDC(viewDc);
  // Made for the view's context: a bitmap made for the new memory context would be monochrome.
  picture_ = offscreen_ ? CreateCompatibleBitmap(viewDc, extentWidth_, extentHeight_) : nullptr;
  ::vorn::ReleaseDC(view_.hwnd, viewDc);
  // On failure offscreen_ is null again, which PaintView takes as the sign to fill plain grey and
  // which lets the next drawing try anew.
  if (!picture_) {
    if (offscreen_) DeleteDC(offscreen_);
    offscreen_ = nullptr;
    return false;
  }
  previousPicture_ = ::vorn::SelectObject(offscreen_, picture_);
  return true;
}

void CMenuDesigner::Redraw() {
  // The picture is painted in full and then copied by the view's paint, so the window does not
  // flicker.
  if (CreateOffscreen()) PaintMenu(offscreen_, 0);
  if (view_.hwnd) {
    view_.Invalidate(false);
    view_.UpdateWindow();
  }
  // The view does not clip its children, so its copy may cover the editor, which is therefore
  // painted again after it.
  if (editor_.hwnd && editor_.IsWindowVisible()) {
    editor_.Invalidate(true);
    editor_.UpdateWindow();
  }
}

void CMenuDesigner::PaintView(HDC dc) {
  RECT client;
  view_.GetClientRect(&client);
  // A picture dropped by a resize or a colour change is made here, at the first paint that needs
  // it.
  if (!offscreen_ && CreateOffscreen()) PaintMenu(offscreen_, 0);
  if (offscreen_)
    BitBlt(dc, 0, 0, client.right + 1, client.bottom + 1, offscreen_, scrollX_, scrollY_, SRCCOPY);
  else
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}

void CMenuDesigner::PaintMenu(HDC dc, int mode) {
  const bool printing = mode == 1;
  // Text is drawn opaque, on the background colour set below. Mode 1 is for printing: white areas,
  // black lines and text, no selection mark.
  const int oldMode = SetBkMode(dc, OPAQUE);
  RECT all{0, 0, extentWidth_, extentHeight_};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(printing ? WHITE_BRUSH : LTGRAY_BRUSH)));
  CMenuItem* root = design_.Root();
  if (root) {
    if (!menuBrush_) menuBrush_ = CreateSolidBrush(MenuColor(COLOR_MENU));
    // Made before any frame is drawn, since DrawSubmenuFrame uses the brush and the pen without
    // testing them.
    if (!framePen_) framePen_ = CreatePen(PS_SOLID, 1, MenuColor(COLOR_WINDOWFRAME));
    HBRUSH area = printing ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : menuBrush_;
    HGDIOBJ oldBrush = ::vorn::SelectObject(dc, area);
    HGDIOBJ oldPen = ::vorn::SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldFont = ::vorn::SelectObject(dc, font_);
    const COLORREF oldBack = SetBkColor(dc, printing ? RGB(255, 255, 255) : MenuColor(COLOR_MENU));
    const COLORREF oldText = SetTextColor(dc, printing ? RGB(0, 0, 0) : MenuColor(COLOR_MENUTEXT));
    // The top list of a popup gets a box like a submenu's; that of a menu bar gets a strip across
    // the whole width, up to 3 pixels below the first item.
    if (design_.IsPopupDesign()) {
      DrawSubmenuFrame(dc, nullptr, mode);
    } else {
      RECT strip{0, 0, extentWidth_ + 1, root->rect.bottom + 3};
      FillRect(dc, &strip, area);
      ::vorn::SelectObject(dc, framePen_);
      if (printing) {
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, extentWidth_, 0);
        LineTo(dc, extentWidth_, root->rect.bottom + 2);
        LineTo(dc, 0, root->rect.bottom + 2);
        LineTo(dc, 0, 0);
      } else {
        MoveToEx(dc, 0, root->rect.bottom + 2, nullptr);
        LineTo(dc, extentWidth_, root->rect.bottom + 2);
      }
      ::vorn::SelectObject(dc, GetStockObject(NULL_PEN));
    }
    DrawList(dc, mode);
    // The old objects go back into the context, so that the brush and the pen are free to be
    // deleted on a colour change.
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    ::vorn::SelectObject(dc, oldFont);
    ::vorn::SelectObject(dc, oldPen);
    ::vorn::SelectObject(dc, oldBrush);
  }
  SetBkMode(dc, oldMode);
}

void CMenuDesigner::DrawSubmenuFrame(HDC dc, CMenuItem* owner, int mode) {
  // A null owner stands for the top-level list, used for popup designs.
  CMenuItem* first = owner ? owner->FirstChild() : design_.Root();
  if (!first) return;
  CMenuItem* last = first;
  while (last->Next()) last = last->Next();
  // The box spans the list from its first to its last item: a first item at 10, 30 with its right
  // edge at 110 and a last bottom at 90 gives 8, 28, 116, 93. Near the left edge it is held at 0.
  RECT box{std::max<int>(0, first->rect.left - 2), first->rect.top - 2, first->rect.right + 6, last->rect.bottom + 3};
  FillRect(dc, &box, mode == 1 ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : menuBrush_);
  HGDIOBJ old = ::vorn::SelectObject(dc, framePen_);
  MoveToEx(dc, box.left, box.top, nullptr);
  LineTo(dc, box.left, box.bottom - 1);
  LineTo(dc, box.right - 1, box.bottom - 1);
  LineTo(dc, box.right - 1, box.top - 1);
  LineTo(dc, box.left, box.top - 1);
  ::vorn::SelectObject(dc, old);
}

void CMenuDesigner::DrawList(HDC dc, int mode) {
  // The lists that are shown, each after the one that holds its owner.
  std::vector<CMenuItem*> pending{design_.Root()};
  while (!pending.empty()) {
    CMenuItem* first = pending.back();
    pending.pop_back();
    // The widest shortcut of a list decides the column for its items, so that the shortcuts line
    // up. The bar shows none and keeps 0.
    int column = 0;
    if (first->Parent() || design_.IsPopupDesign())
      for (CMenuItem* item = first; item; item = item->Next()) column = std::max(column, item->shortcutColumn);
    for (CMenuItem* item = first; item; item = item->Next()) DrawItem(dc, item, mode, column);
    // The submenus come after the list's own items, because their boxes may lie over them.
    for (CMenuItem* item = first; item; item = item->Next())
      if (item->FirstChild() && item->FirstChild()->shown) {
        DrawSubmenuFrame(dc, item, mode);
        pending.push_back(item->FirstChild());
      }
  }
}

void CMenuDesigner::DrawItem(HDC dc, CMenuItem* item, int mode, int columnWidth) {
  if (!item->shown) return;
  const bool current = item == design_.Current();
  const bool printing = mode == 1;
  const RECT& r = item->rect;
  if (item->IsSeparator()) {
    HGDIOBJ old = ::vorn::SelectObject(dc, GetStockObject(BLACK_PEN));
    // The line runs through the middle of the row: a top of 40 and a bottom of 49 give 44. It
    // reaches past the item on both sides, towards the frame of the box.
    const int y = r.top + (r.bottom - r.top) / 2;
    MoveToEx(dc, r.left - 1, y, nullptr);
    LineTo(dc, r.right + 5, y);
    ::vorn::SelectObject(dc, old);
    if (current) {
      RECT wide{r.left - 1, r.top, r.right + 5, r.bottom};
      InvertRect(dc, &wide);
    }
    return;
  }
  const bool bar = item->IsBarItem();
  RECT text = r;
  if (bar) {
    SIZE w{};
    GetTextExtentPoint32W(dc, u"W", 1, &w);
    // Centres one line of text in the bar item, moved up by a pixel: a height of 22 and a font of
    // 13 give an offset of 3.
    text.top += (r.bottom - r.top - w.cy) / 2 - 1;
  } else {
    // What is left for the text lies between the check column and the list's shortcut column.
    text.left += kCheckSize;
    text.right -= columnWidth;
    const int middle = r.top + (r.bottom - r.top) / 2;
    HGDIOBJ old = ::vorn::SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = ::vorn::SelectObject(dc, GetStockObject(BLACK_PEN));
    if (item->IsChecked()) {
      // A tick in the check column.
      const int x = std::max<int>(1, r.left);
      const POINT tick[] = {{x + 2, middle}, {x + 5, middle + 3}, {x + 10, middle - 3}};
      Polyline(dc, tick, 3);
    }
    if (item->FirstChild()) {
      // A right arrow in the column the item keeps for it, clear of the
      // cascade's box, which starts a few pixels left of the item's edge.
      const int left = r.right - kArrowWidth - 4, tip = r.right - 8;
      const POINT arrow[] = {{left, middle - 4}, {tip, middle}, {left, middle + 4}};
      Polygon(dc, arrow, 3);
    }
    ::vorn::SelectObject(dc, oldPen);
    ::vorn::SelectObject(dc, old);
  }
  const std::u16string label = item->GetText();
  // The item being edited shows its text in the control above it, so it is not drawn here. On
  // paper there is no control, and it is drawn.
  if (!current || !item->editing || printing) {
    if (!label.empty()) {
      const COLORREF old = SetTextColor(dc, MenuColor(item->IsEnabled() ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
      RECT place = text;
      DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &place,
                DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOCLIP);
      SetTextColor(dc, old);
    }
    // The current item is marked by inverting while no editor is on it, as during a drag.
    if (current && !printing) InvertRect(dc, &text);
  }
  if (!bar) {
    if (const std::u16string shortcut = item->ShortCutDisplayText(); !shortcut.empty()) {
      const COLORREF old = SetTextColor(dc, MenuColor(COLOR_GRAYTEXT));
      // Starts 8 pixels after the text's part, at the same place for the whole list, as its items
      // share columnWidth.
      RECT place{text.right + 8, text.top, text.right + 8 + columnWidth, text.bottom};
      DrawTextW(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &place,
                DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
      SetTextColor(dc, old);
    }
  }
}

}  // namespace vorn
