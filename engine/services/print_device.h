// The output device interface: every stream of console-style output (?, ??,
// LIST, DISPLAY, SAY, EJECT, PRINTJOB) reaches a screen, file, null or
// printer device through these 34 operations, in this order. Also the two
// records that travel with output (the attribute record of a text and the
// item laid out in a field width) and the device kind codes. The engine owns
// the interface; the output library implements the devices and registers
// them at start-up.
#pragma once
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace vorn {

// Answers of GetKind.
enum DeviceKind : int { kDeviceNull = 0, kDeviceKindPrinter = 1, kDeviceKindFile = 2, kDeviceKindConsole = 3 };

// The attribute record of a text, exactly 12 bytes, compared and recorded
// as its bytes:
//   offset 0  4  font number (low 16 bits: the program's font table, 0 none)
//   offset 4  1  style bits: 0x01 bold, 0x02 italic, 0x04 superscript,
//                0x08 underline, 0x10 subscript, 0x80 horizontal line graphic
//   offset 5  1  line-graphic bits: 0x01 vertical, 0x02 double, 0x04 top,
//                0x08 right edge
//   offset 6  2  colour pair: foreground index low byte, background high
//                byte; 0xFFFF the device's current colours
//   offset 8  4  raw mark: non-zero marks raw printer control codes
struct OutputAttributes {
  uint32_t font = 0;
  uint8_t style = 0;
  uint8_t lineGraphic = 0;
  uint16_t colourPair = 0xFFFF;
  uint32_t rawMark = 0;
  bool operator==(const OutputAttributes& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};
static_assert(sizeof(OutputAttributes) == 12, "the attribute record is 12 bytes");

// Colour pairs of plain output: the device's current colours, and black on
// white (the fourth pair of the default colour record).
constexpr uint16_t kCurrentColours = 0xFFFF;
constexpr uint16_t kBlackOnWhite = 0x0F00;

// Output flags the devices read.
enum : uint32_t {
  kOutputNewLine = 0x03,       // bits 0 and 1: stripped before a device sees them
  kOutputExpandTabs = 0x40,
  kOutputAlignRight = 0x1000,
  kOutputAlignCentre = 0x2000,
  kOutputSemicolonBreaks = 0x4000,
};
// Flags of the new lines, read by the line counting: no page-range check
// and no keyboard poll after the line; the ON PAGE command held (a page
// eject's own empty lines, after which it runs the command itself).
enum : uint32_t { kOutputNoPageCheck = 0x10, kOutputHoldsOnPage = 0x10000 };

// A text to be laid out in a field of `width` columns (PutItem).
struct OutputItem {
  uint32_t reserved[2] = {0, 0};
  double width = 0;
  uint32_t flags = 0;
  OutputAttributes attributes;
  const char16_t* text = nullptr;  // not owned
  uint32_t length = 0;
  int32_t hardBreak = 0;  // set by the layout: 1 when the line ended at CR or LF
  uint32_t options = 0;   // bit 0: a word longer than the field may be cut (first line)
};
constexpr uint32_t kItemMayCutWord = 1;
// Of the characters an item's line consumed, how many the devices that
// follow the printer print: the line end that closed the line (a carriage
// return, a line feed, a ";" that breaks lines) is left to the new line that
// comes after the item, so no device ends the line twice.
size_t PrintedLength(std::u16string_view consumed, uint32_t flags);
// The blanks such a device puts before those characters so that a right
// aligned (0x1000) or centred (0x2000) line stands in its field as in
// character cells: the field's spare columns, or half of them.
size_t ItemAlignmentPad(const OutputItem& item, std::u16string_view printed);

class IPrintDriver {
 public:
  virtual ~IPrintDriver() = default;
  virtual void Open() = 0;                                                                       // 0
  virtual void Close(int quiet) = 0;                                                             // 1
  virtual int GetKind() = 0;                                                                     // 2
  virtual int IsReady() = 0;                                                                     // 3
  virtual char16_t* GetName(char16_t* buffer, int size) = 0;                                     // 4
  virtual char16_t* GetDeviceText(char16_t* buffer, int size) = 0;                               // 5
  virtual int StartDoc(const char16_t* title) = 0;                                               // 6
  virtual void EndDoc() = 0;                                                                     // 7
  virtual void AbortDoc() = 0;                                                                   // 8
  virtual int PutChar(char16_t c, uint32_t flags, const OutputAttributes& attributes) = 0;       // 9
  virtual int PutText(const char16_t* text, int count, uint32_t flags,
                      const OutputAttributes* attributes) = 0;                                   // 10
  virtual int PutItem(OutputItem& item) = 0;                                                     // 11
  virtual int WriteRaw(const char* bytes, int count) = 0;                                        // 12
  virtual int PutCode(int code) = 0;                                                             // 13
  virtual int CarriageReturn() = 0;                                                              // 14
  virtual int NewLine() = 0;                                                                     // 15
  virtual int LineFeed() = 0;                                                                    // 16
  virtual int EjectPage() = 0;                                                                   // 17
  virtual int SetColumn(double column) = 0;                                                      // 18
  virtual int SetRow(double row) = 0;                                                            // 19
  virtual int SayAt(double row, double column, const char16_t* text, int count) = 0;             // 20
  virtual int SetDeviceName(const char16_t* name) = 0;                                           // 21
  virtual int SetPrinter(const char16_t* driver, const char16_t* device) = 0;                    // 22
  virtual void BeginCopies() = 0;                                                                // 23
  virtual int EndCopies(int count) = 0;                                                          // 24
  virtual void CancelCopies() = 0;                                                               // 25
  virtual double GetRow() = 0;                                                                   // 26
  virtual void SetRowCounter(double row) = 0;                                                    // 27
  virtual double GetColumn() = 0;                                                                // 28
  virtual double GetLineHeight() = 0;                                                            // 29
  virtual int GetColumnUnits() { return 0; }                                                     // 30
  virtual int SetColumnUnits(int) { return 0; }                                                  // 31
  virtual int SetPrinterAndName(const char16_t* driver, const char16_t* device,
                                const char16_t* name) {                                          // 32
    const int answer = SetPrinter(driver, device);
    return answer == 1 ? SetDeviceName(name) : answer;
  }
  virtual void SetPageLength(double lines) = 0;                                                  // 33

  // Conveniences over the buffer forms.
  std::u16string Name();
  std::u16string DeviceText();
};

// Copies text into a buffer of `size` characters, cut to size - 1 and always
// terminated (nothing when size is 0); answers the buffer.
char16_t* CopyToDeviceBuffer(std::u16string_view text, char16_t* buffer, int size);

// The SET state's eject-on-reposition flag: SetRow above the current row on a
// file or null device ejects the page first while it is on.
bool& EjectOnReposition();

}  // namespace vorn
