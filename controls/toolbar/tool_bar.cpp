#include "controls/toolbar/tool_bar.h"

#include <algorithm>
#include <utility>

#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/frame_window_object.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_window_services.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr unsigned kErrorHeldByOtherForms = 389, kErrorOnMainFrame = 390, kErrorNoTarget = 391,
                   kErrorAttachedTwice = 392, kErrorNotAttached = 393;
constexpr int32_t kFirstCommand = 100;
constexpr UINT kToolBarId = 0xE800;  // AFX_IDW_TOOLBAR
constexpr UINT kDockBarTop = 0xE81B;  // AFX_IDW_DOCKBAR_TOP
constexpr COLORREF kKeyColour = RGB(128, 0, 128);  // a button picture's see-through colour

// The program bar docked last, beside which the next one docks.
CPellanToolBar* lastDocked = nullptr;

CFrameWnd* MainFrame() {
  CWinApp* app = CurrentWinApp();
  CWnd* main = app ? app->mainWindow : nullptr;
  return main && main->hwnd && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
}

// The form window of a Form object, null for anything else.
CDefWind* FormWindowOfObject(ISupports* target) {
  auto* container = target ? QueryAs<IControlContainer>(target, kIidForm) : nullptr;
  return container ? container->FormWindow() : nullptr;
}

bool FormIsMdi(ISupports* form) {
  CVar value{};
  value.MakeEmpty();
  const bool mdi = GetMemberByName(form, u"mdi", value) && value.type == kTypeLogical && value.Int() != 0;
  value.Release();
  return mdi;
}

}  // namespace

// ---- the window ----

const MessageMapEntry CToolStripWindow::messageEntries[] = {
    VORN_MESSAGE(WM_RBUTTONDOWN, CToolStripWindow::OnRightButton),
    VORN_MESSAGE(WM_RBUTTONUP, CToolStripWindow::OnRightButton),
    VORN_MESSAGE(WM_CLOSE, CToolStripWindow::OnCloseMessage),
};
const MessageMap CToolStripWindow::messageMap{"CToolStripWindow", &CToolBar::messageMap,
                                              CToolStripWindow::messageEntries};

bool CToolStripWindow::OnCommand(WPARAM wParam, LPARAM) {
  owner_->Command(LOWORD(wParam));
  return true;
}

void CToolStripWindow::OnClosedByUser() { owner_->Visible(false, true); }

// A bar told to close is hidden, not destroyed: the program still holds it.
LRESULT CToolStripWindow::OnCloseMessage(WPARAM, LPARAM) {
  owner_->Visible(false, true);
  return 0;
}

// The buttons' own update handlers never run: the program's onUpdate does
// their work.
void CToolStripWindow::OnUpdateCmdUI(CFrameWnd*, bool) { owner_->IdleUpdate(); }

// ---- the bar ----

CPellanToolBar::CPellanToolBar() : strip_(this) {}

CPellanToolBar::~CPellanToolBar() {
  if (lastDocked == this) lastDocked = nullptr;
  for (CDefWind* form : std::exchange(forms_, {})) form->RemoveToolBar(this);
  currentForm_ = nullptr;
  for (CPellanToolButton* button : std::exchange(buttons_, {})) {
    button->ForgetBar();
    if (ISupports* object = button->Object()) object->Release();
  }
  DestroyBarWindow();
}

ISupports* CPellanToolBar::QueryInterface(int id) {
  return id == kIidToolBarProps ? static_cast<IToolBarFace*>(this) : nullptr;
}

ISupports* CPellanToolBar::Object() {
  if (!object_) {
    CAutoDispatch* made = NewBuiltinObject(kClassToolBar, static_cast<CSupports*>(this));
    object_ = static_cast<CBDispatchBag*>(made)->Self();
    CSupports::Release();  // the language object holds the bar from now on
  }
  return object_;
}

void CPellanToolBar::DestroyBarWindow() {
  if (tips_.hwnd) tips_.DestroyWindow();
  if (strip_.hwnd) {
    if (CFrameWnd* frame = strip_.dockSite) frame->RemoveControlBar(&strip_);
    strip_.DestroyWindow();
  }
  if (stripBitmap_) DeleteObject(std::exchange(stripBitmap_, nullptr));
}

void CPellanToolBar::CreateBarWindow(CWnd* parent) {
  if (strip_.hwnd || !parent) return;
  DWORD style = WS_CHILD | CBRS_FLYBY;
  if (sizeable_) style |= CBRS_SIZE_DYNAMIC;
  style |= floating_ ? CBRS_FLOATING : (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM);
  if (!strip_.CreateEx(parent, flat_ ? TBSTYLE_FLAT : 0, style, kToolBarId)) return;
  // The bar takes its buttons' commands itself.
  strip_.SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(strip_.hwnd));
  BuildStrip();
  if (strip_.dockSite && !onFormWindow_) {
    strip_.EnableDocking(CBRS_ALIGN_ANY);
    if (floating_)
      strip_.dockSite->FloatControlBar(&strip_, POINT{left_, top_}, vertical_ ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP);
    else
      DockBesideLast();
  } else {
    // On a form window: across the top of its client area.
    const SIZE size = strip_.CalcFixedLayout(false, true);
    ::vorn::SetWindowPos(strip_.hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ApplyButtonStates();
  ShowAsAttached();
}

void CPellanToolBar::Dock() {
  CFrameWnd* frame = strip_.dockSite;
  if (!frame) return;
  frame->DockControlBar(&strip_, kDockBarTop, nullptr);
  frame->RecalcLayout();
}

void CPellanToolBar::DockBesideLast() {
  CFrameWnd* frame = strip_.dockSite;
  if (!frame) return;
  RECT beside{};
  const RECT* at = nullptr;
  if (lastDocked && lastDocked != this && lastDocked->strip_.hwnd && lastDocked->strip_.dockSite == frame &&
      !lastDocked->strip_.IsFloating() && lastDocked->strip_.dockBar) {
    ::vorn::GetWindowRect(lastDocked->strip_.hwnd, &beside);
    ::vorn::OffsetRect(&beside, 1, 0);
    at = &beside;
  }
  frame->DockControlBar(&strip_, kDockBarTop, at);
  frame->RecalcLayout();
  lastDocked = this;
}

void CPellanToolBar::ShowBar(bool show) {
  if (!strip_.hwnd) return;
  if (strip_.dockSite && !onFormWindow_) {
    strip_.dockSite->ShowControlBar(&strip_, show, false);
  } else {
    ::vorn::ShowWindow(strip_.hwnd, show ? SW_SHOWNA : SW_HIDE);
  }
}

void CPellanToolBar::ShowAsAttached() {
  ShowBar(visible_ && (onMainFrame_ || onFormWindow_ || activeForm_));
}

int CPellanToolBar::IndexOfCommand(int32_t id) const {
  const int index = id - kFirstCommand;
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? index : -1;
}

// The strip: one slot of W x H per button that is no separator, blank for
// a button without a picture, so that no button shows another's picture.
void CPellanToolBar::BuildStrip() {
  if (stripBitmap_) DeleteObject(std::exchange(stripBitmap_, nullptr));
  const int n = static_cast<int>(buttons_.size());
  if (n == 0 || !strip_.hwnd) return;
  int w0 = 0, h0 = 0;
  for (CPellanToolButton* button : buttons_) {
    BITMAP b{};
    if (button->Picture()) GetObjectW(button->Picture(), sizeof b, &b);
    h0 = std::max(h0, static_cast<int>(b.bmHeight));
    const int width = button->BitmapWidth(0, false) > 0 ? button->BitmapWidth(0, false) : static_cast<int>(b.bmWidth);
    w0 = std::max(w0, width);
  }
  const int w = imageWidth_ > 0 ? imageWidth_ : w0, h = imageHeight_ > 0 ? imageHeight_ : h0;
  ::vorn::SetWindowTextW(strip_.hwnd, text_.empty() ? u" " : text_.c_str());
  buttonSize = {w + 7, h + 6};
  imageSize = {w, h};
  strip_.SetSizes(buttonSize, imageSize);
  std::vector<UINT> ids;
  bool drawn = false;
  if (w > 0 && h > 0) {
    HDC screen = GetDC(strip_.hwnd);
    stripBitmap_ = CreateCompatibleBitmap(screen, n * w, h);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, stripBitmap_);
    RECT all{0, 0, n * w, h};
    const COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
    HBRUSH face = CreateSolidBrush(faceColour);
    FillRect(dc, &all, face);
    DeleteObject(face);
    HDC source = CreateCompatibleDC(screen);
    int x = 0;
    for (CPellanToolButton* button : buttons_) {
      if (button->Separator(false, false)) continue;
      if (HBITMAP picture = button->Picture()) {
        BITMAP b{};
        GetObjectW(picture, sizeof b, &b);
        HGDIOBJ before = SelectObject(source, picture);
        const int top = h0 < h ? h - h0 : 0, width = std::min(static_cast<int>(b.bmWidth), w);
        BitBlt(dc, x, top, width, h0, source, button->BitmapOffset(0, false), 0, SRCCOPY);
        SelectObject(source, before);
        // The picture's key colour is the button face.
        for (int py = top; py < top + h0; ++py)
          for (int px = x; px < x + width; ++px)
            if (GetPixel(dc, px, py) == kKeyColour) SetPixel(dc, px, py, faceColour);
        drawn = true;
      }
      x += w;
    }
    DeleteDC(source);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(strip_.hwnd, screen);
  }
  for (int i = 0; i < n; ++i) {
    buttons_[static_cast<size_t>(i)]->commandId = kFirstCommand + i;
    ids.push_back(buttons_[static_cast<size_t>(i)]->Separator(false, false) ? 0u
                                                                            : static_cast<UINT>(kFirstCommand + i));
  }
  strip_.SendMessage(TB_SETIMAGELIST, 0, 0);
  if (drawn) {
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(stripBitmap_)};
    strip_.SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&add));
  }
  strip_.SetButtons(ids.data(), n);
  if (strip_.dockSite) strip_.dockSite->RecalcLayout();
  MakeToolTips();
}

void CPellanToolBar::ApplyButtonStates() {
  for (CPellanToolButton* button : buttons_) {
    if (button->Separator(false, false)) continue;
    if (!button->Visible(false, false)) strip_.SendMessage(TB_HIDEBUTTON, static_cast<WPARAM>(button->commandId), 1);
    if (!button->Enabled(false, false))
      strip_.SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(button->commandId), 0);
  }
}

// A fresh tip window over the bar, one tool per button at its place.
void CPellanToolBar::MakeToolTips() {
  if (tips_.hwnd) tips_.DestroyWindow();
  if (!strip_.hwnd || !tips_.Create(&strip_, TTS_ALWAYSTIP)) return;
  ::vorn::SetWindowPos(tips_.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    CPellanToolButton* button = buttons_[i];
    if (button->Separator(false, false)) continue;
    RECT rect{};
    strip_.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
    const std::u16string tip = button->SpeedTip(u"", false);
    tips_.AddTool(&strip_, tip.c_str(), rect, static_cast<UINT_PTR>(button->commandId));
  }
  tips_.Activate(true);
}

std::u16string CPellanToolBar::TipText(int32_t index) {
  if (!tips_.hwnd || index < 0 || index >= static_cast<int32_t>(buttons_.size())) return {};
  char16_t text[256] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = strip_.hwnd;
  tool.uId = static_cast<UINT_PTR>(buttons_[static_cast<size_t>(index)]->commandId);
  tool.lpszText = text;
  tips_.SendMessage(TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return text;
}

void CPellanToolBar::Rebuild() {
  if (!strip_.hwnd || inCommand_) {
    rebuildPending_ = true;
    return;
  }
  rebuildPending_ = false;
  BuildStrip();
  ShowAsAttached();
  ApplyButtonStates();
  RefitFloating();
}

bool CPellanToolBar::RefitFloating() {
  if (!FloatingFrame()) return false;
  strip_.dockSite->FloatingFrameOf(&strip_)->FitToBar();
  return true;
}

// ---- properties ----

// The floating frame of the bar while it floats, else null.
CWnd* CPellanToolBar::FloatingFrame() const {
  if (!strip_.hwnd || !strip_.dockSite || onFormWindow_ || !strip_.IsFloating()) return nullptr;
  return strip_.dockSite->FloatingFrameOf(&strip_);
}

// left and top: where the floating frame stands (screen pixels), read from
// the frame while the bar floats, and moving it when stored then.
void CPellanToolBar::ReadFloatingPlace() {
  if (CWnd* frame = FloatingFrame()) {
    RECT r{};
    ::vorn::GetWindowRect(frame->hwnd, &r);
    left_ = r.left;
    top_ = r.top;
  }
}

void CPellanToolBar::MoveFloatingFrame() {
  if (CWnd* frame = FloatingFrame())
    ::vorn::SetWindowPos(frame->hwnd, nullptr, left_, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int32_t CPellanToolBar::Left(int32_t value, bool set) {
  if (set) {
    ReadFloatingPlace();
    left_ = value;
    MoveFloatingFrame();
  }
  ReadFloatingPlace();
  return left_;
}
int32_t CPellanToolBar::Top(int32_t value, bool set) {
  if (set) {
    ReadFloatingPlace();
    top_ = value;
    MoveFloatingFrame();
  }
  ReadFloatingPlace();
  return top_;
}
int32_t CPellanToolBar::ImageHeight(int32_t value, bool set) {
  if (set) {
    imageHeight_ = value;
    if (strip_.hwnd) Rebuild();
  }
  return imageHeight_;
}
int32_t CPellanToolBar::ImageWidth(int32_t value, bool set) {
  if (set) {
    imageWidth_ = value;
    if (strip_.hwnd) Rebuild();
  }
  return imageWidth_;
}

bool CPellanToolBar::Floating(bool value, bool set) {
  if (set) {
    floating_ = value;
    if (strip_.hwnd && strip_.dockSite && !onFormWindow_) {
      HWND focus = ::vorn::GetFocus();
      if (value) {
        strip_.dockSite->FloatControlBar(&strip_, POINT{left_, top_}, vertical_ ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP);
        SetFloatingTitle();
      } else {
        ReadFloatingPlace();
        Dock();
      }
      if (focus && ::vorn::IsWindow(focus)) ::vorn::SetFocus(focus);
    }
  }
  return strip_.hwnd && strip_.dockSite ? strip_.IsFloating() : floating_;
}

bool CPellanToolBar::Flat(bool value, bool set) {
  if (set) {
    flat_ = value;
    if (strip_.hwnd) {
      const LRESULT style = strip_.SendMessage(TB_GETSTYLE);
      strip_.SendMessage(TB_SETSTYLE, 0, value ? (style | TBSTYLE_FLAT) : (style & ~static_cast<LRESULT>(TBSTYLE_FLAT)));
      ::vorn::InvalidateRect(strip_.hwnd, nullptr, 1);
    }
  }
  return flat_;
}

bool CPellanToolBar::Visible(bool value, bool set) {
  if (set) {
    visible_ = value;
    ShowAsAttached();
  }
  return visible_;
}

std::u16string CPellanToolBar::Text(const std::u16string& value, bool set) {
  if (set) {
    text_ = value;
    if (strip_.hwnd) ::vorn::SetWindowTextW(strip_.hwnd, text_.empty() ? u" " : text_.c_str());
    SetFloatingTitle();
  }
  return text_;
}

void CPellanToolBar::SetFloatingTitle() {
  if (CWnd* frame = FloatingFrame()) ::vorn::SetWindowTextW(frame->hwnd, text_.empty() ? u" " : text_.c_str());
}

ISupports* CPellanToolBar::CurrentFormObject() {
  return currentForm_ ? currentForm_->LanguageObject() : nullptr;
}

bool CPellanToolBar::Vertical(bool value, bool set) {
  if (set && !sizeable_) {
    vertical_ = value;
    // A floating bar floats again in its new orientation.
    if (FloatingFrame()) {
      ReadFloatingPlace();
      strip_.dockSite->FloatControlBar(&strip_, POINT{left_, top_}, vertical_ ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP);
    }
  }
  return vertical_;
}

bool CPellanToolBar::Sizeable(bool value, bool set) {
  if (set) sizeable_ = value;
  return sizeable_;
}

// ---- attaching ----

void CPellanToolBar::Attach(ISupports* target) {
  ISupports* frameObject = FrameWindowObject();
  if (target && target == frameObject) {
    if (onMainFrame_) ThrowRuntimeError(kErrorAttachedTwice);
    CreateBarWindow(MainFrame());
    Object()->AddRef();
    onMainFrame_ = true;
  } else if (CDefWind* form = FormWindowOfObject(target)) {
    if (onMainFrame_) ThrowRuntimeError(kErrorOnMainFrame);
    if (std::find(forms_.begin(), forms_.end(), form) != forms_.end()) ThrowRuntimeError(kErrorAttachedTwice);
    if (!FormIsMdi(target)) {
      if (!forms_.empty()) ThrowRuntimeError(kErrorHeldByOtherForms);
      onFormWindow_ = true;
      if (form->hwnd) CreateBarWindow(form);
    } else {
      if (form->IsActiveMdiChild()) activeForm_ = form;
      if (CFrameWnd* frame = MainFrame()) CreateBarWindow(frame);
    }
    currentForm_ = form;
    forms_.push_back(form);
    form->AddToolBar(this);
    Object()->AddRef();
  } else {
    ThrowRuntimeError(kErrorNoTarget);
  }
  updateEvents_ = true;
  ShowAsAttached();
}

void CPellanToolBar::Detach(ISupports* target) {
  ISupports* frameObject = FrameWindowObject();
  if (target && target == frameObject) {
    if (!onMainFrame_) ThrowRuntimeError(kErrorNotAttached);
    ShowBar(false);
    onMainFrame_ = false;
    Object()->Release();
  } else if (CDefWind* form = FormWindowOfObject(target)) {
    auto it = std::find(forms_.begin(), forms_.end(), form);
    if (it == forms_.end()) ThrowRuntimeError(kErrorNotAttached);
    forms_.erase(it);
    form->RemoveToolBar(this);
    if (currentForm_ == form) currentForm_ = nullptr;
    if (activeForm_ == form) activeForm_ = nullptr;
    if (forms_.empty()) {
      if (onFormWindow_) DestroyBarWindow();
      else ShowBar(false);
      onFormWindow_ = false;
    } else {
      ShowAsAttached();
    }
    Object()->Release();
  } else {
    ThrowRuntimeError(kErrorNoTarget);
  }
}

// ---- the buttons ----

void CPellanToolBar::AddButton(CPellanToolButton* button) { buttons_.push_back(button); }

bool CPellanToolBar::RemoveButton(CPellanToolButton* button) {
  auto it = std::find(buttons_.begin(), buttons_.end(), button);
  if (it == buttons_.end()) return false;
  buttons_.erase(it);
  return true;
}

void CPellanToolBar::EnableCommand(int32_t id, bool on) {
  if (strip_.hwnd) strip_.SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(id), on ? 1 : 0);
}

void CPellanToolBar::HideCommand(int32_t id, bool hide) {
  if (!strip_.hwnd) return;
  strip_.SendMessage(TB_HIDEBUTTON, static_cast<WPARAM>(id), hide ? 1 : 0);
  // The bar is laid out again: a floating one in a frame that fits the
  // buttons that show, a docked one in its dock bar.
  if (!RefitFloating() && strip_.dockSite) strip_.dockSite->RecalcLayout();
}

void CPellanToolBar::CheckCommand(int32_t id, bool on) {
  if (strip_.hwnd) strip_.SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(id), on ? 1 : 0);
}

bool CPellanToolBar::IsCommandChecked(int32_t id) {
  return strip_.hwnd && strip_.SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(id)) != 0;
}

void CPellanToolBar::SetCommandTip(int32_t id, const std::u16string& text) {
  if (!tips_.hwnd) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = strip_.hwnd;
  tool.uId = static_cast<UINT_PTR>(id);
  tool.lpszText = const_cast<LPWSTR>(text.c_str());
  tips_.SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The text under a button's picture: the control keeps a button's text
// from its insertion, so the button is put in again with the new one.
void CPellanToolBar::SetButtonText(int32_t index, const std::u16string& text) {
  if (!strip_.hwnd || index < 0 || index >= static_cast<int32_t>(buttons_.size())) return;
  TBBUTTON b{};
  if (!strip_.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b))) return;
  if (text.empty()) {
    b.iString = -1;
  } else {
    std::u16string list = text;
    list.push_back(u'\0');  // the list of texts ends with an empty one
    b.iString = strip_.SendMessage(TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(list.c_str()));
  }
  strip_.SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index));
  strip_.SendMessage(TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
  if (strip_.dockSite && !onFormWindow_) strip_.dockSite->RecalcLayout();
}

void CPellanToolBar::SetButtonCheckBox(int32_t index, bool on) {
  if (!strip_.hwnd || index < 0 || index >= static_cast<int32_t>(buttons_.size())) return;
  TBBUTTON b{};
  if (!strip_.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b))) return;
  const BYTE style = on ? static_cast<BYTE>(b.fsStyle | TBSTYLE_CHECK) : static_cast<BYTE>(b.fsStyle & ~TBSTYLE_CHECK);
  if (style == b.fsStyle) return;
  // The control keeps a button's style from its insertion: the button is
  // put in again with the new one.
  b.fsStyle = style;
  strip_.SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index));
  strip_.SendMessage(TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
}

// ---- what the window tells ----

void CPellanToolBar::Command(int32_t id) {
  const int index = IndexOfCommand(id);
  if (index < 0) return;
  ISupports* button = buttons_[static_cast<size_t>(index)]->Object();
  ObjectHold holdBar(Object());
  ObjectHold holdButton(button);
  inCommand_ = true;
  try {
    FireEvent41(button);
  } catch (...) {
    inCommand_ = false;
    throw;
  }
  inCommand_ = false;
  if (rebuildPending_) Rebuild();
}

// ---- what the forms tell ----

// A form whose window did not exist when the bar was attached gets it now.
void CPellanToolBar::FormWindowMade(CDefWind& form) {
  if (onFormWindow_) CreateBarWindow(&form);
  else if (!strip_.hwnd) CreateBarWindow(MainFrame());
}

void CPellanToolBar::FormActivated(CDefWind& form, bool active) {
  if (active) {
    currentForm_ = &form;
    activeForm_ = &form;
  } else if (activeForm_ == &form) {
    activeForm_ = nullptr;
  }
  if (!onFormWindow_) ShowAsAttached();
}

// The bar of a form window goes with it (and comes back with the next
// window); a bar of MDI forms hides when its active form's window goes.
void CPellanToolBar::FormWindowGoing(CDefWind& form) {
  if (onFormWindow_) {
    DestroyBarWindow();
    return;
  }
  if (activeForm_ == &form) {
    activeForm_ = nullptr;
    ShowAsAttached();
  }
}

// The form went: it no longer holds the bar.
void CPellanToolBar::FormGoing(CDefWind& form) {
  auto it = std::find(forms_.begin(), forms_.end(), &form);
  if (it == forms_.end()) return;
  forms_.erase(it);
  if (currentForm_ == &form) currentForm_ = nullptr;
  if (activeForm_ == &form) activeForm_ = nullptr;
  if (forms_.empty() && onFormWindow_) {
    DestroyBarWindow();
    onFormWindow_ = false;
  } else {
    ShowAsAttached();
  }
  Object()->Release();  // may be the last reference: nothing after it
}

void CPellanToolBar::IdleUpdate() {
  if (!updateEvents_ || !object_) return;
  try {
    FireEvent39(object_);
  } catch (...) {
    // A handler that fails is not called again until the next attach; its
    // error reaches the program.
    updateEvents_ = false;
    throw;
  }
}

}  // namespace vorn
