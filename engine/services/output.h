// What the interpreter needs of the output devices: writing text to the
// current outputs (screen, alternate file, printer) with output attributes.
// The report layer registers the real drivers at start-up; until then the
// screen output goes to standard output as UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

struct IOutputDevices {
  virtual ~IOutputDevices() = default;
  // Writes text; attributes are the output flags of the writing command.
  virtual void OutputText(std::u16string_view text, unsigned attributes) = 0;
  virtual void SetStatusText(std::u16string_view text) = 0;
};

IOutputDevices& GetOutputDevices();
void RegisterOutputDevices(IOutputDevices* devices);  // null restores standard output

inline void OutputText(std::u16string_view text, unsigned attributes = 0) {
  GetOutputDevices().OutputText(text, attributes);
}

// UTF-16 to UTF-8 for the terminal and file names (unpaired surrogates become U+FFFD).
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace vorn
