/*
 * Keeps one current service object and two opener functions. The base class methods answer that
 * nothing was made, except that the table and image openers forward to a registered function when
 * there is one.
 */
#include "engine/services/previews.h"

namespace vorn {

bool IPreviewServices::BuildFileActionText(int, int, std::u16string_view, std::u16string&) { return false; }
void IPreviewServices::OpenBrowseForm(std::u16string_view, int, int, const RECT&) {}
namespace {
TableDesignerPreviewOpener tablePreviewOpener = nullptr;
ImageViewerPreviewOpener imagePreviewOpener = nullptr;
}  // namespace

void RegisterTableDesignerPreview(TableDesignerPreviewOpener opener) { tablePreviewOpener = opener; }
void RegisterImageViewerPreview(ImageViewerPreviewOpener opener) { imagePreviewOpener = opener; }

HWND IPreviewServices::OpenTableDesignerForFile(std::u16string_view file, HWND* secondDocument) {
  // Cleared first, so the caller reads null, not a stale handle, when no opener is registered.
  if (secondDocument) *secondDocument = nullptr;
  return tablePreviewOpener ? tablePreviewOpener(file, secondDocument) : nullptr;
}
HWND IPreviewServices::OpenImageViewer(HWND target, std::u16string_view file) {
  return imagePreviewOpener ? imagePreviewOpener(target, file) : nullptr;
}
HWND IPreviewServices::ExchangeFormView(HWND) { return nullptr; }

namespace {
IPreviewServices defaultServices;
// Stays non-null because SetPreviewServices turns null into the default object; PreviewServices
// dereferences it unchecked.
IPreviewServices* registered = &defaultServices;
}  // namespace

IPreviewServices& PreviewServices() { return *registered; }
void SetPreviewServices(IPreviewServices* services) { registered = services ? services : &defaultServices; }

}  // namespace vorn
