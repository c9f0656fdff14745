/*
 * Turns the text of a field list into column settings and puts them on a grid. FieldListParser
 * splits the text into entries, evaluating each one for its value type, and
 * CBrowseOptions::BuildColumns then evaluates the texts meant for display. FieldObjectsOfItems
 * finds or makes the field behind each entry, and ApplyFieldOptions sets the options on the
 * finished columns, matched by position. Names are evaluated in the selected work area, so callers
 * select the browsed one first. Errors in the list are raised as runtime errors, whereas a
 * condition that does not compile or a member the editor control refuses is passed over.
 */
#include "controls/lists/browse_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "controls/lists/grid_control.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/services/workareas.h"
#include "engine/interp/conversions.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/metrics.h"
#include "grid/rowset_grid_source.h"

#include "engine/compiler/lexer.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value.h"
#include "resources/strings.h"

namespace vorn {

// Finds the work area by the address of the rowset, not by name or alias. The answer is null when
// no open table owns it.
data::CFenwaDriver* WorkAreaDriverOfRowset(const data::CRowset& rowset) {
  IWorkAreas& areas = WorkAreas();
  for (int area = 0; area < areas.WorkAreaCount(); ++area) {
    const int32_t handle = areas.DriverHandle(area);
    data::CFenwaDriver* driver = handle >= 0 ? data::DriverOfHandle(static_cast<int16_t>(handle)) : nullptr;
    if (driver && driver->IsOpen() && &driver->Rowset() == &rowset) return driver;
  }
  return nullptr;
}

namespace {

constexpr int kFieldListTokens = 250;
constexpr unsigned kTextNumeric = 20130, kTextCharacter = 20131, kErrorNotInFieldList = 25;

// The value of an expression text; the error it raises passes on.
CVar* EvaluateOrRaise(const std::u16string& text, uint8_t* buffer) {
  CVar* value = EvaluateExpressionText(text, buffer);
  if (!value) {
    const uint16_t error = PendingErrorNumber();
    ThrowRuntimeError(error ? error : 63, text);
  }
  return value;
}

bool IsOptionStart(const TokenRecord& t) { return t.code == kTokSlash || t.code == kTokBackslash; }

// Gives 0 unless the token is exactly one ASCII letter, so a longer word after a slash is never
// taken for an option.
char16_t UpperLetter(const TokenRecord& t) {
  if (t.length != 1) return 0;
  const char16_t c = t.text[0];
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  return c >= u'A' && c <= u'Z' ? c : 0;
}

// A "/" that starts an option rather than a division: one followed by an
// option letter (a number after "/" stays a division inside an expression).
bool StartsOption(const TokenRecord* t) {
  // In "total/2" and "total/rate" the slash stays a division, but in "total/r" it starts an
  // option. Looking at the next token is possible because a slash is not the end token that closes
  // the list.
  if (!IsOptionStart(*t)) return false;
  const char16_t letter = UpperLetter(t[1]);
  return letter && std::u16string_view(u"BCEFHPRVW").find(letter) != std::u16string_view::npos;
}

// Walks the token list with t_; each parsing method leaves it on the first token it did not use.
// The tokens point into source_, the parser's own copy of the text, so that string must not change
// after Lex.
class FieldListParser {
 public:
  FieldListParser(std::u16string_view text, bool keepCase) : source_(text), keepCase_(keepCase) {}

  std::vector<BrowseFieldItem> Parse() {
    std::vector<BrowseFieldItem> items;
    // A blank list gives no entries, which the grid takes as every field.
    if (source_.find_first_not_of(u" \t") == std::u16string::npos) return items;
    Lex();
    while (t_->code != kTokEol) {
      items.push_back(Entry());
      if (t_->code != kTokComma) break;  // anything else ends the list
      // A comma at the very end is accepted, since the loop then meets the end token. Two commas
      // in a row make Entry raise 63.
      ++t_;
    }
    return items;
  }

 private:
  void Lex() {
    tokens_ = std::make_unique<TokenRecord[]>(kFieldListTokens + 1);
    // The token limit sits in the lexer's shared state, so the old one is put back both after a
    // normal run and before an error is passed on.
    LexerState& state = TheLexerState();
    const int saved = state.maxTokens;
    state.maxTokens = kFieldListTokens;
    const char16_t* at = source_.c_str();
    TokenRecord* out = tokens_.get();
    try {
      LexToken(at, out, 0);
    } catch (...) {
      state.maxTokens = saved;
      throw;
    }
    state.maxTokens = saved;
    t_ = tokens_.get();
  }

  // The source text from one token to the start of another.
  std::u16string TextBetween(const TokenRecord* first, const TokenRecord* end) const {
    // The text is cut from the source, not joined from tokens, so spacing and quotes stay as
    // written. For the heading in /H="Name" /R the start moves back onto the opening quote, the
    // end is the slash, and the blank before it is trimmed, leaving "Name" with its quotes.
    if (first == end) return {};
    const char16_t* from = first->text;
    // A quoted text's record excludes its delimiters: the opening one is
    // just before it.
    if (first->code == kTokStr || first->code == kTokStrA || first->code == kTokStrQ || first->code == kTokEscStr)
      --from;
    const char16_t* to = end->code == kTokEol ? source_.c_str() + source_.size() : end->text;
    // When the end token is quoted, its text too begins after the delimiter, which must not be
    // taken along.
    if (end->code == kTokStr || end->code == kTokStrA || end->code == kTokStrQ || end->code == kTokEscStr) --to;
    std::u16string text(from, static_cast<size_t>(to - from));
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
    return text;
  }

  // One expression: to the next comma, option or end outside brackets;
  // with `stopAtComma` false a comma inside the expression's own level ends
  // it too (the range's low value).
  std::u16string Expression() {
    // In "IIF(a, b/r), c" the first comma and the slash lie inside brackets and are passed over;
    // the second comma ends the expression. Brackets are thus the way to divide by a one-letter
    // name.
    const TokenRecord* first = t_;
    int depth = 0;
    for (; t_->code != kTokEol; ++t_) {
      if (t_->code == kTokLParen || t_->code == kTokLBracket) ++depth;
      else if ((t_->code == kTokRParen || t_->code == kTokRBracket) && depth > 0) --depth;
      else if (depth == 0 && (t_->code == kTokComma || t_->code == kTokSemicolon || StartsOption(t_))) break;
    }
    // Nothing was read, as in "/V=" at the end of the list.
    if (t_ == first) RaiseError(63);
    return TextBetween(first, t_);
  }

  void ExpectEquals() {
    if (t_->code != kTokEq) RaiseErrorArg(67, std::u16string_view(u"="));
    ++t_;
  }

  BrowseFieldItem Entry() {
    BrowseFieldItem item;
    // An entry must begin with a name, so a list cannot start with a comma or an option.
    if (t_->code == kTokEol || t_->code == kTokComma || IsOptionStart(*t_)) RaiseError(63);
    const TokenRecord* first = t_;
    // A name, or an alias, "->" and a name.
    ++t_;
    if (t_->code == kTokArrow) {
      ++t_;
      if (t_->code == kTokEol) RaiseError(63);
      ++t_;
    }
    // Just a name without an alias can take an expression: "total = price * 2" gives the name
    // "total" and the expression "price * 2".
    if (t_->code == kTokEq && first + 1 == t_) {
      item.name = TextBetween(first, t_);
      ++t_;
      item.expression = Expression();
    } else {
      item.name = TextBetween(first, t_);
    }
    if (!keepCase_)
      for (char16_t& c : item.name)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    // A plain entry is evaluated by its name, so an unknown name already raises here, before a
    // field is looked up. For a calculated entry the type becomes that of its field.
    item.valueType = Evaluate(item.expression.empty() ? item.name : item.expression);
    Options(item);
    return item;
  }

  void Options(BrowseFieldItem& item) {
    std::u16string seen;
    bool validSeen = false, rangeSeen = false, widthSeen = false;
    char16_t last = 0;  // the option a /F may follow
    while (IsOptionStart(*t_)) {
      ++t_;
      // A number after the slash is the width, allowed once. Fractions are cut off, so /12.7 gives
      // 12.
      if (t_->code == kTokNum || t_->code == kTokExpNum || t_->code == kTokHexNum) {
        if (widthSeen) RaiseError(63);
        widthSeen = true;
        item.width = static_cast<int32_t>(std::u16string(t_->Text()).empty() ? 0 : std::stod(Narrow(t_->Text())));
        ++t_;
        // A width breaks the link to the option before it, so an /F after it raises 63.
        last = 0;
        continue;
      }
      const char16_t letter = UpperLetter(*t_);
      if (!letter) {
        if (t_->code == kTokStr || t_->code == kTokStrA || t_->code == kTokStrQ)
          RaiseErrorArg(163, ResourceString(kTextNumeric));
        RaiseError(63);
      }
      // /F belongs to the option just before it: after V or E it makes the validation required,
      // after B the range. In "/V=x /F /E=m /F" the second one fails, because validRequired is
      // already set.
      if (letter == u'F') {
        if ((last == u'V' || last == u'E') && !item.validRequired) item.validRequired = true;
        else if (last == u'B' && !item.rangeRequired) item.rangeRequired = true;
        else RaiseError(63);
        ++t_;
        continue;
      }
      if (std::u16string_view(u"BCEHPRVW").find(letter) == std::u16string_view::npos) RaiseError(63);
      // A letter may occur once; /F is handled above and not recorded in seen.
      if (seen.find(letter) != std::u16string::npos) RaiseErrorArg(98, std::u16string_view(&letter, 1));
      // An error message is accepted just after a /V, which may be further back.
      if (letter == u'E' && !validSeen) RaiseError(63);
      seen.push_back(letter);
      ++t_;
      last = letter;
      switch (letter) {
        case u'R': item.readOnly = true; break;
        case u'B':
          ExpectEquals();
          rangeSeen = true;
          Range(item);
          break;
        case u'V':
          ExpectEquals();
          validSeen = true;
          item.valid = Expression();
          break;
        case u'E': ExpectEquals(); item.errorMessage = Expression(); break;
        case u'C': ExpectEquals(); item.color = Expression(); break;
        case u'H': ExpectEquals(); item.heading = Expression(); break;
        case u'P': ExpectEquals(); item.picture = Expression(); break;
        // W is the one letter left here, as the test above lets no others through.
        default: ExpectEquals(); item.when = Expression(); break;
      }
    }
    (void)rangeSeen;
  }

  // /B = low [, high]: the low value ends at the comma; the high one is read
  // unless the comma is followed by the end or ";".
  void Range(BrowseFieldItem& item) {
    // The low value may be left out: "/B=,10" leaves it empty and reads 10 as the high one.
    if (t_->code != kTokComma && t_->code != kTokEol && !IsOptionStart(*t_)) item.rangeLow = Expression();
    if (t_->code != kTokComma) return;
    const TokenRecord* after = t_ + 1;
    // The comma is left unread, so that Parse can take it as the separator.
    if (after->code == kTokEol || after->code == kTokSemicolon) return;
    // A comma that begins the next entry: a name followed by an option,
    // a comma or the end is taken as the high value only when it reads as one.
    ++t_;
    item.rangeHigh = Expression();
  }

  static std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(static_cast<char>(c < 128 ? c : '?'));
    return out;
  }

  // The value type of an entry, evaluated once; its error is raised.
  static uint8_t Evaluate(const std::u16string& text) {
    auto buffer = std::make_unique<uint8_t[]>(kNestedBufferSize);
    CVar* value = EvaluateOrRaise(text, buffer.get());
    // The type is copied out before the value is released.
    const uint8_t type = value->type;
    value->Release();
    return type;
  }

  std::u16string source_;
  bool keepCase_;
  std::unique_ptr<TokenRecord[]> tokens_;
  const TokenRecord* t_ = nullptr;
};

// The text an option's expression gives; 163 "character" for another value.
std::u16string TextOfExpression(const std::u16string& text) {
  // An option that was not given is answered without evaluating anything, so BuildColumns can pass
  // each text as it is.
  if (text.empty()) return {};
  auto buffer = std::make_unique<uint8_t[]>(kNestedBufferSize);
  CVar* value = EvaluateOrRaise(text, buffer.get());
  if (!value->Is(kFlagCharacter)) {
    value->Release();
    ThrowRuntimeError(163, ResourceString(kTextCharacter));
  }
  // The text is copied because the view belongs to the value released next.
  std::u16string result(value->View());
  value->Release();
  return result;
}

// The standard text-to-long conversion: blanks, a sign, digits; 0 when
// the text does not start with a number.
int32_t TextToLong(std::u16string_view text) {
  size_t k = 0;
  while (k < text.size() && (text[k] == u' ' || text[k] == u'\t')) ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == u'-' || text[k] == u'+')) negative = text[k++] == u'-';
  int64_t n = 0;
  for (; k < text.size() && text[k] >= u'0' && text[k] <= u'9'; ++k) {
    // Stopping as soon as n passes INT32_MAX keeps the 64-bit sum from overflowing. "12abc" gives
    // 12, and "-3000000000" is limited to -2147483647.
    n = n * 10 + (text[k] - u'0');
    if (n > INT32_MAX) break;
  }
  n = std::min<int64_t>(n, INT32_MAX);
  return static_cast<int32_t>(negative ? -n : n);
}

void AssignMember(ISupports* object, std::u16string_view name, const CVar& value) {
  try {
    SetMemberByName(object, name, value);
  } catch (const RuntimeError&) {
    // A member the control refuses is passed over, as one it lacks.
  }
}

// The field still belongs to the rowset's array: no count is added here, so the caller must not
// release it.
ISupports* RowsetFieldNamed(data::CRowset& rowset, std::u16string_view name) {
  data::CObjectArray* fields = data::ObjectArrayOf(rowset.fields);
  int32_t at = 0;
  ISupports* found = nullptr;
  return fields && fields->FindByName(name, &at, &found) ? found : nullptr;
}

// Under SET FIELDS a plain field of the list must be one of its items.
void CheckInFieldList(const data::CRowset& rowset, std::u16string_view name) {
  if (!GetSetState().switches[kSetFields]) return;
  data::CFenwaDriver* driver = WorkAreaDriverOfRowset(rowset);
  // A rowset that no open work area owns is not checked.
  if (!driver) return;
  for (const VarType& item : data::CurrentWorkAreaSet().FieldList()) {
    // The list can hold fields of several tables, so entries of other drivers are skipped, as are
    // calculated ones.
    if (item.type == kTypeCalculatedField || item.FieldDriver() != driver->DriverHandle()) continue;
    if (data::EqualsNoCase(driver->FieldNameWide(item), name)) return;
  }
  ThrowRuntimeError(kErrorNotInFieldList, name);
}

// A calculated column's field: a CalcField of the rowset whose value is
// the expression, evaluated as each row is read.
ISupports* NewCalculatedField(data::CRowset& rowset, const BrowseFieldItem& item) {
  // The expression is compiled before the field is made, so a failure leaves just the code value
  // to release.
  CVar code{};
  code.MakeEmpty();
  if (!CompileCodeBlock(item.expression, code, false)) {
    code.Release();
    const uint16_t error = PendingErrorNumber();
    ThrowRuntimeError(error ? error : 63, item.expression);
  }
  auto* field = new data::CFieldProps(data::kFieldCalculated);
  field->fieldName = item.name;
  field->readOnly = true;
  field->valueType = item.valueType;
  field->length = 10;
  // This pointer is not counted; the control that owns the field clears it before giving the field
  // up.
  field->rowset = &rowset;
  ISupports* object = field->GetDispatch();
  // This count goes to the caller. If the member cannot be set, it is given back before the error
  // passes on.
  object->AddRef();
  try {
    SetMemberByName(object, u"beforeGetValue", code);
  } catch (...) {
    code.Release();
    object->Release();
    throw;
  }
  code.Release();
  return object;
}

}  // namespace

// Answers one field for each item, in the items' order, which the matching by position relies on.
// Ownership is mixed: the calculated fields are counted and also added to calculated, for the
// caller to release, while the plain ones are borrowed from the rowset.
std::vector<ISupports*> FieldObjectsOfItems(data::CRowset& rowset, const std::vector<BrowseFieldItem>& items,
                                            std::vector<ISupports*>& calculated) {
  std::vector<ISupports*> fields;
  std::vector<ISupports*> made;
  try {
    for (const BrowseFieldItem& item : items) {
      if (!item.expression.empty()) {
        made.push_back(NewCalculatedField(rowset, item));
        fields.push_back(made.back());
        continue;
      }
      std::u16string name = item.name;
      // "orders->total" is looked up as "total" in this rowset; the alias is not compared with it.
      if (const size_t arrow = name.find(u"->"); arrow != std::u16string::npos) name = name.substr(arrow + 2);
      CheckInFieldList(rowset, name);
      ISupports* field = RowsetFieldNamed(rowset, name);
      if (!field) ThrowRuntimeError(63, item.name);
      fields.push_back(field);
    }
  } catch (...) {
    // Just the fields made in this call are released, and calculated has not been touched yet.
    for (ISupports* field : made) field->Release();
    throw;
  }
  calculated.insert(calculated.end(), made.begin(), made.end());
  return fields;
}

CBrowseOptions::CBrowseOptions(std::u16string_view text, bool keepCase)
    : text_(text), items_(ParseBrowseFieldList(text, keepCase)) {}

// Works on a local list and swaps it in at the end, so an error in one text leaves the earlier
// columns as they were. The answer is false for a list without entries.
bool CBrowseOptions::BuildColumns() {
  std::vector<BrowseColumnOptions> built;
  for (const BrowseFieldItem& item : items_) {
    BrowseColumnOptions column;
    column.heading = TextOfExpression(item.heading);
    // Tells an option that was given from one left out, even if its text evaluates to nothing.
    column.hasHeading = !item.heading.empty();
    column.picture = TextOfExpression(item.picture);
    column.color = TextOfExpression(item.color);
    column.errorMessage = TextOfExpression(item.errorMessage);
    // The conditions and range values stay as source text; ApplyFieldOptions deals with them when
    // the editor control is at hand.
    column.when = item.when;
    column.valid = item.valid;
    column.rangeLow = item.rangeLow;
    column.rangeHigh = item.rangeHigh;
    column.width = item.width;
    column.readOnly = item.readOnly;
    column.rangeRequired = item.rangeRequired;
    column.validRequired = item.validRequired;
    built.push_back(std::move(column));
  }
  columns_ = std::move(built);
  return !columns_.empty();
}

void ApplyFieldOptions(CPellanGrid& grid, const CBrowseOptions& options) {
  CRowsetGridSource* source = grid.Source();
  if (!source) return;
  // The two counts can differ: without a field list there are columns but no options.
  const size_t count = std::min(options.Columns().size(), source->ColumnCount());
  for (size_t i = 0; i < count; ++i) {
    const BrowseColumnOptions& o = options.Columns()[i];
    CGridSourceColumn* column = source->Column(i);
    if (!column) continue;
    if (o.hasHeading && !o.heading.empty()) column->heading.SetValueString(o.heading);
    ISupports* control = column->GetEditorControl();
    // Without an editor control the column gets its heading and nothing more, not even the width.
    if (!control) continue;
    CVar cell{};
    cell.MakeEmpty();
    auto text = [&](std::u16string_view name, const std::u16string& value) {
      // An empty text means the option was not given, so the control keeps its own setting.
      if (value.empty()) return;
      cell.SetString(std::u16string_view(value));
      AssignMember(control, name, cell);
    };
    auto logical = [&](std::u16string_view name, bool value) {
      cell.SetLogical(value ? 1 : 0);
      AssignMember(control, name, cell);
    };
    auto block = [&](std::u16string_view name, const std::u16string& condition) {
      if (condition.empty()) return;
      CVar code{};
      code.MakeEmpty();
      bool compiled = false;
      try {
        // The condition is compiled to a code block. One that fails leaves the member unset
        // instead of stopping the remaining options, and the code value is released either way.
        compiled = CompileCodeBlock(condition, code, false);
      } catch (const RuntimeError&) {
        compiled = false;
      }
      if (compiled) AssignMember(control, name, code);
      code.Release();
    };
    text(u"picture", o.picture);
    text(u"colorNormal", o.color);
    // The width counts characters and is converted to pixels by the container; without one, 10
    // pixels stand for a character, so 12 becomes 120.
    if (o.width > 0) {
      IControlContainer* container = grid.Container();
      const double pixels = container ? container->ConvertX(kMetricChars, kMetricPixels, o.width) : o.width * 10.0;
      column->SetWidth(static_cast<int>(std::lround(pixels)));
    }
    // Enabled is written just to switch it off; a column that is not read-only keeps what the
    // control has.
    if (o.readOnly) logical(u"enabled", false);
    text(u"validErrorMsg", o.errorMessage);
    block(u"valid", o.valid);
    logical(u"validRequired", o.validRequired);
    block(u"when", o.when);
    // "/B=10,20" sets rangeMin to 10 and rangeMax to 20; a side left empty is not assigned.
    if (!o.rangeLow.empty()) {
      cell.SetInt(TextToLong(o.rangeLow));
      AssignMember(control, u"rangeMin", cell);
    }
    if (!o.rangeHigh.empty()) {
      cell.SetInt(TextToLong(o.rangeHigh));
      AssignMember(control, u"rangeMax", cell);
    }
    logical(u"rangeRequired", o.rangeRequired);
    // One cell serves all the members set above, so it is released once, after the last of them.
    cell.Release();
  }
}

std::vector<BrowseFieldItem> ParseBrowseFieldList(std::u16string_view text, bool keepCase) {
  return FieldListParser(text, keepCase).Parse();
}

}  // namespace vorn
