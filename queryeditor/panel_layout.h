// The data-model panel's rules for new table windows: the alias proposed
// for a table (its bare name, letters first, unique among the panel's
// aliases and table names, first letter upper case) and the free place a
// new window takes (a band search over the windows already placed).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "queryeditor/rect_manager.h"

namespace vorn::queryeditor {

// A table window as the panel's rules see it.
struct PanelTable : IPlacedWindow {
  std::string tableName, alias, driverName;
  RECT bounds{};
  RECT Bounds() const override { return bounds; }
};

// Called when an existing window's alias must change first (the panel
// sends it to the query host as a rename, whose answer sets the alias).
using AliasRenamed = std::function<void(PanelTable& table, const std::string& alias)>;

std::string MakeTableAlias(std::vector<PanelTable*>& tables, const std::string& tableName,
                           const std::string& driverName, bool rename, const AliasRenamed& renamed = {});

// The top-left point for a new window of `bounds` when `tableCount`
// windows (the new one included) are on a panel `panelWidth` wide and the
// placed ones are in `rects`.
POINT FindFreeCoords(const TRectList& rects, size_t tableCount, int panelWidth, const RECT& bounds);

// A table window's size while it is resized: its width never below the
// normal width (2 x edge + 170), its height snapped to whole field rows
// (more than half a row above them grows to the next row; less than one
// row collapses it to 2 x edge + 22).
struct TableWindowSize {
  int width = 0, height = 0;
  bool expanded = false;
};
TableWindowSize SnapTableWindowSize(int proposedWidth, int proposedHeight, int itemHeight, int edgeWidth,
                                    int edgeHeight);

}  // namespace vorn::queryeditor
