/*
 * Turns text, printer codes and page commands into GDI output on a printer context. Text first
 * gathers as segments of the current line; a flush draws them on one common baseline, once the
 * tallest ascent is known. Document and page start by themselves at the first output, through
 * BeginPage. While copies are recorded the context is parked, and output calls go to a recording
 * that is later played back through the same methods. The position is kept as row_ and column_, in
 * units of the default line height and the current column width, and a listener brings in changed
 * printer settings.
 */
#include "report/printing/printer_print_driver.h"

#include <algorithm>
#include <cstring>

#include "engine/interp/errors.h"
#include "engine/interp/output_files.h"
#include "engine/interp/print_commands.h"
#include "engine/interp/sysvars.h"
#include "engine/services/low_files.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/units.h"
#include "report/printing/item_layout.h"
#include "report/printing/printer_list.h"
#include "report/printing/printer_notifier.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kDocumentTitleString = 31255, kPrinterFaceString = 31217;
constexpr DWORD kDeviceFontType = 2;
constexpr size_t kNameSize = 259, kTitleSize = 31;
constexpr uint8_t kStyleBold = 0x01, kStyleItalic = 0x02, kStyleSuper = 0x04, kStyleUnderline = 0x08,
                  kStyleSub = 0x10, kStyleHorizontalLine = 0x80;
constexpr uint8_t kLineVertical = 0x01, kLineDouble = 0x02, kLineTop = 0x04, kLineRightEdge = 0x08;

std::u16string Cut(std::u16string_view text, size_t size) { return std::u16string(text.substr(0, size)); }
std::u16string TextOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// The best device font for a pitch: fixed pitch and the modern family
// first; among device fonts, one of the wanted width. Ties keep the earlier.
struct FontSearch {
  // Both the request and the result. A better candidate overwrites the whole description, so the
  // wanted width and character set are kept beside it and written back.
  LOGFONTW* description;
  int width;
  BYTE charSet;
  int best = 0;
};

// Fixed pitch alone (0x4000) outweighs all other points of a device font together (0x400 + 0x2000
// + 0x200 = 0x2600). A fixed, modern TrueType font scores 0x4A00; a fixed, modern device font
// without the wanted width scores 0x4600 and loses to it, but with that width it gets 0x6600 and
// wins.
int ScorePrinterFont(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
  auto& search = *reinterpret_cast<FontSearch*>(data);
  int score = 0;
  if (type & kDeviceFontType) {
    score += 0x400;
    if (metrics->tmAveCharWidth == search.width && metrics->tmWeight == search.description->lfWeight &&
        (!search.description->lfItalic || metrics->tmItalic))
      score += 0x2000;
  } else if (type & TRUETYPE_FONTTYPE) {
    score += 0x800;
  }
  if ((font->lfPitchAndFamily & 0xF0) == FF_MODERN) score += 0x200;
  if ((font->lfPitchAndFamily & 0x03) == FIXED_PITCH) score += 0x4000;
  // A font that scores 0 is never taken, so the description prepared before the search stays when
  // nothing fits.
  if (score > search.best) {
    search.best = score;
    *search.description = *font;
    search.description->lfWidth = search.width;
    search.description->lfCharSet = search.charSet;
  }
  // Nonzero goes on with the enumeration: every font has to be scored.
  return 1;
}

// The face from the resources, with fixed pitch and the OEM set, is the fallback answer; the
// search then replaces it with the best scoring font.
void FindPrinterFont(HDC dc, int width, LOGFONTW& description) {
  description.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  const std::u16string_view face = ResourceString(kPrinterFaceString);
  std::fill(std::begin(description.lfFaceName), std::end(description.lfFaceName), u'\0');
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), description.lfFaceName);
  description.lfCharSet = OEM_CHARSET;
  description.lfWidth = width;
  FontSearch search{&description, width, OEM_CHARSET};
  // With no face name GDI offers one font of each face the device has.
  EnumFontsW(dc, nullptr, ScorePrinterFont, reinterpret_cast<LPARAM>(&search));
}

// The family of a face among the device's fonts gives its set and pitch.
int CopyFamilyOfFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto& description = *reinterpret_cast<LOGFONTW*>(data);
  if (CompareNoCase(font->lfFaceName, description.lfFaceName) != 0) return 1;
  description.lfCharSet = font->lfCharSet;
  description.lfPitchAndFamily = font->lfPitchAndFamily;
  // Zero ends the enumeration at the first match. A face the device lacks keeps the set and pitch
  // the caller filled in.
  return 0;
}

}  // namespace

// ---- the line

int CPrintLine::AddSegment(CPrinterPrintDriver& device, int x, const char16_t* text, int count,
                           const OutputAttributes& attributes) {
  CPrintLineSegment segment{x, attributes, std::u16string(text, static_cast<size_t>(count))};
  int width = count;
  // A raw segment has no glyphs to measure: its width is just its count, and it leaves the height
  // of the line alone.
  if (!attributes.rawMark) {
    device.SelectFont(attributes);
    TEXTMETRICW metrics{};
    GetTextMetricsW(device.Dc(), &metrics);
    SIZE size{};
    GetTextExtentPoint32W(device.Dc(), text, count, &size);
    // Ascent and descent grow separately because all segments share a baseline: 20 + 5 beside 16 +
    // 8 makes a line of 20 + 8 = 28, taller than either font.
    ascent_ = std::max<int>(ascent_, metrics.tmAscent);
    descent_ = std::max<int>(descent_, metrics.tmDescent);
    width = size.cx;
  }
  segments_.push_back(std::move(segment));
  return width;
}

// Recomputed only while measured text waits in the line. An empty line, or one of raw codes alone,
// keeps the last height, so a blank line after a tall one is just as tall.
int CPrintLine::GetHeight() {
  if (!segments_.empty() && ascent_ + descent_ > 0) height_ = ascent_ + descent_;
  return height_;
}

int CPrintLine::Flush(CPrinterPrintDriver& device, int x, int y) {
  HDC dc = device.Dc();
  SetTextAlign(dc, TA_BASELINE);
  // Stores the height while the segments are still there; once they are cleared below it can no
  // longer be computed.
  GetHeight();
  const int baseline = y + ascent_;
  bool failed = false;
  for (const CPrintLineSegment& s : segments_) {
    if (failed) break;
    const OutputAttributes& a = s.attributes;
    if (a.rawMark) {
      // A printer without PASSTHROUGH drops the codes; the rest of the line prints.
      if (!device.Context()->TakesRawBytes()) continue;
      std::string bytes;
      // Raw segments carry one byte in each character, the two count bytes included, so narrowing
      // gives back exactly what was queued.
      for (char16_t c : s.text) bytes += static_cast<char>(c);
      failed = device.Context()->PassThrough(bytes.data(), static_cast<int>(bytes.size())) <= 0;
      continue;
    }
    // Selected again although AddSegment did so for measuring: segments added later may have left
    // another font in the context.
    device.SelectFont(a);
    const bool horizontal = a.style & kStyleHorizontalLine, vertical = a.lineGraphic & kLineVertical;
    if (!horizontal && !vertical) {
      // The superscript shift is negative and so moves up, since y grows downwards. It moves only
      // the drawing, not the line height.
      const int shift = (a.style & kStyleSuper) ? device.SuperscriptShift()
                        : (a.style & kStyleSub) ? device.SubscriptShift()
                                                : 0;
      failed = !TextOutW(dc, x + s.x, baseline + shift, s.text.data(), static_cast<int>(s.text.size()));
      continue;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // For line graphics the characters are not printed: only their count and the average character
    // cell of the font matter.
    const int w = metrics.tmAveCharWidth, h = metrics.tmHeight, n = static_cast<int>(s.text.size());
    const int X = x + s.x, B = baseline;
    auto line = [dc](int x1, int y1, int x2, int y2) {
      MoveToEx(dc, x1, y1, nullptr);
      LineTo(dc, x2, y2);
    };
    const bool twice = a.lineGraphic & kLineDouble;
    if (horizontal) {
      const bool top = a.lineGraphic & kLineTop;
      // Five characters in cells 60 units wide give a stroke of 300 units, on the baseline or one
      // text height above it. The second stroke of a double line takes the other of the two
      // places, and only from two characters on.
      line(X, top ? B - h : B, X + w * n, top ? B - h : B);
      if (twice && n > 1) line(X, top ? B : B - h, X + w * n, top ? B : B - h);
    } else if (a.lineGraphic & kLineRightEdge) {
      // The main vertical stroke is three text heights long, from one below the baseline to two
      // above, so that it runs into the neighbouring rows. The second stroke is one height long,
      // on the other side of the cell.
      line(X + w, B + h, X + w, B - 2 * h);
      if (twice) line(X, B, X, B - h);
    } else {
      line(X, B + h, X, B - 2 * h);
      if (twice) line(X + w, B, X + w, B - h);
    }
  }
  // Cleared after a failure too: a later flush must not print the same segments twice.
  segments_.clear();
  ascent_ = descent_ = 0;
  return failed ? 0 : 1;
}

// ---- the device

CPrinterPrintDriver::CPrinterPrintDriver()
    : title_(Cut(ResourceString(kDocumentTitleString), kTitleSize)), pitch_(ThePrinter().pitch) {
  // The settings' last applied values start as the printer's, so that an
  // announcement changes only what changed.
  ApplyPrinterSettings();
  Listen();
}

// Listening ends first, because the registered callback holds a pointer to this device.
CPrinterPrintDriver::~CPrinterPrintDriver() {
  StopListening();
  // A device dropped without its close: its failure has no one to go to.
  try {
    // During a copies job the context is held in parked_, so testing context_ alone would miss an
    // open job.
    if (context_ || parked_) Close(0);
  } catch (...) {
  }
}

// Clearing ready_ makes the output methods answer 0 until Close sets it again. Only the first
// failure keeps its error code: a failed page end inside FinishDoc leads here twice during a
// close, and the second pass must not replace the real cause.
void CPrinterPrintDriver::WriteFailed() {
  ready_ = 0;
  if (!failed_) {
    failed_ = true;
    failure_ = GetLastError();
  }
  if (closing_) return;  // the close raises it once it has let the document go
  RaiseWriteFailure();
}

void CPrinterPrintDriver::RaiseWriteFailure() {
  // A failure for which Windows left no error code is reported with the generic cause.
  const FileCause cause = failure_ ? FileCauseOfWindowsError(failure_) : FileCause::Generic;
  // Cleared before the raise, so that the same failure is not reported twice.
  failed_ = false;
  failure_ = 0;
  // The file as this machine names it.
  const std::u16string name = printToFile_ ? HostPathText(deviceName_) : printerName_;
  RaiseFileNameError(FileErrorToRuntimeError(cause, 2), name);
}

int CPrinterPrintDriver::LeftOffset() const { return OutputLeftOffset(); }

void CPrinterPrintDriver::Listen() {
  SetPrinterChangeAnnouncer(AnnouncePrinterChange);
  // Cookies start at 1, so 0 means not listening, and a repeated call does not register a second
  // time.
  if (!listener_)
    listener_ = RegisterPrinterListener([this](unsigned event) {
      if (event & kPrinterSettingsChanged) ApplyPrinterSettings();
    });
}

void CPrinterPrintDriver::StopListening() {
  if (listener_) UnregisterPrinterListener(listener_);
  listener_ = 0;
}

// The answer tells the caller which mode it is in: true means the call is recorded and nothing
// must be printed now, false means print it.
bool CPrinterPrintDriver::Record(uint32_t code, const RecordPayload& payload) {
  if (!recording_) return false;
  recording_file_->Write(code, payload);
  return true;
}

// Chooses target and printer, makes the context, applies the settings and only then measures. The
// order matters, as each step reads what the one before it has set.
void CPrinterPrintDriver::Open() {
  if (context_) Close(0);
  // The output target: none, a port, or a file that the document names.
  printToFile_ = false;
  documentWritten_ = false;
  std::u16string port;
  if (!deviceName_.empty()) {
    if (IsOutputDeviceName(deviceName_) || IsPrinterPortName(deviceName_))
      port = deviceName_;
    else
      printToFile_ = true;
  }
  // No printer named: the system printer's, else the default printer.
  if (driverName_.empty() && printerName_.empty()) {
    driverName_ = ThePrinter().driver;
    printerName_ = ThePrinter().name;
  }
  if (driverName_.empty() && printerName_.empty()) {
    std::u16string defaultPort;
    GetDefaultPrinter(printerName_, driverName_, defaultPort);
  }
  context_ = CreatePrinterContext(driverName_, printerName_, port.empty() ? nullptr : port.c_str());
  if (!context_) {
    // Stays 0 until a close, or until SetPrinter goes back to the previous names.
    ready_ = 0;
    RaiseErrorArg(20, driverName_);
    return;
  }
  // These belong to the old context: a null font and a pitch of -1 make the next SelectFont choose
  // afresh, and the found fonts were those of another device.
  font_ = nullptr;
  lastPitch_ = -1;
  foundFonts_.clear();
  PublishPort();
  // Applied before the measuring below, as orientation, paper and quality can change the page size
  // and the resolution.
  ApplyDevMode(DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_DUPLEX);
  HDC dc = Dc();
  SelectObject(dc, GetStockObject(DEVICE_DEFAULT_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // At least 1, because rows are computed by dividing by it.
  lineHeight_ = std::max<int>(1, metrics.tmHeight);
  // Negative on purpose: GDI takes a negative font height as character height without the internal
  // leading. A cell of 50 with a leading of 8 gives -42.
  defaultCharHeight_ = metrics.tmInternalLeading - metrics.tmHeight;
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  superShift_ = -(dpiY * 3 / kPointsPerInch);  // 3 points
  subShift_ = dpiY * 3 / kPointsPerInch;
  picaWidth_ = dpiX / 10;
  eliteWidth_ = dpiX / 12;
  // Multiplied before dividing, so that only the end result is cut: at 600 dpi this is 6000 / 176
  // = 34 units, beside 60 for pica and 50 for elite.
  condensedWidth_ = dpiX * 10 / 176;
  // Pitch 1 is elite, 2 condensed, and any other code pica. At least 1, since columns are computed
  // by dividing by it.
  columnWidth_ = std::max(1, pitch_ == 1 ? eliteWidth_ : pitch_ == 2 ? condensedWidth_ : picaWidth_);
  ReadPageSize();
  PublishPageLength();
  line_ = std::make_unique<CPrintLine>(lineHeight_);
  ResetPageState();
}

void CPrinterPrintDriver::ReadPageSize() {
  // The printable area in device units, not the physical sheet.
  pageWidth_ = GetDeviceCaps(Dc(), HORZRES);
  pageHeight_ = GetDeviceCaps(Dc(), VERTRES);
}

// A named port or file is published as it stands; without a name it is the first port of the
// printer. Listening pauses during the write, so that it cannot come back to this device as a
// settings change.
void CPrinterPrintDriver::PublishPort() {
  std::u16string port = deviceName_;
  if (port.empty()) {
    std::vector<std::u16string> ports;
    if (GetPrinterPorts(printerName_, ports)) port = ports.front();
  }
  StopListening();
  ThePrinter().port = port;
  Listen();
}

void CPrinterPrintDriver::PublishPageLength() {
  // If the device heard its own change, ApplyPrinterSettings would call SetPageLength and replace
  // the measured page height with lines times line height.
  StopListening();
  SetPrinterPageLength(pageHeight_ / lineHeight_);
  Listen();
}

// Failures on the way are only noted while closing_ is set, and raised at the very end, when
// context, fonts and line are gone and the device can be opened again. A quiet close neither makes
// an empty file nor raises a failure noted here, but a recorded job is still played.
void CPrinterPrintDriver::Close(int quiet) {
  // A job the printer is closed in prints once: what it printed is not lost.
  if (recording_) EndCopies(1);
  failed_ = false;
  failure_ = 0;
  if (context_) {
    closing_ = true;
    if (docStarted_) {
      if (!FinishDoc()) WriteFailed();
    } else if (!quiet && printToFile_ && ready_ && !documentWritten_ && ResolveWindowsPath(deviceName_).empty()) {
      // An empty document, so that the file named exists (never over a
      // file that is there, one printed by another device included).
      if (context_->StartDoc(title_.c_str(), deviceName_.c_str()) <= 0 || context_->EndDoc() <= 0) WriteFailed();
    }
    closing_ = false;
    // Before the context goes, because the fonts have to be selected out of it before they are
    // deleted.
    ForgetMadeFonts();
    context_.reset();
  }
  docStarted_ = false;
  line_.reset();
  // A failure ends with the close: the next Open starts with a ready device.
  ready_ = 1;
  // A document that could not be written is an error of the close that
  // finished it (a quiet close only drops it).
  if (failed_ && !quiet) RaiseWriteFailure();
  failed_ = false;
}

// Opens the document but no page: pagePending_ leaves that to the first output. Answers 0 when a
// document is already running; a null title counts as empty.
int CPrinterPrintDriver::StartDoc(const char16_t* title) {
  if (!ready_ || docStarted_ || !context_) return 0;
  const std::u16string name = Cut(TextOf(title), kTitleSize);
  if (context_->StartDoc(name.c_str(), printToFile_ ? deviceName_.c_str() : nullptr) <= 0) {
    WriteFailed();
    return 0;
  }
  pagePending_ = true;
  // No page of this document has ended yet; EjectPage needs this to tell an untouched first page
  // from a wanted blank one.
  pageEnded_ = false;
  column_ = LeftOffset();
  row_ = 0;
  docStarted_ = true;
  // Kept for documents that start without a title of their own, in BeginPage or after
  // SetDeviceName.
  title_ = name;
  SetTextAlign(Dc(), TA_BASELINE);
  return 1;
}

void CPrinterPrintDriver::EndDoc() {
  if (!FinishDoc()) WriteFailed();
}

// Nothing to finish counts as success, and so does a device that is no longer ready: its failure
// has been noted already.
bool CPrinterPrintDriver::FinishDoc() {
  if (!ready_ || !docStarted_ || !context_) return true;
  // pagePending_ being false means a page is open. It is flushed and ended first, or its last line
  // would be missing.
  if (!pagePending_ && !EjectPage()) {
    docStarted_ = false;
    return false;
  }
  // A document that cannot be written leaves the printer not ready.
  const bool written = context_->EndDoc() > 0;
  if (written)
    documentWritten_ = true;
  else
    ready_ = 0;
  docStarted_ = false;
  return written;
}

void CPrinterPrintDriver::AbortDoc() {
  if (!ready_ || !docStarted_ || !context_) return;
  context_->AbortDoc();
  docStarted_ = false;
  // The open page went with the document, so the next one has to start its own.
  pagePending_ = true;
}

// Each output passes here: the first one starts the document and then its page, later ones find
// both open.
int CPrinterPrintDriver::BeginPage() {
  if (!ready_) return 0;
  if (!docStarted_ && !StartDoc(title_.c_str())) return 0;
  return StartPageIfNeeded();
}

int CPrinterPrintDriver::StartPageIfNeeded() {
  if (docStarted_ && !pagePending_ && ready_) return 1;
  if (!ready_ || !docStarted_ || !context_) return 0;
  pagePending_ = false;
  if (context_->StartPage() <= 0) {
    WriteFailed();
    return 0;
  }
  // The row and column were put at the top of the page when the last page
  // ended (or the document started); a position set since then is kept.
  SetTextAlign(Dc(), TA_BASELINE);
  return 1;
}

int CPrinterPrintDriver::EndCurrentPage() {
  if (!ready_ || !context_) return 0;
  if (context_->EndPage() <= 0) {
    // The page did not reach the file (a full disk): the error once, and
    // the device prints nothing more until it is closed.
    WriteFailed();
    return 0;
  }
  pageEnded_ = true;
  return ResetPageState();
}

// Also run before the first page. Inside a document this moment between two pages is used to pass
// on orientation, tray and quality.
int CPrinterPrintDriver::ResetPageState() {
  pagePending_ = true;
  row_ = 0;
  column_ = LeftOffset();
  if (ready_ && docStarted_ && context_) ApplyDevMode(DM_ORIENTATION | DM_DEFAULTSOURCE | DM_PRINTQUALITY);
  return 1;
}

// Callers that only add to the line pass false; those that send a code, move down or end the page
// pass true, so that the waiting text prints first.
bool CPrinterPrintDriver::Checks(bool flush) {
  if (!ready_ || !context_ || !BeginPage()) return false;
  return !flush || FlushLine();
}

int CPrinterPrintDriver::FlushLine() {
  if (!ready_ || !docStarted_ || !context_ || !line_) return 0;
  if (line_->empty()) return 1;
  // The x is 0 because segments already hold their place on the page. The row is cut to whole
  // units: row 2.5 at a line height of 50 prints at 125.
  return line_->Flush(*this, 0, static_cast<int>(lineHeight_ * row_));
}

// Moves on by the measured width, not by the character count: 150 units at a column width of 60
// are 2.5 columns. Drawing errors show only at the flush.
int CPrinterPrintDriver::AddText(const char16_t* text, int count, const OutputAttributes& attributes) {
  const int width = line_->AddSegment(*this, static_cast<int>(column_ * columnWidth_), text, count, attributes);
  column_ += static_cast<double>(width) / columnWidth_;
  return 1;
}

int CPrinterPrintDriver::PutChar(char16_t c, uint32_t flags, const OutputAttributes& attributes) {
  if (Record(kRecordPutChar, RecordPayload().U16(c).U32(flags).Attributes(attributes))) return 1;
  if (!Checks(false)) return 0;
  return AddText(&c, 1, attributes);
}

int CPrinterPrintDriver::PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes* attributes) {
  const OutputAttributes a = attributes ? *attributes : OutputAttributes{};
  if (recording_) {
    RecordPayload payload;
    // The length goes first and in bytes: "abc" records 6, which PlayRecord halves to 3. Both
    // sides must keep the order length, characters, flags, attributes.
    payload.U32(static_cast<uint32_t>(text ? count * 2 : 0));
    for (int k = 0; text && k < count; ++k) payload.U16(text[k]);
    return Record(kRecordPutText, payload.U32(flags).Attributes(a));
  }
  // The page is started before the text is checked, so an empty text opens one too.
  if (!Checks(false) || count < 0 || (count && !text)) return 0;
  if (!(flags & kOutputExpandTabs)) return AddText(text, count, a);
  int start = 0;
  for (int k = 0; k <= count; ++k) {
    if (k < count && text[k] != u'\t') continue;
    if (k > start) AddText(text + start, k - start, a);
    if (k < count) SetColumn(NextTabStop(GetColumn()));
    start = k + 1;
  }
  return 1;
}

int CPrinterPrintDriver::PutItem(OutputItem& item) {
  // Measured in the item's own font; tabs move to the next tab stop inside
  // the field and the line goes on after them.
  SelectFont(item.attributes);
  return LayOutItemInUnits(*this, item, Dc(), columnWidth_);
}

int CPrinterPrintDriver::WriteRaw(const char* bytes, int count) {
  if (recording_ && count >= 0)
    return Record(kRecordWriteRaw, RecordPayload().U32(count).Bytes({bytes, static_cast<size_t>(count)}));
  if (!ready_ || !context_ || count < 0) return 0;
  if (count == 0) return 1;  // nothing to send: no segment that the printer would answer 0 for
  // The two count bytes hold at most 65535, so a longer block goes out as single codes, each with
  // its own count of 1.
  if (count >= 65536) {
    for (int k = 0; k < count; ++k)
      if (!PutCode(static_cast<unsigned char>(bytes[k]))) return 0;
    return 1;
  }
  if (!BeginPage()) return 0;
  // The 16-bit count, then the bytes, one byte a character.
  std::u16string raw;
  // Low byte first: a count of 300 becomes 44, 1.
  raw += static_cast<char16_t>(count & 0xFF);
  raw += static_cast<char16_t>(count >> 8);
  for (int k = 0; k < count; ++k) raw += static_cast<char16_t>(static_cast<unsigned char>(bytes[k]));
  OutputAttributes a;
  a.rawMark = 1;
  // The x is unused for raw codes. They queue between the texts of the line, and the flush sends
  // them in that order.
  line_->AddSegment(*this, 0, raw.data(), static_cast<int>(raw.size()), a);
  return 1;
}

int CPrinterPrintDriver::PutCode(int code) {
  if (Record(kRecordPutCode, RecordPayload().U8(static_cast<uint8_t>(code)))) return 1;
  if (!Checks(true)) return 0;
  // The same form as in WriteRaw: a count of 1, low byte first, then the low eight bits of the
  // code. Text put before it has been flushed by now; the code itself waits for the next flush.
  const char16_t raw[] = {1, 0, static_cast<char16_t>(code & 0xFF)};
  OutputAttributes a;
  a.rawMark = 1;
  line_->AddSegment(*this, 0, raw, 3, a);
  return 1;
}

// The line is not flushed: text put afterwards joins it and prints over what is there.
int CPrinterPrintDriver::CarriageReturn() {
  if (Record(kRecordCarriageReturn)) return SetColumn(0);
  if (!BeginPage()) return 0;
  return SetColumn(0);
}

int CPrinterPrintDriver::NewLine() {
  if (!line_) return 0;
  const int h = line_->GetHeight();
  if (Record(kRecordNewLine)) {  // no page logic: pages break in playback
    row_ += static_cast<double>(h) / lineHeight_;
    column_ = LeftOffset();
    return 1;
  }
  // Tested before the flush, so a line that does not fit prints at the top of the next page. With
  // a page of 3300 and lines of 50, row 65 ends at 3300 and still fits, while row 66 would end at
  // 3350 and breaks.
  if (h + static_cast<int>(lineHeight_ * row_) > pageHeight_ && PageStarted()) {
    if (!EndCurrentPage()) return 0;
    StartPageIfNeeded();
  }
  if (!Checks(true)) return 0;
  // A taller line moves further: a height of 75 over a default of 50 is 1.5 rows.
  row_ += static_cast<double>(h) / lineHeight_;
  column_ = LeftOffset();
  return 1;
}

int CPrinterPrintDriver::LineFeed() {
  if (Record(kRecordLineFeed)) return 1;
  // NewLine goes back to the left edge, so the column is saved and put back, cut to a whole one:
  // 7.4 becomes 7.
  const double column = static_cast<double>(static_cast<int64_t>(column_));
  const int answer = NewLine();
  column_ = column;
  return answer;
}

int CPrinterPrintDriver::EjectPage() {
  if (Record(kRecordEjectPage)) return 1;
  // Ejecting the first page before anything is on it (a print job's eject
  // before, each copy's included) starts no blank page: it only goes back
  // to the top of the page.
  if (!ready_ || !context_) return 0;
  // Once a page has ended, an eject on the pending next page does start and end it: two ejects in
  // a row give a blank page.
  if (!docStarted_ || (pagePending_ && !pageEnded_)) return ResetPageState();
  if (!Checks(true)) return 0;
  return EndCurrentPage();
}

int CPrinterPrintDriver::SetColumn(double column) {
  // Recorded without the left offset, which playback then adds once.
  if (Record(kRecordSetColumn, RecordPayload().F64(column))) return 1;
  column_ = column + LeftOffset();
  return 1;
}

int CPrinterPrintDriver::SetRow(double row) {
  // Recorded and also applied; EndCopies puts back the starting row before it plays.
  Record(kRecordSetRow, RecordPayload().F64(row));
  row_ = row;
  return 1;
}

int CPrinterPrintDriver::SetColumnUnits(int units) {
  Record(kRecordSetColumnUnits, RecordPayload().U32(static_cast<uint32_t>(units)));
  // Units count from the page's edge, as GetColumnUnits answers them (the
  // left offset inside).
  column_ = static_cast<double>(units) / columnWidth_;
  return 1;
}

// In default line heights, so that it can be added to a row; 1 when the device is closed.
double CPrinterPrintDriver::GetLineHeight() {
  if (!line_) return 1.0;
  return static_cast<double>(line_->GetHeight()) / lineHeight_;
}

// Draws at once instead of through the line, so waiting text is flushed first to keep the order.
// It has no record code and answers 0 while copies are recorded.
int CPrinterPrintDriver::SayAt(double row, double column, const char16_t* text, int count) {
  if (recording_) return 0;
  if (!ready_ || !context_ || !BeginPage() || !FlushLine()) return 0;
  SetRow(row);
  SetColumn(column);
  const std::u16string_view all(text ? text : u"", text ? static_cast<size_t>(std::max(count, 0)) : 0);
  // Splits at the first control character: draws the part before it, carries out the control, then
  // goes on with the rest at the new position. "ab\r\ncd" draws "ab", returns to the left, moves
  // down a line and draws "cd".
  const size_t cut = all.find_first_of(u"\r\n\f");
  if (cut != std::u16string_view::npos) {
    if (cut > 0 && !SayAt(GetRow(), GetColumn(), all.data(), static_cast<int>(cut))) return 0;
    const char16_t c = all[cut];
    const int done = c == u'\n' ? LineFeed() : c == u'\f' ? EjectPage() : CarriageReturn();
    if (!done) return 0;
    const std::u16string_view rest = all.substr(cut + 1);
    return rest.empty() ? 1 : SayAt(GetRow(), GetColumn(), rest.data(), static_cast<int>(rest.size()));
  }
  HDC dc = Dc();
  // Here y is the top of the row, while the rest of the device draws on the baseline; the old
  // alignment is therefore put back after drawing.
  const UINT previous = SetTextAlign(dc, TA_LEFT | TA_TOP);
  SelectFont(OutputAttributes{});
  const bool drawn = TextOutW(dc, static_cast<int>(column_ * columnWidth_), static_cast<int>(lineHeight_ * row_),
                              all.data(), static_cast<int>(all.size()));
  SIZE size{};
  GetTextExtentPoint32W(dc, all.data(), static_cast<int>(all.size()), &size);
  SetTextAlign(dc, previous);
  if (!drawn) return 0;
  column_ += static_cast<double>(size.cx) / columnWidth_;
  return 1;
}

int CPrinterPrintDriver::SetDeviceName(const char16_t* name) {
  const bool started = docStarted_, open = context_ != nullptr;
  // Open alone turns the name into a port or a file, so an open device is closed and opened again.
  // A running document ends on the old target and a new one with the same title starts on the new.
  if (open) Close(0);
  deviceName_ = Cut(TextOf(name), kNameSize);
  if (open) {
    Open();
    if (started) StartDoc(title_.c_str());
  }
  return 1;
}

// Tests the names by opening the printer; a device that was closed is closed again afterwards. If
// the opening raises, the earlier names return, the device is made ready and, if it was open,
// opened again.
int CPrinterPrintDriver::SetPrinter(const char16_t* driver, const char16_t* device) {
  if (!driver || !device) return 0;
  const bool wasOpen = context_ != nullptr;
  if (wasOpen) Close(0);
  const std::u16string oldDriver = Cut(driverName_, 8), oldPrinter = Cut(printerName_, 79);
  driverName_ = Cut(driver, kNameSize);
  printerName_ = Cut(device, kNameSize);
  try {
    Open();
    if (!wasOpen) Close(0);
    return 1;
  } catch (const RuntimeError&) {
    driverName_ = oldDriver;
    printerName_ = oldPrinter;
    ready_ = 1;
    if (wasOpen) Open();
    return 0;
  }
}

int CPrinterPrintDriver::SetPrinterAndName(const char16_t* driver, const char16_t* device, const char16_t* name) {
  const std::u16string kept = deviceName_;
  // Set before SetPrinter, whose Open reads it, and put back when the printer is refused.
  deviceName_ = Cut(TextOf(name), kNameSize);
  if (SetPrinter(driver, device)) return 1;
  deviceName_ = kept;
  return 0;
}

void CPrinterPrintDriver::SetPageLength(double lines) {
  pageHeight_ = static_cast<int>(lineHeight_ * lines);
  // If the position is already below the new end, the page ends now rather than at the next new
  // line.
  if (static_cast<int>(lineHeight_ * row_) > pageHeight_ && PageStarted() && EndCurrentPage()) StartPageIfNeeded();
}

void CPrinterPrintDriver::BeginCopies() {
  // Must come first: it puts the parked context back, which the move into parked_ below would
  // otherwise destroy.
  if (recording_) CancelCopies();
  recording_file_ = std::make_unique<CopyRecording>();
  jobStart_ = {row_, column_};
  parked_ = std::move(context_);
  recording_ = true;
}

int CPrinterPrintDriver::EndCopies(int count) {
  if (!recording_) return 0;
  // The file goes on every way out, a failed playback included.
  const std::unique_ptr<CopyRecording> file = std::move(recording_file_);
  // The context returns and recording stops before playback, or the played calls would be recorded
  // again instead of printed.
  if (parked_) context_ = std::move(parked_);
  recording_ = false;
  file->Finish();
  // Playback starts where the job started; recording only moved the position.
  row_ = jobStart_.row;
  column_ = jobStart_.column;
  // Each further copy goes on from where the last one ended. The first record that fails ends all
  // copies, and a count of 0 prints nothing.
  for (int copy = 0; copy < count; ++copy)
    if (!file->Play([this](uint32_t code, RecordReader& payload) { return PlayRecord(code, payload); })) break;
  return file->Delete() ? 1 : 0;
}

// Leaves the job as EndCopies does, context and position restored, but plays nothing.
void CPrinterPrintDriver::CancelCopies() {
  if (!recording_) return;
  if (parked_) context_ = std::move(parked_);
  recording_ = false;
  recording_file_->Finish();
  recording_file_.reset();
  row_ = jobStart_.row;
  column_ = jobStart_.column;
}

bool CPrinterPrintDriver::PlayRecord(uint32_t code, RecordReader& in) {
  switch (code) {
    case kRecordPutCode: return PutCode(in.U8()) != 0;
    case kRecordWriteRaw: {
      const uint32_t count = in.U32();
      const std::string_view bytes = in.Bytes(count);
      return WriteRaw(bytes.data(), static_cast<int>(bytes.size())) != 0;
    }
    case kRecordPutChar: {
      // Read into variables one by one: C++ does not fix the order in which arguments are
      // evaluated, and the fields must be read as they were written.
      const char16_t c = in.U16();
      const uint32_t flags = in.U32();
      return PutChar(c, flags, in.Attributes()) != 0;
    }
    case kRecordPutText: {
      const uint32_t characters = in.U32() / 2;
      std::u16string text;
      for (uint32_t k = 0; k < characters; ++k) text += static_cast<char16_t>(in.U16());
      const uint32_t flags = in.U32();
      const OutputAttributes a = in.Attributes();
      return PutText(text.data(), static_cast<int>(text.size()), flags, &a) != 0;
    }
    case kRecordSetColumn: return SetColumn(in.F64()) != 0;
    case kRecordSetRow: return SetRow(in.F64()) != 0;
    case kRecordSetColumnUnits: return SetColumnUnits(static_cast<int>(in.U32())) != 0;
    case kRecordCarriageReturn: return CarriageReturn() != 0;
    case kRecordNewLine: return NewLine() != 0;
    case kRecordLineFeed: return LineFeed() != 0;
    case kRecordEjectPage: return EjectPage() != 0;
    // The settings methods answer nothing, so their records always count as played.
    case kRecordSetPitch: return SetPitch(static_cast<int>(in.U32())), true;
    case kRecordSetPrintQuality: return SetPrintQuality(static_cast<int>(in.U32())), true;
    case kRecordSetOrientation: return SetOrientation(static_cast<int>(in.U32())), true;
    case kRecordSetDuplex: return SetDuplex(static_cast<int>(in.U32())), true;
    case kRecordSetPaperSource: return SetPaperSource(static_cast<int>(in.U32())), true;
  }
  // An unknown code is skipped and playback goes on.
  return true;
}

// ---- fonts

void CPrinterPrintDriver::ForgetMadeFonts() {
  // GDI must not delete a font that is still selected, so the stock font takes its place first.
  if (HDC dc = Dc()) SelectObject(dc, GetStockObject(DEVICE_DEFAULT_FONT));
  for (const MadeFont& made : madeFonts_) DeleteObject(made.font);
  madeFonts_.clear();
  font_ = nullptr;
}

void CPrinterPrintDriver::SelectFont(const OutputAttributes& attributes) {
  HDC dc = Dc();
  if (!dc) return;
  // Nothing to do if the same attributes are selected already. For font 0 the pitch must match
  // too, since it decides the width.
  if (font_ && attributes == lastAttributes_ && (attributes.font != 0 || pitch_ == lastPitch_)) return;
  LOGFONTW description{};
  PrinterFont entry;
  if (attributes.font && FindPrinterFontEntry(static_cast<uint16_t>(attributes.font & 0xFFFF), &entry)) {
    std::copy_n(entry.face.begin(), std::min<size_t>(entry.face.size(), LF_FACESIZE - 1), description.lfFaceName);
    description.lfCharSet = entry.charSet;
    description.lfStrikeOut = entry.strikeOut;
    description.lfPitchAndFamily = entry.pitchAndFamily;
    // A positive height, which GDI takes as cell height: 12 points at 600 dpi are 100 units.
    description.lfHeight = GetDeviceCaps(dc, LOGPIXELSY) * entry.pointSize / kPointsPerInch;
    EnumFontsW(dc, nullptr, CopyFamilyOfFace, reinterpret_cast<LPARAM>(&description));
  } else {
    const int width = pitch_ == 1 ? eliteWidth_ : pitch_ == 2 ? condensedWidth_ : picaWidth_;
    const BYTE italic = (attributes.style & kStyleItalic) ? 1 : 0;
    // The search over the device's fonts answers the same for the same
    // width and slant on one context: it runs once for each.
    auto found = std::find_if(foundFonts_.begin(), foundFonts_.end(), [&](const FoundFont& f) {
      return f.width == width && f.italic == italic;
    });
    if (found == foundFonts_.end()) {
      description.lfItalic = italic;
      FindPrinterFont(dc, width, description);
      found = foundFonts_.insert(foundFonts_.end(), FoundFont{width, italic, description});
    }
    // A copy, so that the height and style set below do not change the stored search result.
    description = found->description;
    description.lfHeight = defaultCharHeight_;
  }
  // Set after the search, over whatever the found font had, so that one search serves plain, bold
  // and underlined text.
  description.lfWeight = (attributes.style & kStyleBold) ? FW_BOLD : FW_NORMAL;
  description.lfItalic = (attributes.style & kStyleItalic) ? 1 : 0;
  description.lfUnderline = (attributes.style & kStyleUnderline) ? 1 : 0;
  description.lfOutPrecision = 2;
  description.lfClipPrecision = 0;
  description.lfQuality = 0;
  // A font made once stays made while the context lives: a line that
  // switches between plain and bold does not make (and lay out) its fonts
  // again each time.
  HFONT chosen = nullptr;
  // Byte comparison works because the description starts zero-filled. Differing bytes behind the
  // end of a face name would only cost one more font.
  for (const MadeFont& made : madeFonts_)
    if (std::memcmp(&made.description, &description, sizeof description) == 0) chosen = made.font;
  if (!chosen) {
    // At the limit all fonts go at once. The current one is deselected there too, and the new one
    // is selected below.
    if (madeFonts_.size() >= kMostMadeFonts) ForgetMadeFonts();
    chosen = CreateFontIndirectW(&description);
    if (chosen) madeFonts_.push_back(MadeFont{description, chosen});
  }
  SelectObject(dc, chosen ? static_cast<HGDIOBJ>(chosen) : GetStockObject(DEVICE_DEFAULT_FONT));
  // Null when the font could not be made: the default font prints, and the next call tries again.
  font_ = chosen;
  lastAttributes_ = attributes;
  lastPitch_ = pitch_;
}

// ---- settings

void CPrinterPrintDriver::ApplyDevMode(DWORD fields) {
  if (!context_) return;
  const PrinterSettings& printer = ThePrinter();
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmSpecVersion = DM_SPECVERSION;
  if ((fields & DM_ORIENTATION) && (printer.orientation == 1 || printer.orientation == 2)) {
    mode.dmFields |= DM_ORIENTATION;
    mode.dmOrientation = static_cast<short>(printer.orientation);
  }
  if ((fields & DM_PAPERSIZE) && printer.paperSize > 0) {
    mode.dmFields |= DM_PAPERSIZE;
    mode.dmPaperSize = static_cast<short>(printer.paperSize);
  }
  if (fields & DM_PRINTQUALITY) {
    mode.dmFields |= DM_PRINTQUALITY;
    mode.dmPrintQuality = printer.quality > 2 ? -4 : -1;  // high or draft
  }
  if ((fields & DM_DEFAULTSOURCE) && paperSource_) {
    mode.dmFields |= DM_DEFAULTSOURCE;
    mode.dmDefaultSource = static_cast<short>(paperSource_);
  }
  if (fields & DM_DUPLEX) {
    mode.dmFields |= DM_DUPLEX;
    mode.dmDuplex = static_cast<short>(duplex_);
  }
  HDC dc = Dc();
  // A made font must not be selected while GDI resets a context; it comes back after the reset.
  SelectObject(dc, GetStockObject(DEVICE_DEFAULT_FONT));
  context_->Reset(mode);
  if (font_) SelectObject(dc, font_);
}

void CPrinterPrintDriver::SetPitch(int code) {
  if (code == pitch_) return;
  // Waiting text of font 0 gets its font at the flush, by the pitch of that moment, so it must
  // print before the pitch changes.
  if (!Record(kRecordSetPitch, RecordPayload().U32(static_cast<uint32_t>(code)))) FlushLine();
  pitch_ = code;
  // The column number stays, the place moves: column 12 is at 720 units with a width of 60 and at
  // 600 with 50.
  columnWidth_ = std::max(1, code == 1 ? eliteWidth_ : code == 2 ? condensedWidth_ : picaWidth_);
}

void CPrinterPrintDriver::SetPrintQuality(int flag) {
  if (flag == printQuality_) return;
  // Raised before anything is recorded or stored, so a refused change leaves the device as it was.
  if (PageStarted()) RaiseError(249);
  Record(kRecordSetPrintQuality, RecordPayload().U32(static_cast<uint32_t>(flag)));
  printQuality_ = flag;
  if (context_) ApplyDevMode(DM_PRINTQUALITY);
}

void CPrinterPrintDriver::SetOrientation(int value) {
  if (value == orientation_) return;
  if (PageStarted()) RaiseError(250);
  Record(kRecordSetOrientation, RecordPayload().U32(static_cast<uint32_t>(value)));
  orientation_ = value;
  if (ready_ && context_) {
    ApplyDevMode(DM_ORIENTATION);
    // Turning the page exchanges width and height, so both are read again.
    ReadPageSize();
  }
}

void CPrinterPrintDriver::SetDuplex(int value) {
  if (value == duplex_) return;
  if (PageStarted()) RaiseError(250);
  Record(kRecordSetDuplex, RecordPayload().U32(static_cast<uint32_t>(value)));
  duplex_ = value;
  // Without a running document the value is only kept, for Open to apply.
  if (ready_ && docStarted_ && context_) ApplyDevMode(DM_DUPLEX);
}

void CPrinterPrintDriver::SetPaperSource(int value) {
  if (value == paperSource_) return;
  if (PageStarted()) RaiseError(250);
  Record(kRecordSetPaperSource, RecordPayload().U32(static_cast<uint32_t>(value)));
  paperSource_ = value;
  if (ready_ && docStarted_ && context_) {
    ApplyDevMode(DM_DEFAULTSOURCE);
    // Another tray can hold other paper, with another printable area.
    ReadPageSize();
  }
}

// Runs at construction and on each announced change. The setters for orientation, quality and
// pitch return at once on an unchanged value; without that, each announcement during a started
// page would raise an error.
void CPrinterPrintDriver::ApplyPrinterSettings() {
  const PrinterSettings& printer = ThePrinter();
  SetPageLength(printer.pageLength);
  if (printer.orientation == 1 || printer.orientation == 2) SetOrientation(printer.orientation);
  SetPrintQuality(printer.quality > 2 ? 1 : 0);
  SetPitch(printer.pitch);
}

}  // namespace vorn
