// What the forms and the designers need of the property inspector: its
// designer-side interface (`IPropertiesTool`: the caption, inspecting an
// object for a design surface, the category view, the name column) and the
// interface inspected objects' notices reach (`IAllPropsNotifiee`). The
// design tools register the main inspector's getter at start-up; without
// one there is no inspector and GetPropertiesTool answers null.
#pragma once
#include <cstdint>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

struct ISupports;
struct IDesignSurface;

struct IPropertiesTool {
  virtual void SetInspectorTitle(std::u16string_view fileName) = 0;                  // 0
  virtual void InspectFor(ISupports* object, IDesignSurface* surface, int force) = 0;  // 1
  virtual void RefreshCategoryView() = 0;                                           // 2
  virtual void SetDefaultCenterLine(const RECT& rect) = 0;                          // 3
 protected:
  ~IPropertiesTool() = default;
};

struct IAllPropsNotifiee {
  virtual void OnPropertiesChanged(uint32_t code, uint32_t flags) = 0;  // 0
 protected:
  ~IAllPropsNotifiee() = default;
};

using PropertiesToolGetter = IPropertiesTool* (*)();
// The main inspector shown (or hidden) for a design surface, which becomes
// its owner: it inspects the surface's inspected object.
using InspectorShower = void (*)(IDesignSurface* surface, bool show);
void RegisterPropertiesTool(PropertiesToolGetter getter, InspectorShower shower);
// The main inspector's tool, made on first use; null without the design tools.
IPropertiesTool* GetPropertiesTool();
// False without the design tools.
bool ShowInspectorForSurface(IDesignSurface* surface, bool show);

// A design window that becomes active, or goes, moves the main inspector
// without showing or hiding it: while it is shown it follows the surface
// (Follow), and a surface that goes is let go of (Release), so that the
// inspector never holds a window that is no more.
struct InspectorOwnerHooks {
  bool (*shown)() = nullptr;
  void (*follow)(IDesignSurface* surface) = nullptr;
  void (*release)(IDesignSurface* surface) = nullptr;
};
void RegisterInspectorOwnerHooks(const InspectorOwnerHooks& hooks);
// Whether the main inspector is shown (false without the design tools).
bool InspectorShown();
// The shown main inspector follows the surface; nothing while it is hidden.
void FollowSurfaceInInspector(IDesignSurface* surface);
// The main inspector lets go of the surface when it follows that one.
void ReleaseInspectorSurface(IDesignSurface* surface);

}  // namespace vorn
