// CPaletteDropTarget: the drop target of a design surface for drags from
// the palettes. A drag that offers the surface's palette format is taken
// as a copy; its drop reads the 4-byte token the drag carries (a token,
// never an address: the data is only read inside the process), finds the
// palette entry it names and hands it, with the drop point in the window's
// client pixels, to the surface's placing routine. A stale or foreign
// token places nothing. A surface that gives feedback is asked while the
// drag moves over it whether the entry may go at the point (and told when
// the drag leaves or drops, to take its marks away).
#pragma once
#include <functional>

#include "host/os/drag_drop.h"

namespace vorn {

class CControlRegisterItem;

class CPaletteDropTarget final : public IDropTarget {
 public:
  using FormatOf = std::function<UINT()>;
  // Places the entry at the client point; false when nothing was placed.
  using Place = std::function<bool(CControlRegisterItem* item, POINT client)>;
  // Whether the entry may go at the client point; a null entry: the drag
  // left or dropped.
  using Feedback = std::function<bool(CControlRegisterItem* item, POINT client)>;

  // A target registered for the window, or null when that failed.
  static CPaletteDropTarget* RegisterFor(HWND window, FormatOf format, Place place, Feedback feedback = nullptr);
  // The surface is gone: the target forgets it, leaves the window and is let go.
  void Revoke();

  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override;
  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

 private:
  CPaletteDropTarget(HWND window, FormatOf format, Place place, Feedback feedback)
      : window_(window), format_(std::move(format)), place_(std::move(place)), feedback_(std::move(feedback)) {}
  ~CPaletteDropTarget() = default;
  FORMATETC Format() const;
  // The token the drag's data carries, 0 for none.
  uint32_t DraggedToken(IDataObject* data) const;
  void EndFeedback();

  HWND window_;
  FormatOf format_;
  Place place_;
  Feedback feedback_;
  ULONG refs_ = 1;
  bool accepted_ = false;
  uint32_t token_ = 0;  // of the drag over the window
};

}  // namespace vorn
