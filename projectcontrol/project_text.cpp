// 8-bit and UTF-16 text of the project control (project_text.h).
#include "projectcontrol/project_text.h"

#include "host/os/codepage.h"

namespace vorn::project {

// Converts text between the system code page and UTF-16 by calling the system function twice,
// first for the length and then for the text, and returns an empty string when the length call
// fails.
std::u16string ToWide(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n > 0 ? n : 0), u'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string ToNarrow(std::u16string_view text) {
  // A length of zero is an error to the system call, so empty text returns early.
  if (text.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace vorn::project
