/*
 * Turns a dragged data object into a type, a name and an effect, then lets the form's handlers
 * change or refuse that offer. DragEnter reads the data object once and keeps the result in drag_
 * and the answered effect in remembered_. DragOver, DragLeave and Drop work from those two and do
 * not read the data object again, so DragEnter has to come first in a drag. While remembered_ is
 * none, DragOver and DragLeave fire nothing.
 */
#include "forms/core/form_drop_target.h"

#include <algorithm>

#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "host/os/clipboard.h"
#include "host/os/global_memory.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr size_t kDragTextLimit = 260;

// The block of a format, or nothing; the medium is released by the caller.
bool FetchBlock(IDataObject* data, UINT format, STGMEDIUM* medium) {
  FORMATETC request{static_cast<WORD>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  *medium = STGMEDIUM{};
  return data->QueryGetData(&request) == S_OK && data->GetData(&request, medium) == S_OK && medium->hGlobal;
}

// A dragged control: two wide texts, each ending inside the block; each is
// cut at 260 characters.
bool ReadControlBlock(HGLOBAL block, FormDragData& drag) {
  // Counts whole wide characters, so an odd last byte is left out. For a block of 12 bytes holding
  // A B 0 x y 0, units is 6, typeEnd is at 2 and nameEnd at 5, which gives a type of 2 characters
  // and a name of 5 - 2 - 1 = 2.
  const size_t units = GlobalSize(block) / sizeof(char16_t);
  const auto* text = static_cast<const char16_t*>(GlobalLock(block));
  if (!text) return false;
  const char16_t* end = text + units;
  const char16_t* typeEnd = std::find(text, end, u'\0');
  // When the first zero is not found, typeEnd + 1 would lie past the block, so the second search
  // is skipped.
  const char16_t* nameEnd = typeEnd == end ? end : std::find(typeEnd + 1, end, u'\0');
  const bool sound = typeEnd != end && nameEnd != end;
  if (sound) {
    drag.type.assign(text, std::min<size_t>(static_cast<size_t>(typeEnd - text), kDragTextLimit));
    drag.name.assign(typeEnd + 1, std::min<size_t>(static_cast<size_t>(nameEnd - typeEnd - 1), kDragTextLimit));
  }
  GlobalUnlock(block);
  return sound;
}

// Plain text of 1 to 260 bytes (its end inside the block), widened.
bool ReadTextBlock(HGLOBAL block, FormDragData& drag) {
  const size_t size = GlobalSize(block);
  const auto* text = static_cast<const unsigned char*>(GlobalLock(block));
  if (!text) return false;
  const unsigned char* end = std::find(text, text + size, '\0');
  const size_t length = static_cast<size_t>(end - text);
  // Unlike a control's texts, a longer text is refused and not cut: 260 bytes pass, 261 do not. A
  // text that fills the block without a zero is refused too.
  const bool sound = length >= 1 && length <= kDragTextLimit && end != text + size;
  if (sound) {
    drag.type = u"F";
    // Each byte becomes one character of the same value, with no code page conversion. Reading as
    // unsigned char keeps 0xE9 at 0x00E9; a signed char would widen it to 0xFFE9.
    drag.name.assign(text, text + length);
  }
  GlobalUnlock(block);
  return sound;
}

}  // namespace

UINT DragControlFormat() {
  // Registering the same name gives the same number in every process of the session, so a palette
  // and a form agree on the format. The static keeps it after the first call.
  static const UINT format = RegisterClipboardFormatW(u"CF_TAZRA_DRAGDROP_CONTROL");
  return format;
}

// The formats are tried in a fixed order: control, file list, text. The first block that can be
// fetched decides, so a control block that turns out unreadable does not fall back to the text
// beside it.
FormDragData ReadFormDragData(IDataObject* data, DWORD keyState) {
  FormDragData drag;
  if (!data) return drag;
  STGMEDIUM medium{};
  if (FetchBlock(data, DragControlFormat(), &medium)) {
    if (ReadControlBlock(medium.hGlobal, drag))
      drag.effect = (keyState & (MK_CONTROL | MK_SHIFT)) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    ReleaseStgMedium(&medium);
  } else if (FetchBlock(data, CF_HDROP, &medium)) {
    auto drop = static_cast<HDROP>(medium.hGlobal);
    char16_t name[kDragTextLimit + 1] = {};
    // The index 0xFFFFFFFF asks for the number of files. Only file 0 is named, however many are
    // dragged.
    if (DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0) > 0 && DragQueryFileW(drop, 0, name, kDragTextLimit + 1) > 0) {
      drag.type = u"F";
      drag.name = name;
      drag.effect = DROPEFFECT_COPY;
      drag.fileDrop = true;
    }
    ReleaseStgMedium(&medium);
  } else if (FetchBlock(data, CF_TEXT, &medium)) {
    if (ReadTextBlock(medium.hGlobal, drag)) drag.effect = DROPEFFECT_COPY;
    ReleaseStgMedium(&medium);
  }
  if (drag.effect == DROPEFFECT_NONE) drag = FormDragData{};
  return drag;
}

ULONG FormDropTarget::Release() {
  // The count is copied first because the member is gone after the delete. It starts at 1, which
  // is the creator's own reference.
  const ULONG n = --count_;
  if (n == 0) delete this;
  return n;
}

void FormDropTarget::FormPoint(POINTL point, double* x, double* y) {
  POINT p{point.x, point.y};
  CTazraFormView* view = form_->View();
  if (view && view->hwnd) ScreenToClient(view->hwnd, &p);
  IControlContainer* container = view ? static_cast<IControlContainer*>(view) : form_;
  *x = container->ConvertX(kMetricPixels, container->Metric(), p.x);
  *y = container->ConvertY(kMetricPixels, container->Metric(), p.y);
}

// With no result, or one that is not a number, the effect stays as the caller set it, so callers
// put their default in before the call.
void TakeDropEffect(const EventResult& result, DWORD* effect) {
  if (!result) return;
  const CVar& v = result.Value();
  if (v.type == kTypeInteger || v.type == kTypeNumber) *effect = static_cast<DWORD>(v.ToDouble());
}

HRESULT FormDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  // Cleared before the form is asked, so a form that takes no drops does not keep the type and
  // name of an earlier drag.
  drag_ = FormDragData{};
  DWORD answer = DROPEFFECT_NONE;
  ISupports* object = form_->LanguageObject();
  if (object && form_->AcceptsDrops()) {
    drag_ = ReadFormDragData(data, keyState);
    answer = drag_.effect;
    if (answer != DROPEFFECT_NONE) {
      double x = 0, y = 0;
      FormPoint(point, &x, &y);
      TakeDropEffect(FireEvent32(object, x, y, drag_.type.c_str(), drag_.name.c_str()), &answer);
    }
  }
  remembered_ = answer;
  if (effect) *effect = answer;
  return S_OK;
}

HRESULT FormDropTarget::DragOver(DWORD, POINTL point, DWORD* effect) {
  // Each move starts from DragEnter's answer and does not store its own: a handler that answers 0
  // at one point refuses only that point. Only exactly copy or move fires the event; another
  // remembered value is handed back as it is.
  DWORD answer = remembered_;
  ISupports* object = form_->LanguageObject();
  if (object && (remembered_ == DROPEFFECT_COPY || remembered_ == DROPEFFECT_MOVE)) {
    double x = 0, y = 0;
    FormPoint(point, &x, &y);
    TakeDropEffect(FireEvent33(object, x, y, drag_.type.c_str(), drag_.name.c_str()), &answer);
  }
  if (effect) *effect = answer;
  return S_OK;
}

HRESULT FormDropTarget::DragLeave() {
  if (remembered_ != DROPEFFECT_NONE)
    if (ISupports* object = form_->LanguageObject()) FireEvent34(object);
  remembered_ = DROPEFFECT_NONE;
  return S_OK;
}

HRESULT FormDropTarget::Drop(IDataObject*, DWORD, POINTL point, DWORD* effect) {
  const DWORD allowed = effect ? *effect : DROPEFFECT_NONE;
  // A remembered move with an incoming copy and move is 2 | 3 = 3, which has the copy bit and goes
  // on to the event; 2 | 2 = 2 ends below as a move, without onDrop.
  const DWORD offered = remembered_ | allowed;
  remembered_ = DROPEFFECT_NONE;
  if (!(offered & (DROPEFFECT_COPY | DROPEFFECT_LINK))) {
    if (effect) *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  DWORD answer = allowed;
  ISupports* object = form_->LanguageObject();
  // Files arrive as WM_DROPFILES at the view.
  if (object && !drag_.fileDrop && !drag_.type.empty() && !drag_.name.empty()) {
    double x = 0, y = 0;
    FormPoint(point, &x, &y);
    EventResult result = FireEvent35(object, x, y, drag_.type.c_str(), drag_.name.c_str());
    // Here the answer is a logical, not an effect number: false turns the drop into none, while
    // true or a value of another type leaves the incoming effect.
    if (result && result.Value().type == kTypeLogical) answer = result.Value().Int() ? allowed : DROPEFFECT_NONE;
  }
  if (effect) *effect = answer;
  return S_OK;
}

}  // namespace vorn
