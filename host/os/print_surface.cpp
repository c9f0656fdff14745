// The printer context: a PDF document at 300 device dots per inch whose
// device origin is the corner of the printable area (a quarter inch in),
// drawn on by the ordinary drawing calls through the page hooks of
// gdi_state.h, and the document calls. A document is written under a
// temporary name in its target folder and renamed at EndDoc; a failed
// write, an abort or a context deleted mid-document removes it.
#include <cairo-pdf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/paths.h"
#include "host/os/print_settings.h"
#include "host/os/text.h"

namespace vorn {

namespace gdi {

// Holds one printer context's settings and the document it may have open. The context owns it
// through a shared_ptr, and calls take a second reference, so a job outlives its context while a
// call still uses it. Destruction abandons whatever document is unfinished.
struct PrinterJob {
  DEVMODEW settings{};
  // Worked out from settings in ApplySettings; the two change together, as page size, capabilities
  // and the visible area are read from here.
  printing::PageGeometry geometry;
  // Belongs to the context rather than to a document: StartDocW leaves it alone, so it stays in
  // force for later documents.
  ABORTPROC abort = nullptr;
  // The document between StartDoc and EndDoc.
  bool inDoc = false, inPage = false;
  cairo_surface_t* pdf = nullptr;
  cairo_t* cr = nullptr;
  int fd = -1;
  int writeError = 0;      // errno of the first failed write
  bool discarding = false;  // an abandoned document writes nothing more
  // A non-empty temporary means there may be a file on disk that Discard must remove. EndDoc
  // empties it once the file has been renamed or unlinked; target is the name the finished
  // document gets.
  std::string temporary, target;

  PrinterJob() = default;
  // A copy would close the same descriptor and unlink the same file twice, and cairo holds a raw
  // pointer to this object as its write closure.
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;
  ~PrinterJob() { Discard(); }

  // Closes the document's surface; answers false when any write failed.
  bool Close() {
    // The context holds a reference to the surface, so it goes first.
    if (cr) cairo_destroy(cr);
    cr = nullptr;
    bool ok = true;
    if (pdf) {
      // Finishing makes cairo send the rest of the PDF through WriteToJob, so fd must still be
      // open here. The status has to be read after the finish and before the destroy.
      cairo_surface_finish(pdf);
      ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
      cairo_surface_destroy(pdf);
      pdf = nullptr;
    }
    if (fd >= 0) {
      // Some write failures, a full disk among them, may be reported only at the sync or the
      // close. Catching them here keeps EndDoc from renaming an incomplete file over the target.
      // An earlier error is kept, since the first one is what the caller gets.
      if (!discarding && fsync(fd) != 0 && !writeError) writeError = errno;
      if (::close(fd) != 0 && !writeError && !discarding) writeError = errno;
      fd = -1;
    }
    inDoc = inPage = false;
    return ok && !writeError;
  }
  // Abandons the document: nothing more is written and the file goes.
  void Discard() {
    // Makes a second call, or the destructor after a successful EndDoc, do nothing: by then inDoc
    // is false and temporary is empty.
    if (!inDoc && temporary.empty()) return;
    // Must be set before Close, whose finish would otherwise write the remaining PDF to a file
    // about to be deleted.
    discarding = true;
    Close();
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
  }
};

namespace {

// The stream callback cairo calls with finished PDF bytes. It runs inside other cairo calls, so it
// cannot fail the caller directly: it keeps the errno in writeError, which EndPage and EndDoc look
// at later.
cairo_status_t WriteToJob(void* closure, const unsigned char* data, unsigned int length) {
  auto* job = static_cast<PrinterJob*>(closure);
  // Answers success so that cairo can finish the surface normally while the bytes are dropped.
  if (job->discarding) return CAIRO_STATUS_SUCCESS;
  // One write may take fewer bytes than asked: if 4096 are offered and 1000 taken, the loop goes
  // on with the remaining 3096. An interrupted write is simply repeated.
  while (length > 0) {
    const ssize_t n = ::write(job->fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing sets no errno, so it is recorded as a full disk.
      if (!job->writeError) job->writeError = n < 0 ? errno : ENOSPC;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += n;
    length -= static_cast<unsigned>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

// A COLORREF holds red in its lowest byte and blue in its third: 0x0000FF gives 1.0 for red and 0
// for the other two.
double Red(COLORREF c) { return (c & 0xFF) / 255.0; }
double Green(COLORREF c) { return ((c >> 8) & 0xFF) / 255.0; }
double Blue(COLORREF c) { return ((c >> 16) & 0xFF) / 255.0; }

// The page's cairo context clipped to the context's clip, in device
// coordinates, or null outside a page (nothing is drawn there).
class PageDrawing {
 public:
  // Leaves cr_ null when there is no open page or the context is for information only; each
  // drawing hook tests get() and returns. The save here and the restore in the destructor confine
  // a hook's clip, transform, source, dashes and font to that one call.
  explicit PageDrawing(DeviceContext& dc) {
    PrinterJob* job = dc.printer.get();
    if (!job || !job->inPage || !job->cr || dc.info) return;
    cr_ = job->cr;
    cairo_save(cr_);
    const RectList clip = ClipOf(dc);
    // The rectangles join into one path and clip as their union. With no rectangles the path is
    // empty, and clipping to it hides everything.
    cairo_new_path(cr_);
    for (const RECT& r : clip.Rects()) cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr_);
  }
  ~PageDrawing() {
    if (cr_) cairo_restore(cr_);
  }
  PageDrawing(const PageDrawing&) = delete;
  PageDrawing& operator=(const PageDrawing&) = delete;
  cairo_t* get() const { return cr_; }
  void Color(COLORREF c) const { cairo_set_source_rgb(cr_, Red(c), Green(c), Blue(c)); }

 private:
  cairo_t* cr_ = nullptr;
};

// Needs dc.printer and dc.info set beforehand. It replaces the settings as a whole, so nothing of
// an earlier device mode survives.
void ApplySettings(DeviceContext& dc, const DEVMODEW& settings) {
  PrinterJob& job = *dc.printer;
  job.settings = settings;
  job.geometry = printing::GeometryOf(settings);
  // Device coordinates start at the corner of the printable area, so the visible rectangle starts
  // at 0,0 and loses both margins: a page of 2550 by 3300 dots leaves 2400 by 3150. An information
  // context keeps an empty area.
  dc.visible.Clear();
  if (!dc.info)
    dc.visible.Add({0, 0, job.geometry.width - 2 * printing::kMarginDots,
                    job.geometry.height - 2 * printing::kMarginDots});
}

using Guard = std::lock_guard<std::recursive_mutex>;

// For calls that are valid without a document, such as StartDocW and SetAbortProc; DocumentJob
// serves those that need one under way.
std::shared_ptr<PrinterJob> JobOf(HDC hdc) { return PrinterContextJob<PrinterJob, &DeviceContext::printer>(hdc, false); }
std::shared_ptr<PrinterJob> DocumentJob(HDC hdc) {
  return PrinterContextJob<PrinterJob, &DeviceContext::printer>(hdc, true);
}

}  // namespace

// Expects a printer context: dc.printer is used without a test. Sizes named HORZ and VERT describe
// the printable area, those named PHYSICAL the whole paper, and unlisted indexes answer 0.
int PrinterDeviceCaps(const DeviceContext& dc, int index) {
  const printing::PageGeometry& g = dc.printer->geometry;
  const int m = printing::kMarginDots, dpi = printing::kDotsPerInch;
  switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    // Dots to whole millimetres, rounded: 2400 printable dots are 2400 * 25.4 / 300 = 203.2,
    // answered as 203.
    case HORZSIZE: return static_cast<int>(std::lround((g.width - 2 * m) * 25.4 / dpi));
    case VERTSIZE: return static_cast<int>(std::lround((g.height - 2 * m) * 25.4 / dpi));
    case HORZRES: return g.width - 2 * m;
    case VERTRES: return g.height - 2 * m;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    // The customary answer for a device with more than 8 bits a pixel, which has no colour table
    // to count.
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x2A89;  // bit blts, bitmaps over 64K, DIBs, stretching
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case PHYSICALWIDTH: return g.width;
    case PHYSICALHEIGHT: return g.height;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return m;
  }
  return 0;
}

// Reduces a drawing mode to a plain colour for the page. False means nothing is to be drawn, and
// *out is then left untouched. Modes not listed, including those that would mix with what lies
// beneath, paint the given colour as it is.
bool PageColorOfRop2(int rop2, COLORREF color, COLORREF* out) {
  switch (rop2) {
    case R2_BLACK: *out = 0; return true;
    case R2_WHITE: *out = 0xFFFFFF; return true;
    case R2_NOP:
    case R2_NOT: return false;
  }
  *out = color;
  return true;
}

// Fills all rectangles as one path. The source is set under the page's transform, so a pattern is
// measured in device dots from the printable corner.
void PageFill(DeviceContext& dc, const RectList& area, cairo_pattern_t* source) {
  PageDrawing page(dc);
  if (!page.get()) return;
  cairo_set_source(page.get(), source);
  for (const RECT& r : area.Rects()) cairo_rectangle(page.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(page.get());
}

// Paints the source through the mask's alpha, with the mask's top left corner at x, y and one mask
// unit to a device dot.
void PageMask(DeviceContext& dc, cairo_surface_t* mask, int x, int y, cairo_pattern_t* source) {
  PageDrawing page(dc);
  if (!page.get()) return;
  cairo_set_source(page.get(), source);
  cairo_mask_surface(page.get(), mask, x, y);
}

void PageFill(DeviceContext& dc, const RectList& area, COLORREF color) {
  // The page takes its own reference when the pattern becomes the source, so this one can be
  // dropped right after the call.
  cairo_pattern_t* source = cairo_pattern_create_rgb(Red(color), Green(color), Blue(color));
  PageFill(dc, area, source);
  cairo_pattern_destroy(source);
}

void PageMask(DeviceContext& dc, cairo_surface_t* mask, int x, int y, COLORREF color) {
  cairo_pattern_t* source = cairo_pattern_create_rgb(Red(color), Green(color), Blue(color));
  PageMask(dc, mask, x, y, source);
  cairo_pattern_destroy(source);
}

// Draws from a to b in device dots, with width 0 or less drawn as one dot.
void PageLine(DeviceContext& dc, POINT a, POINT b, COLORREF color, int width, UINT style) {
  PageDrawing page(dc);
  if (!page.get()) return;
  cairo_t* cr = page.get();
  page.Color(color);
  cairo_set_line_width(cr, std::max(1, width));
  cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  static const double kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6}, kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  // Dash styles apply to lines one dot wide; wider ones are drawn solid. The lengths are in dots,
  // on and off in turn: PS_DASH draws 18 and skips 6, repeating every 24 dots, or 0.08 inch.
  switch (width > 1 ? PS_SOLID : style) {
    case PS_DASH: cairo_set_dash(cr, kDash, 2, 0); break;
    case PS_DOT: cairo_set_dash(cr, kDot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(cr, kDashDot, 4, 0); break;
    case PS_DASHDOTDOT: cairo_set_dash(cr, kDashDotDot, 6, 0); break;
  }
  // Half a dot moves the stroke to the middle of its dots: a one-dot horizontal line at y 10 is
  // centred on 10.5 and covers 10 to 11 exactly, instead of half of two rows.
  cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
  cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
  cairo_stroke(cr);
}

// Draws background, glyphs and rules in that order, all under the same rotation, so the cell and
// the rules turn with the text.
void PageText(DeviceContext& dc, const PageRun& run) {
  PageDrawing page(dc);
  if (!page.get() || !run.font || run.glyphs->empty()) return;
  cairo_t* cr = page.get();
  // Turns about the pivot rather than the origin: move the pivot to the origin, rotate, move back.
  // The angle is in radians, and as y grows downwards a positive one turns clockwise on the page.
  cairo_translate(cr, run.pivot.x, run.pivot.y);
  cairo_rotate(cr, run.turn);
  cairo_translate(cr, -run.pivot.x, -run.pivot.y);
  if (run.back) {
    page.Color(*run.back);
    cairo_rectangle(cr, run.cell.left, run.cell.top, run.cell.right - run.cell.left, run.cell.bottom - run.cell.top);
    cairo_fill(cr);
  }
  page.Color(run.color);
  cairo_matrix_t size;
  cairo_scaled_font_get_font_matrix(run.font, &size);
  // Takes the face and size out of the scaled font instead of setting the font itself, because a
  // scaled font is tied to the transform it was made for, and the page has its own scale and
  // rotation.
  cairo_set_font_face(cr, cairo_scaled_font_get_font_face(run.font));
  cairo_set_font_matrix(cr, &size);
  // One cluster a character, so that a reader of the document gets the text.
  std::string utf8;
  std::vector<cairo_text_cluster_t> clusters;
  // Characters beyond 0xFFFF are split into a surrogate pair before conversion: for 0x1F600,
  // 0xF600 remains after the subtraction, giving 0xD83D and 0xDE00.
  for (char32_t c : *run.text) {
    const size_t before = utf8.size();
    utf8 += Utf16ToUtf8(c < 0x10000 ? std::u16string(1, static_cast<char16_t>(c))
                                    : std::u16string{static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                                     static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))});
    // A cluster pairs a count of UTF-8 bytes with a count of glyphs, so "é" adds {2, 1}.
    clusters.push_back({static_cast<int>(utf8.size() - before), 1});
  }
  // Cairo requires the clusters to cover the text and the glyphs exactly, and a mismatch would put
  // the context into an error state. When the counts differ, as when one glyph stands for two
  // characters, the glyphs are drawn without the text mapping.
  if (clusters.size() == run.glyphs->size())
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), run.glyphs->data(),
                           static_cast<int>(run.glyphs->size()), clusters.data(), static_cast<int>(clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
  else
    cairo_show_glyphs(cr, run.glyphs->data(), static_cast<int>(run.glyphs->size()));
  for (const RECT& r : run.rules) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

// Copies a part of another context's surface into a fresh image and stretches that over the target
// rectangle. A source context without a surface draws nothing.
void PagePicture(DeviceContext& dc, const RECT& to, DeviceContext& from, const RECT& source) {
  if (!from.surface) return;
  Surface& s = *from.surface;
  // Puts reversed source edges in order and cuts the rectangle to the surface, so the pixel loop
  // below stays within its bounds.
  const RECT src{std::max<LONG>(0, std::min(source.left, source.right)), std::max<LONG>(0, std::min(source.top, source.bottom)),
                 std::min<LONG>(s.width, std::max(source.left, source.right)),
                 std::min<LONG>(s.height, std::max(source.top, source.bottom))};
  const int w = src.right - src.left, h = src.bottom - src.top;
  const int tw = to.right - to.left, th = to.bottom - to.top;
  if (w <= 0 || h <= 0 || !tw || !th) return;
  PageDrawing page(dc);
  if (!page.get()) return;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // Cairo gives the stride in bytes and may pad rows; dividing by 4 turns it into 32-bit pixels
  // for the index below.
  const int stride = cairo_image_surface_get_stride(picture) / 4;
  auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture));
  const uint32_t text = ToPixel(dc.state.text), back = ToPixel(dc.state.background);
  s.Flush();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t v = s.At(src.left + x, src.top + y) & 0xFFFFFF;
      // A monochrome source has no colours of its own: set pixels take the target context's
      // background colour and clear ones its text colour.
      out[static_cast<size_t>(y) * stride + x] = s.mono ? (v ? back : text) : v;
    }
  // Required after writing to the image's memory directly, or cairo might use what it held before.
  cairo_surface_mark_dirty(picture);
  cairo_t* cr = page.get();
  // Negative extents mirror the picture, as a stretch does.
  cairo_translate(cr, to.left, to.top);
  // One picture pixel becomes tw / w dots. With w 100 and tw -200 the scale is -2, so the picture
  // runs leftwards from to.left, mirrored.
  cairo_scale(cr, static_cast<double>(tw) / w, static_cast<double>(th) / h);
  cairo_set_source_surface(cr, picture, 0, 0);
  // Keeps enlarged pixels hard-edged instead of blending neighbours.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_surface_destroy(picture);
}

}  // namespace gdi

namespace printing {

// A document name as a file name: what a name cannot hold becomes "_".
std::string SpoolFileName(LPCWSTR document, const char* extension) {
  // A null document is treated like an empty name, which ends up as "document" plus the extension.
  std::u16string name = document ? document : u"";
  if (name.size() > 100) name.resize(100);
  for (char16_t& c : name)
    if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) c = u'_';
  while (!name.empty() && (name.back() == u' ' || name.back() == u'.')) name.pop_back();
  // Trailing spaces and dots are gone by now, so "a/b: c." has become "a_b_ c". A leading dot
  // would hide the file, so ".pdf" turns into "document.pdf".
  if (name.empty() || name[0] == u'.') name.insert(0, u"document");
  std::string file = Utf16ToUtf8(name);
  const size_t n = std::strlen(extension);
  // The extension is compared without regard to case, so "Report.PDF" stays as it is rather than
  // gaining a second one.
  if (file.size() < n || strcasecmp(file.c_str() + file.size() - n, extension) != 0) file += extension;
  return file;
}

// Creates each missing level in turn: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the
// leading slash. New folders are open to their owner only.
bool MakeFolders(const std::string& folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also what mkdir answers when a plain file has the name, so the end result is checked
  // to be a folder. An empty path fails here too.
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
  const size_t slash = target.rfind('/');
  // Staying in the target's folder keeps both names on one file system, which rename needs.
  // "/s/a.pdf" gives "/s/.~a.pdf.XXXXXX"; without a slash, rfind's npos plus 1 wraps to 0 and the
  // whole target is the name.
  temporary = target.substr(0, slash + 1) + ".~" + target.substr(slash + 1) + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return -1;
  }
  // mkostemp creates the file for its owner alone, and the finished document keeps the mode set
  // here after the rename.
  fchmod(fd, 0644);
  return fd;
}

}  // namespace printing

using gdi::DeviceContext;
using gdi::Guard;
using gdi::Lock;
using gdi::PrinterJob;

// The driver argument may hold either the driver's or the printer's name, and a matching device is
// enough whatever the driver says. Null counts as no match.
bool IsTextPrinter(LPCWSTR driver, LPCWSTR device) {
  const std::u16string_view d = driver ? driver : u"";
  return (device && EqualNoCase(device, kTextPrinterName)) || EqualNoCase(d, kTextDriverName) ||
         EqualNoCase(d, kTextPrinterName);
}

bool IsPostScriptPrinter(LPCWSTR driver, LPCWSTR device) {
  const std::u16string_view d = driver ? driver : u"";
  return (device && EqualNoCase(device, kPostScriptPrinterName)) || EqualNoCase(d, kPostScriptDriverName) ||
         EqualNoCase(d, kPostScriptPrinterName);
}

bool IsPdfPrinter(LPCWSTR driver, LPCWSTR device) {
  const std::u16string_view d = driver ? driver : u"";
  // The other two printers are ruled out first, so a call that names one of them together with the
  // PDF printer goes to the other one.
  if (EqualNoCase(d, u"DISPLAY") || IsTextPrinter(driver, device) || IsPostScriptPrinter(driver, device)) return false;
  return (device && EqualNoCase(device, kPdfPrinterName)) || EqualNoCase(d, kPdfDriverName) ||
         EqualNoCase(d, kPdfPrinterName);
}

HDC CreatePrinterDC(const DEVMODEW* mode, bool information) {
  Guard guard(Lock());
  auto dc = std::make_unique<DeviceContext>();
  dc->info = information;
  // The job has to exist, and info be set, before ApplySettings, which uses both.
  dc->printer = std::make_shared<PrinterJob>();
  gdi::SelectDefaults(*dc);
  gdi::ApplySettings(*dc, printing::SettingsOf(mode));
  return gdi::AddDc(std::move(dc));
}

HDC ResetDCW(HDC hdc, const DEVMODEW* mode) {
  if (printing::IsTextPrinterDc(hdc)) return printing::ResetTextPrinterDC(hdc, mode);
  Guard guard(Lock());
  DeviceContext* dc = gdi::FindDc(hdc);
  // A page under way already has its size. Between pages of a document the change is allowed, and
  // the next StartPage picks up the new geometry.
  if (!dc || !dc->printer || dc->printer->inPage) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  gdi::ApplySettings(*dc, printing::SettingsOf(mode));
  return hdc;
}

std::string PrintSpoolFolder() { return WindowsFolderHostPath() + "/spool"; }

// A fixed-metric context takes the document calls into its record, one
// line each, so tests see the pages a layout starts and ends.
namespace {
// Answers true when the context is a fixed-metric one and the line was recorded; the document
// calls then return success without looking for a printer job.
bool RecordedOnFixedContext(HDC hdc, const std::string& line) {
  DeviceContext* dc = gdi::FindDc(hdc);
  if (!dc || !dc->fixed) return false;
  gdi::RecordFixed(*dc, line);
  return true;
}
}  // namespace

int StartDocW(HDC hdc, const DOCINFOW* info) {
  if (printing::IsTextPrinterDc(hdc)) return printing::TextStartDoc(hdc, info);
  Guard guard(Lock());
  if (info && RecordedOnFixedContext(hdc, "startdoc " + Utf16ToUtf8(info->lpszDocName ? info->lpszDocName : u"")))
    return 1;
  DeviceContext* dc = gdi::FindDc(hdc);
  std::shared_ptr<PrinterJob> job = gdi::JobOf(hdc);
  if (!job || !info) {
    // An information context or a document already open is refused in the next test, so a second
    // StartDocW cannot overwrite the fields of a running document.
    if (job) SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  if (dc->info || job->inDoc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  const std::u16string_view output = info->lpszOutput ? info->lpszOutput : u"";
  std::string target;
  // An output equal to the PDF port's name means the printer itself rather than a file, so it goes
  // to the spool folder like an empty one.
  if (!output.empty() && !EqualNoCase(output, kPdfPortName)) {
    target = ResolveWindowsPathForCreate(output);
    if (target.empty() || !HostFolderOfPathExists(target)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return SP_ERROR;
    }
  } else {
    const std::string folder = PrintSpoolFolder();
    if (!printing::MakeFolders(folder)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return SP_ERROR;
    }
    target = folder + "/" + printing::SpoolFileName(info->lpszDocName, ".pdf");
  }
  std::string temporary;
  const int fd = printing::CreateTemporaryBeside(target, temporary);
  if (fd < 0) return SP_ERROR;
  // These fields must be in place before the surface is made, since cairo writes through
  // WriteToJob, which reads them. The temporary name is handed over only once its file exists, so
  // a failed creation leaves the job unchanged.
  job->fd = fd;
  job->writeError = 0;
  job->discarding = false;
  job->temporary = temporary;
  job->target = target;
  // The surface is given the raw job pointer; that holds because the job's destructor finishes the
  // surface first. Cairo reports a failed creation as an object in an error state, not as null,
  // and Close finds it through the status.
  job->pdf = cairo_pdf_surface_create_for_stream(gdi::WriteToJob, job.get(), job->geometry.widthPoints,
                                                 job->geometry.heightPoints);
  const std::string title = Utf16ToUtf8(info->lpszDocName ? info->lpszDocName : u"");
  if (!title.empty()) cairo_pdf_surface_set_metadata(job->pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(job->pdf, CAIRO_PDF_METADATA_CREATOR, "VORN");
  job->cr = cairo_create(job->pdf);
  job->inDoc = true;
  // Counts documents over all PDF contexts, under the lock, so the number answered is positive and
  // cannot be mistaken for SP_ERROR.
  static int jobs = 0;
  return ++jobs;
}

int StartPage(HDC hdc) {
  if (printing::IsTextPrinterDc(hdc)) return printing::TextStartPage(hdc);
  Guard guard(Lock());
  if (RecordedOnFixedContext(hdc, "startpage")) return 1;
  std::shared_ptr<PrinterJob> job = gdi::DocumentJob(hdc);
  if (!job) return SP_ERROR;
  // Starting a page twice succeeds and leaves the open page alone.
  if (job->inPage) return 1;
  const printing::PageGeometry& g = job->geometry;
  // Has to come before anything is drawn on the page. It is done for each page because ResetDCW
  // may have changed the paper.
  cairo_pdf_surface_set_size(job->pdf, g.widthPoints, g.heightPoints);
  // The transform outlives a page, so without the reset the scale would multiply from page to
  // page.
  cairo_identity_matrix(job->cr);
  // 72 points over 300 dots is 0.24. After the shift by the margin, device point 0,0 lands 75 *
  // 0.24 = 18 points from each paper edge, and 300,300 lands at 90 points.
  const double scale = 72.0 / printing::kDotsPerInch;
  cairo_scale(job->cr, scale, scale);
  cairo_translate(job->cr, printing::kMarginDots, printing::kMarginDots);
  job->inPage = true;
  return 1;
}

int EndPage(HDC hdc) {
  if (printing::IsTextPrinterDc(hdc)) return printing::TextEndPage(hdc);
  ABORTPROC abort = nullptr;
  std::shared_ptr<PrinterJob> job;
  {
    Guard guard(Lock());
    if (RecordedOnFixedContext(hdc, "endpage")) return 1;
    job = gdi::DocumentJob(hdc);
    if (!job || !job->inPage) {
      if (job) SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    // Sends the page out, which may run WriteToJob; a failure there or in earlier drawing is
    // caught just below, so a long document stops at the first page that could not be written.
    cairo_show_page(job->cr);
    job->inPage = false;
    if (job->writeError) {
      SetLastErrorFromErrno(job->writeError);
      job->Discard();
      return SP_ERROR;
    }
    // Copied while the lock is held, because the call itself happens outside it.
    abort = job->abort;
  }
  // Between pages the abort procedure may run messages or end the job; it
  // is called without the drawing lock.
  if (abort && !abort(hdc, 0)) {
    Guard guard(Lock());
    // The local shared_ptr keeps the job valid even if the procedure deleted the context. If the
    // document has already ended, this does nothing.
    job->Discard();
    SetLastError(ERROR_PRINT_CANCELLED);
    return SP_ERROR;
  }
  Guard guard(Lock());
  // Both EndDoc and AbortDoc clear inDoc through Close, so either one called from the procedure
  // makes this EndPage fail.
  if (!job->inDoc) {  // the procedure ended the document
    SetLastError(ERROR_PRINT_CANCELLED);
    return SP_ERROR;
  }
  return 1;
}

int EndDoc(HDC hdc) {
  if (printing::IsTextPrinterDc(hdc)) return printing::TextEndDoc(hdc);
  Guard guard(Lock());
  if (RecordedOnFixedContext(hdc, "enddoc")) return 1;
  std::shared_ptr<PrinterJob> job = gdi::DocumentJob(hdc);
  if (!job) return SP_ERROR;
  // A page still open is completed here, without the abort procedure being asked.
  if (job->inPage) cairo_show_page(job->cr);
  const bool written = job->Close();
  // The first failed write's errno comes first; EIO stands for a failure that cairo reports with
  // no write error behind it.
  const int error = job->writeError ? job->writeError : written ? 0 : EIO;
  // The rename runs only when there was no error, so a failed document never replaces an existing
  // target.
  if (error || ::rename(job->temporary.c_str(), job->target.c_str()) != 0) {
    // errno from the rename is read before the unlink below can change it.
    SetLastErrorFromErrno(error ? error : errno);
    ::unlink(job->temporary.c_str());
    job->temporary.clear();
    return SP_ERROR;
  }
  // The temporary name no longer exists; clearing it leaves the destructor with nothing to remove.
  job->temporary.clear();
  return 1;
}

std::string DocumentOutputFile(HDC hdc) {
  if (printing::IsTextPrinterDc(hdc)) return printing::TextDocumentOutputFile(hdc);
  Guard guard(Lock());
  std::shared_ptr<PrinterJob> job = gdi::DocumentJob(hdc);
  // This is the final name; until EndDoc the bytes are in the temporary file, so the target may
  // not exist yet or may hold an older document.
  return job ? job->target : std::string();
}

int AbortDoc(HDC hdc) {
  if (printing::IsTextPrinterDc(hdc)) return printing::TextAbortDoc(hdc);
  Guard guard(Lock());
  if (RecordedOnFixedContext(hdc, "abortdoc")) return 1;
  std::shared_ptr<PrinterJob> job = gdi::DocumentJob(hdc);
  if (!job) return SP_ERROR;
  job->Discard();
  return 1;
}

// A fixed-metric printer context takes raw bytes as a printer that passes
// them through would, and records them ("escape passthrough 1B 45").
int FixedContextEscape(gdi::DeviceContext& dc, int escape, int inputSize, const char* input) {
  const bool printer = gdi::FixedContextIsPrinter(dc);
  if (escape == QUERYESCSUPPORT) {
    if (inputSize < 2 || !input) return 0;
    uint16_t asked = 0;
    // The input is a plain byte pointer with no promised alignment, hence a copy rather than a
    // cast.
    std::memcpy(&asked, input, 2);
    return asked == QUERYESCSUPPORT || (printer && asked == PASSTHROUGH);
  }
  if (escape != PASSTHROUGH || !printer || !input || inputSize < 2) {
    SetLastError(escape == PASSTHROUGH && printer ? ERROR_INVALID_PARAMETER : ERROR_NOT_SUPPORTED);
    return SP_ERROR;
  }
  uint16_t count = 0;
  std::memcpy(&count, input, 2);
  // The first two bytes state how many follow, cut to what the input really holds: a count of 10
  // with inputSize 4 gives 2. The bytes 02 00 1B 45 record "1B 45" and answer 2 on a little-endian
  // machine.
  count = static_cast<uint16_t>(std::min<int>(count, inputSize - 2));
  std::string line = "escape passthrough";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < count; ++i) {
    const auto byte = static_cast<uint8_t>(input[2 + i]);
    line += ' ';
    line += kHex[byte >> 4];
    line += kHex[byte & 15];
  }
  gdi::RecordFixed(dc, line);
  return count;
}

int Escape(HDC hdc, int escape, int inputSize, const char* input, void* output) {
  const bool text = printing::IsTextPrinterDc(hdc);
  bool pdf = false;
  if (!text) {
    // The lock covers the lookup and the fixed context's answer; the remaining branches run after
    // it is released.
    Guard guard(Lock());
    gdi::DeviceContext* dc = gdi::FindDc(hdc);
    if (dc && dc->fixed) return FixedContextEscape(*dc, escape, inputSize, input);
    pdf = dc && dc->printer;
  }
  const bool printer = text || pdf;
  if (escape == QUERYESCSUPPORT) {
    if (inputSize < 2 || !input) return 0;
    uint16_t asked = 0;
    std::memcpy(&asked, input, 2);
    // Raw bytes are offered by the text printer's contexts only; a PDF context answers 0 when
    // asked about PASSTHROUGH.
    return asked == QUERYESCSUPPORT || (text && asked == PASSTHROUGH) ||
           (printer && (asked == GETTECHNOLOGY || asked == GETPHYSPAGESIZE));
  }
  if (escape == PASSTHROUGH && text) return printing::TextPassThrough(hdc, input, inputSize);
  if (escape == GETTECHNOLOGY && printer && output) {
    const char* technology = pdf ? "PDF" : printing::IsRawPrinterDc(hdc) ? "PostScript" : "Text";
    // Copies the terminating null as well, so the caller's buffer needs up to 11 bytes, for
    // "PostScript".
    std::memcpy(output, technology, std::strlen(technology) + 1);
    return 1;
  }
  if (escape == GETPHYSPAGESIZE && printer && output) {
    // A context without margins: its printable area is the paper.
    const int width = GetDeviceCaps(hdc, PHYSICALWIDTH), height = GetDeviceCaps(hdc, PHYSICALHEIGHT);
    *static_cast<POINT*>(output) = {width > 0 ? width : GetDeviceCaps(hdc, HORZRES),
                                    height > 0 ? height : GetDeviceCaps(hdc, VERTRES)};
    return 1;
  }
  // Also reached by a known escape whose output pointer is null.
  SetLastError(ERROR_NOT_SUPPORTED);
  return SP_ERROR;
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
  Guard guard(Lock());
  std::shared_ptr<PrinterJob> job = gdi::JobOf(hdc);
  if (!job) return SP_ERROR;
  // Works before StartDocW as well. EndPage calls the procedure after each page, and null turns
  // that off.
  job->abort = proc;
  return 1;
}

}  // namespace vorn
