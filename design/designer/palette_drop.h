// CPaletteDropTarget: the drop target of a design surface for drags from
// the palettes. A drag that offers the surface's palette format is taken
// as a copy; its drop reads the 4-byte token the drag carries (a token,
// never an address: the data is only read inside the process), finds the
// palette entry it names and hands it, with the drop point in the window's
// client pixels, to the surface's placing routine. A stale or foreign
// token places nothing.
#pragma once
#include <functional>

#include "host/os/drag_drop.h"

namespace vorn {

class CPlaceItem;

class CPaletteDropTarget final : public IDropTarget {
 public:
  using FormatOf = std::function<UINT()>;
  // Places the entry at the client point; false when nothing was placed.
  using Place = std::function<bool(CPlaceItem* item, POINT client)>;

  // A target registered for the window, or null when that failed.
  static CPaletteDropTarget* RegisterFor(HWND window, FormatOf format, Place place);
  // The surface is gone: the target forgets it, leaves the window and is let go.
  void Revoke();

  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override;
  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

 private:
  CPaletteDropTarget(HWND window, FormatOf format, Place place)
      : window_(window), format_(std::move(format)), place_(std::move(place)) {}
  ~CPaletteDropTarget() = default;
  FORMATETC Format() const;

  HWND window_;
  FormatOf format_;
  Place place_;
  ULONG refs_ = 1;
  bool accepted_ = false;
};

}  // namespace vorn
