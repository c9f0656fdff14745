// What a host needs of an in-process control that shows itself in a window
// of the host: IOleObject (a verb activates the control in a parent window
// at a rectangle; the "Properties" verb shows its property pages; Close
// takes its window away), IOleInPlaceObject (the control's window and its
// new place), ISpecifyPropertyPages (the classes of its pages), and the
// connection points through which the control raises the events of its
// source interface on the sinks a host advised. Only the members the hosts
// and controls of this system call are declared.
#pragma once
#include "host/os/com.h"
#include "host/os/user_types.h"

namespace vorn {

inline constexpr IID IID_IOleObject{0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IOleWindow{0x00000114, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IOleInPlaceObject{0x00000113, 0x0000, 0x0000,
                                           {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IConnectionPointContainer{0xB196B284, 0xBAB4, 0x101A,
                                                   {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPoint{0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_ISpecifyPropertyPages{0xB196B28B, 0xBAB4, 0x101A,
                                               {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

// Verbs of IOleObject::DoVerb.
inline constexpr LONG OLEIVERB_PRIMARY = 0, OLEIVERB_SHOW = -1, OLEIVERB_OPEN = -2, OLEIVERB_UIACTIVATE = -4,
                      OLEIVERB_INPLACEACTIVATE = -5,
                      OLEIVERB_PROPERTIES = -7;
inline constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1;
inline constexpr HRESULT OLEOBJ_E_NOVERBS = static_cast<HRESULT>(0x80040180u),
                         CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u),
                         CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);

struct IOleClientSite;  // the host's side of a site; none of its members is called here

struct IOleObject : IUnknown {
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  // OLEIVERB_INPLACEACTIVATE and OLEIVERB_SHOW make the control's window a
  // child of `parent` at `position`; OLEIVERB_PROPERTIES shows its pages.
  virtual HRESULT DoVerb(LONG verb, const MSG* message, IOleClientSite* site, LONG index, HWND parent,
                         const RECT* position) = 0;
  virtual HRESULT Close(DWORD saveOption) = 0;
  // The control's miscellaneous status bits (OLEMISC_*, ole_persist.h);
  // none unless the control says so.
  virtual HRESULT GetMiscStatus(DWORD /*aspect*/, DWORD* status) {
    if (!status) return E_POINTER;
    *status = 0;
    return S_OK;
  }

 protected:
  ~IOleObject() = default;
};

struct IOleWindow : IUnknown {
  virtual HRESULT GetWindow(HWND* window) = 0;

 protected:
  ~IOleWindow() = default;
};

struct IOleInPlaceObject : IOleWindow {
  virtual HRESULT InPlaceDeactivate() = 0;
  virtual HRESULT SetObjectRects(const RECT* position, const RECT* clip) = 0;

 protected:
  ~IOleInPlaceObject() = default;
};

// A counted array of class ids in memory of the task allocator.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

struct ISpecifyPropertyPages : IUnknown {
  virtual HRESULT GetPages(CAUUID* pages) = 0;

 protected:
  ~ISpecifyPropertyPages() = default;
};

// Puts a control that shows itself in a window of its host at `place`
// (its IOleInPlaceObject); nothing for a control without one.
inline void PlaceInPlaceObject(IUnknown* control, const RECT& place) {
  IOleInPlaceObject* placed = nullptr;
  if (!control || FAILED(control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&placed))) || !placed)
    return;
  placed->SetObjectRects(&place, &place);
  placed->Release();
}

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  // The sink is asked for the point's interface (or IDispatch); the cookie
  // names the connection for Unadvise.
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;

 protected:
  ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
  virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

 protected:
  ~IConnectionPointContainer() = default;
};

}  // namespace vorn
