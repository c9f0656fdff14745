// CProjectControl, the project manager control: one project document with
// its inner frame, driven by late binding through `_DProject` (properties
// 1-31, methods 32-60, fixed DISPIDs, one table) with the source interface
// `_DProjectEvents`. Strings cross the interface as BSTRs and are 8-bit text
// of the code page inside; name lists are VT_ARRAY|VT_BSTR the caller owns.
// A host shows it with IOleObject::DoVerb in a window of its own (the
// control's window with the inner frame and its views), places it with
// IOleInPlaceObject and hears its events through the connection point of
// `_DProjectEvents`; the "Properties" verb shows the property page.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/os/com_dispatch.h"
#include "host/os/ole_control.h"
#include "projectcontrol/project_doc.h"
#include "projectcontrol/project_view_input.h"
#include "projectcontrol/project_views.h"

namespace vorn::project {

// {C7CF3BD7-473E-11D6-9F15-00E0987286A7} "TazraVornProj.ProjectControl.1"
inline constexpr CLSID CLSID_ProjectControl{0xC7CF3BD7, 0x473E, 0x11D6, {0x9F, 0x15, 0x00, 0xE0, 0x98, 0x72, 0x86, 0xA7}};
// {C7CF3BD8-473E-11D6-9F15-00E0987286A7} "VornProj.ProjectPropPage.1"
inline constexpr CLSID CLSID_ProjectPropPage{0xC7CF3BD8, 0x473E, 0x11D6, {0x9F, 0x15, 0x00, 0xE0, 0x98, 0x72, 0x86, 0xA7}};
// The type library {C7CF3BD4-...}, `_DProject` {C7CF3BD5-...}, `_DProjectEvents` {C7CF3BD6-...}.
inline constexpr GUID LIBID_PROJECTLib{0xC7CF3BD4, 0x473E, 0x11D6, {0x9F, 0x15, 0x00, 0xE0, 0x98, 0x72, 0x86, 0xA7}};
inline constexpr IID DIID__DProject{0xC7CF3BD5, 0x473E, 0x11D6, {0x9F, 0x15, 0x00, 0xE0, 0x98, 0x72, 0x86, 0xA7}};
inline constexpr IID DIID__DProjectEvents{0xC7CF3BD6, 0x473E, 0x11D6, {0x9F, 0x15, 0x00, 0xE0, 0x98, 0x72, 0x86, 0xA7}};

// The class of `_DProject`: its members and events.
const DispatchClass& ProjectControlClass();

class CProjectControl;

// The control's one connection point, for `_DProjectEvents` (sinks that
// answer the interface or IDispatch); it counts with its control.
class CProjectEventPoint final : public IConnectionPoint {
 public:
  explicit CProjectEventPoint(CProjectControl& owner) : owner_(owner) {}
  ~CProjectEventPoint();
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;
  // Calls the event on every sink; the arguments in their order.
  void Fire(DISPID id, std::vector<VARIANT> arguments);
  size_t SinkCount() const { return sinks_.size(); }

 private:
  struct Sink {
    DWORD cookie;
    IDispatch* events;
  };
  CProjectControl& owner_;
  std::vector<Sink> sinks_;
  DWORD lastCookie_ = 0;
};

// The property page, dialog 50: a child dialog of 250 by 62 units that edits
// nothing; and the property frame that shows it (true after OK).
std::string PropertyPageTemplate();
bool ShowPropertyFrame(HWND owner);

class CProjectControl final : public CTableDispatch,
                              public IProjectViewInput,
                              public IOleObject,
                              public IOleInPlaceObject,
                              public IConnectionPointContainer,
                              public ISpecifyPropertyPages {
 public:
  CProjectControl();

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return CTableDispatch::AddRef(); }
  ULONG Release() override { return CTableDispatch::Release(); }

  HRESULT SetClientSite(IOleClientSite*) override { return S_OK; }
  HRESULT DoVerb(LONG verb, const MSG* message, IOleClientSite* site, LONG index, HWND parent,
                 const RECT* position) override;
  HRESULT Close(DWORD saveOption) override;
  HRESULT GetWindow(HWND* window) override;
  HRESULT InPlaceDeactivate() override;
  HRESULT SetObjectRects(const RECT* position, const RECT* clip) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  HRESULT GetPages(CAUUID* pages) override;

  HRESULT SelectTreeItem(const char16_t* text) override;
  HRESULT SelectListRows(const int* rows, int count) override;
  HRESULT ChooseTab(int index) override;
  HRESULT DoubleClickListRow(int row) override;
  HRESULT DragTreeItemTo(const char16_t* text, LONG x, LONG y, BOOL* accepted) override;
  HRESULT DropFileNames(const char16_t* names) override;
  HRESULT DescribeViews(BSTR* text) override;

  CProjectDoc& Document() { return doc_; }
  CProjectFrameWnd& Frame() { return *frame_; }

 private:
  TreeItem* FindTreeItem(const char16_t* text);
  bool CreateControlWindow(HWND parent, const RECT& place);
  static LRESULT WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void FireMouseUp(UINT message, WPARAM keys, LPARAM point);
  void FireKeyPress(WPARAM character);

 protected:
  ~CProjectControl() override;
  HRESULT InvokeMember(const DispatchMember& member, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* exception) override;
  CProjectDoc doc_;
  std::unique_ptr<CProjectFrameWnd> frame_;
  CProjectEventPoint events_{*this};
  HWND window_ = nullptr;  // the control's own window, once activated
};

}  // namespace vorn::project
