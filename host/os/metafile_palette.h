// The palettes a metafile's records make and select, for its players.
// A colour given as a palette index (high byte 1) names an entry of the
// palette selected when the colour is used; until a palette is selected
// the default palette's twenty colours serve; an index past the end names
// the first entry. Any other colour draws as its RGB (a palette-relative
// colour, high byte 2, is its RGB on this true-colour surface).
//
// Pens and brushes made from a palette index are made again when they are
// selected and when the palette changes while they are selected, as are
// text and background colours given that way, so a palette realised
// after the objects were made still colours them. The selected palette,
// pen, brush and colours are saved and restored with the context.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/os/gdi.h"

namespace vorn {

class MetafilePalettes {
 public:
  explicit MetafilePalettes(HDC dc) : dc_(dc) {}

  static bool Indexed(COLORREF c) { return (c >> 24) == 1; }
  COLORREF Resolve(COLORREF c) const;

  // Palettes by object slot. Entries are stored as the platform lays out
  // a palette entry: red, green, blue, flags.
  void Create(size_t slot, const uint8_t* entries, size_t count);
  // A slot's object went: its palette and its colour recipe are dropped
  // (a selected palette stays selected, as the context still holds it).
  void Deleted(size_t slot);
  void Select(size_t slot);
  void SelectDefault();
  // Entries from `first` of the slot's palette (`kSelected`: the selected
  // one); a palette grows to hold them. Resize cuts or grows with black.
  static constexpr size_t kSelected = SIZE_MAX;
  void SetEntries(size_t slot, size_t first, const uint8_t* entries, size_t count);
  void Resize(size_t slot, size_t count);

  // A pen or brush made from a colour: made from the resolved colour now,
  // and kept as a recipe for `slot` when the colour is a palette index.
  using Maker = std::function<HGDIOBJ(COLORREF)>;
  HGDIOBJ Make(size_t slot, COLORREF colour, Maker make);
  // The slot's object is being selected (before the player selects it):
  // a palette-index object is made again into the table and selected.
  void Selecting(std::vector<HGDIOBJ>& table, size_t slot);
  void TextColour(COLORREF c);
  void BackgroundColour(COLORREF c);
  // The entries of a DIB colour table of 16-bit palette indexes: those its
  // header asks for (all its bit depth names when it says 0), cut to the
  // `tableBytes` held; 0 for a DIB of more than 8 bits, which has none.
  static size_t IndexCount(const BITMAPINFOHEADER& header, size_t tableBytes);
  // Such a table as RGB quads (blue, green, red, 0), in `quads` (count entries).
  void IndexTable(const uint8_t* indexes, size_t count, uint8_t* quads) const;

  void Save();
  // Restore as RestoreDC does: a negative level counts back, a positive
  // one names a saved level (1 the first).
  void Restore(int level);

 private:
  using Entries = std::vector<COLORREF>;
  struct Recipe {
    COLORREF colour;
    Maker make;
    COLORREF made;  // the colour the slot's object has now
  };
  struct State {
    std::shared_ptr<Entries> selected;  // null: the default palette
    COLORREF text = 0, background = 0xFFFFFF;  // as the records gave them
    size_t pen = SIZE_MAX, brush = SIZE_MAX;  // the slots last selected
  };
  const Entries& Current() const;
  void Changed();
  void Remake(size_t slot);

  HDC dc_;
  std::map<size_t, std::shared_ptr<Entries>> palettes_;
  std::map<size_t, Recipe> recipes_;
  std::vector<HGDIOBJ>* table_ = nullptr;  // the player's object table, once an object was selected
  State state_;
  std::vector<State> saved_;
};

}  // namespace vorn
