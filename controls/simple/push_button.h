// CPellanButton: the PushButton control (kind 5), a window of the bitmap
// push-button class, and the base of the CheckBox and the RadioButton,
// whose windows are of the standard button class. It keeps the button
// state bits (speedBar, toggle, value, committed), answers the button
// properties (interface 23), sizes itself from its text, fires onClick and
// the form's onSelection on a click, and carries the form's default-button
// style as the focus moves.
#pragma once
#include <cstdint>
#include <string>

#include "forms/core/control_module.h"
#include "forms/core/control_base.h"
#include "controls/classes/glyph_button.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CPellanButton : public CGlyphButton, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  CPellanButton(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  ISupports* GetLanguageObject() override;
  void CreateWindowIfNeeded() override;
  void SetDefaultSize() override;

  // value: the pressed state (a CheckBox and a RadioButton: checked).
  virtual bool Value(bool value, bool set);
  // text: the value's display text; answers the control's text.
  void TextAccessor(CVar& cell, bool set);
  // dataLink: only the data-aware buttons answer one.
  virtual void DataLinkAccessor(CVar& cell, bool set);

  // A PushButton's colorNormal: checked and kept as the base does, and
  // sent to the bitmap button window as its text and face colours.
  std::u16string ColorNormal(const std::u16string& text, bool set);

  // The properties of interface 23.
  bool Default(bool value, bool set);
  bool Toggle(bool value, bool set);
  bool SpeedBar(bool value, bool set);
  bool TextLeft(bool value, bool set);
  std::u16string groupName;
  // upBitmap, downBitmap, disabledBitmap, focusBitmap (0 to 3): the text as
  // stored; a text that fails to load leaves the old text and image.
  enum BitmapSlot { kUpBitmap, kDownBitmap, kDisabledBitmap, kFocusBitmap, kBitmapSlots };
  const std::u16string& Bitmap(int slot, std::u16string_view text, bool set);

  bool ValueBit() const { return state_ & kValue; }

  // A PushButton clicks (onClick, then the form's onSelection), a CheckBox
  // toggles as a click does, a RadioButton takes the focus and so is selected.
  bool Press() override;
  // A push button takes its colorNormal again (a system colour name now
  // stands for another colour).
  void SystemColorsChanged() override {
    if (Kind() == kKindPushButton) ColorNormal(ColorNormal(u"", false), true);
  }
  std::u16string MnemonicText() override { return Text(); }
  // Into a printer or another device at the scales its caller fixed: a
  // rounded button with its up image and centred text, a box with its
  // tick, a circle with its dot (button_drawing.cpp).
  void DrawContent(HDC dc, bool printing) override;
  // Slot 66: the button on an HTML page, a submit button or, with an
  // onClick handler, a script button.
  void WriteHtml() override;

 protected:
  // A kin of the push button (the CheckBox, the RadioButton) is made from
  // its own class row: its kind, window class, style and colours.
  CPellanButton(IControlContainer* container, int32_t nameId, const ControlClassInfo& info);
  // What each button hands the HTML renderer: its place in pixels, its
  // name, its text, its font's bold and italic bits, the onClick handler's
  // attributes and scripts, and its text colour (0 for "BtnFace").
  struct HtmlParts {
    RECT place{};
    std::u16string name, text, attributes, scripts;
    int style = 0, colour = 0;
  };
  HtmlParts HtmlPartsOf();
  enum : uint8_t { kSpeedBar = 0x02, kToggle = 0x04, kValue = 0x08, kCommitted = 0x10 };
  ~CPellanButton() override;
  void PostNcDestroy() override {}
  // The settings the new window takes: attributes, pressed or checked state.
  void AfterWindowCreated() override;
  void SetValueBit(bool on) { state_ = on ? (state_ | kValue) : (state_ & ~kValue); }
  bool StateBit(uint8_t bit) const { return state_ & bit; }
  void SetStateBit(uint8_t bit, bool on) { state_ = on ? (state_ | bit) : (state_ & ~bit); }
  // The name with its first letter upper-cased, or the class name.
  void TakeDefaultText(int32_t nameId, const char16_t* className);
  virtual int LanguageClass() const;
  // The click: onClick on the button, then onSelection on the form with
  // the button's id.
  void FireClick();

  LRESULT OnClickedMessage(WPARAM, LPARAM);
  LRESULT OnLButtonDownMessage(WPARAM, LPARAM);
  LRESULT OnLButtonUpMessage(WPARAM, LPARAM);
  LRESULT OnSetFocusMessage(WPARAM, LPARAM);
  LRESULT OnKillFocusMessage(WPARAM, LPARAM);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnPaintMessage(WPARAM, LPARAM);

 private:
  void SendBitmap(int slot);
  int DrawUpImage(HDC dc, const RECT& rect);
  void SendColours();
  uint8_t state_ = 0;
  std::u16string bitmapText_[kBitmapSlots];
  HBITMAP bitmap_[kBitmapSlots] = {};
  int imageCount_ = 1;
};

// The group property as a logical (a text group counts as false).
bool GroupFlagOf(CPellanPanelObject* control);

// The PushButton's module: NEW PushButton(parent [, name]), the designer's
// create routine and its registry row.
extern const ControlClassInfo kPushButtonInfo;
using PushButtonModule = ControlModule<kPushButtonInfo>;

}  // namespace vorn
