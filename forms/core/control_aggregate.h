// CPellanPanelAg: the per-control aggregate, the language-side half that
// every control shares. The control base creates and frees it; it answers
// the properties and methods common to all controls (border, tab stop, id,
// help, enabled, visible, page, mouse pointer, group, name, metric,
// transparency, tab order, release, setFocus, move, the edit commands),
// the control's sort key ("FORMOBJECT"), locking, its row/column placement,
// closing, its design-source faces, report rendering, and the notices of
// the rowset the control is linked to.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/engine/data_objects.h"
#include "engine/interp/value.h"
#include "engine/objects/object_key.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/supports.h"
#include "forms/services/object_faces.h"
#include "forms/core/form_window_base.h"

namespace vorn {

class CPellanPanelObject;
struct MethodRecord;

// 86: placing by inclusive rows and columns.
struct IWndPosition : ISupports {
  virtual void SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                           bool withSize) = 0;  // 0
};

// The mouse pointer values 0 to 13.
enum MousePointer : int32_t { kPointerDefault = 0, kPointerLibrary = 13 };

class CPellanPanelAg {
 public:
  explicit CPellanPanelAg(CPellanPanelObject* control);
  ~CPellanPanelAg();
  CPellanPanelAg(const CPellanPanelAg&) = delete;
  CPellanPanelAg& operator=(const CPellanPanelAg&) = delete;
  CPellanPanelObject* Control() const { return control_; }
  // The aggregate's own interfaces (25, 62, 7, 86, 45, 71, 142, 46, 124);
  // null for others.
  ISupports* QueryInterface(int id);
  // Slot 30: the control's window is no longer the aggregate's to keep.
  void LetGoOfWindow() {}

  // ---- properties (the accessors of interface 25) ----
  void SetBorder(bool on);                    // borderStyle 0 (on) or 3 (off)
  void SetBorderStyle(int32_t value);         // 0..10, else error 192
  int32_t BorderStyle() const { return borderStyle_; }
  static int32_t ClampId(int32_t id);         // -32765..32765
  void SetId(int32_t id);
  void SetEnabled(bool on);
  void SetVisible(bool on);
  void SetPageNo(int32_t page);               // 0..255, else error 192 and nothing changes
  void SetTabStop(bool on);
  void SetName(std::u16string_view name);     // error 105 with the name
  std::u16string Name();
  void SetHelpFile(std::u16string_view file); // error 7 with the name when it does not exist
  void SetMousePointer(int32_t value);
  int32_t MousePointerValue() const { return mousePointer_; }
  // The cursor the pointer value loads; null for 0 and for a library
  // cursor that cannot be loaded.
  static HCURSOR PointerCursor(int32_t value);
  int32_t Metric();                            // the form's
  void SetMetric(int32_t metric);
  // The control that follows in tab order (skipping non-visual entries,
  // wrapping to the first); null without an index.
  CPellanPanelObject* Before();
  // Moves the control in its container's order to the place of the given
  // control; error 126 when that is no control of the container.
  void SetBefore(ISupports* object);
  // The first control a control that holds controls holds; null otherwise.
  CPellanPanelObject* First();
  void SetOldStyle(bool on);
  void SetTransparent(bool on);
  // group: a logical, or a text (a RadioButton's group name).
  void Group(VarType* cell, bool set);
  bool GroupIsText() const { return groupIsText_; }
  // fColor and bColor: the halves of colorNormal.
  void SetColorHalf(bool foreground, std::u16string_view text);

  // ---- methods ----
  int32_t ReleaseControl();
  int32_t SetFocus();
  void Keyboard(std::u16string_view text);
  void EditCommand(unsigned command);  // kEditCut, kEditCopy, kEditPaste
  void Undo();
  // move(left [, top [, width [, height]]]): 58 "1" without, 59 "4" past four.
  void Move(uint32_t argc, const double* values);
  // The form object's member holding the control is marked (flag 0x80).
  int32_t MarkFormMember();

  // ---- rendering (interface 142) ----
  using RenderHook = int (*)(CWnd* window, void* argument);
  void SetRenderHook(RenderHook hook) { renderHook_ = hook; }
  // The control's rectangle in twips, computed from its geometry; writing
  // places the control there.
  RECT RenderRect();
  void SetRenderRect(const RECT& twips);

  // The row-set notice (interface 46): answers true always.
  bool Notify(ISupports* rowset, int code);
  // The focus is in the control's window or one of its children.
  bool HasFocus() const;

  bool border = false;
  bool cuaTab = true, spinOnly = false, transparent = false, metricSet = false, renderFlag = false;
  int metric = 0;  // the form's metric when metric was last written
  int32_t renderWord = 1;
  // Slots 24 and 27 of interface 25 keep a word each that no member names.
  uint32_t spareWord24 = 0, spareWord27 = 0;
  std::u16string helpFile, helpID, speedTip;
  std::u16string fColor, bColor;

 private:
  struct Props final : ISupports {
    CPellanPanelAg* owner;
    ISupports* QueryInterface(int id) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
  };
  // A face of the aggregate: queries and counts go to the control.
  template <class Interface>
  struct Part : Interface {
    CPellanPanelAg* owner;
    ISupports* QueryInterface(int id) override { return owner->props_.QueryInterface(id); }
    uint32_t AddRef() override { return owner->props_.AddRef(); }
    uint32_t Release() override { return owner->props_.Release(); }
  };
  struct KeyPart final : Part<IKey> {
    int KeyType() override { return 4; }
    ISupports* Key(int32_t* key) override;
    const char16_t* KindText() override { return kObjectKeyKind; }
    Comparer KeyComparer() override;
  };
  struct Position final : Part<IWndPosition> {
    void SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                     bool withSize) override;
  };
  struct Close final : Part<IClose> {
    int MayClose() override { return 1; }
    void CloseNotice() override {}
  };
  struct LockPart final : Part<ILockObjectOverload> {
    void Lock() override;
    void Unlock() override;
  };
  struct Stream final : Part<IStreamInstance> {
    std::u16string GetItemDetailText() override { return u"parentObj, name"; }
    int GetDesignKind() override { return 0; }
    void DescribeItem(std::u16string&, int, const std::u16string&) override {}
  };
  struct FinalStream final : Part<IFinalStream> {
    int FinalStreamCount() override;
    std::u16string FinalStreamItem(int n) override;
  };
  struct Render final : Part<IRender> {
    int CanRender(void* argument) override;
    int RenderAnswer1() override { return 0; }
    void RenderNotice2() override {}
    int RenderFlag(int value, bool set) override;
    RECT RenderRect(const RECT& twips, bool set) override;
    int RenderAnswer5() override { return 0; }
    void RenderNotice6() override {}
    int RenderAnswer7() override { return 0; }
    int RenderWord(int value, bool set) override;
  };
  struct Notifiee final : Part<data::IRowSetNotifiee> {
    bool Notify(ISupports* rowset, int code, int, int) override { return owner->Notify(rowset, code); }
  };

  CPellanPanelObject* control_;
  int32_t borderStyle_ = 0;
  int32_t mousePointer_ = 0;
  RenderHook renderHook_ = nullptr;
  CVar group_;
  bool groupIsText_ = false;
  Props props_;
  KeyPart key_;
  LockPart lock_;
  Position position_;
  Close close_;
  Stream stream_;
  FinalStream finalStream_;
  Render render_;
  Notifiee notifiee_;
};

// The aggregate behind an interface-25 pointer the language hands over.
CPellanPanelAg* AggregateOf(ISupports* props);

// The language members of interface 25 (at start-up of the forms layer).
void RegisterAggregateMembers();
// Their record numbers, for the member lists of control classes.
extern const uint16_t kAggregateMemberRecords[];
extern const size_t kAggregateMemberCount;
// The record numbers of the aggregate's members.
enum AggregateRecord : uint16_t {
  kHwndRecord = kControlAggregateRecords, kTabStopRecord, kBorderRecord, kHelpIdRecord, kHelpFileRecord, kIdRecord,
  kStatusMessageRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord, kPageNoRecord, kMousePointerRecord,
  kCuaTabRecord, kSpinOnlyRecord, kSpeedTipRecord, kBorderStyleRecord, kNameRecord, kMetricRecord,
  kTransparentRecord, kFirstRecord, kParentRecord, kFormRecord, kBeforeRecord, kOldStyleRecord, kGroupRecord,
  kFColorRecord, kBColorRecord,
};

// The aggregate's methods by name, for the method lists of control classes.
const MethodRecord* FindAggregateMethod(std::u16string_view name);

}  // namespace vorn
