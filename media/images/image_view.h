// The image file window of the development environment: CImageView, a
// framework view that fills its parent and shows a file's picture at
// natural size in its top-left corner on the window colour, steps through
// the frames of an animated picture with timer 1, and loads another file
// named by a global atom (message 0x132A, answered with the view's window).
// CreateEmbeddedImageView makes one inside someone else's window (the file
// previews); the view deletes itself with its window.
#pragma once
#include <memory>
#include <string_view>

#include "host/framework/view.h"
#include "media/images/image_viewer.h"

namespace vorn {

inline constexpr UINT kLoadImageAtomMessage = 0x132A;
inline constexpr UINT kImageViewId = 0xE900;  // the first pane
inline constexpr DWORD kEmbeddedImageViewStyle = WS_CHILD | WS_BORDER;  // 0x40800000
static_assert(kEmbeddedImageViewStyle == 0x40800000);

class CImageView : public CView {
  VORN_MESSAGE_MAP()

 public:
  CImageView() = default;
  ~CImageView() override;
  // Creates the view over the parent's whole client area.
  bool CreateInParent(DWORD style, CWnd* parent, LPCWSTR title);
  // Shows the file's picture; false (and an empty view) when no reader
  // here decodes it.
  bool LoadFile(std::u16string_view file);
  void StartAnimation();
  void StopAnimation();
  void RestartAnimation();
  void OnDraw(CDC* dc) override;

  CImageViewer* Picture() const { return picture_.get(); }
  // The running animation timer (-1: none) and the wait it was set for.
  int Timer() const { return timer_; }
  UINT TimerWait() const { return wait_; }

 private:
  LRESULT OnEraseBkgnd(WPARAM, LPARAM);
  LRESULT OnTimer(WPARAM, LPARAM);
  LRESULT OnLoadImageAtom(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnPaletteChanged(WPARAM, LPARAM);
  LRESULT OnQueryNewPalette(WPARAM, LPARAM);
  LRESULT OnViewDestroy(WPARAM, LPARAM);

  std::unique_ptr<CImageViewer> picture_;
  int timer_ = -1;
  UINT wait_ = 0;
};

// A new image view in the parent window showing the file; its window, or
// null when none could be made (a file that gives no picture leaves the
// view empty).
HWND CreateEmbeddedImageView(HWND parent, std::u16string_view file);

}  // namespace vorn
