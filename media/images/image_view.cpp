/*
 * Shows one picture in a child window and plays it when it has several frames. LoadFile drops the
 * old picture, has CImageViewer decode the new one and invalidates the window, after which
 * OnEraseBkgnd and OnDraw paint it. Playing is a chain of single waits: StartAnimation sets the
 * timer for the current delay, and OnTimer stops it, advances the picture, asks for a repaint and
 * calls StartAnimation again. The timer belongs to the window and works on picture_, so it is
 * stopped before either of them goes.
 */
#include "media/images/image_view.h"

#include <string>

#include "host/os/atoms.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr int kMaxAtomName = 260;

LPCWSTR ImageViewClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &FrameworkWindowProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = u"VornImageView";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return u"VornImageView";
}

}  // namespace

const MessageMapEntry CImageView::messageEntries[] = {
    VORN_MESSAGE(WM_ERASEBKGND, CImageView::OnEraseBkgnd),
    VORN_MESSAGE(WM_PALETTECHANGED, CImageView::OnPaletteChanged),
    VORN_MESSAGE(WM_QUERYNEWPALETTE, CImageView::OnQueryNewPalette),
    VORN_MESSAGE(WM_SETFOCUS, CImageView::OnSetFocus),
    VORN_MESSAGE(WM_TIMER, CImageView::OnTimer),
    VORN_MESSAGE(kLoadImageAtomMessage, CImageView::OnLoadImageAtom),
    VORN_MESSAGE(WM_DESTROY, CImageView::OnViewDestroy),
};
const MessageMap CImageView::messageMap{"CImageView", &CView::messageMap, CImageView::messageEntries};

CImageView::~CImageView() {
  StopAnimation();
  picture_.reset();
}

bool CImageView::CreateInParent(DWORD style, CWnd* parent, LPCWSTR title) {
  if (!parent) return false;
  RECT area{};
  vorn::GetClientRect(parent->hwnd, &area);
  return CreateEx(0, ImageViewClass(), title ? title : u"", style, area, parent, kImageViewId);
}

// The old picture is gone even when the new file fails. Called before the window exists, this sets
// no timer, and StartAnimation has to be called again once there is one.
bool CImageView::LoadFile(std::u16string_view file) {
  StopAnimation();
  picture_.reset();
  CImageReader reader;
  reader.sourceName = std::u16string(file);
  picture_ = CImageViewer::FromReader(reader);
  // The screen here is true colour: no halftone palette is needed.
  if (picture_) StartAnimation();
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, kTrue);
  return picture_ != nullptr;
}

void CImageView::StartAnimation() {
  StopAnimation();
  if (!picture_ || !picture_->IsAnimated()) return;
  const int32_t wait = picture_->FrameDelay();
  // A wait of 0 means the pass has ended. RestartAnimation sets index 0 and calls back here, and
  // it ends there because FrameDelay at index 0 is at least 160 ms. With 3 frames the index runs
  // 0, 1, 2, 3, then 0 again.
  if (wait <= 0) {
    RestartAnimation();
    return;
  }
  wait_ = static_cast<UINT>(wait);
  if (hwnd) timer_ = static_cast<int>(::vorn::SetTimer(hwnd, kAnimationTimer, wait_, nullptr));
}

void CImageView::RestartAnimation() {
  if (!picture_ || !picture_->IsAnimated()) return;
  picture_->SetFrameIndex(0);
  StartAnimation();
}

void CImageView::StopAnimation() {
  if (timer_ >= 0 && hwnd) ::vorn::KillTimer(hwnd, kAnimationTimer);
  timer_ = -1;
}

void CImageView::OnDraw(CDC* dc) {
  if (!picture_) return;
  const SIZE size = picture_->PictureSize();
  picture_->Draw(*dc, RECT{0, 0, size.cx, size.cy});
}

LRESULT CImageView::OnEraseBkgnd(WPARAM wParam, LPARAM) {
  RECT area{};
  vorn::GetClientRect(hwnd, &area);
  FillRect(reinterpret_cast<HDC>(wParam), &area, GetSysColorBrush(COLOR_WINDOW));
  return 1;
}

LRESULT CImageView::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam != kAnimationTimer) return Default();
  // WM_TIMER would keep repeating at the old interval, while each frame has its own delay, so the
  // timer is set anew below.
  StopAnimation();
  if (!picture_) return 0;
  // The next frame over the window colour (the erase paints it first).
  picture_->DrawNextFrame();
  ::vorn::InvalidateRect(hwnd, nullptr, picture_->HasTransparentColor() ? kTrue : kFalse);
  StartAnimation();
  return 0;
}

LRESULT CImageView::OnLoadImageAtom(WPARAM, LPARAM lParam) {
  char16_t name[kMaxAtomName + 1] = {};
  // A failed lookup gives length 0 and so an empty name, which still drops the current picture.
  // The answer is the window whether or not the file loaded.
  const UINT length = GlobalGetAtomNameW(static_cast<ATOM>(lParam), name, kMaxAtomName + 1);
  LoadFile(std::u16string_view(name, length));
  return reinterpret_cast<LRESULT>(hwnd);
}

LRESULT CImageView::OnSetFocus(WPARAM, LPARAM) {
  // Palettes are inert on this screen: nothing changes when the view
  // takes the focus.
  return Default();
}

LRESULT CImageView::OnPaletteChanged(WPARAM wParam, LPARAM) {
  if (picture_ && reinterpret_cast<HWND>(wParam) != hwnd && ::vorn::GetFocus() != hwnd)
    ::vorn::InvalidateRect(hwnd, nullptr, kTrue);
  return 0;
}

LRESULT CImageView::OnQueryNewPalette(WPARAM, LPARAM) {
  if (!picture_) return 0;
  ::vorn::InvalidateRect(hwnd, nullptr, kTrue);
  return 1;
}

LRESULT CImageView::OnViewDestroy(WPARAM wParam, LPARAM lParam) {
  // Must run while hwnd is still set, because StopAnimation kills the timer through it.
  StopAnimation();
  return CView::OnDestroy(wParam, lParam);
}

HWND CreateEmbeddedImageView(HWND parent, std::u16string_view file) {
  if (!IsWindow(parent)) return nullptr;
  auto view = std::make_unique<CImageView>();
  CWnd* frame = CWnd::FromHandle(parent);
  if (!frame || !view->CreateInParent(kEmbeddedImageViewStyle | WS_VISIBLE, frame, u"")) return nullptr;
  // Set after the creation succeeded, so that a failed one leaves the unique_ptr as the one owner;
  // release() below then hands the view over to its window.
  view->deleteOnDestroy = true;
  view->LoadFile(file);
  return view.release()->hwnd;
}

}  // namespace vorn
