// CPellanCompanion: the companion window of a data component (Query,
// StoredProc, Database, Session, data module and its reference) on a form
// design surface, where the component has no window of its own: its icon
// (bitmaps 1070 to 1074) with its name under it ("Unknown" when it has
// none, a name over 10 characters cut to 10 and "..."), in "Courier New"
// 8 points on grey. Its control part makes it a control of the surface,
// so it is selected, moved and deleted like one; its place is the
// component's `left` and `top` in the form's metric, which the design
// source keeps. The component's position object (interface 163) knows its
// companion through ICompanionWindow; neither holds the other.
//
// RegisterCompanionMaker hands ShowCompanion its maker (engine/services/
// designer.h); the design library calls it at start-up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/companion.h"
#include "forms/core/control_base.h"
#include "host/framework/wnd.h"

namespace vorn {

struct IControlContainer;

class CPellanCompanion final : public CWnd, public CPellanPanelObject, public ICompanionWindow {
  VORN_MESSAGE_MAP()

 public:
  CPellanCompanion(IControlContainer* container, ISupports* object, int32_t bitmapId, std::u16string_view caption);

  ISupports* QueryInterface(int id) override { return CPellanPanelObject::QueryInterface(id); }
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }

  // The caption a name gives: "Unknown" for none, else its first 10
  // characters and "..." when longer.
  static std::u16string CaptionOf(std::u16string_view name);
  // The control kind of an icon: 1070 Query 48, 1071 Database 49, 1072
  // Session 50, 1073 StoredProc 51, 1074 data module 54.
  static int32_t KindOfBitmap(int32_t bitmapId);

  const std::u16string& Caption() const { return caption_; }
  SIZE CaptionSize() const { return captionSize_; }
  SIZE IconSize() const { return iconSize_; }
  int IconX() const { return iconX_; }
  int CaptionX() const { return captionX_; }
  // Width: the wider of icon and caption; height: both stacked.
  int Width() const { return captionSize_.cx > iconSize_.cx ? captionSize_.cx : iconSize_.cx; }
  int Height() const { return iconSize_.cy + captionSize_.cy; }

  // The window at the component's place, unless the form runs.
  void CreateWindowIfNeeded() override;
  // The rectangle's top-left corner with the companion's own size; the
  // component's left and top follow.
  void SetDesignRect(const RECT& rect) override;
  void SetDefaultSize() override;
  bool IsCompanion() const override { return true; }
  void ReleaseCompanion(bool fromOwner) override;

  // The place from the component's left and top (container metric), and
  // the place written back to them.
  void LoadPosition();
  void SavePosition();

  ISupports* ControlPart() override { return static_cast<CPellanPanelObject*>(this); }
  void PositionAssigned() override;
  void ComponentGone() override;

 protected:
  ~CPellanCompanion() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  // Measures the caption in the companion font on the window's display
  // context (or the container window's); the offsets follow.
  void MeasureCaption(HWND on);
  // The same on a context with the companion font already selected.
  void MeasureInSelectedFont(HDC dc);
  void ComputeOffsets();
  // The component leaves its owner: the form's rowset when it was the
  // component's, the owner's member, and the component as a language object.
  void RemoveFromOwner(ISupports* component);

  ISupports* component_;  // not counted
  HBITMAP icon_ = nullptr;
  std::u16string caption_;
  SIZE captionSize_{0, 0};
  SIZE iconSize_{0, 0};
  bool measured_ = false;
  int iconX_ = 0, captionX_ = 0;
  bool placing_ = false;  // its own writes of left and top move nothing
};

// The object a member of `object` holds (lent: the member keeps it), or
// null (the data components' parent, rowset and session).
ISupports* ObjectMember(ISupports* object, std::u16string_view name);
// Whether the component's rowset is the one its owner (a form) shows.
bool GivesOwnerRowset(ISupports* component, ISupports* owner);
// A companion in the container showing the object; null without a container.
CPellanCompanion* CreateCompanion(IControlContainer* container, ISupports* object, int32_t bitmapId,
                                  std::u16string_view caption);
// The companion of a member of the container's form object on the
// container (made when it has none), its name the member's; placed with
// its top-left corner at `at` (the container's pixels) when given, its
// place then written to the component. Null when the component answers no
// interface 163 or the container's form is not in design. A caller that
// knows the member's name id passes it; else it is looked up.
CPellanCompanion* ShowComponent(ISupports* component, IControlContainer* container, const POINT* at,
                                int32_t nameId = -1);
// Every member of the form object that has no companion yet gets one (a
// design opened, an undone delete).
void ShowFormComponents(ISupports* formObject);
void RegisterCompanionWindows();

}  // namespace vorn
