/*
 * Builds form controls from an HTML page in three stages. Tokenize flattens the page into a list
 * of slots, in which some tags are followed by a fixed number of parameter slots. The parser then
 * walks that list with one shared cursor, keeping the open tables' row and column positions, and
 * only records control kinds and properties. CreateFormControls makes the controls from that
 * record first and then assigns the properties in recorded order, so a later entry for the same
 * property overrides an earlier one. A control's number is its index in the kinds list, with 0
 * standing for the form itself.
 */
#include "html/import/html_import.h"

#include <algorithm>
#include <array>
#include <optional>

#include "controls/edit/entry_field.h"
#include "controls/editor/editor_control.h"
#include "controls/simple/check_box.h"
#include "controls/simple/push_button.h"
#include "controls/simple/text.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_base.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_module.h"
#include "forms/services/control_registry.h"
#include "forms/services/html_import.h"
#include "host/os/codepage.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"

namespace vorn {

namespace {

// What a page may ask for: spans, pixel positions and sizes, and controls.
constexpr int32_t kMaxSpan = 1000, kMaxPixels = 32767;
// NewControl compares before it appends, so the kinds list can reach 10001 entries: the form's
// entry and 10000 controls.
constexpr size_t kMaxControls = 10000;
// Checked after each block is appended, so reading stops at most one block past the limit. It also
// keeps the byte count well within the int that the conversion call takes.
constexpr uint32_t kMaxPageBytes = 64u << 20;

// clang-format off
// The tag names by start code (odd codes from 1 to 77).
constexpr std::array<const char16_t*, 39> kTagNames = {
    u"MAP", u"AREA", u"BODY", u"HEAD", u"HTML", u"TITLE", u"SCRIPT", nullptr, u"!--", nullptr, u"FONT",
    u"TABLE", u"TR", u"TD", u"TH", u"CAPTION", u"H1", u"H2", u"H3", u"H4", u"H5", u"H6", u"H7", u"B", u"I",
    u"P", u"HR", u"BR", u"FORM", u"SPACER", u"CENTER", u"DIV", u"IMG", u"TEXTAREA", u"SELECT", u"OPTION",
    u"INPUT", u"ADDRESS", u"A",
};
// The attribute values the import knows.
constexpr std::array<const char16_t*, 15> kKeywords = {
    u"TEXT", u"PASSWORD", u"CHECKBOX", u"RADIO", u"SUBMIT", u"RESET", u"FILE", u"HIDDEN", u"IMAGE",
    u"CHECKED", u"TOP", u"MIDDLE", u"BOTTOM", u"LEFT", u"RIGHT",
};
// clang-format on
constexpr int32_t kTypeHidden = 7, kTypeSubmit = 4, kAlignBottom = 12;

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The copy has the same length as the source, so an offset found in it is valid in the original
// text too. The attribute readers search the copy and then take the value, with its case intact,
// from the original.
std::u16string UpperCopy(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c < 256) c = Upper(c);
  return out;
}

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

std::u16string WithoutLineEnds(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'\n' && c != u'\r') out += c;
  return out;
}

// Expects the name in upper case. The code follows from the table position: TD is entry 13, so its
// start code is 2 * 13 + 1 = 27 and /TD gets 28. The empty table entries must stay, or the codes
// after them would shift.
uint16_t CodeOfName(std::u16string_view name) {
  const bool end = !name.empty() && name.front() == u'/';
  if (end) name.remove_prefix(1);
  for (size_t i = 0; i < kTagNames.size(); ++i) {
    if (!kTagNames[i] || name != kTagNames[i]) continue;
    const auto code = static_cast<uint16_t>(2 * i + 1);
    if (!end) return code;
    // An image has no end code of its own, so /IMG is treated as an unknown end tag; NameOfCode
    // leaves out the same code.
    return code == kHtmlImg ? static_cast<uint16_t>(kHtmlUnknownEnd) : static_cast<uint16_t>(code + 1);
  }
  if (name == u"--") return kHtmlComment + 1;
  return end ? kHtmlUnknownEnd : kHtmlUnknownStart;
}

// The result is the position in kKeywords, so the order of that table fixes the numbers
// ImportInput switches on: "checkbox" gives 2, "submit" gives 4.
int32_t Keyword(std::u16string_view value, int32_t fallback) {
  const std::u16string upper = UpperCopy(value);
  for (size_t i = 0; i < kKeywords.size(); ++i)
    if (upper == kKeywords[i]) return static_cast<int32_t>(i);
  return fallback;
}

int32_t Clamp(int32_t value, int32_t limit) { return std::clamp(value, 0, limit); }

// A list's option as a string literal of the language: enclosed in the
// first of ", ' and [ ] it does not contain; one that holds them all loses
// its double quotes. Nothing of the page can become code.
std::u16string OptionLiteral(std::u16string_view option) {
  if (option.find(u'"') == std::u16string_view::npos) return u"\"" + std::u16string(option) + u"\"";
  if (option.find(u'\'') == std::u16string_view::npos) return u"'" + std::u16string(option) + u"'";
  // Example: an option holding 5" is enclosed in single quotes. Only the closing bracket is tested
  // here, and line ends have already been removed by ImportSelect.
  if (option.find(u']') == std::u16string_view::npos) return u"[" + std::u16string(option) + u"]";
  std::u16string kept;
  for (char16_t c : option)
    if (c != u'"') kept += c;
  return u"\"" + kept + u"\"";
}

}  // namespace

// ---- attributes ----

int32_t NumberAttribute(std::u16string_view name, std::u16string_view text) {
  // The name must be passed in upper case, since it is looked up in an upper-case copy. A missing
  // attribute and one without an equals sign both give 0, so callers cannot tell them from a
  // written zero.
  const std::u16string upper = UpperCopy(text);
  size_t at = upper.find(name);
  if (at == std::u16string::npos) return 0;
  at = upper.find(u'=', at + name.size());
  if (at == std::u16string::npos) return 0;
  size_t i = at + 1;
  while (i < text.size() && IsBlankChar(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // Computed wide and cut, never wrapped.
  int64_t value = 0;
  // Reading stops at the first character that is not a digit, so 50% gives 50. The value is capped
  // at each step: 9999999999 ends as 2147483647, and the negated cap still fits in 32 bits.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - u'0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

// Returns whether the name occurs, even without a value, which is how flags such as CHECKED and
// MULTIPLE are tested. The output may be null; it is left untouched when the name is absent and is
// emptied when the name has no value.
bool TextAttribute(std::u16string_view name, std::u16string_view text, std::u16string* value) {
  const std::u16string upper = UpperCopy(text);
  const size_t at = upper.find(name);
  if (at == std::u16string::npos) return false;
  if (value) value->clear();
  size_t i = upper.find(u'=', at + name.size());
  if (i == std::u16string::npos) return true;
  while (i < text.size() && (text[i] == u'=' || text[i] == u' ')) ++i;
  if (i >= text.size()) return true;
  size_t end;
  if (text[i] == u'"') {
    ++i;
    end = text.find(u'"', i);
  } else {
    end = text.find(u' ', i);
  }
  // A value without a closing quote or a following space runs to the end of the tag's text.
  if (end == std::u16string_view::npos) end = text.size();
  if (value) *value = std::u16string(text.substr(i, end - i));
  return true;
}

// ---- tokens ----

const std::u16string& CHtmlTokens::Text(size_t i) const {
  // A static empty string lets the method return a reference even for an index past the last slot.
  static const std::u16string none;
  return i < slots_.size() ? slots_[i].text : none;
}

std::u16string_view CHtmlTokens::NameOfCode(uint16_t code) {
  // Handled before the table lookup, because the entry for this pair holds the opening form "!--".
  if (code == kHtmlComment + 1) return u"--";
  if (code == 0 || code >= kHtmlEnd || code == kHtmlText || code == kHtmlText + 1 || code == kHtmlUnknownStart ||
      code == kHtmlUnknownEnd || code == kHtmlImg + 1)
    return {};
  // A start code and its end code share one entry: (27 - 1) / 2 and (28 - 1) / 2 both give 13.
  const char16_t* name = kTagNames[static_cast<size_t>((code - 1) / 2)];
  return name ? std::u16string_view(name) : std::u16string_view();
}

// Rebuilds the markup of one token so that tags inside a cell can be kept as text. Even codes are
// end tags and get the slash. Tokens without a name, unknown tags among them, add nothing.
void CHtmlTokens::AppendTokenHtml(size_t i, std::u16string& out) const {
  const uint16_t code = Code(i);
  if (code == kHtmlText) {
    out += Text(i);
    return;
  }
  const std::u16string_view name = NameOfCode(code);
  if (name.empty()) return;
  out += u"<";
  if (code % 2 == 0) out += u"/";
  out += name;
  out += Text(i);
  out += u">";
}

void CHtmlTokens::Tokenize(std::u16string_view page) {
  slots_.clear();
  size_t i = 0;
  const size_t n = page.size();
  while (i < n) {
    Slot slot;
    if (page[i] == u'<') {
      size_t end = i + 1;
      while (end < n && page[end] != u'>' && page[end] != u' ' && page[end] != u'\n' && page[end] != u'\r') ++end;
      const std::u16string name = UpperCopy(page.substr(i + 1, end - i - 1));
      slot.code = CodeOfName(name);
      const bool unknown = slot.code == kHtmlUnknownStart || slot.code == kHtmlUnknownEnd;
      // An unknown tag keeps its name as part of its text, since its code no longer tells which
      // tag it was. For a known tag the text starts after the name.
      size_t at = unknown ? i + 1 : end;
      if (slot.code == kHtmlComment) {
        const size_t close = page.find(u"-->", at);
        if (close != std::u16string_view::npos) {
          // The text keeps the two closing dashes but not the bracket, so that AppendTokenHtml,
          // which adds the bracket, gives back the comment as written. Without a closing mark the
          // text stays empty and reading goes on right after the name.
          slot.text = std::u16string(page.substr(at, close + 2 - at));
          at = close + 3;
        }
      } else if (at < n && page[at] == u'>' && !unknown) {
        ++at;
      } else {
        size_t close = page.find(u'>', at);
        // A tag that is never closed takes the rest of the page as its text.
        if (close == std::u16string_view::npos) close = n;
        slot.text = std::u16string(page.substr(at, close - at));
        at = std::min(n, close + 1);
      }
      i = at;
    } else {
      size_t close = page.find(u'<', i);
      if (close == std::u16string_view::npos) close = n;
      slot.code = kHtmlText;
      slot.text = std::u16string(page.substr(i, close - i));
      i = close;
    }
    // Copied before the slot is moved into the list, because the helpers below still read the
    // attributes while they append further slots.
    const std::u16string attributes = slot.text;
    const uint16_t code = slot.code;
    slots_.push_back(std::move(slot));
    // Appends one parameter slot. Negative numbers become 0 and large ones are cut to the limit:
    // COLSPAN=5000 is stored as 1000.
    auto number = [&](std::u16string_view attribute, int32_t limit) {
      Slot value;
      value.number = Clamp(NumberAttribute(attribute, attributes), limit);
      slots_.push_back(std::move(value));
    };
    auto text = [&](std::u16string_view attribute) {
      Slot value;
      TextAttribute(attribute, attributes, &value.text);
      slots_.push_back(std::move(value));
    };
    // A missing attribute and an unknown word both end as the fallback, so an input without a TYPE
    // counts as a text input.
    auto keyword = [&](std::u16string_view attribute, int32_t fallback) {
      Slot value;
      std::u16string word;
      value.number = TextAttribute(attribute, attributes, &word) ? Keyword(word, fallback) : fallback;
      slots_.push_back(std::move(value));
    };
    // The number and order of the slots appended here are a contract with the walk, which reads
    // them by offset and skips them by count: four after TD, three after IMG and TEXTAREA, seven
    // after INPUT. A change here needs the same change in ImportCell, ImportInput, ImportTextArea
    // and Dispatch.
    switch (code) {
      case kHtmlTd:
        number(u"COLSPAN", kMaxSpan);
        number(u"ROWSPAN", kMaxSpan);
        number(u"WIDTH", kMaxPixels);
        number(u"HEIGHT", kMaxPixels);
        // The last parameter slot has a free text field, which carries the whole attribute text in
        // upper case.
        slots_.back().text = UpperCopy(attributes);
        break;
      case kHtmlImg:
        number(u"BORDER", kMaxPixels);
        number(u"WIDTH", kMaxPixels);
        number(u"HEIGHT", kMaxPixels);
        TextAttribute(u"SRC", attributes, &slots_.back().text);
        break;
      case kHtmlTextArea:
        text(u"NAME");
        number(u"ROWS", kMaxPixels);
        number(u"COLS", kMaxPixels);
        slots_.back().text = UpperCopy(attributes);
        break;
      case kHtmlInput:
        text(u"NAME");
        text(u"VALUE");
        keyword(u"TYPE", 0);
        number(u"SIZE", kMaxPixels);
        number(u"MAXLENGTH", kMaxPixels);
        keyword(u"ALIGN", kAlignBottom);
        slots_.push_back(Slot{kHtmlValue, TextAttribute(u"CHECKED", attributes, nullptr) ? 1 : 0, UpperCopy(attributes)});
        break;
      default: break;
    }
    while (i < n && (page[i] == u'\n' || page[i] == u'\r')) ++i;
  }
  // The end mark stops the loops of the walk, which look for it alongside the closing tag they
  // expect. An empty page consists of this slot alone.
  slots_.push_back(Slot{kHtmlEnd, 0, {}});
}

void TokenizeHtmlFile(CHtmlTokens& tokens, std::u16string_view fileName) {
  const std::u16string name(fileName);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowRuntimeError(kErrorFileMissing, name);
  std::string bytes;
  char block[65536];
  DWORD got = 0;
  bool failed = false;
  // A successful read of zero bytes is the end of the file, while a failed read leaves the flag
  // set for the check after the handle is closed.
  while ((failed = !ReadFile(file, block, sizeof block, &got, nullptr)) == false && got > 0) {
    bytes.append(block, got);
    if (bytes.size() > kMaxPageBytes) {
      failed = true;
      break;
    }
  }
  // Closed before the error is thrown, since the handle has no guard object.
  CloseHandle(file);
  if (failed) ThrowRuntimeError(kErrorFileAccess, name);
  std::u16string page;
  if (!bytes.empty()) {
    const int size = static_cast<int>(bytes.size());
    // The first call measures and the second converts, using the system's ANSI code page. If
    // nothing can be converted the page stays empty and yields no controls.
    const int chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    page.resize(static_cast<size_t>(std::max(chars, 0)));
    if (chars > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, page.data(), chars);
  }
  tokens.Tokenize(page);
}

// ---- the walk ----

int32_t CHtmlParser::NewControl(int32_t kind) {
  if (kinds.size() > kMaxControls) return -1;
  kinds.push_back(kind);
  return static_cast<int32_t>(kinds.size() - 1);
}

void CHtmlParser::Set(int32_t control, std::u16string_view name, int32_t number) {
  if (control < 0) return;
  properties.push_back({control, std::u16string(name), HtmlImportProperty::kNumber, Clamp(number, kMaxPixels), {}});
}

void CHtmlParser::Set(int32_t control, std::u16string_view name, std::u16string_view text) {
  if (control < 0) return;
  properties.push_back({control, std::u16string(name), HtmlImportProperty::kText, 0, std::u16string(text)});
}

void CHtmlParser::SetTrue(int32_t control, std::u16string_view name) {
  if (control < 0) return;
  properties.push_back({control, std::u16string(name), HtmlImportProperty::kTrue, 0, {}});
}

// A column not reached yet takes the last known position. The list of positions must therefore
// never be empty.
int32_t CHtmlParser::ColumnX(const Table& table, int32_t column) const {
  const auto at = static_cast<size_t>(std::max(column, 0));
  return at < table.x.size() ? table.x[at] : table.x.back();
}

// A cell spanning three rows from row 2 stores 2 and 5, so its column is stepped over in rows 2, 3
// and 4 and is free again in row 5. Columns filled with zeros count as free, because the end is
// exclusive.
void CHtmlParser::SkipSpannedColumns(Table& table) const {
  while (static_cast<size_t>(table.column) < table.spanFirst.size() &&
         table.spanFirst[static_cast<size_t>(table.column)] <= table.row &&
         table.row < table.spanEnd[static_cast<size_t>(table.column)])
    ++table.column;
}

void CHtmlParser::Collect(const CHtmlTokens& tokens) {
  tokens_ = &tokens;
  cursor_ = 0;
  Set(0, u"metric", 6);
  // Each handler leaves the cursor on the last slot it used, and this loop steps past it. A
  // handler that has run into the end mark steps back one slot, so that the increment lands on the
  // mark instead of beyond it.
  for (; tokens.Code(cursor_) != kHtmlEnd; ++cursor_) Dispatch();
}

// Handles one token and returns false for those it has no use for, plain text included. ImportCell
// collects the refused tokens as the cell's text; the other callers drop them.
bool CHtmlParser::Dispatch() {
  const CHtmlTokens& t = *tokens_;
  const std::u16string& attributes = t.Text(cursor_);
  switch (t.Code(cursor_)) {
    case kHtmlBody: {
      const std::pair<const char16_t*, const char16_t*> colours[] = {
          {u"BGCOLOR", u"color"}, {u"LINK", u"linkColor"}, {u"VLINK", u"vlinkColor"}};
      for (const auto& [attribute, property] : colours) {
        std::u16string value;
        if (TextAttribute(attribute, attributes, &value) && !value.empty()) Set(0, property, value);
      }
      return true;
    }
    case kHtmlTitle:
      // The slot after the tag is the title's text, which is skipped so that it is not walked as
      // page content.
      if (t.Code(cursor_ + 1) != kHtmlEnd) ++cursor_;
      return true;
    case kHtmlTable: tables_.emplace_back(); return true;
    case kHtmlTr:
      if (Table* table = Open()) {
        // The new row starts below the tallest cell of the previous one: a top of 20 and a height
        // of 30 give 50. The row number must be raised before spanned columns are skipped, as that
        // test compares against it.
        table->rowTop = std::min(table->rowTop + table->rowHeight, kMaxPixels);
        table->rowHeight = 0;
        table->column = 0;
        ++table->row;
        // A cell of the rows above that spans this one keeps its columns.
        SkipSpannedColumns(*table);
      }
      return true;
    case kHtmlTd: ImportCell(); return true;
    // A count rather than a flag, so nested bold tags stay in effect until the outermost one is
    // closed.
    case kHtmlB: ++bold_; return true;
    case kHtmlBEnd: --bold_; return true;
    case kHtmlForm: ImportFormBody(); return true;
    // Images make no control; their three parameter slots are passed over.
    case kHtmlImg: cursor_ += 3; return true;
    case kHtmlTextArea: ImportTextArea(); return true;
    // Reported as handled so that these tags are not copied into a cell's text.
    case kHtmlScript:
    case kHtmlComment:
    case kHtmlHr: return true;
    default: return false;
  }
}

// Walks to the form's end tag, making controls from inputs that stand outside cells too. Table
// tags go through Dispatch, so cells inside the form are laid out as they are elsewhere.
void CHtmlParser::ImportFormBody() {
  const CHtmlTokens& t = *tokens_;
  for (++cursor_; t.Code(cursor_) != kHtmlFormEnd && t.Code(cursor_) != kHtmlEnd; ++cursor_) {
    switch (t.Code(cursor_)) {
      case kHtmlInput: ImportInput(); break;
      case kHtmlSelect: ImportSelect(); break;
      case kHtmlTextArea: ImportTextArea(); break;
      case kHtmlText: {
        const std::u16string& text = t.Text(cursor_);
        // White space between tags is ignored. Other text makes the walk skip ahead to the end of
        // the current cell; the break leaves only the switch, so the form's loop continues from
        // there.
        if (std::all_of(text.begin(), text.end(), IsBlankChar)) break;
        while (t.Code(cursor_ + 1) != kHtmlTdEnd && t.Code(cursor_ + 1) != kHtmlEnd) ++cursor_;
        if (t.Code(cursor_ + 1) == kHtmlTdEnd) ++cursor_;
        break;
      }
      default: Dispatch(); break;
    }
  }
  if (t.Code(cursor_) == kHtmlEnd) --cursor_;
}

void CHtmlParser::ImportCell() {
  const CHtmlTokens& t = *tokens_;
  const size_t at = cursor_;
  const int32_t colspan = t.Number(at + 1), rowspan = t.Number(at + 2);
  const int32_t width = t.Number(at + 3), height = t.Number(at + 4);
  cursor_ = at + 4;
  // Stored before the content is walked, because inputs and text areas inside the cell take their
  // size from the table.
  if (Table* table = Open()) {
    table->cellWidth = width;
    table->cellHeight = height;
  }
  std::u16string text;
  for (++cursor_; t.Code(cursor_) != kHtmlTdEnd && t.Code(cursor_) != kHtmlEnd; ++cursor_) {
    const uint16_t code = t.Code(cursor_);
    // The first input or list ends the collection of text. ImportInput itself takes what follows
    // it in the cell as its caption, while text gathered before it becomes a separate text control
    // below.
    if (code == kHtmlInput) {
      ImportInput();
      break;
    }
    if (code == kHtmlSelect) {
      ImportSelect();
      break;
    }
    if (!Dispatch()) t.AppendTokenHtml(cursor_, text);
  }
  if (t.Code(cursor_) == kHtmlEnd) --cursor_;
  // Looked up again because walking the content may have opened another table.
  Table* table = Open();
  if (!text.empty()) {
    const int32_t control = NewControl(8);
    Set(control, u"text", WithoutLineEnds(text));
    if (bold_ > 0) SetTrue(control, u"fontBold");
    Set(control, u"width", width);
    if (table) {
      Set(control, u"top", table->rowTop);
      Set(control, u"left", ColumnX(*table, table->column));
    }
  }
  if (!table) return;
  // Marks the covered columns for the rows below. A cell at column 1 of row 4 with a colspan of 2
  // and a rowspan of 3 stores 4 and 7 for columns 1 and 2, so rows 5 and 6 step over both.
  if (rowspan >= 2) {
    for (int32_t c = table->column; c < table->column + std::max(colspan, 1); ++c) {
      const auto column = static_cast<size_t>(c);
      if (table->spanFirst.size() <= column) {
        table->spanFirst.resize(column + 1, 0);
        table->spanEnd.resize(column + 1, 0);
      }
      table->spanFirst[column] = table->row;
      table->spanEnd[column] = table->row + rowspan;
    }
  }
  // A column's x is fixed by the first row that reaches it.
  const auto next = static_cast<size_t>(table->column) + 1;
  // With positions {0}, a cell 100 wide sets column 1 to 100. If that cell spans two columns, the
  // next one is column 2, beyond the list: the gap is filled with 100, and a width of 50 puts
  // column 3 at 150.
  if (table->x.size() < next + 1) {
    const int32_t from = ColumnX(*table, table->column);
    table->x.resize(next + 1, from);
    table->x[next] = std::min(from + width, kMaxPixels);
  }
  // An absent colspan is read as 0 and still takes one column.
  table->column += colspan > 0 ? colspan : 1;
  SkipSpannedColumns(*table);
  // A cell with a rowspan number does not add to the row height, so a tall spanning cell does not
  // push down the row after its first.
  if (rowspan == 0) table->rowHeight = std::max(table->rowHeight, height);
}

void CHtmlParser::ImportInput() {
  const CHtmlTokens& t = *tokens_;
  const size_t at = cursor_;
  const std::u16string& name = t.Text(at + 1);
  const std::u16string& value = t.Text(at + 2);
  const int32_t type = t.Number(at + 3);
  const bool checked = t.Number(at + 7) != 0;
  cursor_ = at + 7;
  // These session fields return at once, with the cursor on the input's own last slot, so the rest
  // of the cell is left to the caller. Other hidden inputs go on and use up the cell without
  // making a control. The handle name matches as an ending, dot included.
  if (type == kTypeHidden) {
    const std::u16string upper = UpperCopy(name);
    const std::u16string_view handle = u".FORMHANDLE";
    if (upper == u"SESSION.SEQUENCENUMBER" || upper == u"SESSIONID" ||
        (upper.size() >= handle.size() && upper.compare(upper.size() - handle.size(), handle.size(), handle) == 0))
      return;
  }
  int32_t kind = 0;
  // Translates keyword positions into control kinds. Kinds 12 and 3 are recorded like the others,
  // but InfoOfKind has no class for them, so no control is made and their properties are skipped
  // later.
  switch (type) {
    case 0: kind = 2; break;
    case 1: kind = 12; break;
    case 2: kind = 7; break;
    case 3: kind = 3; break;
    case kTypeSubmit: kind = 1; break;
    default: break;
  }
  // An input that makes no control changes nothing: its values never land
  // on the form itself.
  const int32_t control = kind ? NewControl(kind) : -1;
  if (Table* table = Open()) {
    Set(control, u"left", ColumnX(*table, table->column));
    Set(control, u"top", table->rowTop);
    Set(control, u"name", name);
    Set(control, u"width", table->cellWidth);
  }
  std::u16string text;
  size_t i = cursor_ + 1;
  // What follows the input up to the end of the cell becomes its caption, as in a check box
  // followed by Agree. The cursor moves only if the closing tag was found; otherwise the caller
  // walks these tokens.
  for (; t.Code(i) != kHtmlTdEnd && t.Code(i) != kHtmlEnd; ++i) t.AppendTokenHtml(i, text);
  if (t.Code(i) == kHtmlTdEnd) cursor_ = i;
  if (!text.empty()) Set(control, u"text", text);
  if (checked) SetTrue(control, u"checked");
  if (!value.empty()) {
    // A submit button has its value as both name and caption. Recorded last, these override the
    // name and text set above.
    if (type == kTypeSubmit) {
      Set(control, u"name", value);
      Set(control, u"text", value);
    } else {
      Set(control, u"value", value);
    }
  }
}

void CHtmlParser::ImportTextArea() {
  const CHtmlTokens& t = *tokens_;
  // Passes the parameter slots, then the content, which is not imported. Looking one slot ahead
  // keeps the cursor off the end mark.
  cursor_ += 3;
  while (t.Code(cursor_ + 1) != kHtmlTextAreaEnd && t.Code(cursor_ + 1) != kHtmlEnd) ++cursor_;
  if (t.Code(cursor_ + 1) == kHtmlTextAreaEnd) ++cursor_;
  const int32_t control = NewControl(11);
  if (Table* table = Open()) {
    Set(control, u"left", ColumnX(*table, table->column));
    Set(control, u"top", table->rowTop);
    Set(control, u"width", table->cellWidth);
    Set(control, u"height", table->cellHeight);
  }
}

void CHtmlParser::ImportSelect() {
  const CHtmlTokens& t = *tokens_;
  const std::u16string& attributes = t.Text(cursor_);
  // SELECT has no parameter slots, so its attributes are read from the tag's own text. Any size
  // other than zero makes it a list, kind 10, instead of a combo box, kind 9.
  const bool sized = NumberAttribute(u"SIZE", attributes) != 0;
  const bool multiple = TextAttribute(u"MULTIPLE", attributes, nullptr);
  const int32_t control = NewControl(sized ? 10 : 9);
  std::vector<std::u16string> options;
  std::optional<std::u16string> selected;
  for (++cursor_; t.Code(cursor_) != kHtmlSelectEnd && t.Code(cursor_) != kHtmlEnd; ++cursor_) {
    if (t.Code(cursor_) != kHtmlOption) continue;
    const bool isSelected = UpperCopy(t.Text(cursor_)).find(u"SELECTED") != std::u16string::npos;
    // The cursor stays on the option here, so the caller's increment still meets the end mark.
    if (t.Code(cursor_ + 1) == kHtmlEnd) break;
    ++cursor_;
    const std::u16string option = t.Code(cursor_) == kHtmlText ? WithoutLineEnds(t.Text(cursor_)) : std::u16string();
    options.push_back(option);
    // If several options are marked as selected, the last one gives the value.
    if (isSelected) selected = option;
  }
  if (t.Code(cursor_) == kHtmlEnd) --cursor_;
  if (!options.empty()) {
    std::u16string list = u"array {";
    // Options Red and 5" give array {"Red",'5"'}.
    for (size_t i = 0; i < options.size(); ++i) list += (i ? u"," : u"") + OptionLiteral(options[i]);
    // The ComboBox reads its list from its dataSource, where an "ARRAY"
    // text is evaluated: the text is made only of string literals.
    Set(control, sized ? u"options" : u"dataSource", list + u"}");
  }
  // Recorded after the list, so the control has its options before a value is assigned.
  if (selected) Set(control, u"value", *selected);
  if (multiple) SetTrue(control, u"multiple");
  if (Table* table = Open()) {
    Set(control, u"left", ColumnX(*table, table->column));
    Set(control, u"top", table->rowTop);
  }
}

// ---- the controls ----

namespace {

constexpr int32_t kKindComboList = 9;

// The language constructor of each kind the form can have.
const ControlClassInfo* InfoOfKind(int32_t kind) {
  switch (kind) {
    case 1: return &kPushButtonInfo;
    case 2: return &kEntryFieldInfo;
    case 7: return &kCheckBoxInfo;
    case 8: return &kTextInfo;
    case 11: return &kEditorInfo;
    default: return nullptr;  // no class of this build (a combo box, a list) or none at all
  }
}

}  // namespace

// The kinds list must hold at least the form's entry. A cell whose control could not be made stays
// empty, which keeps the remaining numbers aligned with the recorded properties.
void CreateFormControls(const CHtmlParser& parser, ISupports* form) {
  std::vector<CVar> controls(parser.kinds.size());
  for (CVar& cell : controls) cell.MakeEmpty();
  // Releases the cells on every way out, including an exception thrown while a control is
  // constructed.
  struct Release {
    std::vector<CVar>& cells;
    ~Release() {
      for (CVar& cell : cells) cell.Release();
    }
  } release{controls};
  controls[0].SetObject(form);
  CVar parent;
  parent.MakeEmpty();
  parent.SetObject(form);
  struct ReleaseParent {
    CVar& cell;
    ~ReleaseParent() { cell.Release(); }
  } releaseParent{parent};
  CVar* arguments[] = {&parent};
  for (size_t i = 1; i < parser.kinds.size(); ++i) {
    const ControlClassInfo* info = InfoOfKind(parser.kinds[i]);
    if (info) {
      ConstructFromLanguage(*info, controls[i], 1, arguments);
    } else if (parser.kinds[i] == kKindComboList) {
      // The combo box, when its class is in the build, made as the
      // designer drops one on the form.
      const CControlRegisterItem* item = FindControlRegisterItem(u"ComboBox");
      auto* container = QueryAs<IControlContainer>(form, kIidControlContainer);
      // Stays null when the class is not registered, has no create function, or the form is not a
      // container; the select is then left out.
      ISupports* made = item && item->create && container ? item->create(container, RECT{0, 0, 0, 0}, nullptr) : nullptr;
      if (!made) continue;
      controls[i].SetObject(made);
      // The cell holds the object from here on, so the reference returned by create is given up.
      made->Release();
    } else {
      continue;
    }
    ISupports* object = controls[i].type == kTypeObject ? controls[i].GetObject() : nullptr;
    if (auto* panel = object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr) panel->GetNameId();
  }
  for (const HtmlImportProperty& property : parser.properties) {
    const auto index = static_cast<size_t>(property.control);
    // Properties of controls that were not made are passed over.
    if (index >= controls.size() || controls[index].type != kTypeObject) continue;
    CVar value;
    value.MakeEmpty();
    switch (property.kind) {
      case HtmlImportProperty::kNumber: value.SetInt(property.number); break;
      case HtmlImportProperty::kText: value.SetString(property.text); break;
      case HtmlImportProperty::kTrue: value.SetLogical(1); break;
    }
    // An assignment the control refuses is dropped, without the program's
    // error handling (an evaluation's context throws instead of reporting),
    // and the next one is made.
    try {
      RunContextScope context;
      context->Set(RunFlag::ExprEval);
      SetMemberByName(controls[index].GetObject(), property.name, value);
    } catch (const CEndExprEvalException&) {
    } catch (const RuntimeError&) {
    }
    value.Release();
  }
}

// The page is read and walked completely before the form is touched, so a file that cannot be read
// leaves the form as it was. The tokens must outlive the walk, as the parser keeps only a pointer
// to them.
void ImportHtmlPage(ISupports* form, std::u16string_view fileName) {
  CHtmlTokens tokens;
  TokenizeHtmlFile(tokens, fileName);
  CHtmlParser parser;
  parser.Collect(tokens);
  CreateFormControls(parser, form);
}

void RegisterHtmlImport() { RegisterHtmlPageImporter(ImportHtmlPage); }

}  // namespace vorn
