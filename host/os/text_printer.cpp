// The text printer's context: a fixed-metric context (its fonts measure
// half their height across, so the default font's cell is 10 units wide
// and 20 high: 10 characters and 6 lines an inch) whose drawn text lands in
// the character cells of the page. A page is written as lines of text in
// the host's code page: CR LF between lines, blanks up to a text's column,
// a form feed at the page's end. PASSTHROUGH bytes go out as they are, after
// the text drawn before them, so that printer codes and text keep their
// order; text drawn above a line already sent goes onto the line the
// printer is at, text past the page's right or bottom edge is cut. Lines and fills
// draw nothing. The document goes to its
// output file, or without one (or to a port) to a file in the spool folder
// named after the document; it is written under a temporary name beside
// its target and renamed at EndDoc, so no aborted job leaves half a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"
#include "host/os/print_settings.h"
#include "host/os/text.h"

namespace vorn {

namespace gdi {

struct TextPrinterJob {
  DEVMODEW settings{};
  bool inDoc = false, inPage = false;
  int fd = -1, writeError = 0;
  std::string temporary, target;
  std::string out;                        // bytes not yet written
  std::map<int, std::u16string> rows;     // the page's text not yet sent, by row; 0: an empty cell
  int row = 0, column = 0;                // where the printer is on its page
  int columns = 85, lines = 66;           // the page in cells: text past its edges is cut
  bool raw = false;                       // the PostScript printer: passed bytes only

  TextPrinterJob() = default;
  TextPrinterJob(const TextPrinterJob&) = delete;
  TextPrinterJob& operator=(const TextPrinterJob&) = delete;
  ~TextPrinterJob() { Discard(); }

  // The pending text in row order, each line from where the printer is.
  void SendRows() {
    std::u16string text;
    for (auto& [r, cells] : rows) {
      if (r > row) {
        for (int k = row; k < r; ++k) text += u"\r\n";
        row = r;
        column = 0;
      }
      const size_t first = cells.find_first_not_of(u'\0');
      if (first == std::u16string::npos) continue;
      if (static_cast<int>(first) < column) {
        text += u'\r';
        column = 0;
      }
      for (size_t k = static_cast<size_t>(column); k < cells.size(); ++k) text += cells[k] ? cells[k] : u' ';
      column = std::max<int>(column, static_cast<int>(cells.size()));
    }
    rows.clear();
    if (text.empty()) return;
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(std::max(n, 0)));
    if (n > 0)
      WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data() + at, n, nullptr,
                          nullptr);
  }
  bool Write() {
    for (size_t done = 0; done < out.size();) {
      const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (!writeError) writeError = n < 0 ? errno : ENOSPC;
        out.clear();
        return false;
      }
      done += static_cast<size_t>(n);
    }
    out.clear();
    return true;
  }
  void EndPage() {
    SendRows();
    if (!raw) out += '\f';
    row = column = 0;
    inPage = false;
  }
  void Discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
    out.clear();
    rows.clear();
    inDoc = inPage = false;
  }
};

void TextPrinterText(DeviceContext& dc, int x, int y, std::u16string_view text) {
  TextPrinterJob& job = *dc.textPrinter;
  if (!job.inPage || dc.info || text.empty() || job.raw) return;
  const int h = FixedTextHeight(dc);
  const UINT vertical = dc.state.textAlign & TA_BASELINE;
  // Wide arithmetic: a position near the ends of int lands on a cell too.
  const int64_t top = vertical == TA_BASELINE ? int64_t{y} - h * 3 / 4 : vertical == TA_BOTTOM ? int64_t{y} - h : y;
  const int64_t cell = printing::kTextCellHeight, width = cell / 2;
  const int row = static_cast<int>(std::max<int64_t>(0, (top + cell / 2) / cell));
  const int64_t column = std::max<int64_t>(0, (int64_t{x} + width / 2) / width);
  if (column >= job.columns || row >= job.lines) return;
  text = text.substr(0, static_cast<size_t>(job.columns - column));
  const size_t at = static_cast<size_t>(column);
  std::u16string& cells = job.rows[row];
  if (cells.size() < at + text.size()) cells.resize(at + text.size(), u'\0');
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    cells[at + k] = c < 0x20 ? u' ' : c;
  }
}

}  // namespace gdi

namespace printing {

namespace {

using gdi::DeviceContext;
using gdi::TextPrinterJob;
using Guard = std::lock_guard<std::recursive_mutex>;

// The PostScript printer's units: points.
constexpr int kPointsPerInch = 72;

FixedMetrics MetricsOf(const DEVMODEW& settings, bool raw) {
  const PageGeometry g = GeometryOf(settings);
  FixedMetrics m;
  m.unitsPerInchX = raw ? kPointsPerInch : kTextCellsPerInchX;
  m.unitsPerInchY = raw ? kPointsPerInch : kTextCellsPerInchY;
  m.fontHeight = raw ? 12 : kTextCellHeight;
  m.horzRes = static_cast<int>(std::lround(g.widthTenthsMm * double(m.unitsPerInchX) / 254));
  m.vertRes = static_cast<int>(std::lround(g.heightTenthsMm * double(m.unitsPerInchY) / 254));
  m.printer = true;
  return m;
}

std::shared_ptr<TextPrinterJob> JobOf(HDC hdc) {
  return gdi::PrinterContextJob<TextPrinterJob, &DeviceContext::textPrinter>(hdc, false);
}
std::shared_ptr<TextPrinterJob> DocumentJob(HDC hdc) {
  return gdi::PrinterContextJob<TextPrinterJob, &DeviceContext::textPrinter>(hdc, true);
}

// A port ("LPT1:", "PRN", "FILE:") is no file: the document goes to the
// spool folder.
bool IsPortName(std::u16string_view output) {
  std::u16string name(output);
  if (!name.empty() && name.back() == u':') name.pop_back();
  for (const char16_t* port : {u"FILE", u"PRN", u"LPT1", u"LPT2", u"LPT3", u"COM1", u"COM2", u"COM3", u"COM4"})
    if (EqualNoCase(name, port)) return true;
  return false;
}

}  // namespace

HDC CreateTextPrinterDC(const DEVMODEW* mode, bool information, bool raw) {
  const DEVMODEW settings = SettingsOf(mode, raw ? kPostScriptPrinterName : kTextPrinterName);
  const FixedMetrics metrics = MetricsOf(settings, raw);
  HDC hdc = CreateFixedMetricDC(metrics);
  Guard guard(gdi::Lock());
  DeviceContext* dc = gdi::FindDc(hdc);
  dc->kind = OBJ_DC;
  dc->info = information;
  dc->textPrinter = std::make_shared<TextPrinterJob>();
  dc->textPrinter->settings = settings;
  dc->textPrinter->raw = raw;
  dc->textPrinter->columns = metrics.horzRes / (kTextCellHeight / 2);
  dc->textPrinter->lines = metrics.vertRes / kTextCellHeight;
  return hdc;
}

bool IsTextPrinterDc(HDC hdc) {
  Guard guard(gdi::Lock());
  DeviceContext* dc = gdi::FindDc(hdc);
  return dc && dc->textPrinter;
}

bool IsRawPrinterDc(HDC hdc) {
  Guard guard(gdi::Lock());
  DeviceContext* dc = gdi::FindDc(hdc);
  return dc && dc->textPrinter && dc->textPrinter->raw;
}

HDC ResetTextPrinterDC(HDC hdc, const DEVMODEW* mode) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = JobOf(hdc);
  if (!job || job->inPage) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  job->settings = SettingsOf(mode, job->raw ? kPostScriptPrinterName : kTextPrinterName);
  const FixedMetrics metrics = MetricsOf(job->settings, job->raw);
  SetFixedMetrics(hdc, metrics);
  job->columns = metrics.horzRes / (kTextCellHeight / 2);
  job->lines = metrics.vertRes / kTextCellHeight;
  return hdc;
}

int TextStartDoc(HDC hdc, const DOCINFOW* info) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = JobOf(hdc);
  DeviceContext* dc = gdi::FindDc(hdc);
  if (!job || !info || dc->info || job->inDoc) {
    if (job) SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  const std::u16string_view output = info->lpszOutput ? info->lpszOutput : u"";
  std::string target;
  if (!output.empty() && !IsPortName(output)) {
    target = ResolveWindowsPathForCreate(output);
    if (target.empty() || !HostFolderOfPathExists(target)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return SP_ERROR;
    }
  } else {
    const std::string folder = PrintSpoolFolder();
    if (!MakeFolders(folder)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return SP_ERROR;
    }
    target = folder + "/" + SpoolFileName(info->lpszDocName, job->raw ? ".ps" : ".prn");
  }
  std::string temporary;
  const int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) return SP_ERROR;
  job->fd = fd;
  job->writeError = 0;
  job->temporary = temporary;
  job->target = target;
  job->row = job->column = 0;
  job->inDoc = true;
  static int jobs = 0;
  return ++jobs;
}

int TextStartPage(HDC hdc) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = DocumentJob(hdc);
  if (!job) return SP_ERROR;
  job->inPage = true;
  return 1;
}

int TextEndPage(HDC hdc) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = DocumentJob(hdc);
  if (!job || !job->inPage) {
    if (job) SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  job->EndPage();
  if (!job->Write()) {
    SetLastErrorFromErrno(job->writeError);
    job->Discard();
    return SP_ERROR;
  }
  return 1;
}

int TextEndDoc(HDC hdc) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = DocumentJob(hdc);
  if (!job) return SP_ERROR;
  if (job->inPage) job->EndPage();
  job->SendRows();
  bool written = job->Write();
  if (written && fsync(job->fd) != 0) written = false;
  if (::close(job->fd) != 0) written = false;
  job->fd = -1;
  job->inDoc = false;
  if (!written || ::rename(job->temporary.c_str(), job->target.c_str()) != 0) {
    SetLastErrorFromErrno(written ? errno : job->writeError ? job->writeError : EIO);
    ::unlink(job->temporary.c_str());
    job->temporary.clear();
    return SP_ERROR;
  }
  job->temporary.clear();
  return 1;
}

int TextAbortDoc(HDC hdc) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = DocumentJob(hdc);
  if (!job) return SP_ERROR;
  job->Discard();
  return 1;
}

std::string TextDocumentOutputFile(HDC hdc) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = DocumentJob(hdc);
  return job ? job->target : std::string();
}

int TextPassThrough(HDC hdc, const char* data, int size) {
  Guard guard(gdi::Lock());
  std::shared_ptr<TextPrinterJob> job = DocumentJob(hdc);
  if (!job) return SP_ERROR;
  uint16_t count = 0;
  if (!data || size < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  std::memcpy(&count, data, 2);
  count = static_cast<uint16_t>(std::min<int>(count, size - 2));
  job->SendRows();
  job->out.append(data + 2, count);
  // A long page is written as it goes, not held whole.
  if (job->out.size() >= 1 << 16 && !job->Write()) {
    SetLastErrorFromErrno(job->writeError);
    return SP_ERROR;
  }
  return count;
}

}  // namespace printing

}  // namespace vorn
