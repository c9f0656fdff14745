/*
 * Keeps a palette's item list, chosen tool and drag tokens, and gives the design surfaces one
 * access point to the palettes. List() is the gate to the items: it lets the palette check its
 * source, then rebuilds when a load is due. Rebuild replaces the items, finds the chosen tool
 * again by name and refreshes an existing window. CPaletteTools holds no state and asks the
 * palettes of the designer kind, the field palette before the component palette. RegisterPalettes
 * connects all this at start-up.
 */
#include "design/palette/palette_bar.h"

#include "design/palette/field_palette.h"
#include "design/palette/format_bar.h"
#include "design/palette/palette_cursor.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/procedure_files.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// Token: kind in the top 4 bits, 12 bits of the generation, 16 of the index.
constexpr uint32_t kGenerationMask = 0xFFF, kIndexMask = 0xFFFF;

// A component palette for one designer kind, whose items are kept between rebuilds. It notices a
// changed set of open programs by comparing their joined names with those recorded at the last
// load.
class CComponentPaletteBar final : public CPaletteBar {
 public:
  CComponentPaletteBar(PaletteKind kind, int32_t designerKind) : kind_(kind), designerKind_(designerKind) {}
  PaletteKind Kind() const override { return kind_; }
  int32_t DesignerKind() const override { return designerKind_; }
  bool CachesItems() const override { return true; }
  // Shared by the three component palettes.
  bool RevertsToPointer() const override {
    return GetToolbarsComponentRevertToPointer() != 0;
  }

 protected:
  void LoadItems(PaletteList& list) override {
    // Recorded at each load; otherwise SyncSource would find a difference every time and keep
    // asking for reloads.
    programsSeen_ = OpenPrograms();
    LoadComponentItems(list, designerKind_);
  }
  // Programs opened or closed change the custom classes.
  void SyncSource() override {
    if (OpenPrograms() != programsSeen_) RequestRebuild(true);
  }
  static std::u16string OpenPrograms() {
    std::u16string names;
    // The newline keeps different lists apart: "ab", "c" and "a", "bc" would otherwise join to the
    // same text. A changed order counts as a change too.
    for (const std::u16string& file : ProcedureFileNames()) names += file + u'\n';
    return names;
  }

 private:
  PaletteKind kind_;
  int32_t designerKind_;
  std::u16string programsSeen_;
};

class CPaletteTools final : public IPaletteTools {
 public:
  CControlRegisterItem* CurrentTool(int32_t designerKind) override {
    // The field palette is null for the data module designer, hence the test.
    if (CPaletteBar* fields = FieldPaletteOf(designerKind); fields && fields->CurrentTool())
      return fields->CurrentTool();
    CPaletteBar* components = ComponentPaletteOf(designerKind);
    return components ? components->CurrentTool() : nullptr;
  }
  void ToolPlaced(int32_t designerKind) override {
    for (CPaletteBar* bar : {FieldPaletteOf(designerKind), ComponentPaletteOf(designerKind)})
      if (bar && bar->CurrentTool()) bar->ToolPlaced();
  }
  HCURSOR ToolCursor(int32_t designerKind) override {
    CPaletteBar* current = CPaletteBar::Current();
    // DesignerKind is tested as a bit mask. The cursor comes from the palette pressed last, and
    // there is none while that palette stands on its pointer.
    if (!current || !(current->DesignerKind() & designerKind) || !current->CurrentTool()) return nullptr;
    CDynamicCursor* cursor = current->DragCursor();
    return cursor ? cursor->Handle() : nullptr;
  }
  CControlRegisterItem* ItemOfToken(uint32_t token) override {
    // Each palette refuses tokens of another kind, so at most one can answer. Taking the addresses
    // also creates palettes not used before.
    CPaletteBar* const bars[] = {&GetFormControlPalette(), &GetReportControlPalette(), &GetDataModuleControlPalette(),
                                 &GetFormFieldPalette(), &GetReportFieldPalette()};
    for (CPaletteBar* bar : bars)
      if (CControlRegisterItem* item = bar->ItemOfToken(token)) return item;
    return nullptr;
  }
};

}  // namespace

PaletteList& CPaletteBar::List() {
  // Must precede the test below, since it may be what makes a reload due.
  SyncSource();
  if (!loaded_ || reloadDue_) Rebuild();
  return list_;
}

void CPaletteBar::Rebuild() {
  if (loaded_ && !reloadDue_) return;
  // The chosen tool is kept by name across a reload.
  const std::u16string chosen = tool_ ? tool_->ClassName() : std::u16string();
  // The tool points into the list about to be reloaded, so the pointer is dropped first. If its
  // name is missing afterwards, the palette falls back to the pointer.
  tool_ = nullptr;
  // The buttons stood for the items just dropped.
  buttonItems_.clear();
  LoadItems(list_);
  loaded_ = true;
  reloadDue_ = false;
  if (!chosen.empty()) tool_ = list_.FindByName(chosen);
  // A window shows the new items at once (unless it is building them).
  if (hwnd && strip_.hwnd && !building_) {
    const int page = CurrentPageIndex();
    if (RebuildButtons(page)) FillTabs(page);
  }
}

std::vector<PalettePage> CPaletteBar::Pages() {
  std::vector<PalettePage> pages;
  const auto& items = List().Items();
  // Item 0 is the Pointer and belongs to no page. Items 1 to 4 on pages A, A, B, A give three
  // entries: A from 1 with count 2, B from 3 with 1 and A from 4 with 1.
  for (size_t i = 1; i < items.size(); ++i) {
    if (!pages.empty() && pages.back().page == items[i]->page && pages.back().first + pages.back().count == i)
      ++pages.back().count;
    else
      pages.push_back({items[i]->page, i, 1});
  }
  return pages;
}

bool CPaletteBar::PressTool(std::u16string_view className) {
  if (SameNameNoCase(className, u"Pointer")) {
    PressPointer();
    return true;
  }
  CControlRegisterItem* item = List().FindByName(className);
  // An unknown name leaves the current tool as it was.
  if (!item || item->ClassId() == kClassPointer) return false;
  tool_ = item;
  // One tool at a time among a designer's palettes.
  for (CPaletteBar* other : {ComponentPaletteOf(DesignerKind()), FieldPaletteOf(DesignerKind())})
    if (other && other != this) other->PressPointer();
  ShowToolDown();
  return true;
}

void CPaletteBar::PressPointer() {
  tool_ = nullptr;
  ShowToolDown();
}

void CPaletteBar::ToolPlaced() {
  // Otherwise the tool stays down and can be placed again.
  if (RevertsToPointer()) PressPointer();
}

// Kind 4, generation 2 and index 5 give 0x40020005. Kinds start at 1, so the 0 returned for an
// unlisted item matches no palette. The generation is cut to 12 bits: 4097 is stored as 1.
uint32_t CPaletteBar::TokenOf(const CControlRegisterItem* item) {
  const int index = list_.IndexOf(item);
  if (index < 0) return 0;
  return (static_cast<uint32_t>(Kind()) << 28) | ((list_.Generation() & kGenerationMask) << 16) |
         (static_cast<uint32_t>(index) & kIndexMask);
}

CControlRegisterItem* CPaletteBar::ItemOfToken(uint32_t token) {
  // Checked before List(), so a foreign token does not load this palette.
  if ((token >> 28) != static_cast<uint32_t>(Kind())) return nullptr;
  // A list due for a rebuild is rebuilt first: its old tokens go stale.
  List();
  if (((token >> 16) & kGenerationMask) != (list_.Generation() & kGenerationMask)) return nullptr;
  const size_t index = token & kIndexMask;
  auto& items = list_.Items();
  // Index 0 is the Pointer, which is not handed out as a tool.
  if (index == 0 || index >= items.size()) return nullptr;
  return items[index].get();
}

CPaletteBar& GetFormControlPalette() {
  static CComponentPaletteBar* bar = new CComponentPaletteBar(kPaletteFormControls, kDesignerForm);
  return *bar;
}
CPaletteBar& GetReportControlPalette() {
  static CComponentPaletteBar* bar = new CComponentPaletteBar(kPaletteReportControls, kDesignerReport);
  return *bar;
}
CPaletteBar& GetDataModuleControlPalette() {
  static CComponentPaletteBar* bar = new CComponentPaletteBar(kPaletteDataModuleControls, kDesignerDataModule);
  return *bar;
}

// Creates any of the three palettes that does not exist yet.
void RefreshControlPalettes(bool force) {
  for (CPaletteBar* bar : {&GetFormControlPalette(), &GetReportControlPalette(), &GetDataModuleControlPalette()})
    bar->RequestRebuild(force);
}

// Expects a single kind; a combination of kinds matches no case and gives null.
CPaletteBar* ComponentPaletteOf(int32_t designerKind) {
  switch (designerKind) {
    case kDesignerForm: return &GetFormControlPalette();
    case kDesignerReport: return &GetReportControlPalette();
    case kDesignerDataModule: return &GetDataModuleControlPalette();
    default: return nullptr;
  }
}

CPaletteBar* FieldPaletteOf(int32_t designerKind) {
  switch (designerKind) {
    case kDesignerForm: return &GetFormFieldPalette();
    case kDesignerReport: return &GetReportFieldPalette();
    default: return nullptr;
  }
}

void RegisterPalettes() {
  // Static because its address is handed over and must stay valid after this function returns.
  static CPaletteTools tools;
  SetPaletteTools(&tools);
  SetPaletteItemFinder(FindInComponentPalettes);
  RegisterPaletteBarSlots();
  RegisterFormatBarMaker();
}

}  // namespace vorn
