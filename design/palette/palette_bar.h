// CPaletteBar: a palette of a designer, the common part of the component
// palettes (form, report, data module) and the field palettes (form,
// report). It keeps the palette's item list (loaded by the kind, reloaded
// at every rebuild or only after a forced refresh, as CachesItems says), its
// pages (runs of consecutive items with the same page: a page that occurs
// in two runs makes two tabs), the tool chosen (none: the pointer), and the
// drag tokens of its items: the palette kind, the list's generation and the
// item's index in 4 bytes, so that a token outlives no rebuild.
//
// Another designer attaches a palette by deriving from CPaletteBar and
// giving LoadItems, DesignerKind, CachesItems and RevertsToPointer; the
// design surface reaches every palette through the IPaletteTools that
// RegisterPalettes installs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/palette/palette_items.h"

namespace vorn {

// The token kinds of the five palettes.
enum PaletteKind : uint32_t {
  kPaletteFormControls = 1, kPaletteReportControls = 2, kPaletteDataModuleControls = 3,
  kPaletteFormFields = 4, kPaletteReportFields = 5,
};

struct PalettePage {
  int32_t page;
  size_t first, count;  // item indexes; the Pointer belongs to no page
};

class CPaletteBar {
 public:
  virtual ~CPaletteBar() = default;
  virtual PaletteKind Kind() const = 0;
  virtual int32_t DesignerKind() const = 0;
  // 1: the items are kept until a forced refresh; 0: reloaded at every rebuild.
  virtual bool CachesItems() const = 0;
  virtual bool RevertsToPointer() const = 0;

  // The item list, loaded when it is due.
  PaletteList& List();
  // Asks for a rebuild; with `force` the items are reloaded too.
  void RequestRebuild(bool force);
  void Rebuild();
  std::vector<PalettePage> Pages();

  // The tool chosen, null for the pointer.
  CPlaceItem* CurrentTool() const { return tool_; }
  // Presses the button of a class name ("Pointer" for the pointer); false
  // when the palette has none.
  bool PressTool(std::u16string_view className);
  void PressPointer() { tool_ = nullptr; }
  // A placement was made with the tool.
  void ToolPlaced();

  uint32_t TokenOf(const CPlaceItem* item);
  // The item of a token of this palette, null when it is stale or foreign.
  CPlaceItem* ItemOfToken(uint32_t token);

 protected:
  virtual void LoadItems(PaletteList& list) = 0;
  // Before the list is read: a palette whose source changed asks for a rebuild.
  virtual void SyncSource() {}

 private:
  PaletteList list_;
  bool loaded_ = false, reloadDue_ = true;
  CPlaceItem* tool_ = nullptr;
};

// The component palettes (made on first use, living to the end).
CPaletteBar& GetFormControlPalette();
CPaletteBar& GetReportControlPalette();
CPaletteBar& GetDataModuleControlPalette();
// After programs were loaded or unloaded, or the settings changed.
void RefreshControlPalettes(bool force);

// The palettes of a designer kind: its component palette, then its field
// palette (null for the data module designer).
CPaletteBar* ComponentPaletteOf(int32_t designerKind);
CPaletteBar* FieldPaletteOf(int32_t designerKind);

// Installs the palettes' IPaletteTools for the design surfaces.
void RegisterPalettes();

}  // namespace vorn
