// What the interpreter needs of the output devices: writing text to the
// current outputs (screen, alternate file, printer) with output attributes,
// and the line layout that ? and ?? drive (the output column, new lines, the
// plain and the formatted writer, output fonts). Write and the new lines go
// through the routing that the output library registers at start-up
// (output_routing.h) onto the devices of device_variables.h; the screen
// device hands its text back to OutputText below, which on the terminal is
// standard output as UTF-8. Without the routing, OutputText alone.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/output_routing.h"
#include "engine/services/print_device.h"

namespace vorn {

// The STYLE letters of a printed item in its attribute record
// (OutputAttributes): B, I, U, R (superscript) and L (subscript) in the style
// byte; S in the second byte, which a printer turns into a struck-out font.
enum : uint8_t {
  kStyleBold = 1, kStyleItalic = 2, kStyleRaised = 4, kStyleUnderline = 8, kStyleLowered = 16,
};
constexpr uint8_t kStyleStrikeout = 0x10;  // in the second byte

// Flags of the writers.
enum : uint32_t {
  kPrintOutput = 0x40,          // added by the print commands when they write
  kPrintRight = 0x1000,         // right-justify in the width
  kPrintCentre = 0x2000,        // centre in the width
  kPrintSemicolonBreaks = 0x4000,
};
// A mode bit of OutputToDevices: the new lines do not run ON PAGE (EJECT
// PAGE runs it itself after the empty lines it writes).
constexpr unsigned kNewLineHoldsOnPage = kOutputHoldsOnPage;

// A font as STYLE describes it.
struct OutputFont {
  std::u16string face;
  int size = 12;
  uint8_t styleBits = 0;
  uint8_t charSet = 0;
};

// The defaults of the layout methods treat the outputs as one character
// device written through OutputText: they keep the output column, move
// forward with blanks, and start a new line (padded) to move backward.
struct IOutputDevices {
  virtual ~IOutputDevices() = default;
  // The screen's writer (what the screen device shows); attributes are the
  // output flags of the writing command.
  virtual void OutputText(std::u16string_view text, unsigned attributes) = 0;
  virtual void SetStatusText(std::u16string_view text) = 0;
  // The progress line of long work under SET TALK (running counts, the
  // engine's reports), where a window's status bar shows them; the empty
  // text, or ClearProgressLine, takes it away. `passing`: a text that only
  // stands for a moment (the first record's count, the byte count after each
  // piece of a file copy), which a log of lines leaves out. The defaults use
  // the status text; the terminal draws a line of its own.
  virtual void ShowProgressLine(std::u16string_view text, bool passing = false) {
    (void)passing;
    SetStatusText(text);
  }
  virtual void ClearProgressLine() {}

  // Where the next character goes (the print commands mirror it in _PCOLNO).
  virtual double OutputColumn();
  virtual void SetOutputColumn(double column);
  // Starts a new line on every active device: as many line ends as
  // _PSPACING, each counted in _PLINENO and _PAGENO (CountNewLine).
  virtual void OutputToDevices(unsigned mode);
  // The plain writer: the whole text at the column (tabs to the next stop;
  // CR/LF, and ";" with kPrintSemicolonBreaks, start a new line through
  // OutputToDevices); answers the characters consumed. endedLine asks for
  // a new line once the item stops (the default starts its new lines itself
  // and never asks).
  virtual uint32_t WritePlain(std::u16string_view text, uint32_t flags, const OutputAttributes& attributes,
                              bool& endedLine);
  // The formatted writer: one line of the text fitted into width columns
  // (BreakLine), aligned by the flags; answers the characters consumed and
  // clears firstLine.
  virtual uint32_t WriteFormatted(std::u16string_view text, uint32_t flags, const OutputAttributes& attributes,
                                  double width, bool& firstLine);
  // Output fonts by number (1 up): the number of a matching font, registering
  // it under the next free number when none matches.
  virtual int FindOrRegisterFont(const OutputFont& font);
  // The font of a number, or null when it is not registered or not usable.
  virtual const OutputFont* OutputFontOf(int number);

  // Closes the redirected output (the printer device when it is not the
  // default one, and the alternate file); nothing while there is none.
  virtual void CloseRedirectedOutput() {}
  // CLEAR: empties the output window. On a terminal the default writes the
  // clear-screen sequence; on a pipe or a file it writes nothing.
  virtual void ClearOutputWindow();

  // Writes through OutputText and follows the column (what every write of
  // the defaults uses; the free OutputText below goes through it too);
  // style: how the devices besides the screen print it (null: plainly).
  void Write(std::u16string_view text, unsigned attributes, const OutputAttributes* style = nullptr);
  // The same on the screen alone.
  void WriteScreen(std::u16string_view text, unsigned attributes);
  // The screen's line was ended by a device of the routing (a page eject's
  // line ends): the column starts again at 0.
  void FollowLineEnd() { FollowColumn(u"\n"); }
  // Before a message goes to standard error: ends an open output line (the
  // line feed that the next ? would write, which then writes none) and
  // flushes standard output. lineEndedByUser: the line is already ended on
  // the screen (Enter after a prompt), so the next line feed is left out.
  virtual void EndLineForMessage(bool lineEndedByUser = false);
  // The screen's line is taken by something else (the line being typed at
  // the prompt): the next line feed of the output is written after all.
  void LineTakenOnScreen() { lineEndedEarly_ = false; }

 protected:
  double column_ = 0;        // where the next character goes
  uint32_t written_ = 0;     // characters written on the device's line
  bool lineEndedEarly_ = false;  // EndLineForMessage wrote the next line feed
  std::vector<OutputFont> fonts_;
  // One new line on every active device.
  void NewLineOnDevices(unsigned mode = 0);
  // The line's column after the text.
  void FollowColumn(std::u16string_view text);
  // Brings the device's line up to the logical column.
  void CatchUpColumn();
};

// The output colour table: colour values (red in the low byte, then green,
// then blue) by index; the first 18 are the built-in colours, DEFINE COLOR
// and new colours of colour texts take entries from the next free index on.
struct OutputColors {
  uint32_t colors[256] = {};
  uint8_t nextFree = 18;
  // The entry a new colour takes; once entries 0 to 254 are in use, entry
  // 255 again and again, so the built-in entries are never taken.
  uint8_t TakeEntry() { return nextFree < 255 ? nextFree++ : nextFree; }
};
OutputColors& OutputColorTable();

IOutputDevices& GetOutputDevices();
void RegisterOutputDevices(IOutputDevices* devices);  // null restores standard output
// CLEAR in an output window of a front end's own (the application frame's):
// called by ClearOutputWindow before the terminal is cleared; null: none.
void RegisterOutputWindowClearer(void (*clear)());

inline void OutputText(std::u16string_view text, unsigned attributes = 0) {
  GetOutputDevices().Write(text, attributes);
}

// UTF-16 to UTF-8 for the terminal and file names (unpaired surrogates become U+FFFD).
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace vorn
