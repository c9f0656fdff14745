/*
 * Turns OLE drags over one design window into calls of the surface's placing routine. RegisterFor
 * ties a target to the window, DragEnter checks the format and keeps the token, DragOver answers
 * from both while the mouse moves, and Drop reads the token afresh from the dropped data. After
 * Revoke an entering drag is refused and a drop places nothing.
 */
#include "design/designer/palette_drop.h"

#include <cstdint>
#include <cstring>

#include "design/designer/place_item.h"
#include "host/os/global_memory.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// A token of a list the palette has rebuilt since, or of no palette, names
// no entry.
CControlRegisterItem* ItemOfToken(uint32_t token) {
  IPaletteTools* tools = PaletteTools();
  return token && tools ? tools->ItemOfToken(token) : nullptr;
}

}  // namespace

CPaletteDropTarget* CPaletteDropTarget::RegisterFor(HWND window, FormatOf format, Place place, Feedback feedback) {
  auto* target = new CPaletteDropTarget(window, std::move(format), std::move(place), std::move(feedback));
  if (RegisterDragDrop(window, target) != S_OK) {
    // RegisterDragDrop kept no reference on failure, so this gives up the one from construction
    // and deletes the target.
    target->Release();
    return nullptr;
  }
  return target;
}

void CPaletteDropTarget::Revoke() {
  // The routines are cleared before the window is left, and Release comes last because it may
  // delete the object.
  place_ = nullptr;
  feedback_ = nullptr;
  if (window_ && IsWindow(window_)) RevokeDragDrop(window_);
  window_ = nullptr;
  Release();
}

ULONG CPaletteDropTarget::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

FORMATETC CPaletteDropTarget::Format() const {
  return {static_cast<WORD>(format_ ? format_() : 0), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

uint32_t CPaletteDropTarget::DraggedToken(IDataObject* data) const {
  const FORMATETC format = Format();
  STGMEDIUM medium{};
  if (!data || data->GetData(&format, &medium) != S_OK) return 0;
  uint32_t token = 0;
  // GlobalSize may report more than was asked for, so any block of at least 4 bytes will do; a
  // smaller one leaves the token 0, which names no entry.
  if (medium.hGlobal && GlobalSize(medium.hGlobal) >= sizeof token)
    if (const void* bytes = GlobalLock(medium.hGlobal)) {
      std::memcpy(&token, bytes, sizeof token);
      GlobalUnlock(medium.hGlobal);
    }
  ReleaseStgMedium(&medium);
  return token;
}

void CPaletteDropTarget::EndFeedback() {
  // Called through a copy, since the routine may lead to Revoke, which clears feedback_ during the
  // call.
  const Feedback feedback = feedback_;
  if (feedback) feedback(nullptr, POINT{0, 0});
}

HRESULT CPaletteDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  const FORMATETC format = Format();
  accepted_ = place_ && data && data->QueryGetData(&format) == S_OK;
  token_ = accepted_ ? DraggedToken(data) : 0;
  return DragOver(keys, point, effect);
}

HRESULT CPaletteDropTarget::DragOver(DWORD, POINTL point, DWORD* effect) {
  *effect = accepted_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  if (!accepted_ || !feedback_) return S_OK;
  POINT at{point.x, point.y};
  ScreenToClient(window_, &at);
  const Feedback feedback = feedback_;
  // To the routine a null entry means that the drag has left, so a stale token is refused here
  // without asking it.
  CControlRegisterItem* item = ItemOfToken(token_);
  *effect = item && feedback(item, at) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT CPaletteDropTarget::DragLeave() {
  accepted_ = false;
  token_ = 0;
  EndFeedback();
  return S_OK;
}

HRESULT CPaletteDropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) {
  *effect = DROPEFFECT_NONE;
  accepted_ = false;
  token_ = 0;
  EndFeedback();
  if (!place_ || !data) return S_OK;
  CControlRegisterItem* item = ItemOfToken(DraggedToken(data));
  if (!item) return S_OK;
  POINT at{point.x, point.y};
  ScreenToClient(window_, &at);
  // The surface may go while it places: the routine is kept for the call.
  const Place place = place_;
  if (place(item, at)) *effect = DROPEFFECT_COPY;
  return S_OK;
}

}  // namespace vorn
