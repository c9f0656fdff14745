// CTemplateTool (template 1205): the display template of an entry field or
// a text control ("@" and the function codes, a blank and the picture; or
// the picture alone) edited in edit 200, with the codes of the character,
// numeric and date tabs (202) listed in 201 with their descriptions in 204;
// Insert (203) or a double click puts the chosen code over the edit's
// selection. A spin box has no character tab.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/save_position_dialog.h"

namespace vorn {

struct ISupports;
struct NMHDR;

inline constexpr UINT kTemplateToolTemplate = 1205;
inline constexpr int kTemplateText = 200, kTemplateCodes = 201, kTemplateTabs = 202, kTemplateInsert = 203,
                     kTemplateDescription = 204;

// A code of a tab and the strings that describe it (0: none).
struct TemplateCode {
  std::u16string_view code;
  unsigned description, more;
};
// The codes of tab 0 (character), 1 (numeric) or 2 (date).
std::vector<TemplateCode> TemplateCodesOfTab(int tab);
// The description shown for a code: its texts, two blanks between.
std::u16string TemplateCodeDescription(const TemplateCode& code);

class CTemplateTool : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CTemplateTool(std::u16string& text, bool title, bool noCharacterTab, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override;

  std::u16string& text;
  bool title, noCharacterTab;
  std::vector<TemplateCode> codes;  // of the tab shown

 private:
  int TabKind() const;  // 0 character, 1 numeric, 2 date
  void FillCodes();
  void ShowDescription();
  void OnTabChange(NMHDR*, LRESULT* result);
  void OnCodeChanged() { ShowDescription(); }
  void OnInsert();
};

// Runs the builder over `text`; on OK `text` holds the edited template.
bool RunTemplateDialog(std::u16string& text, HWND owner, bool title, bool noCharacterTab);
// Whether an object is a spin box (no character tab for it).
bool IsSpinBoxObject(ISupports* object);

}  // namespace vorn
