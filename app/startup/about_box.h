// The About box: the build, the engine's version and the free memory over
// the About picture (bitmap 811). Alt+I in it starts the credits: the
// picture dissolves into pages of credit lines, a page every 4.5 seconds on
// timer 1, and back into the picture when the lines are through. Closing the
// box during the credits stops them at once.
#pragma once
#include <memory>
#include <random>

#include "host/framework/dialog.h"
#include "host/os/gdi_types.h"

namespace vorn {

// An animation stepped by timer 1 of its owner.
class CAnimationBase {
 public:
  CAnimationBase(HWND owner, UINT interval) : owner(owner), interval(interval) {}
  virtual ~CAnimationBase() = default;
  virtual void Start() = 0;
  virtual void Stop(bool restore) = 0;
  virtual void DrawNext() = 0;
  virtual bool IsDone() const = 0;
  void StartTimer();
  void StopTimer();
  // The timer's tick: the next page, or the end with the picture back.
  void Step();

  HWND owner;
  UINT interval;
  bool running = false;
};

// The credits over the picture's window.
class CCreditsAnimation : public CAnimationBase {
 public:
  static constexpr UINT kInterval = 4500;
  static constexpr int kColumns = 140, kRows = 60;  // the dissolve's cells
  CCreditsAnimation(HWND owner, HWND target, HBITMAP* shown);
  ~CCreditsAnimation() override;
  void Start() override;
  void Stop(bool restore) override;
  void DrawNext() override;
  bool IsDone() const override { return shownLines >= lineCount; }
  // Copies the memory bitmap onto the picture, cell by cell in a random
  // order, the rest at once after 1000 draws in a row find no new cell.
  void Dissolve();

  HWND target;
  HBITMAP* shown;  // the picture's own bitmap: what the window paints
  int width = 0, height = 0;
  HDC memory = nullptr;
  HBITMAP work = nullptr, saved = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  TEXTMETRICW metrics{};
  int lineCount = 0, linesPerPage = 0, shownLines = 0;
  std::minstd_rand random;
};

class CAboutDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CAboutDialog(CWnd* parent = nullptr);
  ~CAboutDialog() override;
  bool OnInitDialog() override;

  HBITMAP picture = nullptr;  // what the picture window shows
  std::unique_ptr<CCreditsAnimation> animation;

 private:
  LRESULT OnSysCommand(WPARAM, LPARAM);
  LRESULT OnTimer(WPARAM, LPARAM);
  LRESULT OnDrawItem(WPARAM, LPARAM);
  LRESULT OnDestroyDialog(WPARAM, LPARAM);
};

// Shows the About box modally over `parent`.
void ShowAboutBox(CWnd* parent);

}  // namespace vorn
