// CPellanNoteBook: the NoteBook control (kind 23), a tab control whose tabs
// are the pages of a container: controls made with the notebook as their
// parent carry a pageno, and only those of the current tab show. Each tab
// is one element of the ARRAY its dataSource names ("caption|FILENAME
// x.ico" gives the tab an icon). Turning the page by a click or a key
// asks canSelChange first (its argument the page about to be chosen, -1
// when none was pointed at), switches the controls once the tab control is
// through and then fires onSelChange; assigning curSel turns the page
// without asking. buttons, multiple, visualStyle and focus choose the tab
// control's style and re-create its window. A notebook holds no subform.
#pragma once
#include <cstdint>
#include <string>

#include "controls/simple/tab_sources.h"
#include "forms/core/control_base.h"
#include "forms/core/control_container.h"
#include "forms/core/control_module.h"
#include "host/framework/common_controls.h"

namespace vorn {

class CPellanNoteBook final : public CTabCtrl, public CPellanPanelObject, public CControlContainer, public TabBoxProps {
  VORN_MESSAGE_MAP()

 public:
  CPellanNoteBook(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;
  void ForgetFormWindow() override;

  // curSel: outside 0 .. the element count 192 while the form runs, else
  // ignored; onSelChange fires before the page turns.
  int32_t CurSel(int32_t value, bool set) override;
  // dataSource: "ARRAY expression"; another text is ignored, a null or
  // logical value gives no tabs.
  void DataSource(CVar& cell, bool set) override;
  // The slots of interface 131, in order.
  int32_t VisualStyle(int32_t value, bool set);
  int32_t Focus(int32_t value, bool set);
  bool Buttons(bool value, bool set) { return StyleBit(TCS_BUTTONS, value, set); }
  bool Multiple(bool value, bool set) { return StyleBit(TCS_MULTILINE, value, set); }
  int32_t StoredWord(int32_t value, bool set);
  bool IconLeft(bool value, bool set) { return StyleBit(TCS_FORCEICONLEFT, value, set); }
  bool LabelLeft(bool value, bool set) { return StyleBit(TCS_FORCELABELLEFT, value, set); }
  int32_t ShowImage(int32_t value, bool set);
  std::u16string ImageList(const std::u16string& text, bool set);

  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;
  void DrawContent(HDC dc, bool printing) override;

  // IControlContainer: what the notebook changes of the default.
  int PageNo() override;
  int AcceptsKind(int kind) override;
  CWnd* ParentWindowFor(int) override { return this; }
  void SizeChanged(int sizeType, int width, int height) override;

 protected:
  ~CPellanNoteBook() override;
  void PostNcDestroy() override {}

 private:
  bool StyleBit(DWORD bit, bool value, bool set);
  // The page turned: onSelChange while the form runs, and a Slider that is
  // the form's current control gets its focus look back.
  void PageChanged();
  void FillTabs();
  void ShowPage();

  LRESULT OnEraseBkgnd(WPARAM, LPARAM);
  LRESULT OnLButtonDown(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnSelChanging(WPARAM, LPARAM);
  LRESULT OnPageSwitch(WPARAM, LPARAM);
  LRESULT OnControlColor(WPARAM, LPARAM);

  std::u16string dataSourceText_;
  CVar dataSource_{};
  int32_t curSel_ = 1;
  int32_t visualStyle_ = 0, focus_ = 0;
  HIMAGELIST images_ = nullptr;
  std::u16string imageListText_;
  int32_t showImage_ = 1, storedWord_ = 1;
  int32_t pendingPage_ = 0;  // the page a press or key is about to choose; 0 none yet
};

extern const ControlClassInfo kNoteBookInfo;
struct NoteBookModule {
  static void Register();
};

}  // namespace vorn
