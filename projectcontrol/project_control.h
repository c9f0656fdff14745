// CProjectControl, the project manager control: one project document with
// its inner frame, driven by late binding through `_DProject` (properties
// 1-31, methods 32-60, fixed DISPIDs, one table) with the source interface
// `_DProjectEvents`. Strings cross the interface as BSTRs and are 8-bit text
// of the code page inside; name lists are VT_ARRAY|VT_BSTR the caller owns.
#pragma once
#include <memory>

#include "host/os/com_dispatch.h"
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

class CProjectControl final : public CTableDispatch, public IProjectViewInput {
 public:
  CProjectControl();

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return CTableDispatch::AddRef(); }
  ULONG Release() override { return CTableDispatch::Release(); }

  HRESULT SelectTreeItem(const char16_t* text) override;
  HRESULT SelectListRows(const int* rows, int count) override;
  HRESULT ChooseTab(int index) override;
  HRESULT DoubleClickListRow(int row) override;
  HRESULT DragTreeItemTo(const char16_t* text, LONG x, LONG y, BOOL* accepted) override;
  HRESULT DropFileNames(const char16_t* names) override;
  HRESULT DescribeViews(BSTR* text) override;

  CProjectDoc& Document() { return doc_; }

 private:
  TreeItem* FindTreeItem(const char16_t* text);

 protected:
  ~CProjectControl() override;
  HRESULT InvokeMember(const DispatchMember& member, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* exception) override;
  CProjectDoc doc_;
  std::unique_ptr<CProjectFrameWnd> frame_;
};

}  // namespace vorn::project
