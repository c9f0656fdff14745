// CStatusBar: the framework's status bar, itself a "msctls_statusbar32"
// that the frame places along its bottom. Its panes come from indicator
// ids (ID_SEPARATOR for the message pane, which stretches); a pane shows
// the string of its id until its update handler (run at idle through the
// frame's routing) or SetPaneText gives another text. A pane's text is
// sent to the control only when it changed; a fixed pane widens to the
// widest text it was given.
#pragma once
#include <string>
#include <vector>

#include "host/framework/control_bar.h"
#include "host/os/common_controls.h"

namespace vorn {

inline constexpr UINT SBPS_NORMAL = 0x0000, SBPS_NOBORDERS = SBT_NOBORDERS, SBPS_POPOUT = SBT_POPOUT,
                      SBPS_OWNERDRAW = SBT_OWNERDRAW, SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
  VORN_MESSAGE_MAP()

 public:
  using CWnd::Create;
  bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id, each as wide as its string; more than 256 panes, or
  // ids missing while `count` is above 0, answer false and keep the panes.
  bool SetIndicators(const UINT* ids, int count);
  int GetCount() const { return static_cast<int>(panes_.size()); }
  int CommandToIndex(UINT id) const;  // -1 when no pane has the id
  UINT GetItemID(int index) const;
  void GetItemRect(int index, RECT* rect) const;
  // False for an index outside the panes.
  bool SetPaneText(int index, const std::u16string& text, bool update = true);
  std::u16string GetPaneText(int index) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  void OnPlaced() override;
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

 private:
  struct Pane {
    UINT id;
    UINT style;
    int width;
    std::u16string text;
  };
  void UpdateParts(bool force);
  void ShowPane(int index);
  int TextWidth(const std::u16string& text) const;

  std::vector<Pane> panes_;
  int partsWidth_ = -1;
};

}  // namespace vorn
