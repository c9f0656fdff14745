// The memory stream and the HIMETRIC conversions (ole_persist.h).
#include "host/os/ole_persist.h"

#include <algorithm>
#include <cstring>

namespace vorn {

// Serves a growable byte buffer as an IStream and converts between HIMETRIC units and pixels.
// Read, Write and Seek share one position, at_, which Seek or a shrinking SetSize can leave past
// the end. Each successful QueryInterface takes a reference that a Release must balance, as the
// last Release deletes the stream.
HRESULT CMemoryStream::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = iid == IID_IUnknown || iid == IID_IStream ? static_cast<IStream*>(this) : nullptr;
  if (!*out) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG CMemoryStream::Release() {
  const ULONG n = --refs_;
  if (n == 0) delete this;
  return n;
}

HRESULT CMemoryStream::Read(void* into, ULONG count, ULONG* done) {
  // Past the end this gives 0, where the bare unsigned subtraction would wrap.
  const size_t n = std::min<size_t>(count, at_ < bytes_.size() ? bytes_.size() - at_ : 0);
  if (n) std::memcpy(into, bytes_.data() + at_, n);
  at_ += n;
  if (done) *done = static_cast<ULONG>(n);
  return n == count ? S_OK : S_FALSE;
}

HRESULT CMemoryStream::Write(const void* from, ULONG count, ULONG* done) {
  // Grows only: 4 bytes written at 8 of 10 make 12, and a gap left by Seek becomes zeros.
  if (at_ + count > bytes_.size()) bytes_.resize(at_ + count);
  if (count) std::memcpy(bytes_.data() + at_, from, count);
  at_ += count;
  if (done) *done = count;
  return S_OK;
}

HRESULT CMemoryStream::Seek(int64_t move, DWORD origin, uint64_t* position) {
  const int64_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? static_cast<int64_t>(at_)
                                                                                 : static_cast<int64_t>(bytes_.size());
  if (origin > STREAM_SEEK_END || base + move < 0) return E_INVALIDARG;
  at_ = static_cast<size_t>(base + move);
  if (position) *position = at_;
  return S_OK;
}

// Leaves at_ where it was.
HRESULT CMemoryStream::SetSize(uint64_t size) {
  bytes_.resize(static_cast<size_t>(size));
  return S_OK;
}

int HimetricToPixels(LONG himetric, int pixelsPerInch) {
  // Adding 1270, half of 2540, rounds non-negative values to nearest: 26 at 96 per inch gives 3766
  // / 2540 = 1.
  return static_cast<int>((static_cast<int64_t>(himetric) * pixelsPerInch + 1270) / 2540);
}

LONG PixelsToHimetric(int pixels, int pixelsPerInch) {
  return pixelsPerInch > 0 ? static_cast<LONG>((static_cast<int64_t>(pixels) * 2540 + pixelsPerInch / 2) / pixelsPerInch)
                           : 0;
}

}  // namespace vorn
