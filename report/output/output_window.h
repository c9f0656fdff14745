// The current output window: where the screen device writes. The terminal
// front end registers the terminal; the application frame its display
// window. Null while there is none (every screen output then succeeds and
// goes nowhere).
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

class IOutputWindow {
 public:
  virtual ~IOutputWindow() = default;
  // Writes count characters with the flags (3 with an empty text: a new
  // line; 2: a line feed) in the colour pair (0xFFFF: the current colours).
  virtual void WriteText(const char16_t* text, uint32_t flags, int count, uint16_t colourPair) = 0;
  virtual void MoveCursor(int row, int column) = 0;
  virtual int CursorRow() = 0;
  virtual int CursorColumn() = 0;
  virtual void Clear() = 0;
  // Waits for a key; false when the wait was cancelled.
  virtual bool WaitKey() = 0;
  virtual int VisibleRows() = 0;
  // The "More" pause of a listing that filled the window: the prompt at the
  // cursor until a key, then taken away again; false when the key cancels.
  virtual bool MorePause(std::u16string_view prompt);
  // Whether a paged listing pauses here (a terminal only while a person
  // reads it: never into a file or a pipe).
  virtual bool PausesListings() { return true; }
};

IOutputWindow*& CurrentOutputWindow();

// The routing's count of the screen lines of a paged listing (DISPLAY, TYPE ... with the pausing
// flag 0x04), counted against the output window's visible rows: a window
// full of them shows the "More" pause. A key goes on; the pause's cancel
// (Esc) ends the listing command and the program goes on after it. Any
// other output on the screen starts the count anew.
void CountConsoleLine();
void ResetConsoleLineCount();

}  // namespace vorn
