// The printer device: console-style output (rows, columns, pitches, page
// ejects, raw control codes) drawn on a printer device context. The page
// model is kept in device units; one line of text segments is buffered, so
// that a line mixing fonts shares one baseline; fonts are chosen by pitch
// or taken from the program's font table; the system printer's settings
// (ThePrinter(), announced through printer_notifier.h) are applied to the
// context, and changes that need a new page raise 249 or 250 while a page
// is started. Between BeginCopies and EndCopies the output is recorded and
// then played back once per copy, pages broken only in playback.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/print_device.h"
#include "host/os/gdi_types.h"
#include "report/printing/copy_recording.h"
#include "report/printing/printer_context.h"

namespace vorn {

// One piece of a line: where it starts, how it looks, what it says (a raw
// segment holds a 16-bit count and the bytes, one byte a character).
struct CPrintLineSegment {
  int x = 0;
  OutputAttributes attributes;
  std::u16string text;
};

class CPrinterPrintDriver;

// The line being built: its segments in output order and the largest
// ascent and descent of their fonts.
class CPrintLine {
 public:
  explicit CPrintLine(int lineHeight) : height_(lineHeight) {}
  // Answers the segment's width in device units (a raw segment: its count).
  int AddSegment(CPrinterPrintDriver& device, int x, const char16_t* text, int count,
                 const OutputAttributes& attributes);
  // Draws the line with its top at y; answers 1 when no segment failed.
  int Flush(CPrinterPrintDriver& device, int x, int y);
  // The sum of the ascent and descent while it has segments, remembered.
  int GetHeight();
  bool empty() const { return segments_.empty(); }

 private:
  std::vector<CPrintLineSegment> segments_;
  int ascent_ = 0, descent_ = 0, height_;
};

class CPrinterPrintDriver final : public IPrintDriver {
 public:
  CPrinterPrintDriver();
  ~CPrinterPrintDriver() override;

  void Open() override;
  void Close(int quiet) override;
  int GetKind() override { return kDeviceKindPrinter; }
  int IsReady() override { return ready_; }
  char16_t* GetName(char16_t* buffer, int size) override { return CopyToDeviceBuffer(deviceName_, buffer, size); }
  char16_t* GetDeviceText(char16_t* buffer, int size) override { return CopyToDeviceBuffer(u"PRINTER", buffer, size); }
  int StartDoc(const char16_t* title) override;
  void EndDoc() override;
  void AbortDoc() override;
  int PutChar(char16_t c, uint32_t flags, const OutputAttributes& attributes) override;
  int PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes* attributes) override;
  int PutItem(OutputItem& item) override;
  int WriteRaw(const char* bytes, int count) override;
  int PutCode(int code) override;
  int CarriageReturn() override;
  int NewLine() override;
  int LineFeed() override;
  int EjectPage() override;
  int SetColumn(double column) override;
  int SetRow(double row) override;
  int SayAt(double row, double column, const char16_t* text, int count) override;
  int SetDeviceName(const char16_t* name) override;
  int SetPrinter(const char16_t* driver, const char16_t* device) override;
  void BeginCopies() override;
  int EndCopies(int count) override;
  void CancelCopies() override;
  double GetRow() override { return row_; }
  void SetRowCounter(double row) override { row_ = row; }
  double GetColumn() override { return column_ - LeftOffset(); }
  double GetLineHeight() override;
  int GetColumnUnits() override { return static_cast<int>(column_ * columnWidth_); }
  int SetColumnUnits(int units) override;
  int SetPrinterAndName(const char16_t* driver, const char16_t* device, const char16_t* name) override;
  void SetPageLength(double lines) override;

  // Settings of the system printer; a change while a page is started
  // raises 249 (print quality) or 250 (orientation, duplex, paper source).
  void SetPitch(int code);
  void SetPrintQuality(int flag);
  void SetOrientation(int value);
  void SetDuplex(int value);
  void SetPaperSource(int value);
  void ApplyPrinterSettings();
  // Writes pageLength (page height / line height) into the system printer.
  void PublishPageLength();
  // Moves the column with a change of the left offset.
  void ShiftColumn(double delta) { column_ += delta; }

  // For the line and the tests.
  void SelectFont(const OutputAttributes& attributes);
  // The context, or while copies are recorded the parked one (measuring only).
  HDC Dc() { return context_ ? context_->Dc() : parked_ ? parked_->Dc() : nullptr; }
  PrinterContext* Context() { return context_.get(); }
  const std::u16string& DriverName() const { return driverName_; }
  const std::u16string& PrinterName() const { return printerName_; }
  int PageWidth() const { return pageWidth_; }
  int PageHeight() const { return pageHeight_; }
  int ColumnWidth() const { return columnWidth_; }
  int LineHeightUnits() const { return lineHeight_; }
  int SuperscriptShift() const { return superShift_; }
  int SubscriptShift() const { return subShift_; }
  bool PageStarted() const { return docStarted_ && !pagePending_; }
  bool PrintsToFile() const { return printToFile_; }

 private:
  int LeftOffset() const;
  bool Checks(bool flush);
  int BeginPage();
  int StartPageIfNeeded();
  int EndCurrentPage();
  int ResetPageState();
  int FlushLine();
  int AddText(const char16_t* text, int count, const OutputAttributes& attributes);
  void ApplyDevMode(DWORD fields);
  // A document or page that could not be written: the device is not ready
  // from then on, and its error (29 for a full disk, naming the file) is
  // raised now or, while the device closes, by the close once it is done.
  void WriteFailed();
  // Raises the failure WriteFailed noted (and forgets it).
  void RaiseWriteFailure();
  // Ends the document; false when it could not be written.
  bool FinishDoc();
  void ReadPageSize();
  void PublishPort();
  void Listen();
  void StopListening();
  // While copies are recorded: writes the record and answers true.
  bool Record(uint32_t code, const RecordPayload& payload = {});
  // Performs one recorded operation; false stops the playback.
  bool PlayRecord(uint32_t code, RecordReader& payload);

  std::unique_ptr<PrinterContext> context_, parked_;
  std::unique_ptr<CPrintLine> line_;
  HFONT font_ = nullptr;  // the font SelectFont chose, else null (the stock font)
  int ready_ = 1;
  bool docStarted_ = false, pagePending_ = true, printToFile_ = false;
  bool documentWritten_ = false;  // a document reached the file since Open
  // A write that failed while the device closed, not raised yet, and its
  // system error.
  bool closing_ = false, failed_ = false;
  DWORD failure_ = 0;
  bool pageEnded_ = false;        // a page of the document was ended
  double column_ = 0, row_ = 0;
  int printQuality_ = 0, orientation_ = 1, paperSource_ = 0, duplex_ = 1;
  std::u16string deviceName_, driverName_, printerName_, title_;
  int pageHeight_ = 0, pageWidth_ = 0;
  int picaWidth_ = 0, eliteWidth_ = 0, condensedWidth_ = 0, columnWidth_ = 1;
  int defaultCharHeight_ = 0, lineHeight_ = 1, superShift_ = 0, subShift_ = 0;
  int pitch_ = 3;
  // The fonts the search found on this context, by column width and slant.
  struct FoundFont {
    int width;
    BYTE italic;
    LOGFONTW description;
  };
  std::vector<FoundFont> foundFonts_;
  // The fonts made on this context (font_ is one of them), deleted with it.
  struct MadeFont {
    LOGFONTW description;
    HFONT font;
  };
  static constexpr size_t kMostMadeFonts = 32;
  std::vector<MadeFont> madeFonts_;
  void ForgetMadeFonts();
  OutputAttributes lastAttributes_;
  int lastPitch_ = -1;
  bool recording_ = false;
  std::unique_ptr<CopyRecording> recording_file_;
  struct {
    double row = 0, column = 0;
  } jobStart_;  // the position when the recording began
  int listener_ = 0;
};

}  // namespace vorn
