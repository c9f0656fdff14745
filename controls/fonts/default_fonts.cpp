// The default font settings, the cached user-interface fonts and the font text.
#include "controls/fonts/default_fonts.h"

#include <array>
#include <memory>

#include "engine/builtins/settings_store.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/number_text.h"
#include "host/os/codepage.h"
#include "host/os/window_tree.h"
#include "platform/locale.h"
#include "platform/text_api.h"
#include "platform/units.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// String resources of the defaults and the style keywords.
enum : unsigned {
  // The four style ids must stay consecutive and in this order: ParseFontSpec and FormatFontSpec
  // reach them as kStrBold + k and pair k with their own arrays of styles.
  kStrBold = 31210,  // then italic 31211, strikeout 31212, underline 31213
  kStrStockInterfaceFace = 31214,
  kStrApplicationFace = 31219,
  kStrControlFace = 31220,
  kStrPrinterFace = 31221,
  kStrApplicationSize = 31224,
  kStrControlSize = 31225,
};

constexpr size_t kDefaultFaceCapacity = 80;

// charSet counts only while charSetKnown is set. It has a flag of its own because InitDefaultFonts
// fills the settings without asking the screen.
struct DefaultFontState {
  DefaultFontSettings settings;
  bool initialised = false;
  BYTE charSet = DEFAULT_CHARSET;
  bool charSetKnown = false;
};

// The state is built on the first call, so it is ready whichever function of the module runs
// first.
DefaultFontState& State() {
  static DefaultFontState state;
  return state;
}

// Reads leading blanks, one minus sign and then digits, and stops at the first other character, so
// " -12pt" gives -12 and a text without digits gives 0. The bound on n is tested before each step:
// the largest n that goes on is 99999999, which becomes at most 999999999 and still fits an int.
int WholeNumber(std::u16string_view text) {
  int n = 0;
  size_t k = 0;
  while (k < text.size() && text[k] == u' ') ++k;
  const bool negative = k < text.size() && text[k] == u'-';
  if (negative) ++k;
  for (; k < text.size() && text[k] >= u'0' && text[k] <= u'9' && n < 100000000; ++k) n = n * 10 + (text[k] - u'0');
  return negative ? -n : n;
}

// The decimal number at the start of a text (0 when there is none).
double LeadingNumber(std::u16string_view text) {
  // scale is 0 until the decimal point and then holds the weight of the next digit. "10.5" builds
  // 10, sets scale to 0.1 and adds 5 * 0.1. A second point, a sign or a blank ends the number.
  double value = 0, scale = 0;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      if (scale == 0) {
        value = value * 10 + (c - u'0');
      } else {
        value += (c - u'0') * scale;
        scale /= 10;
      }
    } else if (c == u'.' && scale == 0) {
      scale = 0.1;
    } else {
      break;
    }
  }
  return value;
}

std::u16string DefaultFaceOf(const std::u16string& face) { return face.substr(0, kDefaultFaceCapacity); }

// Leaves face and size as they were when the setting is empty or does not parse, so the resource
// defaults survive. A fraction in the size is cut off: "Arial, 10.5" stores 10.
void ApplySetting(const std::u16string& text, std::u16string* face, int* size) {
  FontSpec spec;
  if (text.empty() || !ParseFontSpec(text, &spec, true)) return;
  *face = spec.face;
  *size = static_cast<int>(spec.size);  // the styles are parsed and not used
}

// The kind table of the cached fonts: which face and size, weight, italic,
// and whether the font character set applies (else DEFAULT_CHARSET).
struct StockUIFontRow {
  enum Face { kApplication, kControl, kStockInterface } face;
  // As GDI reads it, 0 leaves the weight to the font mapper, 400 is normal and 700 is bold.
  int weight;
  bool italic;
  bool fontCharSet;
};
// clang-format off
constexpr StockUIFontRow kStockUIFonts[kStockUIFontCount] = {
  //  face                             weight  italic  font char set
  {StockUIFontRow::kApplication,        700,   false,  true },  // 0
  {StockUIFontRow::kApplication,          0,   true,   true },  // 1
  {StockUIFontRow::kApplication,        700,   true,   true },  // 2
  {StockUIFontRow::kApplication,          0,   false,  true },  // 3
  {StockUIFontRow::kStockInterface,       0,   false,  false},  // 4
  {StockUIFontRow::kApplication,        400,   false,  true },  // 5
  {StockUIFontRow::kControl,            400,   false,  true },  // 6
};
// clang-format on

std::array<std::unique_ptr<CFont>, kStockUIFontCount>& StockFonts() {
  ScreenLogPixelsY();  // the screen is read before the cache exists, so the cache goes first at exit
  static std::array<std::unique_ptr<CFont>, kStockUIFontCount> fonts;
  return fonts;
}

// Holds null until SetFontDialogRunner stores a runner.
FontDialogRunner& DialogRunner() {
  static FontDialogRunner runner = nullptr;
  return runner;
}

}  // namespace

// Works in two passes: the resources fill every field first, then each setting that parses
// replaces its face and size. A later call repeats both passes on the same shared record.
void InitDefaultFonts() {
  DefaultFontState& state = State();
  DefaultFontSettings& s = state.settings;
  s.controlFace = std::u16string(ResourceString(kStrControlFace));
  s.defaultFace = DefaultFaceOf(s.controlFace);
  s.applicationFace = std::u16string(ResourceString(kStrApplicationFace));
  s.printerFace = std::u16string(ResourceString(kStrPrinterFace));
  s.applicationSize = WholeNumber(ResourceString(kStrApplicationSize));
  s.controlSize = WholeNumber(ResourceString(kStrControlSize));
  // The flag must be set before the settings are parsed. A setting that does not parse makes
  // ParseFontSpec call DefaultFonts, which would otherwise start this function again without end.
  state.initialised = true;  // ParseFontSpec below reads the control face and size

  ApplySetting(GetDefaultFontsApplication(), &s.applicationFace, &s.applicationSize);
  ApplySetting(GetDefaultFontsControls(), &s.controlFace, &s.controlSize);
  // Copied a second time because the control setting may just have replaced the face.
  s.defaultFace = DefaultFaceOf(s.controlFace);

  state.charSetKnown = false;
}

// Works from the weakest source to the strongest: DEFAULT_CHARSET, then the code page, then the
// metrics of the system font. Each later answer overwrites the earlier one, and the result is kept
// until InitDefaultFonts runs again.
BYTE FontCharSet() {
  DefaultFontState& state = State();
  if (!state.initialised) InitDefaultFonts();
  if (state.charSetKnown) return state.charSet;
  state.charSet = DEFAULT_CHARSET;
  if (IsDbcsSystem()) state.charSet = GetACP() == 932 ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
  if (HDC screen = GetDC(nullptr)) {
    HGDIOBJ old = SelectObject(screen, GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(screen, &metrics)) state.charSet = metrics.tmCharSet;
    // The earlier font goes back into the device context before the context is released.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
  }
  state.charSetKnown = true;
  return state.charSet;
}

// The reference is to the shared record, so a caller that keeps it sees the new values after
// another InitDefaultFonts.
const DefaultFontSettings& DefaultFonts() {
  if (!State().initialised) InitDefaultFonts();
  return State().settings;
}

int ScreenLogPixelsY() {
  // The static initialiser runs once, so a later change of the screen's resolution is not seen. 96
  // stands in when there is no screen context or the answer is not positive, which keeps it usable
  // as a divisor.
  static const int logPixelsY = [] {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
  }();
  return logPixelsY;
}

// The font is built from the settings in force at the first request for its kind. The cache keeps
// ownership, and CPellanFont only borrows the handle.
CFont* GetStockUIFont(int kind) {
  if (kind < 0 || kind >= kStockUIFontCount) return nullptr;
  auto& fonts = StockFonts();
  std::unique_ptr<CFont>& font = fonts[static_cast<size_t>(kind)];
  if (font) return font.get();
  const DefaultFontSettings& s = DefaultFonts();
  const StockUIFontRow& row = kStockUIFonts[kind];
  const std::u16string stockInterfaceFace(ResourceString(kStrStockInterfaceFace));
  const std::u16string& face = row.face == StockUIFontRow::kControl          ? s.controlFace
                               : row.face == StockUIFontRow::kStockInterface ? stockInterfaceFace
                                                                             : s.applicationFace;
  // The stock interface font has its own face but no size of its own, so it takes the application
  // size.
  const int points = row.face == StockUIFontRow::kControl ? s.controlSize : s.applicationSize;
  // Truncated toward zero: 8 points at 96 dots per inch are 10 pixels.
  const int height = -static_cast<int>(points * ScreenLogPixelsY() / static_cast<double>(kPointsPerInch));
  font = std::make_unique<CFont>();
  // The negative height makes GDI take it as the character height, not the cell height.
  font->Attach(CreateFontW(height, 0, 0, 0, row.weight, row.italic, 0, 0, row.fontCharSet ? FontCharSet() : DEFAULT_CHARSET,
                           0, 0, 0, 0, face.c_str()));
  return font.get();
}

// Pointers and handles given out earlier end here. The next request for a kind builds its font
// anew from the current settings.
void FreeStockUIFonts() {
  for (auto& font : StockFonts()) font.reset();
}

bool ParseFontSpec(std::u16string_view text, FontSpec* spec, bool withSize) {
  // The first comma ends the face. With English keywords in the resources, "Arial, 10 bold
  // underline" gives the face "Arial", the size 10, and bold and underline on.
  const size_t comma = text.find(u',');
  std::u16string rest = comma == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(comma + 1));
  SqueezeBlanks(rest);
  if (comma == std::u16string_view::npos || rest.empty()) {
    // The whole description is overwritten even though the answer is false, because
    // CPellanFont::Parse stores it without looking at the answer. withSize plays no part here.
    const DefaultFontSettings& s = DefaultFonts();
    *spec = FontSpec{s.controlFace, static_cast<double>(s.controlSize)};
    return false;
  }
  spec->face = std::u16string(text.substr(0, comma));
  spec->size = withSize ? LeadingNumber(rest) : 12;
  bool* styles[] = {&spec->bold, &spec->italic, &spec->strikeout, &spec->underline};
  for (unsigned k = 0; k < 4; ++k) {
    // An empty keyword has to be ruled out, since find reports an empty text as present everywhere
    // and the style would always be on.
    const std::u16string_view keyword = ResourceString(kStrBold + k);
    *styles[k] = !keyword.empty() && rest.find(keyword) != std::u16string::npos;  // case counts
  }
  return true;
}

std::u16string FormatFontSpec(const FontSpec& spec) {
  std::u16string text = spec.face;
  const bool styles[] = {spec.bold, spec.italic, spec.strikeout, spec.underline};
  // With the size -1, a bold Arial becomes "Arial, bold", and one without styles becomes just
  // "Arial", which ParseFontSpec answers with false.
  if (spec.size != -1) {
    char16_t number[NumberTextCapacity(3)];
    std::u16string size = NumberToText(spec.size, 3, 0, number);
    SqueezeBlanks(size);
    text += u", ";
    text += size;
  } else if (spec.bold || spec.italic || spec.strikeout || spec.underline) {
    text += u',';
  }
  for (unsigned k = 0; k < 4; ++k) {
    if (!styles[k]) continue;
    text += u' ';
    text += ResourceString(kStrBold + k);
  }
  return text;
}

namespace {

// The record passed through data is both question and answer: its face is compared, ignoring case,
// and its other fields are filled in. When several fonts match, the last one enumerated wins.
int EnumFontsProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  LOGFONTW* record = reinterpret_cast<LOGFONTW*>(data);
  if (UniLstrcmpi(font->lfFaceName, record->lfFaceName) == 0) {
    record->lfCharSet = font->lfCharSet;
    record->lfPitchAndFamily = font->lfPitchAndFamily;
  }
  return 1;  // always continues
}

}  // namespace

void CheckFontOnDevice(HDC hdc, LOGFONTW* font) {
  font->lfPitchAndFamily = FF_SWISS;
  // A screen context is fetched only when the caller gave none, and only that one is released.
  HDC screen = hdc ? nullptr : GetDC(nullptr);
  EnumFontsW(hdc ? hdc : screen, nullptr, &EnumFontsProc, reinterpret_cast<LPARAM>(font));
  if (screen) ReleaseDC(nullptr, screen);
}

void SetFontDialogRunner(FontDialogRunner runner) { DialogRunner() = runner; }
FontDialogRunner GetFontDialogRunner() { return DialogRunner(); }

}  // namespace vorn
