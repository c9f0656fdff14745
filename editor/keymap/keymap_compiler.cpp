/*
 * Turns the text of a key map into a binary image in one pass over its lines. CompileKeyMap sorts
 * each line into a mode, a shortcut, a named macro or a binding and gathers them in a
 * KeyMapSource, which WriteKeyMap lays out after the last line. Keys go through ParseKeyName;
 * macro text goes through MacroParser, a recursive-descent parser that emits code into a
 * MacroBuilder as it reads, with no syntax tree between. Errors leave the parser as a
 * CompileFailure, which CompileKeyMap catches and pairs with the current line number.
 */
#include "editor/keymap/keymap_compiler.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "editor/keymap/keymap_image.h"

namespace vorn::editor {

namespace {

struct NamedKey {
  const char* name;
  uint16_t code;
  bool navigation;
};

// Key names with their virtual-key codes, one row each.
constexpr NamedKey kNamedKeys[] = {
    // name          code   navigation
    {"Esc",          0x1B,  false},
    {"Enter",        0x0D,  false},
    {"Tab",          0x09,  false},
    {"Space",        0x20,  false},
    {"Backspace",    0x08,  false},
    {"PageUp",       0x21,  true},
    {"PageDown",     0x22,  true},
    {"End",          0x23,  true},
    {"Home",         0x24,  true},
    {"Left",         0x25,  true},
    {"Up",           0x26,  true},
    {"Right",        0x27,  true},
    {"Down",         0x28,  true},
    {"Insert",       0x2D,  true},
    {"Delete",       0x2E,  true},
    {"Num*",         0x6A,  false},
    {"Num+",         0x6B,  false},
    {"NumSeparator", 0x6C,  false},
    {"Num-",         0x6D,  false},
    {"Num.",         0x6E,  false},
    {"Num/",         0x6F,  false},
};

// Carries no line number, because MacroParser sees the macro text of one line and does not know
// where it stands in the source.
struct CompileFailure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw CompileFailure{message}; }

// The \r matters for sources with CRLF line ends, where getline leaves it on the line. A blank
// text gives an empty string.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Reads macro statements from a text.
class MacroParser {
 public:
  MacroParser(const std::string& text, MacroBuilder& out) : text_(text), out_(out) {}
  void Run() {
    Statements();
    Space();
    // Statements also stops at a stray } and at text that no semicolon separates from the
    // statement before it, so leftovers are reported here.
    if (at_ != text_.size()) Fail("unexpected " + text_.substr(at_));
  }

 private:
  void Space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(char c) {
    Space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  std::string Name() {
    Space();
    size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    if (at_ == start) Fail("a command name was expected");
    return text_.substr(start, at_ - start);
  }
  // An empty list is valid and a semicolon may end it, since the end is checked before each
  // statement. Two semicolons in a row fail in Name.
  void Statements() {
    for (;;) {
      Space();
      if (at_ >= text_.size() || text_[at_] == '}') return;
      Statement();
      if (!Take(';')) return;
    }
  }
  void Block() {
    if (!Take('{')) Fail("{ was expected");
    Statements();
    if (!Take('}')) Fail("} was expected");
  }
  void Statement() {
    std::string name = Name();
    if (name == "if") {
      Space();
      bool negate = false;
      // One name of lookahead: unless it is the word not, at_ goes back and the name is read again
      // as the command.
      size_t save = at_;
      if (Name() == "not")
        negate = true;
      else
        at_ = save;
      out_.Call(Name());
      // The jump goes out before the length of the block is known, and Land fills it in later. `if
      // A { B } else { C }` becomes: call A, jump-unless to C, B, jump to the end, C.
      size_t skip = out_.Jump(negate ? kMacroJumpIf : kMacroJumpUnless);
      Block();
      Space();
      save = at_;
      // The isalpha test keeps Name from failing on a semicolon, a brace or the end of the text,
      // which may all follow an if without else.
      if (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])) && Name() == "else") {
        // Must be emitted before skip lands, so that the skipping path enters the else block
        // behind this jump instead of on it.
        size_t done = out_.Jump(kMacroJump);
        out_.Land(skip);
        Block();
        out_.Land(done);
      } else {
        at_ = save;
        out_.Land(skip);
      }
      return;
    }
    if (!Take('(')) {
      out_.Call(name);
      return;
    }
    std::vector<int32_t> numbers;
    std::string text;
    bool hasText = false;
    if (!Take(')')) {
      do {
        Space();
        if (at_ < text_.size() && text_[at_] == '"') {
          // The text runs to the next quote. There is no escape, so a text cannot contain a quote.
          size_t end = text_.find('"', at_ + 1);
          if (end == std::string::npos) Fail("an unclosed text");
          text = text_.substr(at_ + 1, end - at_ - 1);
          hasText = true;
          at_ = end + 1;
        } else {
          size_t used = 0;
          try {
            // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal. For "0x10, 2" it
            // gives 16 and used is 4, which puts at_ on the comma. A value outside the int range
            // throws as well and ends in the same failure.
            numbers.push_back(std::stoi(text_.substr(at_), &used, 0));
          } catch (const std::exception&) {
            Fail("a number or a text was expected");
          }
          at_ += used;
        }
      } while (Take(','));
      if (!Take(')')) Fail(") was expected");
    }
    if (hasText && !numbers.empty()) Fail("a call takes numbers or one text");
    if (hasText)
      out_.CallText(name, text);
    else
      out_.Call(name, numbers);
  }
  // Held by reference, so the text must outlive the parser. CompileKeyMap passes a temporary but
  // calls Run in the same full expression, which keeps it alive.
  const std::string& text_;
  MacroBuilder& out_;
  size_t at_ = 0;
};

}  // namespace

// The result is either a bare character code (quoted character, Ctrl with a letter) or a
// virtual-key code marked with kKeyVirtual plus its modifiers. On false, *key is left untouched.
bool ParseKeyName(const std::string& text, uint32_t* key) {
  std::string t = Trim(text);
  if (t.size() == 3 && t.front() == '\'' && t.back() == '\'') {
    *key = static_cast<uint8_t>(t[1]);
    return true;
  }
  uint32_t modifiers = 0;
  std::string base = t;
  // Peels modifiers off the left in any order: "Ctrl+Num+" loses Ctrl and stops at "Num+".
  for (;;) {
    size_t plus = base.find('+');
    // "Num+" ends with its own plus sign.
    if (plus == std::string::npos || plus + 1 == base.size()) break;
    std::string word = base.substr(0, plus);
    if (word == "Ctrl")
      modifiers |= kKeyCtrl;
    else if (word == "Shift")
      modifiers |= kKeyShift;
    else if (word == "Alt")
      modifiers |= kKeyAlt;
    else
      break;
    base = base.substr(plus + 1);
  }
  uint32_t code = 0;
  bool navigation = false;
  if (base.size() == 1 && std::isalnum(static_cast<unsigned char>(base[0]))) {
    // Virtual-key codes of letters and digits equal their uppercase ASCII codes, so a and A name
    // the same key and Shift has to be written out.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(base[0])));
    // Ctrl must be the sole modifier: Ctrl+Z gives 26, while Ctrl+Shift+Z and Ctrl+5 remain
    // virtual keys.
    if (modifiers == kKeyCtrl && std::isalpha(static_cast<unsigned char>(c))) {
      *key = static_cast<uint32_t>(c - 'A' + 1);  // the control character
      return true;
    }
    code = static_cast<uint8_t>(c);
  } else if (base.size() >= 2 && base[0] == 'F' && std::isdigit(static_cast<unsigned char>(base[1]))) {
    int n = std::atoi(base.c_str() + 1);
    if (n < 1 || n > 24) return false;
    // F1 is 0x70, so F5 gives 0x74 and F24 gives 0x87.
    code = 0x6F + n;
  } else {
    bool found = false;
    for (const NamedKey& k : kNamedKeys)
      if (base == k.name) {
        code = k.code;
        navigation = k.navigation;
        found = true;
      }
    if (!found) return false;
  }
  *key = code | kKeyVirtual | modifiers | (navigation ? uint32_t{kKeyNavigation} : 0u);
  return true;
}

// Stops at the first failure. error may be null, and it is not written on success.
std::vector<uint8_t> CompileKeyMap(const std::string& source, KeyMapCompileError* error) {
  KeyMapSource map;
  std::istringstream in(source);
  int number = 0;
  try {
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::string t = Trim(line);
      // A # counts just as the first character of the line, so `'#' : Name` is still a binding.
      if (t.empty() || t[0] == '#') continue;
      if (t.rfind("mode ", 0) == 0) {
        map.modes.push_back(KeyMapSource::Mode{Trim(t.substr(5)), {}});
        continue;
      }
      if (t.rfind("shortcut ", 0) == 0) {
        std::string rest = Trim(t.substr(9));
        size_t space = rest.find(' ');
        uint32_t key;
        if (space == std::string::npos || !ParseKeyName(rest.substr(space + 1), &key))
          Fail("shortcut COMMAND KEY was expected");
        map.shortcuts.push_back({rest.substr(0, space), key, 0});
        continue;
      }
      // The binding's key part ends at the first colon outside quotes.
      size_t colon = std::string::npos;
      for (size_t i = 0; i < t.size(); ++i) {
        // Skips a quoted character whole so that a colon can itself be a key: in `':' : Find` the
        // quotes cover indexes 0 to 2 and the separator is found at 4.
        if (t[i] == '\'' && i + 2 < t.size() && t[i + 2] == '\'') {
          i += 2;
          continue;
        }
        if (t[i] == ':') {
          colon = i;
          break;
        }
      }
      if (colon == std::string::npos) Fail("KEY : MACRO was expected");
      std::string keys = Trim(t.substr(0, colon));
      MacroBuilder macro(map);
      MacroParser(t.substr(colon + 1), macro).Run();
      if (keys.rfind("macro ", 0) == 0) {
        map.macros.push_back({Trim(keys.substr(6)), macro.End()});
        continue;
      }
      if (map.modes.empty()) Fail("a binding before the first mode");
      KeyMapSource::Binding binding;
      // `Ctrl+K then C` gives two keys, 11 and the virtual key C. WriteKeyMap treats every key but
      // the last as a prefix.
      size_t then = keys.find(" then ");
      uint32_t key;
      if (then != std::string::npos) {
        if (!ParseKeyName(keys.substr(0, then), &key)) Fail("unknown key " + keys.substr(0, then));
        binding.keys.push_back(key);
        keys = keys.substr(then + 6);
      }
      if (!ParseKeyName(keys, &key)) Fail("unknown key " + keys);
      binding.keys.push_back(key);
      binding.macro = macro.End();
      map.modes.back().bindings.push_back(std::move(binding));
    }
  } catch (const CompileFailure& failure) {
    if (error != nullptr) *error = KeyMapCompileError{number, failure.message};
    return {};
  }
  std::vector<uint8_t> image = WriteKeyMap(map);
  // Offsets in the image are 16 bits wide and Put16 drops higher bits silently, so the real size
  // is tested after writing. The line reported is the last one read.
  if (image.size() > 0xFFFF) {
    if (error != nullptr) *error = KeyMapCompileError{number, "the map is larger than 65535 bytes"};
    return {};
  }
  return image;
}

}  // namespace vorn::editor
