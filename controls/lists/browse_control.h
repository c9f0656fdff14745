// CPellanBrowse: the Browse control (kind 17, window class "BBrowse"), a
// Grid bound to the table of a work area. Its window binds to the rowset of
// the work area its `alias` names (or of the selected one), builds its
// columns from its `fields` list (every field without one), and tells the
// rowset's moves and saves as onNavigate (with the work area's number),
// onAppend and onChange. Tab leaves the control (cuaTab starts true). The
// record-browsing properties mode, toggle, follow, delete, showDeleted,
// showHeading, showRecNo, header3D, fieldWidth and text are kept and read
// back only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/lists/grid_control.h"
#include "data/engine/data_objects.h"

namespace vorn {

class CPellanBrowse final : public CPellanGrid {
 public:
  explicit CPellanBrowse(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateWindowIfNeeded() override;
  int DestroyControlWindow() override;

  // ---- properties (each stores when `set`, answers the value)
  // A text naming a work area by alias or number; errors: 63 for a text
  // that is no name, and the field list's error when the kept `fields`
  // no longer fits the new table (`fields` is then emptied).
  std::u16string Alias(const std::u16string& value, bool set);
  // A field list; a bad one raises its error and keeps the old text.
  std::u16string Fields(const std::u16string& value, bool set);
  bool Append(bool value, bool set) { return AllowFlag(4, value, set); }
  bool Modify(bool value, bool set) { return AllowEditingProperty(value, set); }
  // follow (bit 6), toggle (bit 10) and delete (bit 4), kept inverted.
  bool OptionFlag(int bit, bool value, bool set);
  int32_t Mode(int32_t value, bool set);
  int32_t FieldWidth(int32_t value, bool set);
  bool StoredFlag(int which, bool value, bool set);  // 0 showDeleted, 1 showHeading, 2 showRecNo, 3 header3D
  std::u16string Text(const std::u16string& value, bool set);
  // 1, 2 or 3 for both bars; any other value counts as 0 (no bars).
  int32_t ScrollBar(int32_t value, bool set);

  // The row height a font of `points` gives: the screen's pixels per
  // inch times the size over 72, times 1.3, rounded, at least 15.
  static int RowHeightForFont(double points, int pixelsPerInch);

  // Binds the grid to the driver's rowset (the form's own when it shows
  // the same table) and builds the columns; without a driver the grid
  // shows nothing. The window's creation runs it first.
  void Bind();

 protected:
  ~CPellanBrowse() override;

 private:
  struct NotifieePart final : data::IRowSetNotifiee {
    CPellanBrowse* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    bool Notify(ISupports* sender, int code, int a, int b) override;
  };

  // The driver handle of the alias (or of the selected area without one)
  // while its table is open; -1 otherwise.
  int32_t BrowsedDriver() const;
  // The columns of the field list (every field without one); a failure
  // raises its error and leaves the columns as they were.
  void BuildColumns(data::CRowset& rowset);
  void ApplyRowHeightFromFont();
  // An open Browse takes the row height of its new font and shows its rows again.
  void CellFontChanged() override;
  void StopWatching();
  void ReleaseCalculatedFields();

  NotifieePart notifiee_;
  data::CRowset* watched_ = nullptr;      // the rowset whose notices fire the events
  ISupports* watchedObject_ = nullptr;    // its language object (counted)
  std::vector<ISupports*> calculated_;    // the last build's calculated fields (counted)
  std::u16string alias_, fields_, text_;
  int32_t mode_ = 0, fieldWidth_ = 0, scrollBar_ = 2;
  bool stored_[4] = {true, true, true, true};
  uint16_t optionFlags_ = 0;
};

// The selected work area for a scope (area -1: the selected one stays),
// given back on every way out.
class BrowseAreaSelection {
 public:
  explicit BrowseAreaSelection(int area);
  ~BrowseAreaSelection();
  BrowseAreaSelection(const BrowseAreaSelection&) = delete;
  BrowseAreaSelection& operator=(const BrowseAreaSelection&) = delete;

 private:
  int previous_;
};

// The work area (0-based) a Browse's alias names: a number from 1, a
// letter A to J or an alias; -1 for none (the empty alias too).
int WorkAreaOfBrowseAlias(std::u16string_view alias);

extern const ControlClassInfo kBrowseInfo;
void RegisterBrowseClass();

}  // namespace vorn
