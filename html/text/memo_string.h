// The window onto a memo field through which the Text control shows it
// (CMemoString): a buffer of 4,097 characters at first, filled from a
// position of the memo with the control's picture template and function
// applied, grown and filled again only when a request falls outside it. A
// memo longer than the window is read only as far as it is asked for.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"

namespace vorn {

struct IBlobFields;

class CMemoString {
 public:
  static constexpr int kInitialCapacity = 4097;

  // Opens the memo of `field` (a copy of the cell is kept) through `blobs`
  // (the registered blob service when null) and fills the window from 0.
  CMemoString(const VarType& field, std::u16string_view pictureTemplate, std::u16string_view function,
              IBlobFields* blobs = nullptr);
  ~CMemoString();
  CMemoString(const CMemoString&) = delete;
  CMemoString& operator=(const CMemoString&) = delete;

  // The buffer address of memo character `position`, the window holding
  // `count` characters from there (negative values count as 0).
  const char16_t* EnsureCapacity(int position, int count);

  int Capacity() const { return static_cast<int>(buffer_.size()); }
  int WindowStart() const { return windowStart_; }
  uint32_t MemoLength() const { return memoLength_; }
  const char16_t* Buffer() const { return buffer_.data(); }

 private:
  void FillMemoWindow(int position);

  std::vector<char16_t> buffer_;  // capacity characters, the last always zero
  int windowStart_ = 0;
  std::u16string template_;
  std::u16string function_;
  CVar field_{};
  uint32_t memoLength_ = 0;
  IBlobFields& blobs_;
};

}  // namespace vorn
