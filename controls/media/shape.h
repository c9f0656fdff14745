// CPellanShape: the Shape control (kind 18), one outline figure filled with
// a solid colour: a rectangle, square, ellipse, circle or a rounded
// rectangle or square, drawn with a pen of a style and width and a raster
// operation. Like the Line it has no window: its container draws it with
// the other window-less controls, in list order, behind the controls that
// have windows; it takes its place after the leading run of Lines and
// Shapes the first time the form would make its window.
#pragma once
#include <cstdint>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/wnd.h"

namespace vorn {

// Interface 92: the Shape's own properties by slot, then the control-base
// members it answers itself (each repaints what it changes).
enum ShapePropsSlot : unsigned {
  kShapeStyleSlot = 0, kShapePenWidthSlot = 1, kShapePenStyleSlot = 2, kShapeDrawModeSlot = 3,
  kShapeLeftSlot = 4, kShapeTopSlot = 5, kShapeWidthSlot = 6, kShapeHeightSlot = 7, kShapeColorSlot = 8,
};

// The figures of shapeStyle; any other value draws nothing.
enum ShapeStyle : int32_t {
  kShapeRoundRect = 0, kShapeRectangle = 1, kShapeEllipse = 2, kShapeCircle = 3, kShapeRoundSquare = 4,
  kShapeSquare = 5,
};

class CPellanShape final : public CWnd, public CPellanPanelObject {
 public:
  explicit CPellanShape(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // Stored as given; the figure is drawn again.
  int32_t ShapeStyleValue(int32_t value, bool set);
  // 0 or less: error 192 on a running form, 1 in the designer.
  int32_t PenWidth(int32_t value, bool set);
  // 0 to 4 (the pen styles solid to dash-dot-dot); others are ignored.
  int32_t PenStyle(int32_t value, bool set);
  // 0 the context's own raster operation, 1 to 11 the binary ones (R2_NOT
  // to R2_NOTXORPEN); others behave as 0.
  int32_t DrawMode(int32_t value, bool set);
  // left, top, width and height in the form's metric: the old and the new
  // place are repainted.
  double Geometry(unsigned slot, double value, bool set);
  void ColorChanged() { PlaceAndRepaint(); }
  bool Placed() const { return placed_ != 0; }

  // 12 by 4 character units of the container.
  void SetDefaultSize() override;
  // No window: the shape takes its place and its rectangle is repainted.
  void CreateWindowIfNeeded() override { PlaceAndRepaint(); }
  void CreateWindowStep() override { PlaceAndRepaint(); }
  void UpdateDisplay() override { InvalidateOwnRect(1); }
  void DisplayStep() override {}
  bool PaintInContainer(HDC dc) override {
    DrawShape(dc, false);
    return true;
  }
  // A printed page: the figure at the context's origin, the control's
  // screen pixels mapped onto its printed size.
  void DrawContent(HDC dc, bool printing) override {
    if (printing) DrawShape(dc, true);
  }
  // Draws the figure in the container's client coordinates on dc (nothing
  // while unplaced, nor for an invisible shape on a running form); when
  // printing, at the origin of dc (a form prints a shape it never showed).
  void DrawShape(HDC dc, bool printing = false);

  // The rectangle a figure of the style fills inside `box` (before the
  // pen's inset): the whole box, or the square centred in it.
  static RECT FigureRect(int32_t style, const RECT& box);
  // The raster operation of a drawMode value, 0 for the context's own.
  static int RasterOperation(int32_t drawMode);

 protected:
  ~CPellanShape() override;
  void PostNcDestroy() override {}

 private:
  void PlaceAndRepaint();
  // The container's window over the shape's rectangle grown by `grow`
  // pixels; nothing before the container has a window.
  void InvalidateOwnRect(int grow);
  CWnd* ContainerWindowWithHandle();

  int32_t placed_ = 0;
  int32_t shapeStyle_ = kShapeCircle;
  int32_t penWidth_ = 1;
  int32_t penStyle_ = 0;
  int32_t drawMode_ = 0;
};

extern const ControlClassInfo kShapeInfo;
struct ShapeModule {
  static void Register();
};

}  // namespace vorn
