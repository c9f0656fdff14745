/*
 * Encodes macros as byte code and lays out a whole KeyMapSource as one little-endian image.
 * MacroBuilder produces the code of one macro at a time; WriteKeyMap then writes header, mode
 * table, key tables, names, shortcuts, named macros and code area, in that order. Macro code
 * collects in a buffer of its own while the tables that point into it are written, and the header
 * is filled in last, when the offsets are known.
 */
#include "editor/keymap/keymap_image.h"

#include <map>
#include <memory>

namespace vorn::editor {

namespace {

// Overwrites two bytes that must already exist in out; bits above the low 16 are lost.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Add16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Add32(std::vector<uint8_t>& out, uint32_t v) {
  Add16(out, v & 0xFFFF);
  Add16(out, v >> 16);
}

// A key table of the writer: entries in order, a prefix entry owning its table.
struct Table {
  struct Entry {
    uint32_t key;
    std::vector<uint8_t> macro;
    // On the heap, so a pointer to a nested table stays valid when entries grows and moves its
    // elements.
    std::unique_ptr<Table> nested;
  };
  std::vector<Entry> entries;
  // Finds the entry or appends an empty one, so bindings with the same prefix share one nested
  // table. The reference holds until a later call on this table adds an entry.
  Entry& For(uint32_t key) {
    for (Entry& e : entries)
      if (e.key == key) return e;
    entries.push_back(Entry{key, {}, nullptr});
    return entries.back();
  }
};

// Depth first: a table, then the tables of its prefix entries in order.
void Flatten(Table* table, std::vector<Table*>& order) {
  // A prefix entry is written without a reference to its table, so this order is what ties them
  // together. With prefix A holding prefix B, followed by prefix C, it is root, A, B, C.
  order.push_back(table);
  for (auto& e : table->entries)
    if (e.nested) Flatten(e.nested.get(), order);
}

}  // namespace

uint16_t KeyMapSource::Name(const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<uint16_t>(i);
  names.push_back(name);
  return static_cast<uint16_t>(names.size() - 1);
}

// Values 0 to 9 fit in the opcode itself. Others take five bytes, the low byte first: 300 is
// followed by 2C 01 00 00.
void MacroBuilder::Push(int32_t value) {
  if (value >= 0 && value <= 9) {
    code_.push_back(static_cast<uint8_t>(kMacroPushSmall + value));
    return;
  }
  code_.push_back(kMacroPush);
  for (int i = 0; i < 4; ++i) code_.push_back(static_cast<uint8_t>(uint32_t(value) >> (8 * i)));
}

MacroBuilder& MacroBuilder::Call(const std::string& command, std::vector<int32_t> arguments) {
  for (int32_t a : arguments) Push(a);
  Push(static_cast<int32_t>(arguments.size()));
  uint16_t name = map_.Name(command);
  code_.push_back(kMacroCall);
  code_.push_back(static_cast<uint8_t>(name));
  code_.push_back(static_cast<uint8_t>(name >> 8));
  // One drop more than there are arguments, because the count was pushed too. A call with (1, 20)
  // pushes 1, 20 and 2, and drops three.
  for (size_t i = 0; i <= arguments.size(); ++i) code_.push_back(kMacroDrop);
  return *this;
}

MacroBuilder& MacroBuilder::CallText(const std::string& command, const std::string& text) {
  code_.push_back(kMacroPushText);
  code_.insert(code_.end(), text.begin(), text.end());
  code_.push_back(0);
  Push(1);
  uint16_t name = map_.Name(command);
  code_.push_back(kMacroCall);
  code_.push_back(static_cast<uint8_t>(name));
  code_.push_back(static_cast<uint8_t>(name >> 8));
  code_.push_back(kMacroDrop);
  code_.push_back(kMacroDrop);
  return *this;
}

// Returns the position of the two-byte operand, to be passed to Land once the target is reached.
size_t MacroBuilder::Jump(uint8_t op) {
  code_.push_back(op);
  code_.push_back(0);
  code_.push_back(0);
  return code_.size() - 2;
}

// The offset counts from the operand, not from the opcode. In `if A { B }` the call of A takes 5
// bytes, the operand is at 6 and B ends at 13, so 7 is stored. Call it before End, which takes the
// code away.
void MacroBuilder::Land(size_t operand) {
  size_t offset = code_.size() - operand;
  code_[operand] = static_cast<uint8_t>(offset);
  code_[operand + 1] = static_cast<uint8_t>(offset >> 8);
}

std::vector<uint8_t> MacroBuilder::End() {
  code_.push_back(kMacroEnd);
  std::vector<uint8_t> code;
  // Leaves the builder empty, ready for another macro.
  code.swap(code_);
  return code;
}

std::vector<uint8_t> WriteKeyMap(const KeyMapSource& source) {
  KeyMapSource map = source;  // mode names join the name table
  std::vector<uint16_t> modeNames;
  for (const auto& m : map.modes) modeNames.push_back(map.Name(m.name));
  // Shortcut and macro names must be in the table before it is written; the later Name calls then
  // just look up their indexes.
  for (const auto& s : map.shortcuts) map.Name(s.name);
  for (const auto& n : map.macros) map.Name(n.name);
  // The code area: the prefix marker first, then each macro once.
  std::vector<uint8_t> code{kPrefixMacro};
  auto addMacro = [&](const std::vector<uint8_t>& macro) {
    size_t at = code.size();
    code.insert(code.end(), macro.begin(), macro.end());
    return static_cast<uint16_t>(at);
  };
  // Mode tables and their prefix tables.
  std::vector<std::unique_ptr<Table>> roots;
  for (const auto& m : map.modes) {
    auto root = std::make_unique<Table>();
    for (const auto& b : m.bindings) {
      Table* t = root.get();
      for (size_t i = 0; i + 1 < b.keys.size(); ++i) {
        Table::Entry& e = t->For(b.keys[i]);
        if (!e.nested) e.nested = std::make_unique<Table>();
        t = e.nested.get();
      }
      // A later binding of the same keys replaces the earlier macro. keys must not be empty.
      t->For(b.keys.back()).macro = b.macro;
    }
    roots.push_back(std::move(root));
  }
  bool v3 = map.version >= 3;
  std::vector<uint8_t> out(v3 ? kKeyMapHeaderV3 : kKeyMapHeaderV2, 0);
  Put16(out, 2, map.version);
  Put16(out, 4, static_cast<uint32_t>(map.modes.size()));
  size_t modeTable = out.size();
  out.resize(out.size() + 4 * map.modes.size());
  for (size_t m = 0; m < roots.size(); ++m) {
    std::vector<Table*> order;
    Flatten(roots[m].get(), order);
    size_t firstHeader = out.size();
    Put16(out, modeTable + 4 * m, modeNames[m]);
    // Relative to the mode table, while table offsets below are relative to firstHeader. With
    // three tables the headers take 16 bytes, so the first table is at 16; if it has five entries
    // of 6 bytes, the second is at 46.
    Put16(out, modeTable + 4 * m + 2, static_cast<uint32_t>(firstHeader - modeTable));
    out.resize(out.size() + 4 * (order.size() + 1));  // the run and its zero header
    for (size_t t = 0; t < order.size(); ++t) {
      Put16(out, firstHeader + 4 * t, static_cast<uint32_t>(out.size() - firstHeader));
      Put16(out, firstHeader + 4 * t + 2, static_cast<uint32_t>(order[t]->entries.size()));
      for (const auto& e : order[t]->entries) {
        Add32(out, e.key);
        // Offset 0 is the prefix marker that opens the code area, so real macros start at 1 or
        // later. An entry with a nested table is written as a prefix even if a macro was bound to
        // the same key.
        Add16(out, e.nested ? 0 : addMacro(e.macro));
      }
    }
  }
  // Names.
  size_t names = out.size();
  out.resize(out.size() + 2 * map.names.size());
  for (size_t i = 0; i < map.names.size(); ++i) {
    // Relative to the start of the names: with two names, the first at 4 being "Copy", the second
    // is at 9.
    Put16(out, names + 2 * i, static_cast<uint32_t>(out.size() - names));
    out.insert(out.end(), map.names[i].begin(), map.names[i].end());
    out.push_back(0);
  }
  size_t shortcuts = out.size();
  for (const auto& s : map.shortcuts) {
    Add16(out, map.Name(s.name));
    Add32(out, s.key);
    Add32(out, s.second);
  }
  size_t macros = out.size();
  if (v3)
    for (const auto& n : map.macros) {
      Add16(out, map.Name(n.name));
      Add16(out, addMacro(n.macro));
    }
  size_t codeArea = out.size();
  out.insert(out.end(), code.begin(), code.end());
  // Header offsets count from the start of the image, unlike those inside the tables.
  Put16(out, 0, static_cast<uint32_t>(out.size()));
  Put16(out, 6, static_cast<uint32_t>(codeArea));
  Put16(out, 8, static_cast<uint32_t>(code.size()));
  Put16(out, 10, static_cast<uint32_t>(names));
  Put16(out, 12, static_cast<uint32_t>(map.names.size()));
  Put16(out, 14, static_cast<uint32_t>(shortcuts));
  Put16(out, 16, static_cast<uint32_t>(map.shortcuts.size()));
  if (v3) {
    Put16(out, 18, static_cast<uint32_t>(macros));
    Put16(out, 20, static_cast<uint32_t>(map.macros.size()));
  }
  return out;
}

}  // namespace vorn::editor
