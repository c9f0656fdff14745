// CEditImageTag: the properties of one image of the HTML text editor
// (1270): its source (200) and alternative text (202), its size (204, 205:
// 1 to 4096), border (206) and spacing (209, 210: 0 to 1024) in validated
// spin edits, and its alignment (208, nine words). Apply (500) and OK write
// all eight values through the editor's image-tag interface and have it
// lay the image out again; 201 browses for a picture, 203 takes the
// picture's own size, 207 resets the spacing and the alignment.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/range_dialog.h"
#include "html/text/format_html.h"

namespace vorn {

inline constexpr UINT kImageTagTemplate = 1270;
inline constexpr int kImageSource = 200, kImageBrowse = 201, kImageAlt = 202, kImageOwnSize = 203,
                     kImageWidth = 204, kImageHeight = 205, kImageBorder = 206, kImageReset = 207,
                     kImageAlign = 208, kImageHSpace = 209, kImageVSpace = 210, kImageApply = 500;
inline constexpr int kLargestImageSide = 4096, kLargestImageSpacing = 1024;
inline constexpr std::array<std::u16string_view, 9> kImageAlignWords = {
    u"bottom", u"left", u"middle", u"right", u"top", u"texttop", u"absmiddle", u"baseline", u"absbottom"};

// The picture file a source names: the text after "file:///" when it holds
// it, else the text.
std::u16string ImageSourcePath(std::u16string_view source);

class CEditImageTag : public CSavePositionDialog, public CValidateDialog, public ValidatedDialogButtons {
  VORN_MESSAGE_MAP()

 public:
  CEditImageTag(CWnd* parent, IHtmlImgTagProps* tag);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1585; }

  // False when a field holds a value outside its range (it is said, and
  // the field takes the focus); nothing is written then.
  bool Apply();
  void BrowseImage();
  // False (message 188 with the path shown) when the picture cannot be read.
  bool UseImageSize();
  void ResetLayout();

  IHtmlImgTagProps* tag;
  std::array<CValidSpin, 5> spins;

 private:
  void OnApply() { Apply(); }
  void OnBrowse() { BrowseImage(); }
  void OnOwnSize() { UseImageSize(); }
  void OnReset() { ResetLayout(); }
  void OnSpinKillFocus(UINT id);
  LRESULT OnRecheck(WPARAM item, LPARAM);
  int FieldValue(int item);
  CValidSpin* SpinOf(int item);
  bool FieldsValid();
};

// True when the dialog ended with IDOK.
bool RunEditImageTagDialog(HWND editorWindow, IHtmlImgTagProps* tag);

}  // namespace vorn
