/*
 * Resolves palette-index colours for metafile playback and keeps pens, brushes and context colours
 * in step with the selected palette. Make records a recipe for an object made from an index;
 * selecting an object or changing the palette later leads to Remake, which builds it again once
 * its index resolves to another colour. Palettes are shared pointers, so a selected or saved one
 * outlives its slot. Selecting must run before palette changes can reach pens and brushes, as it
 * supplies the object table.
 */
#include "host/os/metafile_palette.h"

#include <algorithm>

namespace vorn {
namespace {

// The default palette: the twenty colours every context starts with.
const std::vector<COLORREF>& DefaultPalette() {
  static const std::vector<COLORREF> colours = {
      RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
      RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
      RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
      RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
  return colours;
}

COLORREF EntryAt(const uint8_t* p) { return RGB(p[0], p[1], p[2]); }

}  // namespace

const MetafilePalettes::Entries& MetafilePalettes::Current() const {
  return state_.selected ? *state_.selected : DefaultPalette();
}

COLORREF MetafilePalettes::Resolve(COLORREF c) const {
  if (!Indexed(c)) return c & 0xFFFFFF;
  const Entries& entries = Current();
  // A palette created or resized to no entries has no first entry to fall back on, so black is
  // answered.
  if (entries.empty()) return 0;
  // The low 16 bits are the index: with twenty entries 0x01000005 names entry 5, while 0x01000014
  // (20) is past the end and names entry 0.
  const size_t index = c & 0xFFFF;
  return entries[index < entries.size() ? index : 0];
}

// Puts a new object in the slot instead of editing the old one, so a selection or saved state
// sharing the old palette keeps its entries. `entries` must hold 4 * count bytes.
void MetafilePalettes::Create(size_t slot, const uint8_t* entries, size_t count) {
  auto palette = std::make_shared<Entries>();
  for (size_t i = 0; i < count; ++i) palette->push_back(EntryAt(entries + i * 4));
  palettes_[slot] = std::move(palette);
  recipes_.erase(slot);
}

void MetafilePalettes::Deleted(size_t slot) {
  palettes_.erase(slot);
  recipes_.erase(slot);
}

void MetafilePalettes::Select(size_t slot) {
  auto found = palettes_.find(slot);
  if (found == palettes_.end()) return;
  state_.selected = found->second;
  Changed();
}

void MetafilePalettes::SelectDefault() {
  state_.selected.reset();
  Changed();
}

// Edits the shared object in place, so saved states that hold the same palette see the new entries
// too.
void MetafilePalettes::SetEntries(size_t slot, size_t first, const uint8_t* entries, size_t count) {
  std::shared_ptr<Entries> palette = state_.selected;
  if (slot != kSelected) {
    auto found = palettes_.find(slot);
    palette = found == palettes_.end() ? nullptr : found->second;
  }
  // Testing `first` before the subtraction keeps it from wrapping; `first` 0xFFFF still allows one
  // entry.
  if (!palette || first > 0xFFFF || count > 0x10000 - first) return;  // the default palette stays as it is
  if (palette->size() < first + count) palette->resize(first + count, 0);
  for (size_t i = 0; i < count; ++i) (*palette)[first + i] = EntryAt(entries + i * 4);
  if (palette == state_.selected) Changed();
}

void MetafilePalettes::Resize(size_t slot, size_t count) {
  std::shared_ptr<Entries> palette = state_.selected;
  if (slot != kSelected) {
    auto found = palettes_.find(slot);
    palette = found == palettes_.end() ? nullptr : found->second;
  }
  if (!palette || count > 0x10000) return;
  palette->resize(count, 0);
  if (palette == state_.selected) Changed();
}

HGDIOBJ MetafilePalettes::Make(size_t slot, COLORREF colour, Maker make) {
  const COLORREF resolved = Resolve(colour);
  HGDIOBJ made = make(resolved);
  // `make` has been called by now, so it can be moved into the recipe. A plain colour drops the
  // recipe an earlier object left under this slot.
  if (Indexed(colour)) recipes_[slot] = {colour, std::move(make), resolved};
  else recipes_.erase(slot);
  return made;
}

void MetafilePalettes::Remake(size_t slot) {
  auto recipe = recipes_.find(slot);
  if (!table_ || recipe == recipes_.end() || slot >= table_->size() || !(*table_)[slot]) return;
  // Made again only when the palette now names another colour.
  const COLORREF resolved = Resolve(recipe->second.colour);
  if (resolved == recipe->second.made) return;
  HGDIOBJ old = (*table_)[slot];
  HGDIOBJ fresh = recipe->second.make(resolved);
  // A failed make leaves the old object and its recorded colour, so the next change tries again.
  if (!fresh) return;
  recipe->second.made = resolved;
  (*table_)[slot] = fresh;
  // A selected object is swapped before it goes, so the context never
  // holds a deleted one.
  if (GetCurrentObject(dc_, GetObjectType(old)) == old) SelectObject(dc_, fresh);
  DeleteObject(old);
}

void MetafilePalettes::Selecting(std::vector<HGDIOBJ>& table, size_t slot) {
  table_ = &table;
  Remake(slot);
  if (slot >= table.size() || !table[slot]) return;
  const DWORD kind = GetObjectType(table[slot]);
  if (kind == OBJ_PEN) state_.pen = slot;
  if (kind == OBJ_BRUSH) state_.brush = slot;
}

void MetafilePalettes::Changed() {
  // Only the selected pen and brush can show a palette's change: the
  // others are made again when they are selected.
  if (table_)
    for (size_t slot : {state_.pen, state_.brush}) {
      // A slot not selected yet is SIZE_MAX and fails the bounds test.
      if (slot >= table_->size() || !(*table_)[slot]) continue;
      HGDIOBJ object = (*table_)[slot];
      if (GetCurrentObject(dc_, GetObjectType(object)) == object) Remake(slot);
    }
  if (Indexed(state_.text)) SetTextColor(dc_, Resolve(state_.text));
  if (Indexed(state_.background)) SetBkColor(dc_, Resolve(state_.background));
}

void MetafilePalettes::TextColour(COLORREF c) {
  state_.text = c;
  SetTextColor(dc_, Resolve(c));
}

void MetafilePalettes::BackgroundColour(COLORREF c) {
  state_.background = c;
  SetBkColor(dc_, Resolve(c));
}

size_t MetafilePalettes::IndexCount(const BITMAPINFOHEADER& header, size_t tableBytes) {
  if (header.biBitCount > 8) return 0;
  // With 4 bits, biClrUsed 0 and 20 table bytes, the least of 16, 256 and 10 gives 10 entries.
  const size_t colours = header.biClrUsed ? header.biClrUsed : size_t{1} << header.biBitCount;
  return std::min<size_t>({colours, 256, tableBytes / 2});
}

void MetafilePalettes::IndexTable(const uint8_t* indexes, size_t count, uint8_t* quads) const {
  for (size_t i = 0; i < count; ++i) {
    // Bytes 05 00 give index 5, low byte first, and so the colour 0x01000005.
    const COLORREF c = Resolve(0x01000000u | (uint32_t{indexes[i * 2]} | uint32_t{indexes[i * 2 + 1]} << 8));
    quads[i * 4] = GetBValue(c);
    quads[i * 4 + 1] = GetGValue(c);
    quads[i * 4 + 2] = GetRValue(c);
    quads[i * 4 + 3] = 0;
  }
}

void MetafilePalettes::Save() { saved_.push_back(state_); }

// With three states saved, -1 keeps two and restores the third, while 1 keeps none and restores
// the first; 0 or a level beyond the saved ones changes nothing.
void MetafilePalettes::Restore(int level) {
  size_t keep;  // the saved states that stay saved
  if (level < 0) {
    if (static_cast<size_t>(-static_cast<long>(level)) > saved_.size()) return;
    keep = saved_.size() - static_cast<size_t>(-static_cast<long>(level));
  } else {
    if (level == 0 || static_cast<size_t>(level) > saved_.size()) return;
    keep = static_cast<size_t>(level) - 1;
  }
  state_ = saved_[keep];
  saved_.resize(keep);
  Changed();
}

}  // namespace vorn
