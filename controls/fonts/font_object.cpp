// The Font object: properties, the change steps, realising and device fonts.
#include "controls/fonts/font_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/fonts/default_fonts.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/notify.h"
#include "host/os/window_tree.h"
#include "platform/locale.h"
#include "platform/text_api.h"
#include "platform/units.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// kStrControlFace has to name the same resource as in default_fonts.cpp, because IsFontNameStored
// compares its text with the default face made from it.
enum : unsigned {
  kStrFontSizeArgument = 30052,
  kStrFontDialogTitle = 30061,
  kStrControlFace = 31220,
};

// The members a font dialog changes, told to the object's member-change interface.
constexpr uint32_t kFontMembers[] = {28 /* fontName */,      29 /* fontSize */,       30 /* fontBold */,
                                     33 /* fontItalic */,    34 /* fontStrikeout */,  35 /* fontUnderline */};

// A face into a record: at most 31 characters.
void SetFace(LOGFONTW* log, const std::u16string& face) {
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.begin(), n, log->lfFaceName);
  log->lfFaceName[n] = 0;
}

bool SameFaceIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return UniLstrcmpi(a.c_str(), b.c_str()) == 0;
}

// Completes the character set of a record whose face is known (double-byte systems).
int FindFontProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  LOGFONTW* record = reinterpret_cast<LOGFONTW*>(data);
  if (UniLstrcmpi(font->lfFaceName, record->lfFaceName) == 0) record->lfCharSet = font->lfCharSet;
  return 1;
}

// Unlike CheckFontOnDevice, this leaves the pitch alone, and a face the device lacks keeps the
// character set it came with.
void FindFontOnDevice(HDC hdc, LOGFONTW* font) { EnumFontsW(hdc, nullptr, &FindFontProc, reinterpret_cast<LPARAM>(font)); }

}  // namespace

// Borrows the handle of the cached control font. The initial ownsHandle_ false and stock_ true
// already describe that state, so ReadBack takes the size from the settings.
CPellanFont::CPellanFont() {
  Attach(GetStockUIFont(6)->GetSafeHandle());
  ReadBack();
}

// The sink hears of the release while the object is still whole. DropHandle then empties the CFont
// base, so that its own destructor finds no shared handle to delete.
CPellanFont::~CPellanFont() {
  if (notifier_) {
    notifier_->FireRelease();
    notifierObject_->Release();
  }
  DropHandle();
  deviceFont_.reset();
}

// Each id answers the pointer of its own base, which callers cast back statically. No case adds a
// reference here, and RealizedFontHandle and PellanFontOf accordingly release none.
ISupports* CPellanFont::QueryInterface(int id) {
  switch (id) {
    case 5: return static_cast<CSupports*>(this);  // the object as the framework's CFont (PellanFontOf)
    case kIidFontProps: return static_cast<IFontProps*>(this);
    case kIidNotify:
      // The sink is made when first asked for, so notifier_ stays null for an object nobody
      // listens to.
      if (!notifierObject_) {
        notifierObject_ = NewNotifySink(static_cast<CSupports*>(this));
        notifier_ = static_cast<INotify*>(notifierObject_->QueryInterface(kIidNotify));
      }
      return notifier_;
    case kIidFont: return static_cast<IDbFont*>(this);
    default: return nullptr;
  }
}

void CPellanFont::DropHandle() {
  if (ownsHandle_) {
    DeleteObject();
  } else {
    Detach();
  }
}

// Leaves the object owning its font but without a handle, which is the state RealizeFont looks
// for. An owned handle outlives the notification, so windows that still use it can switch to the
// new font before it is deleted. A second store before RealizeFont finds no handle and deletes
// nothing.
void CPellanFont::Changed() {
  HGDIOBJ kept = nullptr;
  if (ownsHandle_) {
    kept = Detach();
  } else {
    ownsHandle_ = true;
    stock_ = false;
    Detach();  // shared: never deleted
  }
  if (notifier_) notifier_->FireChange(0);
  // The qualified name picks the free function. The member of the same name would act on the
  // handle a sink may just have had realised.
  if (kept) vorn::DeleteObject(kept);
}

void CPellanFont::ReadBack() {
  LOGFONTW log{};
  // Without a readable handle the properties keep their values.
  if (!GetSafeHandle() || !GetObjectW(GetSafeHandle(), sizeof log, &log)) return;
  face_ = log.lfFaceName;
  bold_ = log.lfWeight >= 700;
  italic_ = log.lfItalic != 0;
  strikeout_ = log.lfStrikeOut != 0;
  underline_ = log.lfUnderline != 0;
  if (!ownsHandle_ && stock_) {
    // The size of a cached font comes from the settings because its pixel height was truncated: 8
    // points at 96 dots per inch became 10 pixels, which would read back as 7.5 points.
    size_ = DefaultFonts().controlSize;
  } else {
    // The magnitude: a character height (negative) and a cell height give
    // the same positive size, so a read-back size is never refused later.
    size_ = std::abs(static_cast<double>(log.lfHeight)) * kPointsPerInch / ScreenLogPixelsY();
  }
  width_ = 0;
}

std::u16string CPellanFont::FontName(std::u16string_view value, bool set) {
  if (set) {
    face_ = std::u16string(value);
    Changed();
  }
  return face_;
}

double CPellanFont::FontSize(double value, bool set) {
  if (!set) return size_;
  // Written as a negation so that a NaN is refused too. The error comes before anything is stored,
  // so the font stays as it was.
  if (!(value > 0)) ThrowRuntimeError(kErrorValueOutOfRange, ResourceString(kStrFontSizeArgument));
  size_ = value;
  Changed();
  return 0;
}

double CPellanFont::FontWidth(double value, bool set) {
  if (!set) return width_;
  // Kept as a signed 16-bit whole number, truncated toward zero.
  const double whole = std::trunc(value);
  // Converting a NaN, an infinity or a number beyond 64 bits to an integer is undefined in C++, so
  // these become 0.
  const int64_t bits = std::isfinite(whole) && std::abs(whole) < 9.0e18 ? static_cast<int64_t>(whole) : 0;
  // Only the low 16 bits are kept and read as signed: 40000 becomes -25536.
  width_ = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(bits) & 0xFFFF));
  Changed();
  return 0;
}

bool CPellanFont::StoreStyle(bool* style, bool value, bool set) {
  if (set) {
    *style = value;
    Changed();
  }
  return *style;
}

// All six fields are stored before the single Changed, so a sink never sees half of the new
// description. The width is left alone.
void CPellanFont::Parse(std::u16string_view text, bool withSize) {
  FontSpec spec;
  ParseFontSpec(text, &spec, withSize);  // the outputs are stored also on failure
  face_ = spec.face;
  size_ = spec.size;
  bold_ = spec.bold;
  italic_ = spec.italic;
  strikeout_ = spec.strikeout;
  underline_ = spec.underline;
  Changed();
}

std::u16string CPellanFont::FormatFontText() {
  return FormatFontSpec({face_, size_, bold_, italic_, strikeout_, underline_});
}

std::u16string CPellanFont::FormatFontTextNoSize() {
  return FormatFontSpec({face_, -1, bold_, italic_, strikeout_, underline_});
}

// Answers 0 only when the face is the default and that default is still the one of the resources.
// If the resources say Arial and a setting makes the default Verdana, a Verdana font answers 1.
// The comparison is exact in case, unlike IsDefaultFace.
int CPellanFont::IsFontNameStored() {
  static const std::u16string resourceControlFace(ResourceString(kStrControlFace));
  const std::u16string& defaultFace = DefaultFonts().defaultFace;
  return face_ != defaultFace || resourceControlFace != defaultFace ? 1 : 0;
}

LOGFONTW CPellanFont::DeviceLogFont(HDC hdc) const {
  HDC screen = hdc ? nullptr : GetDC(nullptr);
  HDC dc = hdc ? hdc : screen;
  SIZE window{1, 1}, viewport{1, 1};
  GetWindowExtEx(dc, &window);
  GetViewportExtEx(dc, &viewport);
  const int pixelsX = GetDeviceCaps(dc, LOGPIXELSX), pixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  if (screen) ReleaseDC(nullptr, screen);
  // A zero extent would make the divisions below divide by zero.
  if (viewport.cx == 0) viewport.cx = 1;
  if (viewport.cy == 0) viewport.cy = 1;
  LOGFONTW log{};
  // Points become pixels and then, through the two extents, logical units, rounded to the nearest.
  // With equal extents, 10 points give 13.33 pixels at 96 dots per inch and a height of -13; at
  // 600 they give -83.
  log.lfHeight = -static_cast<LONG>(std::floor(pixelsY * size_ * window.cy / (viewport.cy * 72.0) + 0.5));
  log.lfWidth = static_cast<LONG>(std::floor(pixelsX * width_ * window.cx / (viewport.cx * 72.0) + 0.5));
  log.lfWeight = bold_ ? 700 : 400;
  log.lfItalic = italic_;
  log.lfUnderline = underline_;
  log.lfStrikeOut = strikeout_;
  log.lfCharSet = IsDbcsSystem() ? FontCharSet() : DEFAULT_CHARSET;
  SetFace(&log, face_);
  return log;
}

// Makes a font only in the state Changed leaves behind. A shared handle or one already made is
// returned as it stands, so repeated calls cost nothing.
CFont* CPellanFont::RealizeFont() {
  if (ownsHandle_ && !GetSafeHandle()) {
    LOGFONTW log = DeviceLogFont(nullptr);
    if (IsDbcsSystem() && log.lfFaceName[0]) {
      HDC screen = GetDC(nullptr);
      FindFontOnDevice(screen, &log);
      ReleaseDC(nullptr, screen);
    }
    CreateFontIndirect(&log);
  }
  return this;
}

// Without make, the answer is the object's own screen font. With it, the same CFont is filled
// again on every call, so the pointer stays valid but the handle of the previous call is deleted.
CFont* CPellanFont::GetDeviceFont(HDC hdc, bool make) {
  if (!make) return RealizeFont();
  if (deviceFont_) {
    deviceFont_->DeleteObject();
  } else {
    deviceFont_ = std::make_unique<CFont>();
  }
  LOGFONTW log = DeviceLogFont(hdc);
  if (log.lfFaceName[0]) {
    // The face must be replaced before CheckFontOnDevice, which looks the device's fonts up by
    // that name.
    if (IsDefaultFace() && !DefaultFonts().printerFace.empty()) SetFace(&log, DefaultFonts().printerFace);
    CheckFontOnDevice(hdc, &log);
  } else {
    log.lfPitchAndFamily = FF_MODERN;
  }
  deviceFont_->CreateFontIndirect(&log);
  return deviceFont_.get();
}

std::unique_ptr<LOGFONTW> CPellanFont::NewDeviceLogFont(HDC hdc) {
  auto log = std::make_unique<LOGFONTW>(DeviceLogFont(hdc));
  if (!log->lfFaceName[0]) {
    log->lfPitchAndFamily = FF_MODERN;
    return log;
  }
  if (hdc && IsDefaultFace() && !DefaultFonts().printerFace.empty()) {
    HDC screen = GetDC(nullptr);
    // Unlike GetDeviceFont, this uses the printer face only when the device's horizontal
    // resolution differs from the screen's.
    const bool otherResolution = GetDeviceCaps(hdc, LOGPIXELSX) != GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    if (otherResolution) SetFace(log.get(), DefaultFonts().printerFace);
  }
  CheckFontOnDevice(hdc, log.get());
  return log;
}

void CPellanFont::ReleaseDeviceFont(bool release) {
  // Only the GDI font goes; the empty CFont stays for the next GetDeviceFont.
  if (release && deviceFont_) deviceFont_->DeleteObject();
}

int CPellanFont::IsDefaultFace() {
  const DefaultFontSettings& s = DefaultFonts();
  return SameFaceIgnoringCase(face_, s.controlFace) || SameFaceIgnoringCase(face_, s.applicationFace) ? 1 : 0;
}

void CPellanFont::SetStockFont(int kind) {
  DropHandle();
  if (CFont* font = GetStockUIFont(kind)) {
    Attach(font->GetSafeHandle());
    stock_ = true;
  } else {
    // Above 6 a stock object; a negative kind falls back to the default GUI font.
    Attach(GetStockObject(kind > 6 ? kind : DEFAULT_GUI_FONT));
    stock_ = false;
  }
  // Ownership and stock_ must be settled before ReadBack, which chooses the source of the size by
  // them. The notifier is not told.
  ownsHandle_ = false;
  ReadBack();
}

bool CPellanFont::SetLogFont(const LOGFONTW& font) {
  // The old handle is only set aside until the new font exists, so a failure can put it back with
  // ownership and properties untouched.
  HGDIOBJ old = Detach();
  HFONT made = CreateFontIndirectW(&font);
  if (!made) {
    Attach(old);
    return false;
  }
  Attach(made);
  // ownsHandle_ still speaks of the old handle here, so this test has to come before the flag is
  // set.
  if (ownsHandle_ && old) vorn::DeleteObject(old);
  ownsHandle_ = true;
  stock_ = false;
  ReadBack();
  return true;
}

int CPellanFont::ChooseFontBuilder(ISupports* object) {
  FontDialogRunner run = GetFontDialogRunner();
  if (!run) RaiseNotAvailable(u"ChooseFontDialog");
  LOGFONTW log = DeviceLogFont(nullptr);
  const std::u16string title(ResourceString(kStrFontDialogTitle));
  int pointSize = 0;
  const bool confirmed = run(&log, object ? title.c_str() : nullptr, &pointSize);
  if (!confirmed) return 0;
  // The size is the point size the dialog reports, not one worked out from the record's rounded
  // pixel height.
  size_ = pointSize;
  width_ = 0;
  face_ = log.lfFaceName;
  italic_ = log.lfItalic != 0;
  strikeout_ = log.lfStrikeOut != 0;
  underline_ = log.lfUnderline != 0;
  bold_ = log.lfWeight >= 600;  // the dialog's semibold counts as bold
  Changed();
  // The object being edited is told as well, through whichever of the two interfaces it has, after
  // the font itself has changed.
  if (object) {
    if (auto* properties = static_cast<IProperties*>(object->QueryInterface(kIidProperties)))
      for (uint32_t member : kFontMembers) properties->SetMemberChanged(member, 1);
    if (auto* container = static_cast<IMemberContainer*>(object->QueryInterface(kIidMemberContainer)))
      if (auto* dispatch = dynamic_cast<IBDispatch*>(container)) dispatch->NotifyRefresh();
  }
  return 1;
}

// The cast names one of the three bases that lead to ISupports; a plain conversion would be
// ambiguous.
ISupports* NewFontObject() { return static_cast<CSupports*>(new CPellanFont()); }

// The handle still belongs to the Font object, so it lasts only until the next change or release
// of that object.
HFONT RealizedFontHandle(ISupports* object) {
  auto* font = object ? static_cast<IDbFont*>(object->QueryInterface(kIidFont)) : nullptr;
  CFont* realized = font ? font->RealizeFont() : nullptr;
  return realized ? static_cast<HFONT>(realized->GetSafeHandle()) : nullptr;
}

// The dynamic cast gives null for an object that answers id 5 with something other than a
// CPellanFont.
CPellanFont* PellanFontOf(ISupports* object) {
  return object ? dynamic_cast<CPellanFont*>(object->QueryInterface(5)) : nullptr;
}

}  // namespace vorn
