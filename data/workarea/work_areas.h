// The work areas of a data session and the layer the interpreter reaches
// them through. A work-area set holds, for each of its 227 areas (225 for
// programs, 225 the internal one used by the commands, 226 spare), the
// driver handle of the table open there or -1, and the selected area.
// UseTable opens a table in an area through a new table driver; the
// interpreter's work-area and field interfaces (engine/services) answer from
// the current set: aliases, field cells by name, field reads and stores.
// The data layer's start-up registers the layer and its shutdown closes
// every area.
#pragma once
#include <cstdint>
#include <string>

#include "data/workarea/table_driver.h"
#include "engine/services/workareas.h"

namespace vorn::data {

class CFenwaDriver;

class CWorkAreaContext {
 public:
  static constexpr int kAreaCount = 227;
  static constexpr int kInternalArea = 226;
  CWorkAreaContext();
  int Selected() const { return selected_; }
  // 157 for an area out of range.
  void Select(int area);
  int32_t DriverHandleOf(int area) const;
  CFenwaDriver* DriverOf(int area) const;
  void SetDriver(int area, int32_t handle);
  // The first area from 0 without a table; 0xFFFF when every program area is used.
  int FirstFreeArea() const;
  void ReleaseDrivers();

 private:
  int selected_ = 0;
  int32_t drivers_[kAreaCount];
};

// The current data session's work-area set.
CWorkAreaContext& CurrentWorkAreaSet();
// The driver of a driver handle, or null.
CFenwaDriver* DriverOfHandle(int32_t handle);

// Opens a table in an area: what the area holds is closed first; a failed
// open raises its pending error and leaves the area closed.
void UseTable(int area, const TableOpenRequest& request, uint16_t flags, int aliasIndex = -1);
void CloseWorkArea(int area);

void StartWorkAreas();
void StopWorkAreas();

}  // namespace vorn::data
