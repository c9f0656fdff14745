// The resource compiler: reads a resource script (dialog templates, menus,
// accelerator tables, bitmaps and RCDATA text lists) and, with the string
// catalogue linked into it, writes the language resource library:
//   vorn_resource_compiler SCRIPT LIBRARY
// Files named by the script are found beside it. A line that cannot be read
// stops the build with its file and line number.
//
// The script, one statement per line ("#" starts a comment line):
//   dialog NAME X,Y,CX,CY [caption="TEXT"] [style=FLAGS] [exstyle=FLAGS] [font=SIZE,"FACE"]
//     control CLASS "TEXT" ID X,Y,CX,CY [style=FLAGS] [exstyle=FLAGS] [data=WORD,WORD,...]
//   end
//   menu NAME
//     popup "TEXT"            (its items, then end)
//     item "TEXT" ID [FLAGS]
//     separator
//   end
//   menu NAME as OTHER       a copy of the menu OTHER made earlier in the script
//   accelerators NAME
//     key KEY ID [ctrl] [shift] [alt]     KEY: a letter, a digit, F1-F12 or a VK_ name
//   end
//   rcdata NAME
//     "TEXT"                               (zero-ended, the list ended by an empty text)
//   end
//   bitmap NAME FILE.bmp
//   icon NAME FILE.ico      cursor NAME FILE.cur
//   keymap NAME FILE         a key-map source compiled to a map image of type "BINARY"
//   binary NAME FILE         the file's bytes as they are, of type "BINARY"
//   string ID "TEXT"         a string of the library's own (beside or over the catalogue's)
//   catalogue none           the library carries its own strings only
//   catalogue ids FILE       of the catalogue, only the identifiers FILE lists
//                            (numbers and ranges A-B, separated by commas or blanks)
//   language ID              the language of every resource (0x0409 until given)
//   version A.B.C.D "TEXT"   the version block: file and product version, and their text
//   include FILE             the statements of FILE, in place (the files it names are found beside it)
// NAME is a number or a word; FLAGS are numbers and style names joined by "|".
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor/keymap/keymap_compiler.h"
#include "host/os/codepage.h"
#include "host/os/dialogs.h"
#include "host/os/menus.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/user_types.h"
#include "resources/strings.h"

namespace vorn {
namespace {

// Style names a script may use, with the platform's values.
struct Flag {
  const char* name;
  DWORD value;
};
constexpr Flag kFlags[] = {
    {"WS_POPUP", WS_POPUP},           {"WS_CHILD", WS_CHILD},         {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},     {"WS_CAPTION", WS_CAPTION},     {"WS_BORDER", WS_BORDER},
    {"WS_SYSMENU", WS_SYSMENU},       {"WS_GROUP", WS_GROUP},         {"WS_TABSTOP", WS_TABSTOP},
    {"WS_VSCROLL", WS_VSCROLL},       {"WS_HSCROLL", WS_HSCROLL},     {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE}, {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
    {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_CENTER", DS_CENTER},       {"DS_CONTROL", DS_CONTROL},
    {"DS_SETFONT", DS_SETFONT},       {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_AUTOCHECKBOX", 0x3},         {"BS_AUTORADIOBUTTON", 0x9},    {"BS_GROUPBOX", 0x7},
    {"ES_AUTOHSCROLL", 0x80},         {"ES_MULTILINE", 0x4},          {"ES_READONLY", 0x800},
    {"ES_NUMBER", 0x2000},
    {"SS_LEFT", 0x0},                 {"SS_CENTER", 0x1},             {"SS_RIGHT", 0x2},
    {"SS_ICON", 0x3},                 {"SS_LEFTNOWORDWRAP", 0xC},     {"SS_NOPREFIX", 0x80},
    {"SS_OWNERDRAW", 0xD},            {"SS_BITMAP", 0xE},             {"BS_OWNERDRAW", 0xB},
    {"SS_NOTIFY", 0x100},           {"CBS_DROPDOWN", 0x2},
    {"CBS_DROPDOWNLIST", 0x3},        {"CBS_OWNERDRAWFIXED", 0x10},   {"CBS_HASSTRINGS", 0x200},
    {"LBS_NOTIFY", 0x1},              {"LBS_OWNERDRAWFIXED", 0x10},   {"LBS_HASSTRINGS", 0x40},
    {"LBS_EXTENDEDSEL", 0x800},       {"CBS_AUTOHSCROLL", 0x40},
    {"LVS_REPORT", 0x1},              {"LVS_SINGLESEL", 0x4},         {"LVS_SHOWSELALWAYS", 0x8},
    {"UDS_SETBUDDYINT", 0x2},         {"UDS_ALIGNRIGHT", 0x4},        {"UDS_AUTOBUDDY", 0x10},
    {"UDS_ARROWKEYS", 0x20},          {"UDS_NOTHOUSANDS", 0x80},
    {"MF_GRAYED", MF_GRAYED},         {"MF_CHECKED", MF_CHECKED},
};
struct Key {
  const char* name;
  WORD key;
};
constexpr Key kKeys[] = {
    {"VK_DELETE", VK_DELETE}, {"VK_INSERT", VK_INSERT}, {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE},
    {"VK_TAB", VK_TAB},       {"VK_BACK", VK_BACK},     {"VK_HOME", VK_HOME},     {"VK_END", VK_END},
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};


// The words of a line: bare words, numbers and "texts" (with \t, \n, \" and \\).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      word += '"';
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          const char c = line[++i];
          word += c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
          word += line[i];
        }
      }
      if (i >= line.size()) throw ScriptError("a text without its closing quote");
      word += '"';
      ++i;
    }
    out.push_back(word);
  }
  return out;
}

std::u16string Text(const std::string& word) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') throw ScriptError("a text in quotes was expected: " + word);
  return Utf8ToUtf16(word.substr(1, word.size() - 2));
}

long Number(const std::string& word) {
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(word, &used, 0);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != word.size() || word.empty()) throw ScriptError("a number was expected: " + word);
  return v;
}

DWORD Flags(const std::string& text) {
  DWORD v = 0;
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, '|');) {
    bool named = false;
    for (const Flag& f : kFlags)
      if (part == f.name) {
        v |= f.value;
        named = true;
      }
    if (!named) v |= static_cast<DWORD>(Number(part));
  }
  return v;
}

std::vector<short> Box(const std::string& word) {
  std::vector<short> out;
  std::stringstream parts(word);
  for (std::string part; std::getline(parts, part, ',');) out.push_back(static_cast<short>(Number(part)));
  if (out.size() != 4) throw ScriptError("x,y,cx,cy was expected: " + word);
  return out;
}

std::u16string NameOf(const std::string& word) {
  if (!word.empty() && word[0] >= '0' && word[0] <= '9') return u"#" + Utf8ToUtf16(std::to_string(Number(word)));
  return FoldText(Utf8ToUtf16(word));
}

// "key=value" options after the fixed words of a line.
std::map<std::string, std::string> Options(const std::vector<std::string>& words, size_t from) {
  std::map<std::string, std::string> out;
  for (size_t i = from; i < words.size(); ++i) {
    const size_t eq = words[i].find('=');
    if (eq == std::string::npos) throw ScriptError("key=value was expected: " + words[i]);
    out[words[i].substr(0, eq)] = words[i].substr(eq + 1);
  }
  return out;
}

void Word16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

class Compiler {
 public:
  explicit Compiler(std::string folder) : folder_(std::move(folder)) {}

  void Line(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') return;
    if (dialog_) return DialogLine(w);
    if (menuDepth_) return MenuLine(w);
    if (accelerators_) return AcceleratorLine(w);
    if (rcdata_) return RcdataLine(w);
    if (w[0] == "dialog" && w.size() >= 3) {
      dialog_.emplace();
      name_ = NameOf(w[1]);
      const std::vector<short> box = Box(w[2]);
      dialog_->x = box[0], dialog_->y = box[1], dialog_->cx = box[2], dialog_->cy = box[3];
      for (auto& [key, value] : Options(w, 3)) {
        if (key == "caption") dialog_->title = Text(value);
        else if (key == "style") dialog_->style = Flags(value);
        else if (key == "exstyle") dialog_->exStyle = Flags(value);
        else if (key == "font") {
          const size_t comma = value.find(',');
          if (comma == std::string::npos) throw ScriptError("font=SIZE,\"FACE\" was expected");
          dialog_->pointSize = static_cast<WORD>(Number(value.substr(0, comma)));
          dialog_->face = Text(value.substr(comma + 1));
        } else {
          throw ScriptError("unknown option " + key);
        }
      }
    } else if (w[0] == "menu" && w.size() == 4 && w[2] == "as") {
      const std::u16string type = u"#" + Utf8ToUtf16(std::to_string(RT_MENU));
      const std::u16string other = NameOf(w[3]);
      auto made = std::find_if(entries_.begin(), entries_.end(),
                               [&](const ResourceEntry& e) { return e.type == type && e.name == other; });
      if (made == entries_.end()) throw ScriptError("no menu " + w[3] + " before it");
      ResourceEntry copy = *made;
      copy.name = NameOf(w[1]);
      entries_.push_back(std::move(copy));
    } else if (w[0] == "menu" && w.size() == 2) {
      name_ = NameOf(w[1]);
      menu_ = std::string(4, '\0');  // version 0, no offset
      levels_.assign(1, {});
      menuDepth_ = 1;
    } else if (w[0] == "accelerators" && w.size() == 2) {
      name_ = NameOf(w[1]);
      accelerators_.emplace();
    } else if (w[0] == "rcdata" && w.size() == 2) {
      name_ = NameOf(w[1]);
      rcdata_.emplace();
    } else if (w[0] == "bitmap" && w.size() == 3) {
      Bitmap(NameOf(w[1]), w[2]);
    } else if ((w[0] == "icon" || w[0] == "cursor") && w.size() == 3) {
      IconGroup(NameOf(w[1]), w[2], w[0] == "cursor");
    } else if (w[0] == "keymap" && w.size() == 3) {
      KeyMap(NameOf(w[1]), w[2]);
    } else if (w[0] == "binary" && w.size() == 3) {
      entries_.push_back({u"BINARY", NameOf(w[1]), language_, ReadFile(w[2])});
    } else if (w[0] == "string" && w.size() == 3) {
      ownStrings_[static_cast<UINT>(Number(w[1]))] = Text(w[2]);
    } else if (w[0] == "catalogue" && w.size() == 2 && w[1] == "none") {
      withCatalogue_ = false;
    } else if (w[0] == "catalogue" && w.size() == 3 && w[1] == "ids") {
      catalogueIds_ = IdList(ReadFile(w[2]), w[2]);
    } else if (w[0] == "language" && w.size() == 2) {
      if (!entries_.empty() || !ownStrings_.empty()) throw ScriptError("the language comes before the resources");
      language_ = static_cast<WORD>(Number(w[1]));
    } else if (w[0] == "version" && w.size() == 3) {
      Version(w[1], Text(w[2]));
    } else if (w[0] == "include" && w.size() == 2) {
      include_ = w[1];
    } else {
      throw ScriptError("unknown statement " + w[0]);
    }
  }

  // Files named from here on are found in `folder` (an included file's own).
  std::string SetFolder(std::string folder) { return std::exchange(folder_, std::move(folder)); }

  // The file an include statement just named (read in its place), once.
  std::optional<std::string> TakeInclude() { return std::exchange(include_, std::nullopt); }

  std::vector<ResourceEntry> Finish() {
    if (dialog_ || menuDepth_ || accelerators_ || rcdata_) throw ScriptError("the script ends inside a block");
    std::map<UINT, std::u16string> strings;
    for (size_t i = 0; withCatalogue_ && i < ResourceStringCount(); ++i) {
      const unsigned id = ResourceStringIdAt(i);
      if (!catalogueIds_ || catalogueIds_->count(id)) strings[id] = std::u16string(ResourceString(id));
    }
    for (const auto& [id, text] : ownStrings_) strings[id] = text;
    std::vector<ResourceEntry> all = StringTableEntries(strings, language_);
    all.insert(all.end(), entries_.begin(), entries_.end());
    return all;
  }

 private:
  void Add(WORD type, std::string bytes) {
    entries_.push_back({u"#" + Utf8ToUtf16(std::to_string(type)), name_, language_, std::move(bytes)});
  }

  // Numbers and ranges "A-B", separated by commas, blanks or line ends.
  static std::set<UINT> IdList(const std::string& text, const std::string& file) {
    std::set<UINT> out;
    std::string item;
    auto take = [&] {
      if (item.empty()) return;
      const size_t dash = item.find('-');
      try {
        const long first = Number(item.substr(0, dash));
        const long last = dash == std::string::npos ? first : Number(item.substr(dash + 1));
        if (first < 0 || last < first || last > 65535) throw ScriptError("");
        for (long id = first; id <= last; ++id) out.insert(static_cast<UINT>(id));
      } catch (const ScriptError&) {
        throw ScriptError(file + ": not an identifier or range: " + item);
      }
      item.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '#') {  // a comment to the end of its line
        take();
        while (i < text.size() && text[i] != '\n') ++i;
      } else if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        take();
      } else {
        item += c;
      }
    }
    take();
    return out;
  }

  // The version block (RT_VERSION 1). Every node is: length, value length,
  // type (1 text, 0 binary), its zero-ended UTF-16 key, padding to 4 bytes,
  // the value, padding, then its children:
  //   VS_VERSION_INFO   value: the fixed part (13 DWORDs: signature
  //                     0xFEEF04BD, structure version 0x10000, file version
  //                     high and low, product version high and low, flag
  //                     mask 0x3F, flags 0, system 0x40004, file type 1 or 2,
  //                     subtype 0, date 0 0)
  //     StringFileInfo  / "LLLLCCCC" (language, code page 1252 in hex) /
  //                     FileVersion, ProductVersion: the text
  //     VarFileInfo     / Translation: language and code page as two WORDs
  void Version(const std::string& numbers, const std::u16string& text) {
    unsigned part[4] = {};
    if (std::sscanf(numbers.c_str(), "%u.%u.%u.%u", &part[0], &part[1], &part[2], &part[3]) != 4)
      throw ScriptError("A.B.C.D was expected: " + numbers);
    auto pad = [](std::string& s) { s.resize((s.size() + 3) & ~size_t{3}, '\0'); };
    auto node = [&](std::u16string_view key, const std::string& value, WORD valueLength, bool isText,
                    const std::string& children) {
      std::string out(6, '\0');
      for (char16_t c : key) Word16(out, c);
      Word16(out, 0);
      pad(out);
      out += value;
      if (!children.empty()) pad(out);
      out += children;
      out[0] = static_cast<char>(out.size() & 0xFF), out[1] = static_cast<char>(out.size() >> 8);
      out[2] = static_cast<char>(valueLength & 0xFF), out[3] = static_cast<char>(valueLength >> 8);
      out[4] = isText ? 1 : 0;
      return out;
    };
    auto textNode = [&](std::u16string_view key, std::u16string_view value) {
      std::string bytes;
      for (char16_t c : value) Word16(bytes, c);
      Word16(bytes, 0);
      std::string out = node(key, bytes, static_cast<WORD>(value.size() + 1), true, "");
      pad(out);
      return out;
    };
    auto dword = [](std::string& s, uint32_t v) { Word16(s, v & 0xFFFF), Word16(s, v >> 16); };
    std::string fixed;
    for (uint32_t v : {0xFEEF04BDu, 0x10000u, part[0] << 16 | part[1], part[2] << 16 | part[3],
                       part[0] << 16 | part[1], part[2] << 16 | part[3], 0x3Fu, 0u, 0x40004u, 2u, 0u, 0u, 0u})
      dword(fixed, v);
    char key[9];
    std::snprintf(key, sizeof key, "%04X04E4", language_);
    const std::string table = node(Utf8ToUtf16(key), "", 0, true,
                                   textNode(u"FileVersion", text) + textNode(u"ProductVersion", text));
    std::string strings = node(u"StringFileInfo", "", 0, true, table);
    pad(strings);
    std::string translation;
    Word16(translation, language_);
    Word16(translation, 1252);
    const std::string vars = node(u"VarFileInfo", "", 0, true, node(u"Translation", translation, 4, false, ""));
    name_ = u"#1";
    Add(RT_VERSION, node(u"VS_VERSION_INFO", fixed, static_cast<WORD>(fixed.size()), false, strings + vars));
  }

  void DialogLine(const std::vector<std::string>& w) {
    if (w[0] == "end") {
      Add(RT_DIALOG, BuildDialogTemplate(*dialog_));
      dialog_.reset();
      return;
    }
    if (w[0] != "control" || w.size() < 5) throw ScriptError("control CLASS \"TEXT\" ID X,Y,CX,CY was expected");
    ItemTemplate item;
    item.className = Utf8ToUtf16(w[1]);
    item.title = Text(w[2]);
    item.id = static_cast<WORD>(Number(w[3]));
    const std::vector<short> box = Box(w[4]);
    item.x = box[0], item.y = box[1], item.cx = box[2], item.cy = box[3];
    item.style = WS_VISIBLE;
    for (auto& [key, value] : Options(w, 5)) {
      if (key == "style") item.style = Flags(value);
      else if (key == "exstyle") item.exStyle = Flags(value);
      else if (key == "data") item.creation = CreationWords(value);
      else throw ScriptError("unknown option " + key);
    }
    dialog_->items.push_back(item);
  }

  // A control's creation data: 16-bit words, separated by commas.
  static std::vector<BYTE> CreationWords(const std::string& text) {
    std::vector<BYTE> out;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');) {
      const long v = Number(part);
      if (v < -32768 || v > 65535) throw ScriptError("a 16-bit word was expected: " + part);
      out.push_back(static_cast<BYTE>(v & 0xFF));
      out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
    }
    return out;
  }

  // A menu level's items are kept until its end, so the last one gets MF_END.
  struct MenuItemText {
    WORD flags;
    WORD id;
    std::u16string text;
    std::string children;  // a pop-up's items, already written
  };

  void MenuLine(const std::vector<std::string>& w) {
    if (w[0] == "end") {
      std::string level = WriteLevel(levels_.back());
      levels_.pop_back();
      if (--menuDepth_ == 0) {
        Add(RT_MENU, menu_ + level);
        return;
      }
      levels_.back().back().children = level;
      return;
    }
    if (w[0] == "separator") {
      levels_.back().push_back({0, 0, u"", ""});
    } else if (w[0] == "popup" && w.size() >= 2) {
      levels_.back().push_back({static_cast<WORD>(MF_POPUP | (w.size() > 2 ? Flags(w[2]) : 0)), 0, Text(w[1]), ""});
      levels_.emplace_back();
      ++menuDepth_;
    } else if (w[0] == "item" && w.size() >= 3) {
      levels_.back().push_back(
          {static_cast<WORD>(w.size() > 3 ? Flags(w[3]) : 0), static_cast<WORD>(Number(w[2])), Text(w[1]), ""});
    } else {
      throw ScriptError("popup, item, separator or end was expected");
    }
  }

  static std::string WriteLevel(const std::vector<MenuItemText>& items) {
    if (items.empty()) throw ScriptError("a menu without items");
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItemText& it = items[i];
      Word16(out, it.flags | (i + 1 == items.size() ? MF_END : 0));
      if (!(it.flags & MF_POPUP)) Word16(out, it.id);
      for (char16_t c : it.text) Word16(out, c);
      Word16(out, 0);
      out += it.children;
    }
    return out;
  }

  void AcceleratorLine(const std::vector<std::string>& w) {
    if (w[0] == "end") {
      std::string bytes;
      for (size_t i = 0; i < accelerators_->size(); ++i) {
        const ACCEL& a = (*accelerators_)[i];
        Word16(bytes, a.fVirt | (i + 1 == accelerators_->size() ? 0x80 : 0));
        Word16(bytes, a.key);
        Word16(bytes, a.cmd);
        Word16(bytes, 0);
      }
      if (bytes.empty()) throw ScriptError("an accelerator table without keys");
      Add(RT_ACCELERATOR, bytes);
      accelerators_.reset();
      return;
    }
    if (w[0] != "key" || w.size() < 3) throw ScriptError("key KEY ID [ctrl] [shift] [alt] was expected");
    ACCEL a{FVIRTKEY, 0, static_cast<WORD>(Number(w[2]))};
    const std::string& k = w[1];
    if (k.size() == 1 && ((k[0] >= 'A' && k[0] <= 'Z') || (k[0] >= '0' && k[0] <= '9'))) {
      a.key = static_cast<WORD>(k[0]);
    } else if (k.size() >= 2 && k[0] == 'F' && Number(k.substr(1)) >= 1 && Number(k.substr(1)) <= 12) {
      a.key = static_cast<WORD>(VK_F1 + Number(k.substr(1)) - 1);
    } else {
      for (const Key& named : kKeys)
        if (k == named.name) a.key = named.key;
      if (!a.key) throw ScriptError("unknown key " + k);
    }
    for (size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "ctrl") a.fVirt |= FCONTROL;
      else if (w[i] == "shift") a.fVirt |= FSHIFT;
      else if (w[i] == "alt") a.fVirt |= FALT;
      else throw ScriptError("ctrl, shift or alt was expected: " + w[i]);
    }
    accelerators_->push_back(a);
  }

  void RcdataLine(const std::vector<std::string>& w) {
    if (w[0] == "end") {
      Add(RT_RCDATA, *rcdata_ + '\0');
      rcdata_.reset();
      return;
    }
    // The texts are kept in the ANSI code page, as their readers take them.
    const std::u16string text = Text(w[0]);
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    if (bytes.empty()) throw ScriptError("an empty text would end the list");
    *rcdata_ += bytes + '\0';
  }

  std::string ReadFile(const std::string& file) {
    std::ifstream in(folder_ + "/" + file, std::ios::binary);
    if (!in) throw ScriptError("cannot read " + file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // An ICO or CUR file: a 6-byte head (0, type, count) and 16-byte entries
  // (width, height, colours, 0, planes or hot x, bits or hot y, bytes,
  // offset). Each image becomes an RT_ICON (RT_CURSOR: its hot spot, then
  // the image) of its own number, and the group lists them in 14-byte
  // entries whose last word is the image's number.
  void IconGroup(const std::u16string& name, const std::string& file, bool cursor) {
    const std::string bytes = ReadFile(file);
    auto word = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8); };
    auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
    if (bytes.size() < 6 || word(0) != 0 || word(2) != (cursor ? 2u : 1u) || word(4) == 0)
      throw ScriptError(file + (cursor ? " is not a CUR file" : " is not an ICO file"));
    const unsigned count = word(4);
    if (6 + 16ull * count > bytes.size()) throw ScriptError(file + ": its entries run past its end");
    std::string group;
    Word16(group, 0);
    Word16(group, cursor ? 2 : 1);
    Word16(group, count);
    for (unsigned i = 0; i < count; ++i) {
      const size_t e = 6 + 16 * i;
      const uint64_t size = dword(e + 8), offset = dword(e + 12);
      if (offset + size > bytes.size()) throw ScriptError(file + ": an image runs past its end");
      std::string image;
      if (cursor) {
        Word16(image, word(e + 4));
        Word16(image, word(e + 6));
      }
      image += bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(size));
      const WORD id = ++imageNumber_;
      name_ = u"#" + Utf8ToUtf16(std::to_string(id));
      Add(cursor ? RT_CURSOR : RT_ICON, image);
      group += bytes.substr(e, 4);
      Word16(group, cursor ? 1 : word(e + 4));
      Word16(group, cursor ? 32 : word(e + 6));
      Word16(group, static_cast<uint32_t>(image.size()));
      Word16(group, static_cast<uint32_t>(image.size()) >> 16);
      Word16(group, id);
    }
    name_ = name;
    Add(cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, group);
  }

  void KeyMap(const std::u16string& name, const std::string& file) {
    editor::KeyMapCompileError error;
    const std::vector<uint8_t> image = editor::CompileKeyMap(ReadFile(file), &error);
    if (image.empty()) throw ScriptError(file + ":" + std::to_string(error.line) + ": " + error.message);
    entries_.push_back({u"BINARY", name, language_, std::string(image.begin(), image.end())});
  }

  void Bitmap(const std::u16string& name, const std::string& file) {
    const std::string bytes = ReadFile(file);
    if (bytes.size() < 14 + 40 || bytes.substr(0, 2) != "BM") throw ScriptError(file + " is not a BMP file");
    name_ = name;
    Add(RT_BITMAP, bytes.substr(14));  // the packed picture, without the file header
  }

  std::string folder_;
  std::u16string name_;
  std::vector<ResourceEntry> entries_;
  std::optional<DialogTemplate> dialog_;
  std::string menu_;
  std::vector<std::vector<MenuItemText>> levels_;
  int menuDepth_ = 0;
  std::optional<std::vector<ACCEL>> accelerators_;
  std::optional<std::string> rcdata_;
  WORD imageNumber_ = 0;  // the numbers of icon and cursor images
  std::map<UINT, std::u16string> ownStrings_;
  bool withCatalogue_ = true;
  std::optional<std::set<UINT>> catalogueIds_;
  std::optional<std::string> include_;
  WORD language_ = 0x0409;  // English (United States) unless the script names another
};

}  // namespace
}  // namespace vorn

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vorn_resource_compiler SCRIPT LIBRARY\n";
    return 2;
  }
  const std::string script = argv[1];
  std::ifstream in(script);
  if (!in) {
    std::cerr << script << ": cannot be read\n";
    return 1;
  }
  const size_t slash = script.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : script.substr(0, slash);
  vorn::Compiler compiler(folder);
  // The script and the files it includes (beside it), each with its line.
  std::string where = script + ":0";
  std::function<void(const std::string&, std::istream&, int)> read = [&](const std::string& name, std::istream& lines,
                                                                          int depth) {
    const size_t cut = name.rfind('/');
    const std::string current = cut == std::string::npos ? "." : name.substr(0, cut);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      where = name + ":" + std::to_string(++number);
      compiler.Line(line);
      if (const std::optional<std::string> file = compiler.TakeInclude()) {
        const std::string path = current + "/" + *file;
        std::ifstream inner(path);
        if (!inner) throw vorn::ScriptError("cannot read " + *file);
        if (depth >= 8) throw vorn::ScriptError("includes nested too deep");
        const size_t cut = path.rfind('/');
        const std::string previous = compiler.SetFolder(path.substr(0, cut));
        read(path, inner, depth + 1);
        compiler.SetFolder(previous);
      }
    }
  };
  try {
    read(script, in, 0);
    const std::string bytes = vorn::WriteResourceLibrary(compiler.Finish());
    const std::string temporary = std::string(argv[2]) + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
      std::cerr << argv[2] << ": cannot be written\n";
      return 1;
    }
  } catch (const vorn::ScriptError& e) {
    std::cerr << where << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
