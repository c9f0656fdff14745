// The rulers of a design window: CFormRuler is the pair, CFormHRuler the
// horizontal ruler window along the top edge ("JSRulerClass", x 19 to the
// client width + 1, y 0 to 20) and CFormVRuler the vertical one along the
// left edge, which exchanges the axes of every measuring and drawing
// operation. They show the scale of the form's metric (labelled ticks with
// quarter ticks between), the selection's extent as an inverted band, XOR
// position marks that follow the mouse, and the margin markers that only a
// page designer sets. The form designer owns a pair with its overlay.
#pragma once
#include <string>

#include "host/framework/wnd.h"

namespace vorn {

class CFormRuler;

// What a page designer gives its rulers so that their margin markers can be
// dragged: the page margins (left, top, right, bottom) in its own unit,
// written back after a drag that changed one (`horizontal`: the
// horizontal ruler's marker moved).
struct IPageMargins {
  virtual ~IPageMargins() = default;
  virtual bool GetPageMargins(double margins[4]) = 0;
  virtual void SetPageMargins(const double margins[4], bool horizontal) = 0;
};

class CFormHRuler : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  explicit CFormHRuler(CFormRuler* owner) : owner_(owner) {}
  bool CreateRuler(HWND designWindow);

  // The operations the vertical ruler does with the axes exchanged.
  virtual void SetExtentRect(RECT rect);
  virtual void MoveExtentRect(RECT rect);
  virtual void DrawMarker(HDC dc, int position);
  virtual void DrawTick(HDC dc, int position, int start);
  virtual void DrawLabel(HDC dc, int position, int value);
  virtual int Length();
  virtual int UnitsToPixels(double value);
  virtual int LabelStep(int metric);
  // The diamond position mark at (x, y), drawn with XOR (twice erases).
  void DrawPositionMark(HDC dc, POINT at);
  void MovePositionMark(POINT to);
  void HidePositionMark();

  POINT MarkPosition() const { return mark_; }
  const RECT& Extent() const { return extent_; }
  int ScrollOffset() const { return scrollOffset_; }
  void SetScrollOffset(int offset) { scrollOffset_ = offset; }
  void SetMarkers(int first, int second, int pageExtent);
  int FirstMarker() const { return firstMarker_; }
  int SecondMarker() const { return secondMarker_; }
  // The texts of the labels the last paint drew, in order, joined by " "
  // (what tests read back).
  const std::u16string& LastLabels() const { return lastLabels_; }

  // The whole ruler into a context (what the erase message paints).
  void PaintRuler(HDC dc, const RECT& update);
  // The extent band's part in a rectangle, inverted.
  void InvertExtent(HDC dc, const RECT& within);
  // A press near a margin marker drags it (messages are taken from the
  // queue until the button is released, Escape, a right press, or the
  // capture goes); a changed margin is written back to the page designer.
  // Nothing without one.
  void DragMarginMarker(POINT press);

 protected:
  void PostNcDestroy() override {}  // the pair holds its rulers
  bool IsVertical() const { return vertical_; }
  CFormRuler* owner_;
  bool vertical_ = false;
  POINT mark_{0, 0};
  int cachedMetric_ = -1;
  int labelStep_ = 0;
  int pixelsPer200_ = 0;
  int firstMarker_ = -1, secondMarker_ = -1;
  int pageExtent_ = 0;
  int scrollOffset_ = 0;
  RECT extent_{};
  std::u16string lastLabels_;

 private:
  LRESULT OnRulerPaint(WPARAM, LPARAM);
  LRESULT OnRulerEraseBackground(WPARAM, LPARAM);
  LRESULT OnRulerLButtonDown(WPARAM, LPARAM);
  // The dotted line across the design window at a marker's place (drawn
  // twice, it is gone).
  void DrawMarginLine(int position);
  void MoveMarker(bool first, int position);
};

class CFormVRuler : public CFormHRuler {
 public:
  explicit CFormVRuler(CFormRuler* owner) : CFormHRuler(owner) { vertical_ = true; }
  void SetExtentRect(RECT rect) override;
  void MoveExtentRect(RECT rect) override;
  void DrawMarker(HDC dc, int position) override;
  void DrawTick(HDC dc, int position, int start) override;
  void DrawLabel(HDC dc, int position, int value) override;
  int Length() override;
  int UnitsToPixels(double value) override;
  int LabelStep(int metric) override;
};

class CFormRuler {
 public:
  CFormRuler();
  ~CFormRuler();
  CFormRuler(const CFormRuler&) = delete;
  CFormRuler& operator=(const CFormRuler&) = delete;

  // Both rulers as children of the design window (the vertical one first).
  bool Create(HWND designWindow);
  // Shows or hides them by the visible flag, hides the position marks and
  // places them along the top and left edges.
  void Layout();
  void UpdateVisibility();
  void Refresh();
  void Repaint();
  void BringToTop();
  void SetScrollOffsets(int horizontal, int vertical);
  void SetMargins(int left, int rightMargin, int top, int bottomMargin, int pageWidth, int pageHeight);
  // The page designer whose margins the markers drag (null: none, as for a
  // form designer).
  void SetPageMargins(IPageMargins* margins) { pageMargins_ = margins; }
  IPageMargins* PageMargins() const { return pageMargins_; }
  void SetExtent(const RECT& rect);
  void UpdateExtent(const RECT& rect);
  void OffsetExtent(int dx, int dy);
  void TrackPosition(POINT point);
  void HideMarks();
  int GetMetric() const { return metric_; }
  void SetMetric(int metric) { metric_ = metric; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  HWND DesignWindow() const { return designWindow_; }
  CFormHRuler& Horizontal() { return horizontal_; }
  CFormVRuler& Vertical() { return vertical_; }

 private:
  CFormVRuler vertical_;
  CFormHRuler horizontal_;
  int metric_ = 0;
  HWND designWindow_ = nullptr;
  bool visible_ = true;
  IPageMargins* pageMargins_ = nullptr;
};

}  // namespace vorn
