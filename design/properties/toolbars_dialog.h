// CToolbarsDialog: which tool bars of the environment show and how the
// tool bars, the component and field palettes and the property inspector
// look: four pages over the "Toolbars" and "Inspector" settings. OK stores
// them (an always-on-top choice only when it changed, its Adjust value
// then turned over) and has the palettes and the bars rebuilt from them;
// Cancel stores nothing. The palettes register how they are rebuilt.
#pragma once
#include <array>

#include "design/dialogs/paged_dialog.h"
#include "host/framework/check_list_box.h"

namespace vorn {

inline constexpr int kToolbarsFrameTemplate = 2104, kToolbarsFirstPage = 2100, kToolbarsLastPage = 2103;
inline constexpr int kToolbarsTabs = 190, kToolbarsList = 200;

// How the palettes are rebuilt from the settings (the palettes fill them in).
struct PaletteRefreshHooks {
  void (*controlPalettes)(int reload) = nullptr;
  void (*fieldPalettes)() = nullptr;
};
PaletteRefreshHooks& RegisteredPaletteRefresh();

class CToolbarsDialog : public CPagedDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CToolbarsDialog(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override;

  CCheckListBox list;

 private:
  void OnTabChange(NMHDR*, LRESULT*);
  void OnAlwaysOnTop() { EnableDockables(); }
  void EnableDockables();
  LRESULT OnDestroyDialog(WPARAM, LPARAM);
};

bool RunToolbarsDialog(HWND owner);

}  // namespace vorn
