// The Font object behind a window's font properties (fontName, fontSize,
// fontBold, fontItalic, fontStrikeout, fontUnderline and the scale fonts
// of forms). It keeps the font as properties and makes the GDI font only
// when RealizeFont is asked; a store only records and tells the notifier
// (code 0), whose sinks (the windows that show the font) apply it again.
// A shared handle (a cached user-interface font, a stock object) is only
// ever detached, never deleted. It also makes fonts for another device
// (a printer) at that device's resolution. NewFontObject makes one that
// shows the control font (kind 6). Callers: the window layer, the forms
// and controls, the property inspector.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "host/framework/gdi_object.h"

namespace vorn {

// Interface 17: the font properties. Setters store with `set` and always
// answer the current value, except FontSize and FontWidth, which answer 0
// after a store.
struct IFontProps : ISupports {
  virtual std::u16string FontName(std::u16string_view value, bool set) = 0;  // 0
  virtual double FontSize(double value, bool set) = 0;                      // 1: 192 for 0 or less
  virtual double FontWidth(double value, bool set) = 0;                     // 2
  virtual bool FontBold(bool value, bool set) = 0;                          // 3
  virtual bool FontStrikeout(bool value, bool set) = 0;                     // 4
  virtual bool FontUnderline(bool value, bool set) = 0;                     // 5
  virtual bool FontItalic(bool value, bool set) = 0;                        // 6
  virtual int FontReserved(int, int) = 0;                                   // 7: always 0
  virtual HFONT FontHandle() = 0;                                           // 8: null while it waits
  virtual int ChooseFontBuilder(ISupports* object) = 0;                     // 9: the dialog's answer
  virtual void ParseFontText(std::u16string_view text) = 0;                 // 10
  virtual std::u16string FormatFontText() = 0;                              // 11
  virtual void ParseFontTextNoSize(std::u16string_view text) = 0;           // 12: the size becomes 12
  virtual std::u16string FormatFontTextNoSize() = 0;                        // 13
  virtual int IsFontNameStored() = 0;                                       // 14
};

// Interface 30: the font for the screen and other devices.
struct IDbFont : ISupports {
  virtual void SetStockFont(int kind) = 0;                              // 0: 0-6 cached, above a stock object
  virtual CFont* RealizeFont() = 0;                                     // 1
  virtual CFont* GetDeviceFont(HDC hdc, bool make) = 0;                 // 2
  virtual std::unique_ptr<LOGFONTW> NewDeviceLogFont(HDC hdc) = 0;      // 3
  virtual void ReleaseDeviceFont(bool release) = 0;                     // 4
  virtual int IsDefaultFace() = 0;                                      // 5
  virtual bool SetLogFont(const LOGFONTW& font) = 0;                    // 6: false leaves the object as it was
};

class CPellanFont final : public CFont, public CSupports, public IFontProps, public IDbFont {
 public:
  CPellanFont();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  std::u16string FontName(std::u16string_view value, bool set) override;
  double FontSize(double value, bool set) override;
  double FontWidth(double value, bool set) override;
  bool FontBold(bool value, bool set) override { return StoreStyle(&bold_, value, set); }
  bool FontStrikeout(bool value, bool set) override { return StoreStyle(&strikeout_, value, set); }
  bool FontUnderline(bool value, bool set) override { return StoreStyle(&underline_, value, set); }
  bool FontItalic(bool value, bool set) override { return StoreStyle(&italic_, value, set); }
  int FontReserved(int, int) override { return 0; }
  HFONT FontHandle() override { return static_cast<HFONT>(GetSafeHandle()); }
  int ChooseFontBuilder(ISupports* object) override;
  void ParseFontText(std::u16string_view text) override { Parse(text, true); }
  std::u16string FormatFontText() override;
  void ParseFontTextNoSize(std::u16string_view text) override { Parse(text, false); }
  std::u16string FormatFontTextNoSize() override;
  int IsFontNameStored() override;

  void SetStockFont(int kind) override;
  CFont* RealizeFont() override;
  CFont* GetDeviceFont(HDC hdc, bool make) override;
  std::unique_ptr<LOGFONTW> NewDeviceLogFont(HDC hdc) override;
  void ReleaseDeviceFont(bool release) override;
  int IsDefaultFace() override;
  bool SetLogFont(const LOGFONTW& font) override;

  // Test support and callers that keep their own record.
  bool OwnsHandle() const { return ownsHandle_; }
  bool ShowsStockFont() const { return stock_; }
  // The font record for a device (the screen when null).
  LOGFONTW DeviceLogFont(HDC hdc) const;

 private:
  ~CPellanFont() override;
  bool StoreStyle(bool* style, bool value, bool set);
  void Parse(std::u16string_view text, bool withSize);
  // The change steps of every store: the handle goes (a shared one is only
  // detached), the notifier is told, the handle waits for RealizeFont.
  void Changed();
  void ReadBack();
  void DropHandle();

  bool ownsHandle_ = false;
  bool stock_ = true;
  double size_ = 0;
  double width_ = 0;
  std::u16string face_;
  bool bold_ = false, italic_ = false, strikeout_ = false, underline_ = false;
  ISupports* notifierObject_ = nullptr;
  INotify* notifier_ = nullptr;
  std::unique_ptr<CFont> deviceFont_;
};

// A new Font object showing the control font (kind 6), counted once.
ISupports* NewFontObject();
// The GDI font of a Font object, made when it waits to be made (null for
// another object).
HFONT RealizedFontHandle(ISupports* object);
// The Font object behind an interface of it, or null.
CPellanFont* PellanFontOf(ISupports* object);

}  // namespace vorn
