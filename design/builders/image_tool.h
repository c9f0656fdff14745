// The picture builders: CImageTool edits a text that names a picture (a
// resource of a library, "resource #120" or "resource NAME library"; a
// file, "filename c:\pics\a.bmp", a source alias allowed; a binary field,
// "binary ALIAS->FIELD") in four modes: 0 an object's picture, 1 a button
// bitmap (with the ":2" check box), 2 an Image's dataSource (the binary
// kind offered), 3 an icon. Its browse button picks a file, a field, or a
// resource in CTazraBitmaps, which lists a library's bitmaps or icons
// (CExeScan) and previews the chosen one. OK checks that the file exists
// and holds no wildcard, that the library loads and holds the resource.
#pragma once
#include <string>

#include "design/dialogs/save_position_dialog.h"
#include <vector>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kImageToolTemplate = 1201, kButtonImageToolTemplate = 1220, kResourcePickerTemplate = 1204;
enum ImageToolMode : int { kImagePicture = 0, kImageButton = 1, kImageDataSource = 2, kImageIcon = 3 };
enum ImageSourceKind : int { kImageResource = 0, kImageFile = 1, kImageBinary = 2 };

// A picture text read: its kind, the source after the keyword, and (mode
// 1) whether the keyword carried ":2". A first word that names no kind
// makes the whole text a file name.
struct ImageText {
  int kind = kImageFile;
  std::u16string source;
  bool second = false;
};
ImageText ReadImageText(std::u16string_view value, int mode);

// The names of one resource type of a library file, numbered ones as
// their numbers (`numeric` true); false when the file is no library or
// holds none of the type.
struct ScannedResource {
  std::u16string name;
  bool numeric = false;
};
bool ScanLibraryResources(const std::u16string& path, int type, std::vector<ScannedResource>& out);
// The program's own library of pictures: its folder and string 33723.
std::u16string DefaultPictureLibrary();

class CImageTool : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CImageTool(int mode, std::u16string& value, ISupports* object, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return mode == kImageButton ? 1497 : mode == kImageIcon ? 1109 : 403; }

  int mode;
  std::u16string& value;
  ISupports* object;
  int kind = kImageFile;
  std::u16string remembered[3];

 private:
  void SwitchKind();
  void OnKindChanged() { SwitchKind(); }
  void OnBrowse();
  std::u16string EditText();
  void SetEditText(const std::u16string& text);
  void Refuse(const std::u16string& message);
};

class CTazraBitmaps : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CTazraBitmaps(std::u16string_view initial, int mode, CWnd* parent);
  ~CTazraBitmaps() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 409; }

  std::u16string initial, result;
  int mode;
  std::u16string defaultLibrary, library;

 private:
  bool FillList();
  void LoadLibraryModule();
  void FreeLibraryModule();
  void Preview();
  void ClearPreview();
  void OnSelection() { Preview(); }
  void OnBrowseLibrary();
  void UpdateOK();
  HMODULE module_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HICON icon_ = nullptr;
  std::vector<ScannedResource> entries_;
};

// The launchers: the text holds the new picture text on OK.
bool RunImageTool(HWND owner, std::u16string& text, ISupports* object, int mode);

}  // namespace vorn
