// The image file window: an MDI child whose view shows a picture file at
// its natural size in the top-left corner (animating a GIF of several
// frames), titled with the file's name. The file actions open picture
// files (kinds 42 to 55) in it; a file no reader here takes leaves it
// empty.
#pragma once
#include <string>

#include "app/mdi_child.h"
#include "host/framework/document.h"
#include "media/images/image_view.h"

namespace vorn {

class CImageDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CImageDoc)

 public:
  // The view reads the file: nothing is read here.
  bool OnOpenDocument(const std::u16string&) override { return true; }
};

class CImageWnd : public CSystemMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CImageWnd)

 public:
  // The view sets the title: the document's is not added.
  void OnUpdateFrameTitle(bool) override {}
};

class CImageFileView : public CImageView {
  VORN_DECLARE_DYNCREATE(CImageFileView)

 public:
  // Shows the document's file and titles the frame with its name.
  void OnInitialUpdate() override;
};

// Opens `path` in an image file window: false when the window did not open
// (the environment has no such template).
bool OpenImageWindow(const std::u16string& path);

// The environment's registration: the template's classes and the opener
// the file actions use for picture files.
void RegisterImageWindow();

}  // namespace vorn
