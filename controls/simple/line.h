// CPellanLine: the Line control (kind 3), a straight line between two end
// points of a form, a Container or a report. It has no window of its own:
// its container draws it with the other window-less controls, and it moves
// itself to the head of its container's list so that it is painted before
// the controls with windows. The end points are kept as written (left may
// exceed right, top may exceed bottom), in the form's metric and in the
// container's client pixels.
#pragma once
#include "forms/core/control_module.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "host/framework/wnd.h"

namespace vorn {

// Interface 43: the Line's own properties, by slot.
enum LinePropsSlot : unsigned {
  kLinePen = 0, kLineWidth = 1, kLineBottom = 2, kLineRight = 3, kLineZero = 4, kLineRenderContext = 5,
  kLineDirection = 6,
  // The control-base slots the Line answers itself.
  kLineLeft = 7, kLineTop = 8, kLineColorNormal = 9,
  kLineFixed = 10,  // stored: a report keeps the line where it is
};

class CPellanLine final : public CWnd, public CPellanPanelObject {
 public:
  explicit CPellanLine(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // The end points in the form's metric (the accessors of left, top,
  // right and bottom): a write moves that end point and redraws.
  double EndPoint(unsigned slot, double value, bool set);
  bool MoveEnds(double left, double right, double top, double bottom) override;
  // pen 0 to 4 (others ignored); width 0 to 1000000 pixels (outside: error
  // 192 on a running form, ignored in design mode).
  int32_t Pen(int32_t value, bool set);
  int32_t PenWidth(int32_t value, bool set);
  void ColorChanged();
  int32_t Direction() const { return direction_; }
  bool Placed() const { return placed_ != 0; }

  // Horizontal, 12 character units of the container long.
  void SetDefaultSize() override;
  // Takes its place after the run of Lines and Shapes at the head of the
  // container's list the first time; invalidates its container's window.
  void CreateWindowIfNeeded() override;
  void CreateWindowStep() override { CreateWindowIfNeeded(); }
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }
  bool PaintInContainer(HDC dc) override;
  // Draws the line on the context in the colour, style and width of its pen.
  void DrawLine(HDC dc);
  // A form's print: the line at its place on the page, at the device's
  // scale, its pen as wide as on the screen.
  void DrawContent(HDC dc, bool printing) override;
  // The line between two points of the context in its pen's style and colour.
  void Stroke(HDC dc, POINT from, POINT to, int width);
  bool Fixed(bool value, bool set) {
    if (set) fixed_ = value;
    return fixed_;
  }

  // Whether a point in the container's client pixels lies on the line: in
  // its rectangle inflated by 5 pixels and, unless the line is nearly
  // straight, less than 6 pixels from it.
  bool HitTestClient(POINT point);
  // The same for a point on the screen.
  bool HitTest(POINT screen);

  // The line on an HTML page: a rule at its place with the pen's width.
  void WriteHtml() override;

  // Draws the line into a report's or a page's device, placed by the
  // target's origin, whose rectangle must hold the line's top-left end
  // (else nothing is drawn and the answer is 0). kLineRenderHtml writes
  // the rule instead; kLineRenderPrinting widens a pen above 1 by the
  // printer's resolution over the screen's.
  enum : uint32_t { kLineRenderHtml = 2, kLineRenderPrinting = 8 };
  int Render(HDC dc, const RECT& target, uint32_t flags);
  // The width a pen of `width` screen pixels prints with on `printer`.
  static int PrintedPenWidth(int width, HDC printer);

  // Placing by rows and columns (interface 86): left and top, and with the
  // size switch the other end point (not a width and height).
  void SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                   bool withSize);

 protected:
  ~CPellanLine() override;
  void PostNcDestroy() override {}

 private:
  // The pixel end points follow the four numbers, and the other way round.
  void PixelsFromNumbers();
  void NumbersFromPixels();
  // In design mode the pixel end points may have moved (the designer
  // drags them): the numbers follow them.
  void RefreshFromPixels();
  void Redraw();

  struct Position final : IWndPosition {
    CPellanLine* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    void SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                     bool withSize) override {
      owner->SetPosition(top, left, bottom, right, withSize);
    }
  };

  Position position_;
  double lineLeft_ = 0, lineTop_ = 0, lineRight_ = 0, lineBottom_ = 0;
  void* renderContext_ = nullptr;
  int32_t pen_ = 0;
  int32_t penWidth_ = 1;
  int32_t placed_ = 0;
  int32_t direction_ = 1;
  bool fixed_ = false;
};

// The Line's module: NEW Line(parent [, name]), the designer's create
// routine, its registry row and its language members.
extern const ControlClassInfo kLineInfo;
struct LineModule {
  static void Register();
};

}  // namespace vorn
