// CHTML, the renderer behind IHTML: the element builders, the page head and
// the page body with its table.
#include "html/web/html.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <iterator>
#include <type_traits>

#include "engine/builtins/source_aliases.h"
#include "engine/objects/event_handlers.h"
#include "engine/objects/events.h"
#include "html/web/record_stream.h"
#include "html/web/table_layout.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";
constexpr int kOnClickEvent = 41;

std::u16string Decimal(long long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string TextOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// Values between double quotes: a quote would end the attribute, and an "&"
// would start a reference that changes the value read back.
std::u16string QuotedValue(std::u16string_view text) { return EscapeHtmlAttribute(text); }

struct StyleWrap {
  std::u16string open, close;
};

StyleWrap StyleWrapper(int style) {
  // bit  opener   closer (written in reverse order, so the tags nest)
  static constexpr struct {
    int bit;
    std::u16string_view open, close;
  } kStyles[] = {
      {0x1, u"<b>", u"</b>"},    // bold
      {0x2, u"<i>", u"</i>"},    // italic
      {0x4, u"<h1>", u"</h1>"},  // heading
  };
  StyleWrap wrap;
  for (const auto& row : kStyles)
    if (style & row.bit) {
      wrap.open += row.open;
      wrap.close.insert(0, row.close);
    }
  return wrap;
}

StyleWrap FontWrapper(int colour) {
  if (colour == 0) return {};
  return {u"<font color=\"#" + FormatHtmlColor(colour) + u"\">", u"</font>"};
}

// The text element's cell attributes from its style bits.
void TextAlignment(int style, std::u16string& cellAttributes, std::u16string& verticalAlignment) {
  static constexpr struct {
    int bit;
    std::u16string_view attribute;
  } kAlign[] = {{0x200, u" align=left"}, {0x400, u" align=right"}, {0x800, u" align=center"},
                {0x1000, u" align=justify"}},
    kVAlign[] = {{0x2000, u" valign=top"}, {0x4000, u" valign=middle"}, {0x8000, u" valign=bottom"}};
  for (const auto& row : kAlign)
    if (style & row.bit) {
      cellAttributes = row.attribute;
      break;
    }
  for (const auto& row : kVAlign)
    if (style & row.bit) {
      verticalAlignment = row.attribute;
      break;
    }
}

// The file-name part of an image object's source ("filename PATH"), or of
// the name when the object tells no source.
std::u16string ImageSourceName(ISupports* image, std::u16string_view name) {
  auto* source = QueryAs<IImageSource>(image, kIidImageSource);
  if (!source) {
    const size_t slash = name.rfind(u'\\');
    return std::u16string(slash == std::u16string_view::npos ? name : name.substr(slash + 1));
  }
  std::u16string text = source->SourceText();
  text.erase(0, std::min(text.find_first_not_of(u' '), text.size()));
  const size_t blank = text.find(u' ');
  if (blank == std::u16string::npos || blank <= 3 || blank + 1 >= text.size()) return {};
  std::u16string kind = text.substr(0, 4);
  for (char16_t& c : kind) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
  if (kind != u"file") return {};
  std::u16string path = UnquoteText(std::u16string_view(text).substr(blank + 1));
  std::u16string resolved;
  if (ResolveSourceAlias(path, resolved)) path = resolved;
  return path.substr(GetFileNamePart(path));
}

class CHTML final : public IHTML {
 public:
  int AttachRequestChannel() override { return 0; }
  int IsServingRequest() override { return 0; }
  void BeginHtmlPage() override { cells_.clear(); }

  void AddText(int top, int left, int width, int height, std::u16string_view text, int style, int colour) override {
    const StyleWrap s = StyleWrapper(style), f = FontWrapper(colour);
    CDeferItem& cell = Queue(top, left, width, height, s.open + f.open + std::u16string(text) + f.close + s.close);
    TextAlignment(style, cell.cellAttributes, cell.verticalAlignment);
    if (cell.verticalAlignment.empty()) cell.verticalAlignment = u" valign=top";
  }

  // "checked" stands apart from the quote before it: an attribute that runs
  // on from a quoted value is a parse error of the page.
  void AddCheckBox(int top, int left, int width, int height, std::u16string_view name, const std::u16string* text,
                   int checked, int style, int colour, std::u16string_view, std::u16string_view) override {
    QueueDefault(top, left, width, height,
                 u"<input type = \"checkbox\" name=\"" + QuotedValue(name) + u"\"" + (checked ? u" checked" : u"") +
                     u">" + Caption(text, style, colour));
  }

  void AddRadioButton(int top, int left, int width, int height, std::u16string_view value, const std::u16string* text,
                      int checked, int style, int colour, std::u16string_view group, std::u16string_view,
                      std::u16string_view) override {
    QueueDefault(top, left, width, height,
                 u"<input type = \"radio\" name=\"Radio" + QuotedValue(group) + u"\" value=\"" + QuotedValue(value) +
                     u"\"" + (checked ? u" checked" : u"") + u">" + Caption(text, style, colour));
  }

  void AddRule(int top, int left, int width, int size, int noShade) override {
    QueueDefault(top, left, width, 1,
                 u"<HR SIZE=" + Decimal(size) + (noShade ? u" NOSHADE" : u"") + u">" + std::u16string(kCrLf));
  }

  // A button with a click handler is a script button that runs it: its
  // attributes go into the tag, and the scripts that bind a procedure to the
  // element follow it.
  void AddPushButton(int top, int left, int width, int height, std::u16string_view name, std::u16string_view text,
                     int, std::u16string_view eventAttributes, std::u16string_view eventScripts) override {
    std::u16string markup = eventAttributes.empty()
                                ? std::u16string(u"<input type=\"submit\" name=\"pushbutton\"")
                                : u"<input type=\"button\" name=\"" + QuotedValue(name) + u"\"";
    markup += u" value=\"" + QuotedValue(text) + u"\"" + std::u16string(eventAttributes) + u">" +
              std::u16string(eventScripts);
    QueueDefault(top, left, width, height, std::move(markup));
  }

  void AddImage(int top, int left, int width, int height, std::u16string_view name, std::u16string_view, int,
                std::u16string_view scriptLink, std::u16string_view, std::u16string_view altText,
                std::u16string_view link, int border, int inputImage, ISupports* image, int) override {
    QueueDefault(top, left, width, height,
                 ImageMarkup(height, width, name, scriptLink, altText, link, border, inputImage, image, false));
  }

  void AddJavaPanel(int top, int left, int width, int height, const std::u16string* panelName, int count,
                    const std::vector<std::u16string>& controlTexts, const std::u16string* colorString) override {
    std::u16string m = u"<applet code=JavaPanel.class codeBase = \"/ponserver/\"  width=" + Decimal(width) +
                       u" height=" + Decimal(height) + u">" + std::u16string(kCrLf);
    m += u" <param name=sessionId value=" + Decimal(GetSessionId()) + u">" + std::u16string(kCrLf);
    m += u" <param name=FormHandle value=" + Decimal(formHandle_) + u">" + std::u16string(kCrLf);
    // The panel's name and its controls' texts are quoted: a blank or a ">"
    // in an unquoted value would end it, and the rest would read as markup.
    m += u" <param name=panelName value=\"" + QuotedValue(panelName ? *panelName : std::u16string()) + u"\" >" +
         std::u16string(kCrLf);
    if (colorString && !colorString->empty())
      m += u" <param name=colorString value=\"" + QuotedValue(*colorString) + u"\">" + std::u16string(kCrLf);
    m += u" <param name=count value=" + Decimal(count) + u">" + std::u16string(kCrLf);
    for (size_t i = 0; i < controlTexts.size(); ++i)
      m += u" <param name=control" + Decimal(static_cast<long long>(i)) + u" value=\"" + QuotedValue(controlTexts[i]) + u"\">" +
           std::u16string(kCrLf);
    m += u"</applet>" + std::u16string(kCrLf);
    QueueDefault(top, left, width, height, std::move(m));
  }

  void WritePageBody(int border, std::u16string_view trailer) override;

  void WritePageHead(int color, ISupports* backgroundImage, const char16_t* title, const char16_t* headTag,
                     const char16_t* linkColor, const char16_t* vlinkColor, const char16_t* bodyTag,
                     const char16_t* style, const char16_t* onLoad, const char16_t* onUnload) override {
    spacerImages_ = 1;
    SetHtmlImmediateMode(true);
    WriteHtmlValue(0);
    WriteHtmlText(TextOf(title));                                    // 1
    WriteHtmlText(u"");                                              // 2
    WriteHtmlText(TextOf(headTag));                                  // 3
    WriteHtmlText(color != -1 ? FormatHtmlColor(color) : u"");       // 4
    WriteHtmlText(backgroundImage ? ImageMarkup(0, 0, u"_background", {}, {}, {}, 0, 0, backgroundImage, true)
                                  : std::u16string());               // 5
    WriteHtmlText(TextOf(linkColor));                                // 6
    WriteHtmlText(TextOf(vlinkColor));                               // 7
    std::u16string body = TextOf(bodyTag);
    const std::u16string load = TextOf(onLoad), unload = TextOf(onUnload);
    if (!load.empty() || !unload.empty()) body += u" language=\"javascript\"";
    if (!load.empty()) body += u" onLoad=\"" + QuotedValue(load) + u"()\"";
    if (!unload.empty()) body += u" onUnload=\"" + QuotedValue(unload) + u"()\"";
    WriteHtmlText(body);                                             // 8
    WriteHtmlText(TextOf(style));                                    // 9
  }

  void EndHtmlPage() override {
    FlushHtmlRecord(false);
    WriteHtmlValue(-1);
  }

  int WriteRawData(const void* bytes, int count) override {
    return count > 0 && WriteHtmlRaw(bytes, static_cast<uint32_t>(count)) ? count : 0;
  }
  int WriteRawLength(int value) override { return WriteHtmlValue(value) ? 4 : 0; }

  void BuildEventAttributes(ISupports* control, int event, std::u16string* attributes, std::u16string* scripts,
                            std::u16string_view controlName) override {
    int kind = kHandlerNameRoutine;
    const char16_t* handler = attributes ? GetEventHandlerName(control, event, &kind) : nullptr;
    if (!handler) return;
    const std::u16string text(handler);
    *attributes += u" " + std::u16string(EventTableRecord(event).name) + u"=";
    // A block's text is the program's own script: it is only quoted and
    // escaped, so that its quotes and "&" stay inside the attribute.
    if (kind == kHandlerNameCodeblock) {
      *attributes += u"\"" + QuotedValue(text) + u"\"";
      return;
    }
    *attributes += u"\"this." + text + u"()\"";
    // The script binds the page's function of that name to the element, so
    // that "this.NAME()" finds it; its tag is one a page parser accepts.
    if (scripts && !controlName.empty())
      *scripts += u" <script type=\"text/javascript\"> document.forms[0]." + std::u16string(controlName) + u"." +
                  text + u"=" + text + u"</script>";
  }

  void SetFormHandle(int handle) override { formHandle_ = handle; }
  int GetFormHandle() override { return formHandle_; }
  int ForgetFormHandle(int) override { return 0; }
  void PushFormHandle(int handle) override { formHandle_ = handle; }
  int GetSessionId() override { return -1; }
  void SetSpacerImages(int on) override { spacerImages_ = on; }

 private:
  CDeferItem& Queue(int top, int left, int width, int height, std::u16string markup) {
    auto cell = std::make_unique<CDeferItem>();
    cell->top = top;
    cell->left = left;
    cell->width = width;
    cell->height = height;
    cell->markup = std::move(markup);
    cell->queueOrder = static_cast<int>(cells_.size());
    cells_.push_back(std::move(cell));
    return *cells_.back();
  }
  void QueueDefault(int top, int left, int width, int height, std::u16string markup) {
    Queue(top, left, width, height, std::move(markup)).verticalAlignment = u" valign=top";
  }

  // A check box's or radio button's caption in its colour and style.
  static std::u16string Caption(const std::u16string* text, int style, int colour) {
    const StyleWrap s = StyleWrapper(style), f = FontWrapper(colour);
    return f.open + s.open + EscapeHtmlText(StripShortcutMarks(text ? *text : std::u16string()), true) + s.close +
           f.close;
  }

  static std::u16string ImageMarkup(int height, int width, std::u16string_view name, std::u16string_view scriptLink,
                                    std::u16string_view altText, std::u16string_view link, int border, int inputImage,
                                    ISupports* image, bool sourceOnly) {
    std::u16string m;
    bool anchor = false;
    if (inputImage) {
      m = u"<INPUT TYPE=\"IMAGE\" NAME=\"" + QuotedValue(name) + u"\" SRC = \"";
    } else {
      if (!scriptLink.empty()) {
        m = u"<a href=\"javascript:" + QuotedValue(scriptLink) + u"\">";
        anchor = true;
      } else if (!link.empty()) {
        m = u" <A HREF=\"" + QuotedValue(link) + u"\">";
        anchor = true;
      }
      if (!sourceOnly) m += u"<IMG SRC = \"";
    }
    m += sourceOnly ? ImageSourceName(image, name) : QuotedValue(ImageSourceName(image, name));
    if (!sourceOnly) {
      m += u"\"";
      if (!altText.empty()) m += u" ALT=\"" + QuotedValue(altText) + u"\"";
      m += u" height=" + Decimal(height) + u" width=" + Decimal(width) + u" border=" + Decimal(border) + u">";
    }
    if (anchor) m += u"</a>";
    return m;
  }

  std::vector<std::unique_ptr<CDeferItem>> cells_;
  int formHandle_ = 0;
  int currentCellCount_ = 0;
  int lastRowIndex_ = -1;
  int tableWidth_ = 0;
  std::vector<GridBand> rows_, columns_;
  int spacerImages_ = 1;
};

void CHTML::WritePageBody(int border, std::u16string_view trailer) {
  SetHtmlImmediateMode(false);
  if (cells_.empty()) return;
  std::vector<CDeferItem*> all;
  all.reserve(cells_.size());
  for (auto& cell : cells_) all.push_back(cell.get());
  tableWidth_ = LayOutColumns(SortedByLeft(all), columns_);
  const std::vector<CDeferItem*> byRow = SortedByTopAndLeft(all);
  LayOutRows(byRow, rows_);
  const int columnCount = static_cast<int>(columns_.size()), rowCount = static_cast<int>(rows_.size());

  WriteHtmlText(kCrLf);
  WriteHtmlText(u"<input type=\"hidden\" name=\"session.FormHandle\" value=\"" + Decimal(formHandle_) + u"\">");
  WriteHtmlText(kCrLf);
  WriteHtmlText(ResourceString(35504));
  WriteHtmlText(kCrLf);
  lastRowIndex_ = -1;
  WriteHtmlText(u"<!-- Tazra Format HTML-->");
  WriteHtmlText(kCrLf);
  WriteHtmlText(ResourceString(35505));
  WriteHtmlText(kCrLf);
  WriteHtmlText(u"<table cellspacing=0 cellpadding=0 border=" + Decimal(border) + u" width=" + Decimal(tableWidth_) +
                u">");
  WriteHtmlText(kCrLf);
  WriteHtmlText(u"<tr>");
  for (const GridBand& column : columns_) {
    WriteHtmlText(kCrLf);
    std::u16string header = u"     <td width=" + Decimal(column.size) + u">";
    if (spacerImages_)
      header += u"<img src=\"trans.gif\" width=" + Decimal(column.size) + u" height=1 border=0>";
    WriteHtmlText(header + u"</td>");
  }
  WriteHtmlText(kCrLf);
  WriteHtmlText(u"</tr>");

  // The cells of one top edge lie together in row order, and so do those whose
  // top lies inside a cell's height: the span corrections visit only those.
  auto topsFrom = [&](int top) {
    return std::lower_bound(byRow.begin(), byRow.end(), top, [](const CDeferItem* c, int t) { return c->top < t; });
  };
  // Each grid row's cells stand inside their own <tr>: a cell outside a row
  // is a parse error that parsers mend with a row of their own, and an empty
  // row before it would add a row to the table.
  for (CDeferItem* cell : byRow) {
    if (cell->rowIndex > lastRowIndex_) {
      currentCellCount_ = 0;
      if (lastRowIndex_ >= 0) WriteHtmlText(u"</tr>");
      if (lastRowIndex_ + 1 < cell->rowIndex) {
        WriteHtmlText(kCrLf);
        WriteHtmlText(u"<tr>");
        WriteHtmlText(u"<td colspan=" + Decimal(columnCount) + u" height=" +
                      Decimal(rows_[lastRowIndex_ + 1].size) + u"> </td>");
        WriteHtmlText(u"</tr>");
      }
      WriteHtmlText(kCrLf);
      WriteHtmlText(u"<tr>");
      lastRowIndex_ = cell->rowIndex;
    }
    while (currentCellCount_ < cell->cellPosition) {
      WriteHtmlText(kCrLf);
      WriteHtmlText(u"\t<td> </td>");
      ++currentCellCount_;
    }
    const int right = cell->left + cell->width, bottom = cell->top + cell->height;
    int columnSpan = 1, rowSpan = 1;
    for (int j = cell->columnIndex + 1; j < columnCount && columns_[j].start < right; ++j) ++columnSpan;
    for (int j = cell->rowIndex + 1; j < rowCount && rows_[j].start < bottom; ++j) ++rowSpan;

    WriteHtmlText(kCrLf);
    std::u16string tag = u"\t<td";
    if (rowSpan > 1) {
      tag += u" rowspan=" + Decimal(rowSpan);
      for (auto it = topsFrom(cell->top + 1); it != byRow.end() && (*it)->top < bottom; ++it)
        if ((*it)->columnIndex > cell->columnIndex) (*it)->cellPosition -= columnSpan;
    }
    tag += cell->cellAttributes + cell->verticalAlignment;
    tag += u" width=" + Decimal(cell->width) + u" height=" + Decimal(cell->height);
    if (columnSpan < 2) {
      tag += u">";
    } else {
      tag += u" colspan=" + Decimal(columnSpan) + u">";
      for (auto it = topsFrom(cell->top); it != byRow.end() && (*it)->top == cell->top; ++it)
        if (*it != cell && (*it)->columnIndex > cell->columnIndex) (*it)->cellPosition -= columnSpan - 1;
    }
    WriteHtmlText(tag);
    WriteHtmlText(cell->markup + u"</td>");
    ++currentCellCount_;
  }
  cells_.clear();
  if (lastRowIndex_ >= 0) WriteHtmlText(u"</tr>");
  WriteHtmlText(kCrLf);
  WriteHtmlText(u"</table>");
  WriteHtmlText(trailer);
}

}  // namespace

IHTML* GetHtmlRenderer() {
  static CHTML* renderer = new CHTML();  // lives as long as the process
  return renderer;
}

std::u16string FormatHtmlColor(int colour) {
  char digits[8];
  const unsigned c = static_cast<unsigned>(colour);
  std::snprintf(digits, sizeof digits, "%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return std::u16string(digits, digits + 6);
}

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The length of the character reference at the start of `text` ("&name;",
// "&#digits;" or "&#xhex;", the semicolon included), 0 when it starts none.
size_t CharacterReferenceLength(std::u16string_view text) {
  if (text.size() < 3 || text[0] != u'&') return 0;
  size_t i = 1;
  if (IsAsciiLetter(text[i])) {
    while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]))) ++i;
  } else if (text[i] == u'#') {
    ++i;
    const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
    if (hex) ++i;
    const size_t digits = i;
    while (i < text.size() && (hex ? IsHexDigit(text[i]) : IsAsciiDigit(text[i]))) ++i;
    if (i == digits) return 0;
  } else {
    return 0;
  }
  return i < text.size() && text[i] == u';' ? i + 1 : 0;
}

}  // namespace

std::u16string EscapeHtmlText(std::u16string_view text, bool detectMarkup) {
  if (!detectMarkup) return EscapeHtmlAttribute(text);
  std::u16string out;
  out.reserve(text.size());
  bool markup = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A caption may spell a character by its reference ("&nbsp;"), which the
    // page shows as that character; any other "&" (what is left of "&&"
    // after the marks are removed) is a literal one.
    if (c == u'&') {
      if (const size_t n = CharacterReferenceLength(text.substr(i))) {
        out += text.substr(i, n);
        i += n - 1;
      } else {
        out += u"&amp;";
      }
      continue;
    }
    if (c == u'"') {
      out += u"&#34;";
      continue;
    }
    if (!markup && (c == u'<' || c == u'>')) {
      markup = c == u'<' ? text.find(u'>', i + 1) != std::u16string_view::npos
                         : text.substr(0, i).find(u'<') != std::u16string_view::npos;
      if (!markup) {
        out += c == u'<' ? u"&lt;" : u"&gt;";
        continue;
      }
    }
    out += c;
  }
  return out;
}

// A caption's "&" marks the next character as its shortcut; "&&" is how a
// caption shows one "&" of its own.
std::u16string StripShortcutMarks(std::u16string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      out += u'&';
      ++i;
    }
  }
  return out;
}

namespace {

// The same escape for wide texts and for the narrow bytes of a record (the
// characters it replaces are ASCII, which no trail byte of a double-byte
// set takes).
template <typename Char>
std::basic_string<Char> EscapeAttributeCharacters(std::basic_string_view<Char> text) {
  // character  reference
  static constexpr struct {
    char16_t c;
    std::string_view reference;
  } kReferences[] = {
      {u'&', "&amp;"},
      {u'"', "&#34;"},
      {u'<', "&lt;"},
      {u'>', "&gt;"},
  };
  std::basic_string<Char> out;
  out.reserve(text.size());
  for (Char c : text) {
    const auto code = static_cast<std::make_unsigned_t<Char>>(c);
    const auto* found =
        std::find_if(std::begin(kReferences), std::end(kReferences), [code](const auto& r) { return r.c == code; });
    if (found != std::end(kReferences)) out.append(found->reference.begin(), found->reference.end());
    else out += c;
  }
  return out;
}

}  // namespace

std::u16string EscapeHtmlAttribute(std::u16string_view text) { return EscapeAttributeCharacters(text); }
std::string EscapeHtmlAttribute(std::string_view text) { return EscapeAttributeCharacters(text); }

}  // namespace vorn
