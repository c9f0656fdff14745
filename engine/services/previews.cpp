#include "engine/services/previews.h"

namespace vorn {

bool IPreviewServices::BuildFileActionText(int, int, std::u16string_view, std::u16string&) { return false; }
void IPreviewServices::OpenBrowseForm(std::u16string_view, int, int, const RECT&) {}
HWND IPreviewServices::OpenTableDesignerForFile(std::u16string_view, HWND* secondDocument) {
  if (secondDocument) *secondDocument = nullptr;
  return nullptr;
}
HWND IPreviewServices::OpenImageViewer(HWND, std::u16string_view) { return nullptr; }
HWND IPreviewServices::ExchangeFormView(HWND) { return nullptr; }

namespace {
IPreviewServices defaultServices;
IPreviewServices* registered = &defaultServices;
}  // namespace

IPreviewServices& PreviewServices() { return *registered; }
void SetPreviewServices(IPreviewServices* services) { registered = services ? services : &defaultServices; }

}  // namespace vorn
