// The registered ActiveX controls and the choice among them: the records of
// the controls HKEY_CLASSES_ROOT\CLSID lists with a "Control" subkey (or of
// those the settings section "Components" names, when they have a toolbox
// bitmap), the palette's list in that section (key "0" the count, keys 1
// to n class id texts; higher keys of an earlier, longer list are left and
// ignored), and the control chooser (template 1230) that the ActiveX
// control's classId builder runs: the registered controls by name with a
// live preview of the one selected, its class id and server path; OK
// answers the braced class id, adds it to the palette's list once, and
// gives the control's natural size.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/save_position_dialog.h"
#include "host/os/com.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CActiveXContainer;

inline constexpr UINT kActiveXSelectTemplate = 1230, kActiveXSelectHelp = 1550, kActiveXComponentTemplate = 1231,
                      kActiveXComponentHelp = 1551;
inline constexpr int kChooserList = 200, kChooserPreview = 201, kChooserPreviewControl = 202,
                     kChooserClassIdText = 204, kChooserServerPath = 205;

struct COCXInfo {
  CLSID clsid{};
  std::u16string className;   // the default value of the class's key
  std::u16string progId;      // of its "ProgID" subkey, else the class id text
  std::u16string serverPath;  // of its "InProcServer32" subkey, empty when none
  HBITMAP bitmap = nullptr;   // the toolbox bitmap (the caller frees it)
};

// The settings section of the palette's controls.
inline constexpr std::u16string_view kComponentsSection = u"Components";

// The controls of the palette's list that have a toolbox bitmap
// (fromSettings), or every registered control (no bitmaps).
std::vector<COCXInfo> LoadActiveXComponentList(bool fromSettings);
// HKEY_CLASSES_ROOT\CLSID\<classIdText>\<subKey>'s default value into
// `out` (at most 260 characters); false when the key does not open.
bool ReadClassSubkey(std::u16string_view subKey, std::u16string_view classIdText, std::u16string& out);
// The bitmap "ToolBoxBitmap32" (else "ToolBoxBitmap") names: a module
// path, a comma and a resource number; none when a part is missing, the
// module does not load or holds no such bitmap.
HBITMAP LoadToolBoxBitmap(std::u16string_view classIdText);
// Adds the class id text to the palette's list unless it is there already.
void AddComponentToSettings(std::u16string_view classIdText);
// What runs when the palette's list changed (the palettes above register
// their rebuild; none: nothing).
void SetComponentListChangedHook(void (*hook)());

class CActiveXSelectTool final : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CActiveXSelectTool(CWnd* parent, std::u16string classIdText);
  ~CActiveXSelectTool() override;
  bool OnInitDialog() override;
  void OnOK() override;

  std::u16string classIdText;  // in and out
  SIZE extent{0, 0};           // out: the chosen control's natural size
  HRESULT result = 1;          // out: the preview's creation result

 private:
  void ShowPreview();
  void OnListChange();
  void OnListDoubleClick();
  std::vector<COCXInfo> records_;
  CActiveXContainer* preview_ = nullptr;
};

// The palette's controls: the registered ones (2030) and the palette's
// list (2031), read from and, on OK, written to the settings: key "0" the
// count and keys 1 to n the class ids, keys above n left as they were.
class CActiveXComponentSelectTool final : public CSavePositionDialog, public CDualListBoxes {
  VORN_MESSAGE_MAP()

 public:
  explicit CActiveXComponentSelectTool(CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  // After the chosen list is emptied: every registered control again.
  bool Fill() override;

 private:
  void OnAdd() { MoveSelectedItem(false, true); }
  void OnAddAll() { MoveAllItems(false, true); }
  void OnRemove() { RemoveSelectedItem(); }
  void OnRemoveAll() { Clear(true); }
  void AddRecord(CListBox& list, size_t index);
  std::vector<COCXInfo> records_;
};

// Runs the component set-up dialog; true after OK.
bool RunActiveXComponentSelectTool(CWnd* parent);

// Runs the chooser on `parent`: true after OK, with the chosen class id
// text, the control's natural size and the preview's creation result.
bool RunActiveXSelectTool(CWnd* parent, std::u16string& classIdText, SIZE& extent, HRESULT& result);
// Makes the chooser the ActiveX control's classId builder.
void RegisterActiveXChooser();

}  // namespace vorn
