// CPellanLabel: the TextLabel control (kind 1), a light-weight label of a
// form or report: one static window of class "BText" that shows a plain
// text in the control's font and colours, aligned in its rectangle by
// alignHorizontal and alignVertical, with an optional "&" mnemonic. A label
// made without an explicit width takes the width of its text.
#pragma once
#include <string_view>

#include "forms/core/control_module.h"
#include "forms/core/control_base.h"
#include "host/framework/wnd.h"

namespace vorn {

class CPellanLabel final : public CWnd, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanLabel(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // alignVertical (0 top, 1 middle, 2 bottom: one line; other values several
  // lines from the top) and alignHorizontal (1 centred, 2 right, others
  // left): a change redraws the window.
  int32_t AlignVertical(int32_t value, bool set);
  int32_t AlignHorizontal(int32_t value, bool set);
  // With prefixEnable false an ampersand shows as itself.
  bool PrefixEnable(bool value, bool set);
  std::u16string MnemonicText() override { return prefixEnable_ ? Text() : std::u16string(); }
  // The text property: the value's display text becomes the window text.
  void TextValue(CVar& cell, bool set);
  // The flags the window's text is drawn with.
  UINT DrawFlags() const;
  // The text's width in characters of the form's font (in the container's
  // characters without a form window, in pixels when it has none either).
  double GetTextExtent(std::u16string_view text);
  // The text's width in pixels in the control's font.
  int TextWidthInFont(std::u16string_view text);

  // Printing and report output: the text as one line in the control's
  // rectangle, black on a form, in its colour on a report; "&" always
  // marks a mnemonic here.
  void DrawContent(HDC dc, bool printing);
  // The label on an HTML page: its text, style word and colour at its place.
  void WriteHtml() override;
  // A report element's draw: its render rectangle (twips) moved by the
  // frame's origin becomes the device's origin and the label is drawn
  // there; kLabelRenderHtml writes it as HTML at that place in pixels
  // instead, kLabelRenderPlaceOnly draws nothing. 0 without a device.
  enum : uint32_t { kLabelRenderHtml = 2, kLabelRenderPlaceOnly = 4 };
  int RenderLabel(HDC dc, const RECT& frame, uint32_t flags);

  // 12 characters wide, 1 high.
  void SetDefaultSize() override;
  // The window is made; without an explicit width the label is as wide as
  // its text and 30 pixels more.
  void CreateWindowIfNeeded() override;
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }

 protected:
  ~CPellanLabel() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  void Redraw();
  int HtmlStyle() const;
  std::u16string HtmlText();

  int32_t alignVertical_ = 0;
  int32_t alignHorizontal_ = 0;
  bool prefixEnable_ = true;
};

// The TextLabel's module: its designer create routine, its registry row and
// its language members. Its language constructor is the interpreter's,
// which gets the control through the control services.
extern const ControlClassInfo kTextLabelInfo;
struct TextLabelModule {
  static void Register();
};

}  // namespace vorn
