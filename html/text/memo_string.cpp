/*
 * Serves stretches of a memo from one zero-terminated buffer. The constructor opens a copy of the
 * field and loads the first window; EnsureCapacity reloads it when a request falls outside, so a
 * pointer it returned holds only until the next reload. The destructor closes the field.
 */
#include "html/text/memo_string.h"

#include <algorithm>

#include "engine/builtins/display_picture.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/services/blob_fields.h"
#include "platform/char_services.h"

namespace vorn {

CMemoString::CMemoString(const VarType& field, std::u16string_view pictureTemplate, std::u16string_view function,
                         IBlobFields* blobs)
    : buffer_(kInitialCapacity, 0), template_(pictureTemplate), function_(function),
      blobs_(blobs ? *blobs : GetBlobFields()) {
  field_.MakeEmpty();
  field_.MakeOwnedCopy(field);
  // Opened for reading: showing a memo changes nothing in it.
  if (blobs_.Open(field_, 1, &memoLength_) != 0) {
    // Cleared by hand, because the destructor does not run for an object whose constructor did not
    // finish.
    field_.Clear();
    RaiseError(kErrorTypeNotSupported);
  }
  FillMemoWindow(0);
}

CMemoString::~CMemoString() {
  blobs_.Close(field_);
  field_.Clear();
}

void CMemoString::FillMemoWindow(int position) {
  std::fill(buffer_.begin(), buffer_.end(), u'\0');
  windowStart_ = position;
  const size_t room = buffer_.size() - 1;
  std::string bytes(room, '\0');
  const uint32_t read = blobs_.Read(field_, static_cast<uint32_t>(position), static_cast<uint32_t>(room), bytes.data());
  bytes.resize(std::min<size_t>(read, room));
  std::u16string text = blobs_.TextOfBytes(field_, bytes);
  if (!template_.empty()) {
    CVar value;
    value.MakeEmpty();
    value.SetString(std::u16string_view(text));
    text = FormatWithTemplate(template_, function_, value);
    value.Clear();
  }
  // The picture never writes past the window: its last character stays zero.
  const size_t n = std::min(text.size(), room);
  std::copy_n(text.begin(), n, buffer_.begin());
  // Applied here as well because without a template the formatting step is skipped. Characters
  // from 256 up stay as they are.
  for (char16_t f : function_)
    if (f == u'!')
      for (size_t i = 0; i < n; ++i)
        if (buffer_[i] < 256) buffer_[i] = CharToUpper(buffer_[i]);
}

const char16_t* CMemoString::EnsureCapacity(int position, int count) {
  position = std::max(position, 0);
  count = std::max(count, 0);
  const int capacity = Capacity();
  // A request for 5,000 characters makes the buffer 5,001 long; it does not shrink again.
  if (count > capacity - 1) {
    buffer_.assign(static_cast<size_t>(count) + 1, u'\0');
    FillMemoWindow(position);
  } else if (position < windowStart_ || position >= windowStart_ + capacity - 1 ||
             count + position - windowStart_ >= capacity) {
    // With 4,097 places and the window at 0, position 4000 with 96 characters still fits; 97 would
    // run into the closing zero, so the window moves to 4000.
    FillMemoWindow(position);
  }
  return buffer_.data() + (position - windowStart_);
}

}  // namespace vorn
