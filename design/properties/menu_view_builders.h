// The builders of a form's menuFile and view properties: they either choose
// a file (a menu file, or a table or query for a view) or open the current
// one in its designer (MODIFY MENU or MODIFY QUERY with the path, quoted
// when it needs quotes), which leaves the property as it is. A view that
// names a query file (".qbe") or an empty text goes to the chooser at once;
// a view text of at most three characters or a query file cannot be
// opened in the designer from here. They answer whether the text changed.
#pragma once
#include <string>

#include "host/framework/dialog.h"

namespace vorn {

inline constexpr UINT kMenuFileBuilderTemplate = 1213, kViewBuilderTemplate = 1214;
inline constexpr int kChooseFileRadio = 200, kOpenDesignerRadio = 201;

class CMenuOrViewDialog : public CDialog {
 public:
  CMenuOrViewDialog(CWnd* owner, bool menu, std::u16string text);
  bool OnInitDialog() override;
  void OnOK() override;

  std::u16string text;  // the chosen file on OK
  bool menu;
};

bool RunMenuFileBuilder(HWND owner, std::u16string& text);
bool RunViewBuilder(HWND owner, std::u16string& text);

// The runner of the designer command and the choosers (tests replace them).
struct MenuOrViewServices {
  void (*runCommand)(const std::u16string& command) = nullptr;
  // The file chosen for the kind (menu or view), starting from `text`; empty when cancelled.
  std::u16string (*choose)(HWND owner, bool menu, const std::u16string& text) = nullptr;
};
MenuOrViewServices& MenuOrViewHooks();

// The inspector's launchers RunMenuFileTool and RunViewTool.
void RegisterMenuAndViewBuilders();

}  // namespace vorn
