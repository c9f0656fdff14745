// The navigator's properties dialogs: its own options (whether the search
// path is listed, whether file extensions show), stored in [Navigator], and
// the facts of one file (its kind's picture and description, its name and
// folder, date, time, size and its read-only and archive attributes).
#pragma once
#include <cstdint>
#include <string>

#include "engine/services/navigator.h"
#include "host/framework/dialog.h"

namespace vorn {

inline constexpr UINT kCatalogPropertiesTemplate = 1180, kCatalogItemPropertiesTemplate = 1181;

class CCatalogPropertiesDialog : public CDialog {
 public:
  CCatalogPropertiesDialog(CWnd* owner, bool& showExtensions);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 573; }

 private:
  bool& showExtensions_;
};

class CCatalogItemPropertiesDialog : public CDialog {
 public:
  CCatalogItemPropertiesDialog(CWnd* owner, NavigatorItemFacts facts);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return 572; }

 private:
  NavigatorItemFacts facts_;
};

// The folder part of a path as the dialog shows it: without its final
// backslash unless it is a drive's root ("C:\").
std::u16string CatalogFolderText(const std::u16string& path);

// The navigator's commands open them.
void RegisterCatalogDialogs();

}  // namespace vorn
