// CPellanPanelAg: the per-control aggregate, the language-side half that
// every control shares. The control base creates and frees it; it answers
// the properties common to all controls (border, tab stop, id, help,
// enabled, visible, page, mouse pointer, name, metric, transparency), the
// control's sort key ("FORMOBJECT"), its row/column placement, closing,
// and the notices of the rowset the control is linked to.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/engine/data_objects.h"
#include "engine/objects/supports.h"
#include "forms/window/def_wind.h"

namespace vorn {

class CPellanPanelObject;

// 62: a sort key of objects of one kind.
struct IKey : ISupports {
  virtual int KeyType() = 0;                              // 0
  virtual ISupports* Key(int32_t* key) = 0;               // 1
  virtual const char16_t* KindText() = 0;                 // 2
  using Comparer = int (*)(int32_t, int32_t);
  virtual Comparer KeyComparer() = 0;                     // 3
};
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
  CPellanPanelObject* Control() const { return control_; }
  // The aggregate's own interfaces (25, 62, 86, 45, 46); null for others.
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

  // The row-set notice (interface 46): answers true always.
  bool Notify(ISupports* rowset, int code);

  bool border = false;
  bool cuaTab = true, spinOnly = false, transparent = false, metricSet = false;
  int metric = 0;  // the form's metric when metric was last written
  std::u16string helpFile, helpID, speedTip;

 private:
  struct Props final : ISupports {
    CPellanPanelAg* owner;
    ISupports* QueryInterface(int id) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
  };
  struct KeyPart final : IKey {
    CPellanPanelAg* owner;
    ISupports* QueryInterface(int id) override { return owner->props_.QueryInterface(id); }
    uint32_t AddRef() override { return owner->props_.AddRef(); }
    uint32_t Release() override { return owner->props_.Release(); }
    int KeyType() override { return 4; }
    ISupports* Key(int32_t* key) override;
    const char16_t* KindText() override { return u"FORMOBJECT"; }
    Comparer KeyComparer() override;
  };
  struct Position final : IWndPosition {
    CPellanPanelAg* owner;
    ISupports* QueryInterface(int id) override { return owner->props_.QueryInterface(id); }
    uint32_t AddRef() override { return owner->props_.AddRef(); }
    uint32_t Release() override { return owner->props_.Release(); }
    void SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                     bool withSize) override;
  };
  struct Close final : IClose {
    CPellanPanelAg* owner;
    ISupports* QueryInterface(int id) override { return owner->props_.QueryInterface(id); }
    uint32_t AddRef() override { return owner->props_.AddRef(); }
    uint32_t Release() override { return owner->props_.Release(); }
    int MayClose() override { return 1; }
    void CloseNotice() override {}
  };
  struct Notifiee final : data::IRowSetNotifiee {
    CPellanPanelAg* owner;
    ISupports* QueryInterface(int id) override { return owner->props_.QueryInterface(id); }
    uint32_t AddRef() override { return owner->props_.AddRef(); }
    uint32_t Release() override { return owner->props_.Release(); }
    bool Notify(ISupports* rowset, int code, int, int) override { return owner->Notify(rowset, code); }
  };

  CPellanPanelObject* control_;
  int32_t borderStyle_ = 0;
  int32_t mousePointer_ = 0;
  Props props_;
  KeyPart key_;
  Position position_;
  Close close_;
  Notifiee notifiee_;
};

// The aggregate behind an interface-25 pointer the language hands over.
CPellanPanelAg* AggregateOf(ISupports* props);

// The language members of interface 25 (at start-up of the forms layer).
void RegisterAggregateMembers();
// Their record numbers, for the member lists of control classes.
extern const uint16_t kAggregateMemberRecords[];
extern const size_t kAggregateMemberCount;

}  // namespace vorn
