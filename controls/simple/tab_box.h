// CPellanTabBox: the TabBox control (kind 19), a strip of tabs of the
// system's tab window class ("TAZRAWIN_TABCCC", spoken to as a list box)
// that usually lies along the bottom of a form (anchor 1). Each tab is
// one element of the array its dataSource names; curSel is the 1-based
// selected tab. onSelChange fires before the selection changes when the
// program assigns curSel, after it when the user picks a tab (also the
// one already selected), and only while the form runs. colorHighLight
// colours the selected tab.
#pragma once
#include <cstdint>
#include <string>

#include "controls/classes/tab_window.h"
#include "controls/simple/tab_sources.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"

namespace vorn {

class CPellanTabBox final : public CTabBox, public CPellanPanelObject, public TabBoxProps {
  VORN_MESSAGE_MAP()

 public:
  CPellanTabBox(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // curSel: 192 outside 0 .. the element count (0 asks for no tab, which
  // the window refuses, so the old one reads back).
  int32_t CurSel(int32_t value, bool set) override;
  // dataSource: "ARRAY expression"; another text is ignored.
  void DataSource(CVar& cell, bool set) override;
  std::u16string ColorHighLight(const std::u16string& text, bool set);

  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;

 protected:
  ~CPellanTabBox() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnSelChange(WPARAM, LPARAM);
  void FillTabs();
  void SendColors();
  int32_t TabCount();

  std::u16string colorHighLight_ = u"BtnText/BtnFace";
  std::u16string dataSourceText_;
  CVar dataSource_{};
  int32_t curSel_ = 1;
};

extern const ControlClassInfo kTabBoxInfo;
struct TabBoxModule {
  static void Register();
};

}  // namespace vorn
