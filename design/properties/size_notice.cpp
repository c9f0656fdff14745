/*
 * Looks up a file's size on disk and shows it with the file's name in an information box.
 */
#include "design/properties/size_notice.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/builtins/file_functions.h"
#include "engine/services/app.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kNoticeCaption = 33570, kNoticeText = 33571;
constexpr unsigned kInformationIcon = 0x40;
}  // namespace

std::u16string ExecutableSizeNoticeText(std::u16string_view file, uint64_t size) {
  // The separators go into the digit string in place: 1234567 reads 1,234,567 where the separator
  // is a comma.
  std::u16string digits = Utf8ToUtf16(std::to_string(size));
  InsertThousandsSeparators(digits);
  return StrPrintfRes(kNoticeText, {file, digits});
}

void ShowExecutableSizeNotice(std::u16string_view file) {
  std::error_code error;
  // With the error code argument a failed lookup does not throw; the notice still appears, with a
  // size of 0.
  const uint64_t size = std::filesystem::file_size(ResolveWindowsPath(file), error);
  App().MessageBox(ExecutableSizeNoticeText(file, error ? 0 : size), ResourceString(kNoticeCaption), kInformationIcon);
}

}  // namespace vorn
