// The import of an HTML page into a form: the page's form elements and
// table cells become controls of the form with their positions, sizes,
// texts and values. CHtmlTokens splits the file into a flat list of tokens
// with its own tag table; CHtmlParser walks them once, laying out table
// cells from their WIDTH, HEIGHT, COLSPAN and ROWSPAN, and collects the
// controls to make and the property assignments; CreateFormControls makes
// the controls through their language constructors and assigns through
// the member lookup (a property a control lacks is skipped, an assignment
// that fails is dropped). A page is outside input: nothing of it is ever
// compiled (a list's options become a literal array of strings), and what
// it may ask for is bounded.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct ISupports;

// Token codes: a start tag odd, its end tag the next even code.
enum HtmlTokenCode : uint16_t {
  kHtmlValue = 0,  // a further slot of TD, IMG, TEXTAREA or INPUT
  kHtmlMap = 1, kHtmlArea = 3, kHtmlBody = 5, kHtmlHead = 7, kHtmlHtml = 9, kHtmlTitle = 11, kHtmlScript = 13,
  kHtmlText = 15, kHtmlComment = 17, kHtmlUnknownStart = 19, kHtmlUnknownEnd = 20, kHtmlFont = 21,
  kHtmlTable = 23, kHtmlTr = 25, kHtmlTd = 27, kHtmlTdEnd = 28, kHtmlTh = 29, kHtmlCaption = 31, kHtmlH1 = 33,
  kHtmlB = 47, kHtmlBEnd = 48, kHtmlI = 49, kHtmlP = 51, kHtmlHr = 53, kHtmlBr = 55, kHtmlForm = 57,
  kHtmlFormEnd = 58, kHtmlSpacer = 59, kHtmlCenter = 61, kHtmlDiv = 63, kHtmlImg = 65, kHtmlTextArea = 67,
  kHtmlTextAreaEnd = 68, kHtmlSelect = 69, kHtmlSelectEnd = 70, kHtmlOption = 71, kHtmlInput = 73,
  kHtmlAddress = 75, kHtmlA = 77, kHtmlEnd = 79,
};

// The attribute readers over a tag's attribute text. NumberAttribute: the
// integer after the first occurrence of the name and the next "=" (0 for a
// quoted value or none). TextAttribute: whether the name occurs, and its
// value (quoted: up to the next quote; else up to the next blank), which
// keeps its case.
int32_t NumberAttribute(std::u16string_view name, std::u16string_view text);
bool TextAttribute(std::u16string_view name, std::u16string_view text, std::u16string* value);

class CHtmlTokens {
 public:
  struct Slot {
    uint16_t code = kHtmlValue;
    int32_t number = 0;  // the number of a further slot
    std::u16string text;
  };
  // The page's text split into slots, code 79 last.
  void Tokenize(std::u16string_view page);
  size_t Count() const { return slots_.size(); }
  uint16_t Code(size_t i) const { return i < slots_.size() ? slots_[i].code : static_cast<uint16_t>(kHtmlEnd); }
  int32_t Number(size_t i) const { return i < slots_.size() ? slots_[i].number : 0; }
  const std::u16string& Text(size_t i) const;
  // The slot as HTML ("<", the name, its text, ">" for a tag; a text
  // alone; nothing for a code without a name) added to `out`.
  void AppendTokenHtml(size_t i, std::u16string& out) const;
  static std::u16string_view NameOfCode(uint16_t code);

 private:
  std::vector<Slot> slots_;
};

// The file's bytes, from the system code page, as tokens; the file error
// with the name when it cannot be read.
void TokenizeHtmlFile(CHtmlTokens& tokens, std::u16string_view fileName);

struct HtmlImportProperty {
  int32_t control;  // index into the control kinds (0: the form)
  std::u16string name;
  enum Kind : uint8_t { kNumber, kText, kTrue } kind;
  int32_t number = 0;
  std::u16string text;
};

// Control kinds the walk records: 1 PushButton, 2 EntryField, 3 radio
// (none), 6 Image, 7 CheckBox, 8 Text, 9 ComboBox, 10 list (none), 11
// Editor, 12 password (none).
class CHtmlParser {
 public:
  std::vector<int32_t> kinds{0};
  std::vector<HtmlImportProperty> properties;
  void Collect(const CHtmlTokens& tokens);

 private:
  struct Table {
    int32_t rowTop = 0, column = 0, rowHeight = 0, row = 0, cellWidth = 0, cellHeight = 0;
    std::vector<int32_t> x{0};
    std::vector<int32_t> spanFirst, spanEnd;
  };
  bool Dispatch();
  void ImportFormBody();
  void ImportCell();
  void ImportInput();
  void ImportTextArea();
  void ImportSelect();
  int32_t NewControl(int32_t kind);
  void Set(int32_t control, std::u16string_view name, int32_t number);
  void Set(int32_t control, std::u16string_view name, std::u16string_view text);
  void SetTrue(int32_t control, std::u16string_view name);
  Table* Open() { return tables_.empty() ? nullptr : &tables_.back(); }
  int32_t ColumnX(const Table& table, int32_t column) const;
  void SkipSpannedColumns(Table& table) const;

  const CHtmlTokens* tokens_ = nullptr;
  size_t cursor_ = 0;
  int32_t bold_ = 0;
  std::vector<Table> tables_;
};

// The controls on the form (its language object) and their properties.
void CreateFormControls(const CHtmlParser& parser, ISupports* form);
// The whole import of a file into a form.
void ImportHtmlPage(ISupports* form, std::u16string_view fileName);
// The form window's import command runs ImportHtmlPage from now on.
void RegisterHtmlImport();

}  // namespace vorn
