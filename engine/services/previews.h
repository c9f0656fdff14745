// What the file previews need of other layers: the file-action command text
// of the application frame (which quotes the name safely or refuses it), the
// browse form of the work areas, the table designer and the image viewer,
// and the form layer's exchange of a previewed form's view. Each layer
// registers its part at start-up (SetPreviewServices); until then every
// opener answers "nothing made", so a preview shows its explanatory view.
#pragma once
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

struct IPreviewServices {
  virtual ~IPreviewServices() = default;
  // The command text of a file action for the kind; false when there is
  // none, or when the name cannot be quoted so that it stays one name.
  virtual bool BuildFileActionText(int kind, int action, std::u16string_view file, std::u16string& text);
  // Opens a table (or, for kind 32, a query) in a browse form within the
  // rectangle; the form window registers itself as the preview's form.
  virtual void OpenBrowseForm(std::u16string_view file, int kind, int mode, const RECT& frame);
  // Opens the table designer; answers its view window (null: none) and the
  // second document's window of its pair, when there is one.
  virtual HWND OpenTableDesignerForFile(std::u16string_view file, HWND* secondDocument);
  virtual HWND OpenImageViewer(HWND target, std::u16string_view file);
  // Gives the form window a new form view; answers the old view's window.
  virtual HWND ExchangeFormView(HWND formWindow);
};

IPreviewServices& PreviewServices();

// The table designer's preview opener, which the default services' table
// opener runs (null: none, nothing made).
using TableDesignerPreviewOpener = HWND (*)(std::u16string_view file, HWND* secondDocument);
void RegisterTableDesignerPreview(TableDesignerPreviewOpener opener);
// The image layer's opener of an image file's view inside the target, which
// the default services' image opener runs (null: none, nothing made).
using ImageViewerPreviewOpener = HWND (*)(HWND target, std::u16string_view file);
void RegisterImageViewerPreview(ImageViewerPreviewOpener opener);
void SetPreviewServices(IPreviewServices* services);  // null: the default again

}  // namespace vorn
