#include "engine/objects/file_streams.h"

#include <algorithm>
#include <cstring>

#include "engine/interp/errors.h"
#include "engine/objects/memo_file.h"

namespace vorn {

namespace {

// The new position of a seek, kept between 0 and `length`; -1 for an
// unknown origin.
int64_t BoundedSeek(int64_t offset, int origin, uint32_t position, uint32_t length) {
  const int64_t base = SeekOrigin(origin, position, length);
  if (base < 0) return -1;
  return std::clamp<int64_t>(base + offset, 0, length);
}

}  // namespace

std::u16string_view CVarFileStream::Text() const {
  if (!cell_) return {};
  // Storing into a table field goes through the work-area layer.
  if (cell_->IsField()) RaiseErrorArg(198, "CVarFileStream on a field");
  if (!cell_->Is(kFlagCharacter)) return {};
  return cell_->View();
}

uint32_t CVarFileStream::ReadText(char16_t* buffer, uint32_t n) {
  std::u16string_view text = Text();
  if (position_ >= text.size()) return 0;
  uint32_t count = std::min<uint32_t>(n, static_cast<uint32_t>(text.size()) - position_);
  std::memcpy(buffer, text.data() + position_, count * sizeof(char16_t));
  position_ += count;
  return count;
}

uint32_t CVarFileStream::WriteText(const char16_t* text, uint32_t n) {
  if (!cell_ || n == 0) return 0;
  // Texts are shared copy-on-write, so the result is always a new text.
  std::u16string_view old = Text();
  std::u16string result(old.substr(0, position_));
  result.append(text, n);
  if (position_ + n < old.size()) result.append(old.substr(position_ + n));
  cell_->SetString(std::u16string_view(result));
  position_ += n;
  return n;
}

int64_t CVarFileStream::Seek(int64_t offset, int origin) {
  int64_t to = BoundedSeek(offset, origin, position_, Length());
  if (to >= 0) position_ = static_cast<uint32_t>(to);
  return to;
}

bool CVarFileStream::Open(std::u16string_view name, unsigned, FileException* error) {
  if (error) *error = FileException{FileCause::AccessDenied, 0, std::u16string(name)};
  return false;
}

uint32_t CMemTextFileStream::ReadText(char16_t* buffer, uint32_t n) {
  if (position_ >= Length()) return 0;
  uint32_t count = std::min(n, Length() - position_);
  std::memcpy(buffer, text_.data() + position_, count * sizeof(char16_t));
  position_ += count;
  return count;
}

uint32_t CMemTextFileStream::WriteText(const char16_t* text, uint32_t n) {
  if (n != 0) text_ += text;
  return n;
}

int64_t CMemTextFileStream::Seek(int64_t offset, int origin) {
  int64_t to = BoundedSeek(offset, origin, position_, Length());
  if (to >= 0) position_ = static_cast<uint32_t>(to);
  return to;
}

char16_t* CMemTextFileStream::ReadLine(char16_t* buffer, int maximum) {
  size_t end = text_.find(u'\n', position_);
  bool lineFeed = end != std::u16string::npos;
  if (!lineFeed) end = text_.size();
  size_t count = end - position_;
  // A line longer than the caller's room is read in pieces, losing nothing.
  if (maximum >= 0 && count > static_cast<size_t>(maximum)) {
    count = static_cast<size_t>(maximum);
    lineFeed = false;
  }
  std::memcpy(buffer, text_.data() + position_, count * sizeof(char16_t));
  buffer[count] = 0;
  position_ += static_cast<uint32_t>(count) + (lineFeed ? 1 : 0);
  if (position_ >= Length()) atEnd_ = true;
  return count == 0 ? nullptr : buffer;
}

}  // namespace vorn
