// The current output window: where the screen device writes. The terminal
// front end registers the terminal; the application frame its display
// window. Null while there is none (every screen output then succeeds and
// goes nowhere).
#pragma once
#include <cstdint>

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
};

IOutputWindow*& CurrentOutputWindow();

}  // namespace vorn
