// CPellanWinPopup: the root behind the language's Popup class, a context
// menu that its form opens at a point of its client area (in the form's
// metric) with an alignment, tracked by the window layer's popup loop. Every
// live popup is in one list, so that an opening can tell whether its own
// onInitMenu handler released it.
#pragma once
#include "forms/menus/menu_item.h"

namespace vorn {

// 95: the popup behind a language object.
struct IPopupMenuProps : ISupports {
  virtual CPellanWinPopup* PopupItem() = 0;
};

class CPellanWinPopup final : public CPellanWinMenu, public IPopupMenuProps {
 public:
  enum Alignment : int32_t { kAlignCentre = 0, kAlignLeft = 1, kAlignRight = 2 };

  CPellanWinPopup();
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  CPellanWinPopup* AsPopup() override { return this; }
  CPellanWinPopup* PopupItem() override { return this; }

  std::u16string GetItemDetailText() override { return u"formObj, popupName"; }
  void DescribeItem(std::u16string& text, int kind, const std::u16string& className) override;

  // Shows the popup as a context menu; non-zero when it was shown, 0
  // without a form or when its onInitMenu handler released it.
  int Open();
  static bool IsLive(const CPellanWinPopup* popup);
  // Deletes every live popup of a form window that goes.
  static void DeleteFormPopups(CDefWind* form);

  double left = 0, top = 0;
  int32_t alignment = kAlignCentre;
  int32_t trackRight = 1;

 protected:
  ~CPellanWinPopup() override;
  ISupports* NewDispatchObject() override;
};

}  // namespace vorn
