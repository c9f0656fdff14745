// CPellanScrollBar: the ScrollBar control, a stand-alone window of the
// "ScrollBar" class whose thumb position is the control's numeric value,
// optionally bound to a numeric field or variable through dataLink. It is
// vertical (kind 9) unless vertical is set false (kind 7). Scroll
// notifications are coalesced: each one records the latest request and
// queues one private message through the type-ahead queue; that message
// applies the request, writes the value through the link and fires
// onChange once. A thread mouse hook reports the release of the left
// button over a scroll bar as onLeftMouseUp (the bar tracks the mouse
// itself, so the common procedure leaves the release to the hook).
#pragma once
#include <cstdint>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/standard_controls.h"

namespace vorn {

// The scroll bar's private messages: apply the pending request, show the
// status text, a left-button release reported by the hook (x in the high
// word, y in the low word of lParam, client coordinates).
inline constexpr UINT kScrollBarApply = WM_USER + 4001, kScrollBarShowStatus = WM_USER + 4002,
                      kScrollBarReleased = WM_USER + 4003;
// The range is kept below this.
inline constexpr int32_t kScrollBarRangeLimit = 32766;

class CPellanScrollBar final : public CScrollBar, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  CPellanScrollBar(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // rangeMax, rangeMin: integers, 32767 or more kept as 32766; the window
  // is made again.
  int32_t RangeMax(int32_t value, bool set);
  int32_t RangeMin(int32_t value, bool set);
  // vertical: the other orientation takes its kind, its default size
  // (unless a size was given) and a new window.
  bool Vertical(bool value, bool set);
  // value: the thumb position; assigning writes through the link when it
  // may be edited and always fires onChange.
  double Value(double value, bool set);
  // dataLink: a link to a value that is not numeric is cleared again and
  // raises 188 with the value's type letters.
  void DataLinkAccessor(CVar& cell, bool set);

  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;
  int DestroyControlWindow() override;
  void CommitValue() override;
  void UpdateDisplay() override;
  bool IsDataBound() const override;

  // A scroll notification (code, thumb position) as the form reflects it:
  // one apply message is queued and, unless the code ends the scroll, the
  // request becomes the pending one (replacing an older one).
  void QueueScrollRequest(int code, int thumb);
  // The pending request applied (the apply message's work).
  void ApplyPendingRequest();
  int32_t Position() const { return position_; }
  bool HasPendingRequest() const { return pendingCode_ != kNoRequest; }
  // The process's hook, its count of scroll bar windows (tests).
  static int HookedWindowCount();

 protected:
  ~CPellanScrollBar() override;
  void PostNcDestroy() override {}

 private:
  static constexpr int32_t kNoRequest = 0xFFFF;
  LRESULT OnReflectedScroll(WPARAM, LPARAM);
  LRESULT OnApply(WPARAM, LPARAM);
  LRESULT OnShowStatus(WPARAM, LPARAM);
  LRESULT OnReleased(WPARAM, LPARAM);
  void MoveThumb();
  void ApplyCode(int code, int thumb);
  bool IsVertical() const { return (style & 1) != 0; }

  int32_t rangeMax_ = 100;
  int32_t rangeMin_ = 1;
  int32_t position_ = 1;
  int32_t pendingCode_ = kNoRequest;
  int32_t pendingThumb_ = 0;
  uint8_t flags_ = 0;  // 1 a release pending for onLeftMouseUp, 2 changed by scrolling
};

// The two designer rows (vertical kind 9, horizontal kind 7; NEW ScrollBar
// makes a vertical one) and the members.
extern const ControlClassInfo kVScrollBarInfo;
extern const ControlClassInfo kHScrollBarInfo;
struct ScrollBarModule {
  static void Register();
};

}  // namespace vorn
