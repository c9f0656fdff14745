// Fonts: LOGFONT to fontconfig to a FreeType face drawn through cairo, the
// text metrics of the platform's rules, measuring, TextOut and ExtTextOut.
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <map>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"
#include "host/os/text.h"

#ifndef VORN_FONTS_CONF
#define VORN_FONTS_CONF ""
#endif

namespace vorn {

namespace gdi {

// One realised font: a request bound to an open face at one pixel size. The destructor releases
// only the two cairo objects; `ft` is borrowed from the library's `faces` map, which other sizes
// of the same file share. As the destructor releases raw handles, a copy would release them twice,
// so the face is passed around by shared_ptr or reference.
struct FontFace {
  LOGFONTW log{};
  FT_Face ft = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  cairo_scaled_font_t* scaled = nullptr;
  double ppem = 0;
  int ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0, aveWidth = 0, maxWidth = 0;
  // Realize sets these two for outline faces only; a raster face keeps 0 and 1, which puts its
  // underline right at the baseline, one pixel thick.
  int underlinePosition = 0, underlineThickness = 1;
  bool fixedPitch = false, bold = false;
  std::string family;
  // Widths in whole device pixels by code point, filled by Advance on first use. They need no
  // clearing, as a FontFace keeps one size for its whole life.
  std::unordered_map<char32_t, int> advances;
  ~FontFace() {
    if (scaled) cairo_scaled_font_destroy(scaled);
    if (cairoFace) cairo_font_face_destroy(cairoFace);
  }
};

namespace {

struct FontLibrary {
  FT_Library ft = nullptr;
  FcConfig* config = nullptr;
  // Open faces stay here for the life of the process, which is what lets FontFace and cairo hold
  // an FT_Face without owning it.
  std::map<std::pair<std::string, int>, FT_Face> faces;  // file and index
  // Weak entries: the font objects that use a face keep it alive, and an expired entry is simply
  // realised again under the same key.
  std::map<std::string, std::weak_ptr<FontFace>> realised;
};

// Sets the library up on the first call, with a null `ft` as the sign that this is still to be
// done. Nothing here locks, so callers take Lock() first.
FontLibrary& Library() {
  static FontLibrary lib;
  if (!lib.ft) {
    FT_Init_FreeType(&lib.ft);
    // FONTCONFIG_FILE, when set, is the whole configuration; else the
    // system's, with the project's face names on top.
    lib.config = FcInitLoadConfigAndFonts();
    const char* pinned = std::getenv("FONTCONFIG_FILE");
    if ((!pinned || !*pinned) && *VORN_FONTS_CONF) {
      // Only the face names go on top: naming a font folder the system's
      // settings already hold a second time makes the font library read
      // past one of its buffers.
      std::ifstream file(VORN_FONTS_CONF);
      std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      for (const char* element : {"dir", "cachedir"}) {
        const std::string open = std::string("<") + element, close = std::string("</") + element + ">";
        // Matches both the bare tag and one with attributes, such as `<dir prefix="cwd">`, but not
        // a longer tag name that merely starts the same. Each pass erases one whole element, so
        // the search can start from the beginning again; an element with no closing tag ends it.
        for (size_t at; (at = text.find(open + ">")) != std::string::npos || (at = text.find(open + " ")) != std::string::npos;) {
          const size_t end = text.find(close, at);
          if (end == std::string::npos) break;
          text.erase(at, end + close.size() - at);
        }
      }
      if (!text.empty()) {
        FcConfigParseAndLoadFromMemory(lib.config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse);
        // Parsing changes only the settings; the set of known fonts is built again so that it
        // agrees with them.
        FcConfigBuildFonts(lib.config);
      }
    }
  }
  return lib;
}

// The key is the raw bytes of the whole structure, so every field takes part, even characters
// behind the end of the face name. Two requests that differ only there get separate entries, which
// costs memory but gives no wrong font.
std::string KeyOf(const LOGFONTW& log) {
  return std::string(reinterpret_cast<const char*>(&log), sizeof log);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// A raster face comes in its strikes: the one nearest the asked height,
// at that strike's own metrics.
void RasterMetrics(FontFace& face, FT_Face ft, LONG height) {
  // The sign of the height is dropped here: a strike is chosen by its pixel height whether the
  // caller asked for a cell or an em. Zero asks for 16.
  const int wanted = height < 0 ? -height : height ? height : 16;
  // A later strike wins only when it is strictly nearer. With strikes of 12 and 16 pixels, 15
  // picks 16, while 14 is equally far from both and keeps the first listed.
  int best = 0;
  for (int k = 1; k < ft->num_fixed_sizes; ++k)
    if (std::abs(ft->available_sizes[k].height - wanted) < std::abs(ft->available_sizes[best].height - wanted)) best = k;
  FT_Select_Size(ft, best);
  const FT_Size_Metrics& m = ft->size->metrics;
  // FreeType gives these in 64ths of a pixel; adding 32 before the shift rounds to the nearest
  // pixel, so 864 (13.5 pixels) becomes 14.
  const auto pixels = [](FT_Pos v) { return static_cast<int>((v + 32) >> 6); };
  face.ppem = m.y_ppem;
  face.ascent = pixels(m.ascender);
  // FreeType's descender is negative below the baseline, while the descent kept here is a positive
  // distance.
  face.descent = pixels(-m.descender);
  face.internalLeading = std::max(0, face.ascent + face.descent - static_cast<int>(m.y_ppem));
  face.aveWidth = face.maxWidth = pixels(m.max_advance);
}

// Whether faces of `family` exist, none of them of outlines.
bool IsRasterFamily(FcConfig* config, const std::string& family) {
  // FcFontList lists only fonts that really carry the family name and puts no substitute in place
  // of a missing one. An unknown name therefore counts zero both ways and is not taken for a
  // raster family.
  const auto count = [&](bool scalable) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, scalable ? FcTrue : FcFalse);
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(config, pattern, wanted);
    const int n = set ? set->nfont : 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return n;
  };
  return count(false) > 0 && count(true) == 0;
}

}  // namespace

// Turns a request whose sizes are already in device pixels into a face: look in the cache, let
// fontconfig pick a file, open it or reuse the open one, work out the metrics, then build the
// cairo font. The result is never null, but when no file can be opened it has neither `ft` nor
// `scaled`, and Advance and DrawRun test for that.
std::shared_ptr<FontFace> Realize(const LOGFONTW& asked) {
  FontLibrary& lib = Library();
  const std::string key = KeyOf(asked);
  if (auto it = lib.realised.find(key); it != lib.realised.end())
    if (auto alive = it->second.lock()) return alive;
  auto face = std::make_shared<FontFace>();
  face->log = asked;
  // The search stops at the array's end, so a name that fills all LF_FACESIZE units without a
  // terminator is still read within bounds.
  std::u16string name(asked.lfFaceName, std::find(asked.lfFaceName, asked.lfFaceName + LF_FACESIZE, u'\0'));
  const BYTE family = asked.lfPitchAndFamily & 0xF0;
  const bool wantsFixed = (asked.lfPitchAndFamily & 3) == FIXED_PITCH;
  // With no name, pitch comes before family: a fixed-pitch request gets the monospace family even
  // when its family bits say roman.
  if (name.empty()) name = wantsFixed || family == FF_MODERN ? u"monospace" : family == FF_ROMAN ? u"serif" : u"sans-serif";
  FcPattern* pattern = FcPatternCreate();
  const std::string utf8 = Utf16ToUtf8(name);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
  // Only two weights are asked for: 600 and above is bold, so 700 gives bold and 500 gives
  // regular.
  face->bold = asked.lfWeight >= 600;
  FcPatternAddInteger(pattern, FC_WEIGHT, face->bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, asked.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Outline faces unless the name is that of a raster font alone.
  if (!IsRasterFamily(lib.config, utf8)) FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Fontconfig expects both substitutions before a match: the first applies the configured aliases
  // to the family name, the second fills in what the pattern leaves open.
  FcConfigSubstitute(lib.config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(lib.config, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  if (match) {
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcChar8* fam = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch) face->family = reinterpret_cast<char*>(fam);
  }
  // The file name belongs to the match pattern, so it is copied before the pattern is destroyed on
  // the next line.
  const std::string path = file ? reinterpret_cast<char*>(file) : "";
  if (match) FcPatternDestroy(match);
  // A reference into the map, so FT_New_Face stores the opened face straight into the cache. A
  // failed open leaves a null entry, and a later request for the same file tries again.
  FT_Face& ft = lib.faces[{path, index}];
  if (!ft && (path.empty() || FT_New_Face(lib.ft, path.c_str(), index, &ft) != 0)) ft = nullptr;
  face->ft = ft;
  // This return comes before the cache is written, so a failed lookup is not remembered in
  // `realised`.
  if (!ft) return face;  // no font at all: metrics of zero, nothing drawn
  if (!FT_IS_SCALABLE(ft) && ft->num_fixed_sizes > 0) {
    RasterMetrics(*face, ft, asked.lfHeight);
  } else {
    const double upem = ft->units_per_EM ? ft->units_per_EM : 2048;
    double winAscent = ft->ascender, winDescent = -ft->descender;
    // The OS/2 table's Windows ascent and descent take the place of the face's own values when the
    // ascent is set. They decide the cell height, and through it the scale for a positive height.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->usWinAscent) {
      winAscent = os2->usWinAscent;
      winDescent = os2->usWinDescent;
    }
    // A negative height gives the em size, a positive one the whole cell. Take 2048 units per em,
    // ascent 1854 and descent 434. For -16 the em is 16 pixels, giving ascent 14, descent 3 and
    // internal leading 1. For 16 the em is 16 * 2048 / 2288, about 14.3, giving ascent 13, descent
    // 3 and internal leading 2.
    const LONG h = asked.lfHeight;
    if (h < 0) {
      face->ppem = -h;
    } else {
      const int cell = h ? h : 16;
      face->ppem = cell * upem / (winAscent + winDescent);
    }
    const double scale = face->ppem / upem;
    face->ascent = Round(winAscent * scale);
    // For a positive height the descent is what the ascent leaves, so the two add up to exactly
    // the height asked for; rounding each by itself could miss by a pixel.
    face->descent = h > 0 ? h - face->ascent : Round(winDescent * scale);
    face->internalLeading = face->ascent + face->descent - Round(face->ppem);
    // Adding the gap back below makes the sum equal to `ft->height`, so the external leading is
    // the face's line spacing less the cell, and zero when the cell is already the taller.
    const double lineGap = ft->height - (ft->ascender - ft->descender);
    face->externalLeading = std::max(0, Round((ft->ascender - ft->descender + lineGap) * scale) -
                                            (face->ascent + face->descent));
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    face->aveWidth = Round((os2 ? os2->xAvgCharWidth : ft->max_advance_width / 2) * scale);
    face->maxWidth = Round(ft->max_advance_width * scale);
    // FreeType counts the underline position upwards from the baseline, hence the changed sign.
    // The lower limit of one keeps the line visible and below the baseline at small sizes.
    face->underlinePosition = std::max(1, Round(-ft->underline_position * scale));
    face->underlineThickness = std::max(1, Round(ft->underline_thickness * scale));
  }
  face->fixedPitch = FT_IS_FIXED_WIDTH(ft);
  // Cairo does not take ownership of the FT_Face; it must outlive the cairo face, which holds
  // because the library's map does not close it.
  face->cairoFace = cairo_ft_font_face_create_for_ft_face(ft, 0);
  const bool faceIsBold = ft->style_flags & FT_STYLE_FLAG_BOLD;
  // Emboldening is asked for only when the matched file is not bold itself; otherwise a true bold
  // face would be thickened a second time.
  if (face->bold && !faceIsBold) cairo_ft_font_face_set_synthesize(face->cairoFace, CAIRO_FT_SYNTHESIZE_BOLD);
  cairo_matrix_t matrix, identity;
  // The size sits in the font matrix and the other matrix is the identity, so extents and advances
  // come out in device pixels. Mapping modes were already applied to the height in FontOf.
  cairo_matrix_init_scale(&matrix, face->ppem, face->ppem);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinted metrics make cairo round advances to whole pixels, which suits the integer pen
  // positions used for measuring and drawing.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  face->scaled = cairo_scaled_font_create(face->cairoFace, &matrix, &identity, options);
  cairo_font_options_destroy(options);
  lib.realised[key] = face;
  return face;
}

// Fills the structure in device pixels; GetTextMetricsW turns the vertical values into logical
// units afterwards.
void Metrics(const FontFace& f, TEXTMETRICW* tm) {
  *tm = {};
  tm->tmAscent = f.ascent;
  tm->tmDescent = f.descent;
  tm->tmHeight = f.ascent + f.descent;
  tm->tmInternalLeading = f.internalLeading;
  tm->tmExternalLeading = f.externalLeading;
  tm->tmAveCharWidth = f.aveWidth;
  tm->tmMaxCharWidth = f.maxWidth;
  // A weight of zero in the request means no preference and is reported as normal.
  tm->tmWeight = f.log.lfWeight ? f.log.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = f.log.lfItalic ? 255 : 0;
  tm->tmUnderlined = f.log.lfUnderline ? 255 : 0;
  tm->tmStruckOut = f.log.lfStrikeOut ? 255 : 0;
  BYTE family = f.log.lfPitchAndFamily & 0xF0;
  // The family bits of the request are handed back when it had some; otherwise they follow the
  // pitch of the face that was found.
  if (!family) family = f.fixedPitch ? FF_MODERN : FF_SWISS;
  // As on the platform, the bit named "fixed pitch" marks a variable-pitch font.
  // Only a face of outlines is a vector (TrueType) font; one of bitmap
  // strikes alone is a raster font.
  const BYTE outlines = f.ft && !FT_IS_SCALABLE(f.ft) ? 0 : TMPF_VECTOR | TMPF_TRUETYPE;
  // A proportional outline face of the swiss family gives 1 | 2 | 4 | 0x20 = 0x27, a fixed one of
  // the modern family 2 | 4 | 0x30 = 0x36.
  tm->tmPitchAndFamily = static_cast<BYTE>((f.fixedPitch ? 0 : TMPF_FIXED_PITCH) | outlines | family);
  // DEFAULT_CHARSET is a request, not the character set of a font, so it is answered as
  // ANSI_CHARSET.
  tm->tmCharSet = f.log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : f.log.lfCharSet;
}

int Ascent(const FontFace& f) { return f.ascent; }
int Height(const FontFace& f) { return f.ascent + f.descent; }

// Width of one code point in device pixels, without the extra character spacing, which callers
// add. A character missing from the face has glyph index 0 and gets the width of the face's
// replacement glyph. Without a realised font the answer is 0.
int Advance(FontFace& f, char32_t ch) {
  if (!f.scaled) return 0;
  auto it = f.advances.find(ch);
  if (it != f.advances.end()) return it->second;
  cairo_glyph_t glyph{FT_Get_Char_Index(f.ft, ch), 0, 0};
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(f.scaled, &glyph, 1, &extents);
  const int advance = static_cast<int>(std::lround(extents.x_advance));
  f.advances.emplace(ch, advance);
  return advance;
}

// Draws one line of text from device position `x`, `baseline`, both given as if the text were
// level; the escapement then turns everything about `place.pivot`. When `dx` is given, each entry
// is the full step to the next glyph, and neither the glyph's own advance nor `extra` is added. A
// printer gets the run as glyphs and rules, other surfaces get a coverage mask blended in the text
// colour.
void DrawRun(DeviceContext& dc, FontFace& f, int x, int baseline, const std::u32string& text, const int* dx,
             int extra, COLORREF color, const RunPlace& place) {
  if (!f.scaled || text.empty()) return;
  std::vector<cairo_glyph_t> glyphs;
  int pen = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    glyphs.push_back({FT_Get_Char_Index(f.ft, text[k]), static_cast<double>(x + pen), static_cast<double>(baseline)});
    pen += dx ? dx[k] : Advance(f, text[k]) + extra;
  }
  // Escapement is in tenths of a degree, counter-clockwise on the screen,
  // whose y axis points down: a negative turn for the surface.
  const double turn = -(f.log.lfEscapement % 3600) * M_PI / 1800.0;
  if (dc.printer) {
    // The run points at the glyph and text vectors of this call, so it must not be kept beyond
    // them.
    PageRun run{f.scaled, &glyphs, &text, color, place.pivot, turn, {}, place.back,
                {x, baseline - f.ascent, x + pen, baseline + f.descent}};
    if (f.log.lfUnderline) run.rules.push_back({x, baseline + f.underlinePosition, x + pen, baseline + f.underlinePosition + f.underlineThickness});
    if (f.log.lfStrikeOut) run.rules.push_back({x, baseline - f.ascent / 3, x + pen, baseline - f.ascent / 3 + f.underlineThickness});
    PageText(dc, run);
    return;
  }
  const double cosT = std::cos(turn), sinT = std::sin(turn);
  auto turned = [&](double px, double py) {
    const double ox = px - place.pivot.x, oy = py - place.pivot.y;
    return std::pair{place.pivot.x + ox * cosT - oy * sinT, place.pivot.y + ox * sinT + oy * cosT};
  };
  // Glyphs may reach outside their advance, as slanted ones do, so the box is widened by one
  // maximum width at each side and two pixels above and below before it is turned.
  const double left = x - f.maxWidth, right = x + pen + f.maxWidth, top = baseline - f.ascent - 2.0,
               bottom = baseline + f.descent + 2.0;
  const double plain[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  // The level box is turned corner by corner, and the upright box around the four results sets the
  // size of the mask.
  double lo[2] = {1e18, 1e18}, hi[2] = {-1e18, -1e18};
  for (const auto& c : plain) {
    const auto [tx, ty] = turned(c[0], c[1]);
    lo[0] = std::min(lo[0], tx), lo[1] = std::min(lo[1], ty), hi[0] = std::max(hi[0], tx), hi[1] = std::max(hi[1], ty);
  }
  // Bounded before converting, so a far-off point cannot overflow the box.
  if (hi[0] - lo[0] > kMaxPixels || hi[1] - lo[1] > kMaxPixels || std::abs(lo[0]) > kMaxPixels ||
      std::abs(lo[1]) > kMaxPixels)
    return;
  const RECT box{static_cast<LONG>(std::floor(lo[0])), static_cast<LONG>(std::floor(lo[1])),
                 static_cast<LONG>(std::ceil(hi[0])), static_cast<LONG>(std::ceil(hi[1]))};
  const int w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxPixels) return;
  // A drawing context for a mask of this box. Cairo applies the steps to coordinates from the last
  // to the first: pivot to the origin, turn, then back to the pivot's place within the box. Code
  // that draws through it can therefore use the same level device coordinates as the glyphs. The
  // caller destroys the context.
  auto canvas = [&](cairo_surface_t* mask) {
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, place.pivot.x - box.left, place.pivot.y - box.top);
    cairo_rotate(cr, turn);
    cairo_translate(cr, -place.pivot.x, -place.pivot.y);
    return cr;
  };
  // Set only for opaque text that is turned; ExtTextOutW fills a level cell itself before it calls
  // here. The cell is blended first so that the glyphs lie on top.
  if (place.back) {
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = canvas(cell);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, x, baseline - f.ascent, pen, f.ascent + f.descent);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Finishes cairo's pending drawing before BlendMask reads the surface; the glyph mask below
    // needs the same.
    cairo_surface_flush(cell);
    BlendMask(dc, cell, box.left, box.top, *place.back, R2_COPYPEN);
    cairo_surface_destroy(cell);
  }
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = canvas(mask);
  cairo_set_scaled_font(cr, f.scaled);
  cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  // Set after the glyphs are drawn, so it concerns only the rules, which get hard edges. The
  // smoothing of the glyphs comes from the options of the scaled font.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  // Rules go into the same mask as the glyphs, so they turn with the text, and a pixel covered by
  // both is blended only once.
  auto rule = [&](int y, int thickness) {
    cairo_rectangle(cr, x, y, pen, thickness);
    cairo_fill(cr);
  };
  if (f.log.lfUnderline) rule(baseline + f.underlinePosition, f.underlineThickness);
  // The strike line lies a third of the ascent above the baseline: 4 pixels for an ascent of 14.
  if (f.log.lfStrikeOut) rule(baseline - f.ascent / 3, f.underlineThickness);
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  BlendMask(dc, mask, box.left, box.top, color, R2_COPYPEN);
  cairo_surface_destroy(mask);
}

// The face for the context's current font, at the size its mapping mode and device ask for. The
// font object caches one face. Using the same font in a context with another scale replaces it, so
// the reference should not be kept across calls that may resolve the font again.
FontFace& FontOf(DeviceContext& dc) {
  Object* o = FindObject(dc.state.font, OBJ_FONT);
  // A font handle that no longer resolves falls back to the system stock font, so the code below
  // has an object to work with.
  if (!o) o = FindObject(GetStockObject(SYSTEM_FONT), OBJ_FONT);
  // Heights are logical units: a scaled mapping mode asks for another size.
  LOGFONTW log = o->font.log;
  if (o->stock && dc.printer) {
    // The stock fonts are sized for the 96 dots per inch of the screen; on a
    // printer they keep their size on paper, and the device's default font
    // is the printer's own: 12-point fixed pitch (10 characters an inch).
    const int dpi = PrinterDeviceCaps(dc, LOGPIXELSY);
    if (dc.state.font == GetStockObject(DEVICE_DEFAULT_FONT)) {
      log = LOGFONTW{};
      // 12 points at 72 to the inch, as an em size: at 600 dots per inch this is -100.
      log.lfHeight = -dpi * 12 / 72;
      log.lfWeight = FW_NORMAL;
      log.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      const std::u16string_view face = u"Courier New";
      // The structure was cleared just above, so the copied name is followed by its terminator.
      std::copy(face.begin(), face.end(), log.lfFaceName);
    } else {
      // A stock height of 16 on a printer of 600 dots per inch becomes 16 * 600 / 96 = 100.
      log.lfHeight = log.lfHeight * dpi / 96;
      log.lfWidth = log.lfWidth * dpi / 96;
    }
  }
  if (dc.state.mapMode != MM_TEXT) {
    // The sign tells an em size from a cell height, so only the magnitude is scaled and the sign
    // is put back.
    log.lfHeight = (log.lfHeight < 0 ? -1 : 1) * ScaleY(dc.state, std::abs(log.lfHeight));
    log.lfWidth = ScaleX(dc.state, log.lfWidth);
  }
  // The comparison is with the scaled request, not the one the font was created from, so a change
  // of mapping mode is noticed here and nothing has to clear the cached face.
  if (!o->font.face || std::memcmp(&o->font.face->log, &log, sizeof log) != 0) o->font.face = Realize(log);
  return *o->font.face;
}

// Joins surrogate pairs into code points; a surrogate without its partner is passed on unchanged.
// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::u32string ToCodePoints(const WCHAR* text, int count) {
  std::u32string out;
  for (int k = 0; k < count; ++k) {
    char32_t c = text[k];
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < count && text[k + 1] >= 0xDC00 && text[k + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[k + 1] - 0xDC00);
      ++k;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace gdi

using gdi::DeviceContext;
using gdi::FindDc;
using gdi::Lock;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Looks up the context and sets the last error when there is none. Callers hold the lock for as
// long as they use the pointer.
DeviceContext* Dc(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

// A negative count means the text ends at its terminator. Null text has length 0 whatever the
// count says, so callers may pair the result with an empty string.
int Length(LPCWSTR text, int count) {
  if (!text) return 0;
  if (count >= 0) return count;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

// Device lengths back to logical ones.
int ToLogical(const gdi::DcState& s, int length, bool vertical) {
  // Outside MM_TEXT the result is a magnitude: axes that run the other way do not make it
  // negative. With a window of 1000 over a viewport of 500, 50 pixels become 100 units. A viewport
  // extent of zero leaves the length as it is.
  if (s.mapMode == MM_TEXT) return length;
  const double w = vertical ? s.windowExt.cy : s.windowExt.cx, v = vertical ? s.viewportExt.cy : s.viewportExt.cx;
  return v ? static_cast<int>(std::lround(std::fabs(length * w / v))) : length;
}

}  // namespace

int AddFontResourceExW(LPCWSTR file, DWORD flags, void*) {
  // Only fonts private to the process can be added; any other combination of flags is refused.
  if (!file || flags != FR_PRIVATE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string path = ResolveWindowsPath(file);
  Guard guard(Lock());
  auto& lib = gdi::Library();
  // The file joins fontconfig's application fonts, so later matches can pick it. A face that is
  // already realised and in use stays as it was.
  if (path.empty() || !FcConfigAppFontAddFile(lib.config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  return 1;
}

// Only records the request. No font is looked up until FontOf needs one, because the size depends
// on the context it is selected into.
HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  gdi::Object o;
  o.kind = OBJ_FONT;
  o.font.log = *font;
  // Forces a terminator, which cuts the name to at most 31 characters. The caller's structure is
  // not touched.
  o.font.log.lfFaceName[LF_FACESIZE - 1] = 0;
  Guard guard(Lock());
  return gdi::AddObject(std::move(o));
}

namespace {

// The installed families, name -> monospaced.
std::map<std::u16string, bool> InstalledFamilies() {
  std::map<std::u16string, bool> families;
  Guard guard(Lock());
  // An empty pattern puts no condition on the list, so every installed font is in it.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(gdi::Library().config, pattern, wanted);
  for (int k = 0; set && k < set->nfont; ++k) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[k], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(set->fonts[k], FC_SPACING, 0, &spacing);
    const std::u16string name = Utf8ToUtf16(reinterpret_cast<const char*>(family));
    // EachFamily copies names into fixed arrays of LF_FACESIZE units without a check, so longer
    // names, or those leaving no room for a terminator, are dropped here.
    if (name.size() >= LF_FACESIZE) continue;
    // Several faces share a family name; the family counts as monospaced as soon as one of them
    // is.
    families[name] = families[name] || spacing >= FC_MONO;
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return families;
}

// The face names the project's font file maps to installed faces (its
// strong aliases), each with whether the face it maps to is monospaced.
std::map<std::u16string, bool> MappedFamilies() {
  std::map<std::u16string, bool> out;
  const char* pinned = std::getenv("FONTCONFIG_FILE");
  // The same choice as in Library: a configuration named by the environment comes before the
  // built-in one.
  std::ifstream file(pinned && *pinned ? pinned : VORN_FONTS_CONF);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The file is searched as plain text, not parsed as XML, so only an alias with its opening tag
  // spelt exactly like this is found.
  static const std::string kAlias = "<alias binding=\"strong\">", kFamily = "<family>", kEnd = "</family>";
  for (size_t at = 0; (at = text.find(kAlias, at)) != std::string::npos;) {
    at += kAlias.size();
    const size_t open = text.find(kFamily, at), close = text.find(kEnd, at);
    if (open == std::string::npos || close == std::string::npos || close < open) break;
    const std::u16string name = Utf8ToUtf16(text.substr(open + kFamily.size(), close - open - kFamily.size()));
    const size_t alias = text.find("</alias>", close);
    // The text starts behind the alias's own family name, so the search for "Mono" sees only the
    // faces it maps to, not the name itself.
    const std::string body = text.substr(close, alias == std::string::npos ? std::string::npos : alias - close);
    if (name.size() < LF_FACESIZE) out[name] = body.find("Mono") != std::string::npos;
  }
  return out;
}

// Compares without regard to case and over the whole length: the final test needs both names to
// end together, so "Ari" does not match "Arial".
bool SameFace(LPCWSTR face, const std::u16string& name) {
  size_t k = 0;
  for (; face[k] && k < name.size(); ++k)
    if (std::towlower(face[k]) != std::towlower(name[k])) return false;
  return !face[k] && k == name.size();
}

// One call of `proc` for each family (only those named `face` when it is
// given), in name order; answers the last answer.
template <class Call>
int EachFamily(const std::map<std::u16string, bool>& families, LPCWSTR face, Call call) {
  // Also the answer when no family matches and `call` is not run at all.
  int answer = 1;
  for (const auto& [name, mono] : families) {
    if (face && *face && !SameFace(face, name)) continue;
    // Cleared for each family, so the names copied in below end in a terminator and nothing is
    // left over from the one before.
    ENUMLOGFONTEXW log{};
    log.elfLogFont.lfCharSet = ANSI_CHARSET;
    log.elfLogFont.lfPitchAndFamily = mono ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
    std::copy(name.begin(), name.end(), log.elfLogFont.lfFaceName);
    std::copy(name.begin(), name.end(), log.elfFullName);
    std::copy_n(u"Regular", 7, log.elfStyle);
    std::copy_n(u"Western", 7, log.elfScript);
    TEXTMETRICW metrics{};
    metrics.tmCharSet = log.elfLogFont.lfCharSet;
    // The pitch bit is reversed here as in Metrics: it is set for proportional families.
    metrics.tmPitchAndFamily = mono ? FF_MODERN : (TMPF_FIXED_PITCH | FF_SWISS);
    answer = call(log, metrics);
    // A zero from the callback ends the enumeration and becomes the result.
    if (!answer) break;
  }
  return answer;
}

}  // namespace

int EnumFontsW(HDC, LPCWSTR face, FONTENUMPROCW proc, LPARAM data) {
  if (!proc) return 0;
  // The families are collected into a map of their own before the first callback, and the lock
  // taken for that is released by then, so the callback may use fonts itself.
  return EachFamily(InstalledFamilies(), face, [&](const ENUMLOGFONTEXW& log, const TEXTMETRICW& metrics) {
    return proc(&log.elfLogFont, &metrics, TRUETYPE_FONTTYPE, data);
  });
}

int EnumFontFamiliesExW(HDC, const LOGFONTW* filter, FONTENUMPROCW proc, LPARAM data, DWORD) {
  if (!proc || !filter) return 0;
  // Other character sets have nothing to list: the callback is not run and the answer is 1.
  if (filter->lfCharSet != DEFAULT_CHARSET && filter->lfCharSet != ANSI_CHARSET) return 1;
  std::map<std::u16string, bool> families = InstalledFamilies();
  // A name that is both installed and mapped keeps the pitch of the installed family, since
  // emplace does not overwrite.
  for (const auto& [name, mono] : MappedFamilies()) families.emplace(name, mono);
  return EachFamily(families, filter->lfFaceName, [&](const ENUMLOGFONTEXW& log, const TEXTMETRICW& metrics) {
    return proc(&log.elfLogFont, &metrics, TRUETYPE_FONTTYPE, data);
  });
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW log{height, width, escapement, orientation, weight, static_cast<BYTE>(italic), static_cast<BYTE>(underline),
               static_cast<BYTE>(strikeOut), static_cast<BYTE>(charSet), static_cast<BYTE>(outPrecision),
               static_cast<BYTE>(clipPrecision), static_cast<BYTE>(quality), static_cast<BYTE>(pitchAndFamily), {}};
  // Copies at most 31 characters; the cleared array supplies the terminator.
  for (int k = 0; face && face[k] && k < LF_FACESIZE - 1; ++k) log.lfFaceName[k] = face[k];
  return CreateFontIndirectW(&log);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc || !tm) return kFalse;
  // Such a context works with a cell of fixed proportions and needs no realised font. A height of
  // 16 gives ascent 12, descent 4 and width 8; the descent is the remainder, so the parts add up
  // for any height.
  if (dc->fixed) {
    const int h = gdi::FixedTextHeight(*dc);
    *tm = TEXTMETRICW{};
    tm->tmHeight = h;
    tm->tmAscent = h * 3 / 4;
    tm->tmDescent = h - h * 3 / 4;
    tm->tmAveCharWidth = tm->tmMaxCharWidth = h / 2;
    tm->tmWeight = FW_NORMAL;
    return kTrue;
  }
  gdi::FontFace& f = gdi::FontOf(*dc);
  gdi::Metrics(f, tm);
  const gdi::DcState& s = dc->state;
  if (s.mapMode != MM_TEXT)
    for (LONG* v : {&tm->tmHeight, &tm->tmAscent, &tm->tmDescent, &tm->tmInternalLeading, &tm->tmExternalLeading})
      *v = ToLogical(s, *v, true);
  return kTrue;
}

int GetTextFaceW(HDC hdc, int size, LPWSTR out) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return 0;
  gdi::Object* o = gdi::FindObject(dc->state.font, OBJ_FONT);
  std::u16string name;
  if (o) name.assign(o->font.log.lfFaceName, std::find(o->font.log.lfFaceName, o->font.log.lfFaceName + LF_FACESIZE, u'\0'));
  // A font created without a name answers with the family that fontconfig picked for it.
  if (name.empty()) name = Utf8ToUtf16(gdi::FontOf(*dc).family);
  // Without a buffer the answer is the room needed, terminator included; with one it is the number
  // of characters copied, terminator left out.
  if (!out) return static_cast<int>(name.size()) + 1;
  if (size <= 0) return 0;
  // A buffer of 5 gets "Aria" from "Arial" and the answer 4, as the last place is kept for the
  // terminator.
  const int n = std::min<int>(size - 1, static_cast<int>(name.size()));
  std::copy_n(name.begin(), n, out);
  out[n] = 0;
  return n;
}

namespace {
// The extra width the `k`-th blank of a text call gets under
// SetTextJustification.
int JustifyShare(const gdi::DcState& s, int k) {
  // Blanks beyond the announced number get nothing, and the test keeps the division below from a
  // zero divisor. An extra of 10 over 4 blanks is shared as 3, 3, 2, 2: the remainder goes to the
  // first ones.
  if (s.justifyBreaks <= 0 || k >= s.justifyBreaks) return 0;
  return s.justifyExtra / s.justifyBreaks + (k < s.justifyExtra % s.justifyBreaks ? 1 : 0);
}
}  // namespace

// Measures text as ExtTextOutW would place it, with character spacing and justification. `dx`
// receives running totals, not single widths, and `fit` the number of UTF-16 units within
// `maxExtent`, where a negative limit means no limit. Each of the three outputs may be null.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc || count < 0 || (count && !text)) return kFalse;
  if (dc->fixed) {
    // Every character the same width: half the font's height.
    const int h = gdi::FixedTextHeight(*dc), w = h / 2;
    int fitted = 0, total = 0, blanks = 0;
    for (int k = 0; k < count; ++k) {
      total += w + (text[k] == u' ' ? JustifyShare(dc->state, blanks++) : 0);
      if (dx) dx[k] = total;
      if (maxExtent < 0 || total <= maxExtent) fitted = k + 1;
    }
    if (fit) *fit = fitted;
    if (size) *size = {total, h};
    return kTrue;
  }
  gdi::FontFace& f = gdi::FontOf(*dc);
  const gdi::DcState& s = dc->state;
  int total = 0, fitted = 0, blanks = 0;
  // Turns false at the first character that passes the limit and stays so, so a later total made
  // smaller by negative spacing cannot raise the count again.
  bool fits = true;
  // Positions per UTF-16 unit; the second unit of a pair shares the first's.
  for (int k = 0; k < count; ++k) {
    char32_t c = text[k];
    const bool pair = c >= 0xD800 && c < 0xDC00 && k + 1 < count;
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (text[k + 1] - 0xDC00);
    total += gdi::Advance(f, c) + gdi::ScaleX(s, s.charExtra) +
             (c == u' ' ? gdi::ScaleX(s, JustifyShare(s, blanks++)) : 0);
    // The total is kept in device pixels and converted anew for each position, so rounding errors
    // do not add up along the line.
    const int logical = ToLogical(s, total, false);
    if (dx) dx[k] = logical;
    if (fits && (maxExtent < 0 || logical <= maxExtent))
      fitted = k + 1 + (pair ? 1 : 0);
    else
      fits = false;
    if (pair) {
      ++k;
      // Both units of a pair get the same position, and the count in `fitted` covers both, so a
      // pair is not split at the limit.
      if (dx) dx[k] = logical;
    }
  }
  if (fit) *fit = fitted;
  if (size) *size = {ToLogical(s, total, false), ToLogical(s, gdi::Height(f), true)};
  return kTrue;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  return GetTextExtentExPointW(hdc, text, count, -1, nullptr, nullptr, size);
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, int* widths) {
  // Both ends are included, so `widths` needs last - first + 1 entries. The limit on the span
  // covers the whole range of code points.
  if (!widths || last < first || last - first > 0x10FFFF) return kFalse;
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  gdi::FontFace& f = gdi::FontOf(*dc);
  for (UINT c = first; c <= last; ++c) widths[c - first] = ToLogical(dc->state, gdi::Advance(f, c), false);
  return kTrue;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return 0xFFFFFFFF;
  // Recording comes on top of the change: the state below is updated as well, so later queries see
  // the new alignment.
  if (dc->recording) gdi::RecordMeta(*dc, 0x012E, {static_cast<int>(align & 0xFFFF)});
  return std::exchange(dc->state.textAlign, align);
}
UINT GetTextAlign(HDC hdc) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->state.textAlign : 0xFFFFFFFF;
}
BOOL SetTextJustification(HDC hdc, int extra, int breaks) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  // A count of zero or less clears both values, which ends justification for measuring and drawing
  // alike.
  dc->state.justifyExtra = breaks > 0 ? extra : 0;
  dc->state.justifyBreaks = breaks > 0 ? breaks : 0;
  return kTrue;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  // Failure needs a value of its own, because zero is an ordinary previous spacing.
  if (!dc) return static_cast<int>(0x80000000);
  return std::exchange(dc->state.charExtra, extra);
}

// Draws one line of text. A context that records, prints plain text or keeps fixed records takes
// the call over and returns early. Otherwise the steps are: work out the spacing, the width and
// the baseline, move the current position if asked, fill the backgrounds, then let DrawRun put the
// glyphs on top.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc || (count && !text)) return kFalse;
  if (dc->recording) {
    gdi::RecordMetaText(*dc, x, y, options, rect, std::u16string_view(text ? text : u"", count));
    return kTrue;
  }
  if (dc->textPrinter) {
    gdi::TextPrinterText(*dc, x, y, std::u16string_view(text ? text : u"", count));
    return kTrue;
  }
  if (dc->fixed) {
    char head[64];
    std::snprintf(head, sizeof head, "text %d,%d h=%d c=%06X ", x, y, gdi::FixedTextHeight(*dc),
                  static_cast<unsigned>(dc->state.text));
    std::string line = head;
    if (dc->state.justifyBreaks) {
      // Justified: the extra width and the blanks it is spread over.
      char spread[32];
      std::snprintf(spread, sizeof spread, "j=%d/%d ", dc->state.justifyExtra, dc->state.justifyBreaks);
      line += spread;
    }
    gdi::RecordFixed(*dc, line + Utf16ToUtf8(std::u16string_view(text ? text : u"", count)));
    return kTrue;
  }
  gdi::DcState& s = dc->state;
  gdi::FontFace& f = gdi::FontOf(*dc);
  const std::u32string points = gdi::ToCodePoints(text, static_cast<int>(count));
  // Spacing given per UTF-16 unit, in logical units.
  std::vector<int> spacing;
  if (dx) {
    // `k` counts code points and `unit` UTF-16 units. A character beyond 0xFFFF uses two units, so
    // its two distances are added: {8, 0} gives one step of 8.
    for (UINT k = 0, unit = 0; k < points.size(); ++k) {
      int step = gdi::ScaleX(s, dx[unit]);
      if (points[k] >= 0x10000 && unit + 1 < count) step += gdi::ScaleX(s, dx[++unit]);
      ++unit;
      spacing.push_back(step);
    }
  }
  if (!dx && s.justifyBreaks) {
    // Justified text goes as spacing: each blank takes its share.
    int blanks = 0;
    for (char32_t c : points)
      spacing.push_back(gdi::Advance(f, c) + gdi::ScaleX(s, s.charExtra) +
                        (c == U' ' ? gdi::ScaleX(s, JustifyShare(s, blanks++)) : 0));
  }
  // When true, `spacing` holds one complete step per code point and the character spacing is not
  // added again, neither in the width below nor in DrawRun.
  const bool spaced = dx || s.justifyBreaks;
  int width = 0;
  for (size_t k = 0; k < points.size(); ++k)
    width += spaced ? spacing[k] : gdi::Advance(f, points[k]) + gdi::ScaleX(s, s.charExtra);
  const bool updateCp = s.textAlign & TA_UPDATECP;
  // With TA_UPDATECP the caller's `x` and `y` are ignored in favour of the current position. It is
  // read here, before it is moved further down.
  POINT at = gdi::ToDevice(s, updateCp ? s.current.x : x, updateCp ? s.current.y : y);
  at = {at.x + dc->origin.x, at.y + dc->origin.y};
  // The masks are values themselves: TA_CENTER covers the bit of TA_RIGHT, and TA_BASELINE that of
  // TA_BOTTOM. The results are therefore compared for equality, not tested bit by bit.
  const UINT horizontal = s.textAlign & TA_CENTER, vertical = s.textAlign & TA_BASELINE;
  int left = at.x;
  if (horizontal == TA_RIGHT)
    left -= width;
  else if (horizontal == TA_CENTER)
    left -= width / 2;
  // The reference point is the baseline, the bottom or the top of the cell. With y 100, ascent 14
  // and descent 3 the baseline is at 100, 97 or 114.
  const int baseline = vertical == TA_BASELINE ? at.y : vertical == TA_BOTTOM ? at.y - f.descent : at.y + f.ascent;
  if (updateCp) {
    // In device pixels: left-aligned text moves on by its width, right-aligned text back by it,
    // and centred text stays.
    const int moved = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? 0 : width;
    s.current.x += (s.mapMode == MM_TEXT ? moved : ToLogical(s, moved, false) * (s.viewportExt.cx * s.windowExt.cx < 0 ? -1 : 1));
  }
  RECT box{};
  if (rect) {
    // A mapping mode can turn an axis round, so the corners are put in order again before the box
    // is used for clipping or filling.
    const POINT a = gdi::ToDevice(s, rect->left, rect->top), b = gdi::ToDevice(s, rect->right, rect->bottom);
    box = {std::min(a.x, b.x) + dc->origin.x, std::min(a.y, b.y) + dc->origin.y, std::max(a.x, b.x) + dc->origin.x,
           std::max(a.y, b.y) + dc->origin.y};
  }
  const bool clipped = rect && (options & ETO_CLIPPED);
  RectList savedVisible;
  if (clipped) {
    // The narrowed region applies to the fills and the glyphs and is put back at the end. A return
    // added in between would leave the context clipped.
    savedVisible = dc->visible;
    dc->visible.IntersectRect(box);
  }
  const uint32_t back = gdi::ToPixel(s.background);
  auto fill = [&](const RECT& r) {
    RectList area = gdi::ClipOf(*dc);
    if (dc->printer) {
      area.IntersectRect(r);
      gdi::PageFill(*dc, area, s.background);
      return;
    }
    if (!dc->surface || dc->info) return;
    // Pixels are written directly, so the area is first cut to the surface; without this a clip
    // region reaching beyond it would write out of bounds.
    area.IntersectRect({0, 0, dc->surface->width, dc->surface->height});
    area.IntersectRect(r);
    const uint32_t value = dc->surface->mono ? gdi::ToMono(back) : back;
    gdi::Pixels pixels(*dc);
    for (const RECT& piece : area.Rects())
      for (int py = piece.top; py < piece.bottom; ++py)
        for (int px = piece.left; px < piece.right; ++px) pixels.At(px, py) = value;
  };
  // The rectangle is filled even when there is no text, and before the cell and the glyphs, which
  // lie on top of it.
  if (rect && (options & ETO_OPAQUE)) fill(box);
  // A turned cell is filled through its own mask; a level one pixel-exact here.
  const bool turned = f.log.lfEscapement % 3600 != 0;
  if (s.bkMode == OPAQUE && !points.empty() && !turned)
    fill({left, baseline - f.ascent, left + width, baseline + f.descent});
  const COLORREF cellColor = s.background;
  // The reference point is also the pivot, so turned text swings about the point the caller gave,
  // whatever the alignment. `cellColor` is a local that outlives the call using its address.
  gdi::RunPlace place{at, s.bkMode == OPAQUE && turned ? &cellColor : nullptr};
  gdi::DrawRun(*dc, f, left, baseline, points, spaced ? spacing.data() : nullptr, gdi::ScaleX(s, s.charExtra), s.text,
               place);
  if (clipped) dc->visible = savedVisible;
  return kTrue;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  // Refused here, because a negative count would turn into a huge unsigned one in the next call.
  if (count < 0) return kFalse;
  return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// ---- DrawText

namespace {

struct TextLine {
  std::u16string text;  // as shown: prefixes taken out, tabs kept
  int underline = -1;   // the index of the character a prefix marks
  int width = 0;
};

// Takes out the "&" prefixes: "&&" shows one ampersand, "&x" underlines x.
TextLine Unprefixed(std::u16string_view raw, UINT format) {
  TextLine line;
  for (size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] == u'&' && !(format & DT_NOPREFIX)) {
      if (k + 1 < raw.size() && raw[k + 1] == u'&') {
        line.text += u'&';
        ++k;
        continue;
      }
      // A later prefix replaces an earlier one: "&Save && &Quit" shows "Save & Quit" with index 7,
      // the Q, marked. An ampersand at the very end is dropped and marks nothing.
      if (k + 1 < raw.size()) line.underline = static_cast<int>(line.text.size());
      continue;
    }
    line.text += raw[k];
  }
  if (format & DT_HIDEPREFIX) line.underline = -1;
  return line;
}

// Width of one line with its tabs expanded. The text is measured in pieces between tabs, and the
// loop runs one step past the end so that the last piece is counted too. `tabWidth` must not be
// zero.
int Measure(HDC hdc, std::u16string_view text, UINT format, int tabWidth) {
  int width = 0;
  size_t start = 0;
  for (size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size() && !(text[k] == u'\t' && (format & DT_EXPANDTABS))) continue;
    SIZE sz{};
    GetTextExtentPoint32W(hdc, text.data() + start, static_cast<int>(k - start), &sz);
    width += sz.cx;
    // Goes to the next stop strictly beyond the current width: with stops every 64, 50 becomes 64
    // and 64 becomes 128.
    if (k < text.size()) width = (width / tabWidth + 1) * tabWidth;
    start = k + 1;
  }
  return width;
}

}  // namespace

// Splits the text into lines, breaks and measures them, places the block, then either reports its
// size or draws it. Measuring and drawing go through the public text calls, so the context's
// mapping, spacing and justification apply to both.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
  if (!rect) return 0;
  const int n = Length(text, count);
  TEXTMETRICW tm{};
  if (!GetTextMetricsW(hdc, &tm)) return 0;
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  // A tab stop is eight average characters. The lower limit keeps the divisions by it valid when
  // the font reports a width of zero.
  const int tabWidth = std::max<int>(1, 8 * tm.tmAveCharWidth);
  const int boxWidth = rect->right - rect->left;
  const std::u16string_view all(text ? text : u"", static_cast<size_t>(n));
  // Lines at line ends (one line with DT_SINGLELINE), then at blanks where
  // DT_WORDBREAK asks and a line is wider than the rectangle.
  std::vector<std::u16string> raw;
  if (format & DT_SINGLELINE) {
    std::u16string one;
    for (char16_t c : all)
      if (c != u'\r' && c != u'\n') one += c;
    raw.push_back(one);
  } else {
    std::u16string current;
    for (size_t k = 0; k < all.size(); ++k) {
      if (all[k] == u'\r' || all[k] == u'\n') {
        raw.push_back(current);
        current.clear();
        // A carriage return with a line feed after it counts as one line end.
        if (all[k] == u'\r' && k + 1 < all.size() && all[k + 1] == u'\n') ++k;
        continue;
      }
      current += all[k];
    }
    // Added even when empty, so text that ends in a line end has a last empty line, and empty text
    // still takes the height of one line.
    raw.push_back(current);
  }
  std::vector<TextLine> lines;
  for (const std::u16string& piece : raw) {
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
      lines.push_back(Unprefixed(piece, format));
      continue;
    }
    size_t start = 0;
    while (start <= piece.size()) {
      // The longest run of whole words that fits; one word alone stays whole.
      size_t end = piece.size();
      // The prefixes are taken out before measuring, since an ampersand that is not shown must not
      // use up room.
      if (Measure(hdc, Unprefixed(piece.substr(start), format).text, format, tabWidth) > boxWidth) {
        size_t best = std::u16string::npos;
        // The last blank whose text before it still fits wins. With characters 10 wide and a box
        // of 70, "one two three" breaks behind "two", whose line is exactly 70.
        for (size_t k = start; k < piece.size(); ++k)
          if (piece[k] == u' ' &&
              Measure(hdc, Unprefixed(piece.substr(start, k - start), format).text, format, tabWidth) <= boxWidth)
            best = k;
        // Not even the first word fits, so the line runs to the next blank or the end of the piece
        // and is wider than the box.
        if (best == std::u16string::npos) {
          best = piece.find(u' ', start);
          if (best == std::u16string::npos) best = piece.size();
        }
        end = best;
      }
      lines.push_back(Unprefixed(piece.substr(start, end - start), format));
      if (end >= piece.size()) break;
      // `end` stands on a blank here, and the blanks at a break are skipped, so every round moves
      // forward and the next line does not begin with one.
      start = end;
      while (start < piece.size() && piece[start] == u' ') ++start;
      if (start >= piece.size()) break;
    }
  }
  int widest = 0;
  for (TextLine& line : lines) {
    line.width = Measure(hdc, line.text, format, tabWidth);
    widest = std::max(widest, line.width);
  }
  const int height = lineHeight * static_cast<int>(lines.size());
  int top = rect->top;
  // Vertical placement applies to a single line only; several lines start at the top. A line of 16
  // in a box from 0 to 40 starts at 12.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      top = rect->bottom - lineHeight;
  }
  // Only the rectangle is changed and nothing is drawn. Centred text keeps the middle of the box
  // and right-aligned text its right edge; the height always counts from the old top.
  if (format & DT_CALCRECT) {
    if (format & DT_CENTER) {
      const int mid = (rect->left + rect->right) / 2;
      rect->left = mid - widest / 2;
    } else if (format & DT_RIGHT) {
      rect->left = rect->right - widest;
    }
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  const bool clip = !(format & DT_NOCLIP);
  int saved = 0;
  if (clip) {
    saved = SaveDC(hdc);
    IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
  }
  // The positions below are top left corners of the text, so the caller's alignment is set aside
  // and put back after the last line.
  const UINT align = SetTextAlign(hdc, TA_LEFT | TA_TOP);
  int y = top;
  bool first = true;
  for (const TextLine& line : lines) {
    // An edit control shows no line that is cut at its bottom.
    if ((format & DT_EDITCONTROL) && !(format & DT_SINGLELINE) && !first && y + lineHeight > rect->bottom) break;
    // The first line is drawn even when it is taller than the rectangle; the check above applies
    // from the second one on.
    first = false;
    int x = rect->left;
    if (format & DT_CENTER)
      x = rect->left + (boxWidth - line.width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - line.width;
    if (!(format & DT_PREFIXONLY)) {
      size_t start = 0;
      int at = x;
      // Cut at tabs in the same way as in Measure, so that the drawn pieces agree with the width
      // used for centring and right alignment.
      for (size_t k = 0; k <= line.text.size(); ++k) {
        if (k < line.text.size() && !(line.text[k] == u'\t' && (format & DT_EXPANDTABS))) continue;
        TextOutW(hdc, at, y, line.text.data() + start, static_cast<int>(k - start));
        SIZE sz{};
        GetTextExtentPoint32W(hdc, line.text.data() + start, static_cast<int>(k - start), &sz);
        at += sz.cx;
        // Tab stops count from the start of the line, not from the edge of the window: with x 10,
        // stops of 64 and the pen at 60, the next piece starts at 74.
        if (k < line.text.size()) at = x + (((at - x) / tabWidth) + 1) * tabWidth;
        start = k + 1;
      }
    }
    if (line.underline >= 0 && line.underline < static_cast<int>(line.text.size())) {
      SIZE before{}, mark{};
      GetTextExtentPoint32W(hdc, line.text.data(), line.underline, &before);
      GetTextExtentPoint32W(hdc, line.text.data() + line.underline, 1, &mark);
      HPEN pen = CreatePen(PS_SOLID, 0, GetTextColor(hdc));
      HGDIOBJ old = SelectObject(hdc, pen);
      const int underY = y + tm.tmAscent + 1;
      // Drawing the underline moves the current position, so it is noted here and put back
      // afterwards.
      POINT was{};
      MoveToEx(hdc, x + before.cx, underY, &was);
      LineTo(hdc, x + before.cx + mark.cx, underY);
      MoveToEx(hdc, was.x, was.y, nullptr);
      // The old pen goes back in before the new one is deleted, as an object should not be deleted
      // while it is selected.
      SelectObject(hdc, old);
      DeleteObject(pen);
    }
    y += lineHeight;
  }
  SetTextAlign(hdc, align);
  if (clip) RestoreDC(hdc, saved);
  // The distance from the top of the rectangle to the bottom of the last line, including the
  // offset of a centred or bottom-aligned line.
  return (top - rect->top) + height;
}

int DrawTextExW(HDC hdc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
  if (!params) return DrawTextW(hdc, text, count, rect, format);
  if (!rect || params->cbSize < sizeof(DRAWTEXTPARAMS)) return 0;
  // Set to the full length of the text before drawing, without regard to how much of it the
  // rectangle shows.
  params->uiLengthDrawn = static_cast<UINT>(Length(text, count));
  // The margins are taken off a copy, so the caller's rectangle changes only under DT_CALCRECT.
  RECT inner = *rect;
  inner.left += params->iLeftMargin;
  inner.right -= params->iRightMargin;
  const int drawn = DrawTextW(hdc, text, count, &inner, format);
  if (format & DT_CALCRECT) {
    // The right margin is added back: in a box from 0 to 100 with margins of 5, text 40 wide ends
    // at 45 and the rectangle at 50.
    rect->right = inner.right + params->iRightMargin;
    rect->bottom = inner.bottom;
  }
  return drawn;
}

// Writes the narrow form of the metrics byte by byte: 44 bytes of LONGs, four one-byte characters
// and five flag bytes. `out` must have room for these 53 bytes.
BOOL GetTextMetricsA(HDC hdc, void* out) {
  TEXTMETRICW tm;
  if (!out || !GetTextMetricsW(hdc, &tm)) return kFalse;
  auto* bytes = static_cast<BYTE*>(out);
  std::memcpy(bytes, &tm, 44);  // the eleven LONGs
  const WCHAR chars[4] = {tm.tmFirstChar, tm.tmLastChar, tm.tmDefaultChar, tm.tmBreakChar};
  // Characters are one byte wide in this form, so a larger value is cut to 0xFF, as happens to the
  // last character 0xFFFC.
  for (int k = 0; k < 4; ++k) bytes[44 + k] = static_cast<BYTE>(chars[k] > 0xFF ? 0xFF : chars[k]);
  const BYTE tail[5] = {tm.tmItalic, tm.tmUnderlined, tm.tmStruckOut, tm.tmPitchAndFamily, tm.tmCharSet};
  std::memcpy(bytes + 48, tail, sizeof tail);
  return kTrue;
}

// Function names with their addresses under one common pointer type. A caller must cast each back
// to its real signature before calling it.
std::vector<std::pair<const char*, void (*)()>> DrawingModuleFunctions() {
  auto f = [](auto fn) { return reinterpret_cast<void (*)()>(fn); };
  return {
      {"GetTextMetricsW", f(&GetTextMetricsW)},
      {"GetTextMetricsA", f(&GetTextMetricsA)},
      {"GetTextExtentPoint32W", f(&GetTextExtentPoint32W)},
      {"GetTextFaceW", f(&GetTextFaceW)},
      {"TextOutW", f(&TextOutW)},
      {"ExtTextOutW", f(&ExtTextOutW)},
      {"CreateFontIndirectW", f(&CreateFontIndirectW)},
      {"SelectObject", f(&SelectObject)},
      {"DeleteObject", f(&DeleteObject)},
      {"GetStockObject", f(&GetStockObject)},
      {"GetDeviceCaps", f(&GetDeviceCaps)},
  };
}

}  // namespace vorn
