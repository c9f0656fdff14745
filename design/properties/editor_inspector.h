// CEditorInspector: the source editor's properties. It works on a copy of
// the editor's settings (the option word, the keyboard emulation, sizes,
// mouse delay, colour scheme and the colours of the eight configurable
// elements, the font) and on OK stores them in "ScrivoEditor", the scheme's
// colour section and "CommandWindow", and applies them to every open
// editor at once; Cancel leaves the editors as they were (but for the
// current page, stored at every change). Opened for the command window it
// has a first page more: where the results pane stands and its font.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "design/dialogs/paged_dialog.h"
#include "design/dialogs/valid_controls.h"
#include "design/properties/color_grid.h"
#include "editor/editor_host.h"

namespace vorn {

namespace editor {
class CScrivoView;
class CScrivoLight;
}  // namespace editor

inline constexpr int kEditorPropertiesFrame = 1080, kCommandWindowPage = 1081, kEditorOptionsPage = 1082,
                     kEditorColorsPage = 1084, kEditorPropertiesTabs = 190;

// The option word's bits the dialog's check boxes edit, and the presets a
// keyboard emulation row gives them.
uint32_t KeyboardPresetFlags(int row);
inline constexpr uint32_t kKeyboardPresetMask = 0x6F7F6;

class CEditorInspector : public CPagedDialog {
  VORN_MESSAGE_MAP()

 public:
  // `commandWindow`: the command window's variant with its page first.
  CEditorInspector(editor::CScrivoView* view, bool commandWindow, CWnd* parent = nullptr);
  ~CEditorInspector() override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  UINT HelpContext(UINT) override;

 private:
  // The page indexes of the editor, display and colour pages.
  int OptionsTab() const { return commandWindow_ ? 1 : 0; }
  int DisplayTab() const { return OptionsTab() + 1; }
  int ColorsTab() const { return OptionsTab() + 2; }

  void OnTabChange(NMHDR*, LRESULT*);
  void ShowTab(int tab);
  void OnRightMarginBox();
  void OnKeyboardPreset();
  void OnFieldKillFocus(UINT id);
  LRESULT OnRecheckField(WPARAM id, LPARAM);
  bool FieldsInRange();
  void ShowFlags();
  int FieldValue(int item) const;

  void FillFaces();
  void FillSizes(const std::u16string& keep);
  void OnFaceChange();
  void OnSizeChange();
  void UpdateSampleFont();
  void OnFixedFont();

  void OnElementChange();
  void OnGridChoice();
  void OnElementBox();
  void OnSchemeChange();
  void OnBuiltInColors();
  void ShowElement();
  void RedrawSample();
  LRESULT OnRedrawSample(WPARAM, LPARAM);
  void MakeSample();

  void OnResultsFont();
  void OnResetResultsFont();
  void SetResultsFont(HFONT font, bool owned);
  void ShowResultsFontDescription();
  void RestoreSampleFont();
  LRESULT OnDestroyDialog(WPARAM, LPARAM);

  editor::CScrivoView* view_;
  bool commandWindow_;
  // The working copy.
  editor::ColorTable colors_{};
  int scheme_ = 0;
  int keyboard_ = 0;
  uint32_t flags_ = 0;
  editor::ColorRecord* element_ = nullptr;
  editor::EditorHost sampleHost_{};
  std::unique_ptr<editor::CScrivoLight> sample_;
  bool fontChanged_ = false;
  HFONT sampleFont_ = nullptr;
  // The results pane's font as it was, and the one the dialog gave it.
  bool resultsFontChanged_ = false;
  HWND resultsPane_ = nullptr;
  HFONT savedResultsFont_ = nullptr;
  HFONT resultsFont_ = nullptr;
  bool resultsFontOwned_ = false;
  std::u16string resultsFontText_;

  ValidatedDialogButtons buttons_;
  std::array<CValidSpin, 5> spins_;
  std::vector<std::unique_ptr<CMsgButton>> statusButtons_;
  CColorGrid grid_;
};

// The dialog for a source editor, and the command window's variant: true
// when confirmed.
bool RunEditorInspector(editor::CScrivoView& view, HWND owner);
bool RunEditorPropertiesDialog(editor::CScrivoView& view, HWND owner);
void RegisterEditorPropertiesDialogs();

}  // namespace vorn
