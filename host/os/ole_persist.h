// What a host needs to keep and show an in-process control beyond its
// window: a byte stream (IStream) and the ready memory stream over a byte
// string, the persistence interfaces through which a control saves its
// state into a stream and loads it again (IPersistStream,
// IPersistStreamInit), the drawing interface of a control that paints into
// the host's device context (IViewObject2), the site a host gives its
// control (IOleClientSite, whose IDispatch answers the ambient
// properties) and the miscellaneous status bits a control declares. Only
// the members the hosts and controls of this system call are declared.
#pragma once
#include <string>

#include "host/os/com.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

inline constexpr IID IID_IStream{0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersistStream{0x00000109, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersistStreamInit{0x7FD52380, 0x4E07, 0x101B,
                                            {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
inline constexpr IID IID_IViewObject2{0x00000127, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IOleClientSite{0x00000118, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The ambient property a control reads to learn whether its form runs.
inline constexpr DISPID DISPID_AMBIENT_USERMODE = -709;
// Miscellaneous status bits of a control.
inline constexpr DWORD OLEMISC_ONLYICONIC = 0x2, OLEMISC_INVISIBLEATRUNTIME = 0x400;
inline constexpr DWORD STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2;

struct IStream : IUnknown {
  // Fewer bytes than asked at the end; `done` may be null.
  virtual HRESULT Read(void* into, ULONG count, ULONG* done) = 0;
  virtual HRESULT Write(const void* from, ULONG count, ULONG* done) = 0;
  // The new position goes to `position` (may be null).
  virtual HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) = 0;
  virtual HRESULT SetSize(uint64_t size) = 0;

 protected:
  ~IStream() = default;
};

struct IPersist : IUnknown {
  virtual HRESULT GetClassID(CLSID* id) = 0;

 protected:
  ~IPersist() = default;
};

struct IPersistStream : IPersist {
  virtual HRESULT IsDirty() = 0;  // S_OK when changed since the last save, S_FALSE otherwise
  virtual HRESULT Load(IStream* from) = 0;
  virtual HRESULT Save(IStream* into, BOOL clearDirty) = 0;
  virtual HRESULT GetSizeMax(uint64_t* size) = 0;

 protected:
  ~IPersistStream() = default;
};

struct IPersistStreamInit : IPersist {
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* from) = 0;
  virtual HRESULT Save(IStream* into, BOOL clearDirty) = 0;
  virtual HRESULT GetSizeMax(uint64_t* size) = 0;
  virtual HRESULT InitNew() = 0;

 protected:
  ~IPersistStreamInit() = default;
};

struct RECTL {
  LONG left, top, right, bottom;
};
struct SIZEL {
  LONG cx, cy;
};

struct IViewObject2 : IUnknown {
  // Draws the aspect into `dc` at `bounds` (device units of `dc`).
  virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, void* targetDevice, HDC targetInfo, HDC dc,
                       const RECTL* bounds, const RECTL* metafileBounds) = 0;
  // The natural size in HIMETRIC units (2540 to the inch).
  virtual HRESULT GetExtent(DWORD aspect, LONG index, void* targetDevice, SIZEL* size) = 0;

 protected:
  ~IViewObject2() = default;
};

// The host's side of a control's site: a control asks it for IDispatch to
// read the ambient properties.
struct IOleClientSite : IUnknown {
 protected:
  ~IOleClientSite() = default;
};

// A stream over bytes it owns, positioned at its start; `Bytes` gives them.
class CMemoryStream final : public IStream {
 public:
  explicit CMemoryStream(std::string bytes = {}) : bytes_(std::move(bytes)) {}
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override;
  HRESULT Read(void* into, ULONG count, ULONG* done) override;
  HRESULT Write(const void* from, ULONG count, ULONG* done) override;
  HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) override;
  HRESULT SetSize(uint64_t size) override;
  const std::string& Bytes() const { return bytes_; }

 private:
  ~CMemoryStream() = default;
  std::string bytes_;
  size_t at_ = 0;
  ULONG refs_ = 1;
};

// HIMETRIC units and screen pixels at the screen's pixels per inch.
int HimetricToPixels(LONG himetric, int pixelsPerInch);
LONG PixelsToHimetric(int pixels, int pixelsPerInch);

}  // namespace vorn
