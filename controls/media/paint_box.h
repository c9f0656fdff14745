// CPellanPaintBox: the PaintBox control (kind 20), an empty window that a
// program paints itself. It paints only its background and hands its paint
// requests (onPaint) and its keys (onKeyDown, onChar, onKeyUp, with the
// message's three values) to the program; no key reaches default handling.
// After an active onPaint handler has run the update region is validated,
// so that a handler drawing with a device context of its own does not make
// the window ask to be painted for ever.
#pragma once
#include <cstdint>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/wnd.h"

namespace vorn {

class CPellanPaintBox final : public CWnd, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanPaintBox(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // transparent: the WS_EX_TRANSPARENT bit of the extended style (32 when
  // set); a write makes the window again.
  int32_t Transparent() const { return static_cast<int32_t>(exStyle & WS_EX_TRANSPARENT); }
  void TransparentMember(CVar& cell, bool set);

  void SetDefaultSize() override;
  // The default border style gives no sunken edge.
  uint32_t ApplyBorderStyleBits() override;
  void CreateWindowIfNeeded() override;
  // Background of a running form: filled with the second colour of
  // colorNormal (nothing for an empty one); in the designer with a dashed
  // outline as well. Answers what WM_ERASEBKGND answers.
  LRESULT PaintBackground(HDC dc);

 protected:
  ~CPellanPaintBox() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnCharMessage(WPARAM, LPARAM);
  LRESULT OnKeyUpMessage(WPARAM, LPARAM);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnPaletteChangedMessage(WPARAM, LPARAM);
  LRESULT OnQueryNewPaletteMessage(WPARAM, LPARAM);
  LRESULT OnParentNotifyMessage(WPARAM, LPARAM);
};

extern const ControlClassInfo kPaintBoxInfo;
struct PaintBoxModule {
  static void Register();
};

}  // namespace vorn
