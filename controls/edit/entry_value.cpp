#include "controls/edit/entry_value.h"

#include <algorithm>

#include "controls/edit/entry_checks.h"
#include "engine/builtins/display_picture.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/conversions.h"
#include "engine/objects/number_text.h"
#include "host/os/clipboard.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// A value that is no editable text: an object, a function pointer, a reference.
bool MakesReadOnly(uint8_t type) {
  return type == kTypeObject || type == kTypeFunctionPointer || type == kTypeVariableRef;
}

}  // namespace

std::u16string FieldNumberText(const VarType& value, int length, int decimals) {
  if (value.Is(kFlagNullKind)) {
    // A blank field: blanks, with the point and zeros where decimals are.
    std::u16string text(static_cast<size_t>(length), u' ');
    if (decimals > 0 && decimals < length - 1) {
      text[static_cast<size_t>(length - decimals - 1)] = GetSetState().point;
      for (int i = length - decimals; i < length; ++i) text[static_cast<size_t>(i)] = u'0';
    }
    return text;
  }
  std::u16string buffer(NumberTextCapacity(length), u'\0');
  NumberToText(ValueToDouble(value), length, decimals, buffer.data());
  buffer.resize(std::char_traits<char16_t>::length(buffer.data()));
  return buffer;
}

EditingPicture SimplifiedPicture(std::u16string_view templ, std::u16string_view functions, bool numericTemplate,
                                 bool currencyAfter) {
  EditingPicture p{std::u16string(templ), std::u16string(functions), false};
  for (char16_t& c : p.templ) {
    if (c == u'*' || (c == u'$' && !currencyAfter)) {
      c = u'9';
      p.simplified = true;
    }
  }
  const std::u16string_view blanked = numericTemplate ? u"$*LCXZ(^BJT" : u"$*LCXZ(^";
  for (size_t i = 0; i < p.functions.size(); ++i) {
    char16_t& c = p.functions[i];
    if (blanked.find(c) != std::u16string_view::npos) {
      c = u' ';
      p.simplified = true;
    } else if (c == u'S' && i + 1 < p.functions.size() && IsAsciiDigit(p.functions[i + 1])) {
      // The scroll width only narrows what is shown: a text cut to it would
      // be committed cut, losing what lay beyond.
      c = u' ';
      while (i + 1 < p.functions.size() && IsAsciiDigit(p.functions[i + 1])) p.functions[++i] = u' ';
      p.simplified = true;
    }
  }
  return p;
}

EntryValueInfo EntryValueInfoOf(const VarType& value) {
  EntryValueInfo info;
  info.type = value.type;
  info.flags = value.Flags();
  if (value.Is(kFlagCharacter) && !value.IsField()) info.valueLength = static_cast<int>(value.Len());
  return info;
}

void ShowEntryValue(CStringEdit& edit, const VarType& value, bool focused, bool selectAll) {
  if (MakesReadOnly(value.type)) edit.CEntryContext::flags |= kEntryReadOnly;
  if (edit.defaultForCodes) {
    // The default template a picture of codes alone lent the number last time.
    edit.templ.clear();
    edit.defaultForCodes = 0;
  }
  const SetState& set = GetSetState();
  const bool numericTemplate = edit.IsNumericTemplate();
  EditingPicture picture{edit.templ, edit.functions, false};
  if (focused) picture = SimplifiedPicture(edit.templ, edit.functions, numericTemplate, edit.currencyAfter != 0);
  edit.simplifiedTemplate = picture.simplified ? 1 : 0;
  // A number, date or time whose picture is codes alone ("@Z", "@B") has no
  // template to be typed through: while focused it is edited as one without
  // a picture, and shown with its codes again once left.
  const bool codesOnly = focused && !edit.noPicture && edit.templ.empty() &&
                               (value.Is(kFlagNumeric) || edit.IsDateValue() || edit.IsTimeValue());
  if (codesOnly) edit.simplifiedTemplate = 1;
  const bool plain = edit.templ.empty() && (edit.noPicture || codesOnly);
  const EntryValueInfo& facts = edit.value;
  // The field's own text while it is edited (or has no codes to show).
  const bool codes = edit.functions.find_first_not_of(u' ') != std::u16string::npos;
  std::u16string text = plain && (focused || !codes) && facts.hasField && facts.fieldLength > 0 &&
                                value.Is(kFlagNumeric)
                            ? FieldNumberText(value, facts.fieldLength, facts.fieldDecimals)
                            : FormatValueWithTemplate(picture.templ, picture.functions,
                                                      plain ? kFormatPlain : kFormatTemplate, value);
  edit.currencyAfter = 0;
  if (!set.currency.empty() && text.size() > set.currency.size() && text.ends_with(set.currency) &&
      (edit.value.flags & kFlagNumeric)) {
    text.resize(text.size() - set.currency.size());
    edit.currencyAfter = 1;
  }
  edit.SetText(text);  // the width grows to the text
  if (edit.noPicture || codesOnly) edit.BuildDefaultTemplate(text);
  if (codesOnly) edit.defaultForCodes = 1;
  if (edit.text.size() < edit.templ.size()) edit.text.resize(edit.templ.size(), u' ');
  edit.width = std::max(edit.width, edit.TextLength());
  edit.lastEditPosition = edit.TextLength();
  edit.memo = value.Is(kFlagMemo) ? 1 : 0;
  edit.hasLiterals = edit.HasLiterals() ? 1 : 0;
  edit.dateValue = edit.IsDateValue() ? 1 : 0;  // the value's type may have changed since the picture
  edit.numericMode = edit.IsNumericEditTemplate() && !edit.dateValue ? 1 : 0;
  edit.modified = 0;
  edit.selecting = 0;
  edit.selectionAnchor = edit.selectionEnd = edit.cursor = 0;
  edit.firstVisible = 0;
  const bool numeric = edit.IsNumericValue() || edit.numericMode;
  if (focused && selectAll) {
    int end = edit.TextLength();
    if (edit.IsCharacterValue())
      while (end > 0 && edit.text[static_cast<size_t>(end - 1)] == u' ') --end;
    const bool blankLinked = edit.value.linked && end == 0;
    if (!blankLinked) edit.Select(0, end);
  } else if (!focused && selectAll && numeric) {
    edit.cursor = edit.TextLength();
  }
  if (edit.hwnd) edit.Invalidate(false);
}

bool EntryTextToValue(CStringEdit& edit, const VarType& model, CVar& value) {
  if (!CheckEntryBeforeCommit(edit)) return false;
  EntryTextAsValue(edit, model, value);
  return true;
}

void EntryTextAsValue(const CEntryContext& context, const VarType& model, CVar& value) {
  FrenchDateOrder order(context.HasFunction(u'E'));
  CEntryContext copy = context;  // reading commits nothing
  std::u16string raw = copy.UnformatText(copy.text);
  if (model.Is(kFlagNumeric)) raw.erase(raw.find_last_not_of(u' ') + 1);
  // A whole number typed with decimals becomes a number with them: read as
  // the integer it was, the decimals shown in the field would be dropped.
  CVar numberModel;
  numberModel.Init();
  numberModel.SetDouble(0);
  const bool integerModel = model.type == kTypeInteger || model.type == kTypeNullInteger;
  const VarType& kind = integerModel && raw.find(u'.') != std::u16string::npos ? numberModel : model;
  CVar converted;
  converted.Init();
  ValueFromText(raw, converted, kind, false);
  // The text must outlive the local raw text it may still point into.
  if (converted.type == kTypeString && converted.TextBorrowed()) converted.MakeOwnString();
  value.Release();
  value = converted;
}

int SetEntryMaxLength(CStringEdit& edit, int length) {
  if (length > 0) edit.SetWidth(std::min(length, kEntryWidthMax));
  return edit.width;
}

bool EntryFieldIsFull(const CStringEdit& edit) {
  if (edit.IsNumericValue() || edit.numericMode || edit.IsNumericTemplate())
    return edit.text.find(u' ') == std::u16string::npos;
  if (edit.cursor >= edit.width) return true;
  // The default template counts as a picture does: a field bound to a
  // character field of five is full at five, a date at its last digit.
  return !edit.templ.empty() && edit.cursor >= static_cast<int>(edit.templ.size());
}

EntryEditState EntryEditStateOf(const CStringEdit& edit) {
  const bool editable = !edit.memo && !edit.TextLocked();
  const bool selection = edit.HasSelection();
  const bool whole = selection && edit.SelectionLow() == 0 && edit.SelectionHigh() >= edit.TextLength();
  return {edit.modified != 0, selection && editable, selection,
          editable && IsClipboardFormatAvailable(CF_UNICODETEXT) != 0, editable, !whole};
}

std::u16string EntryFirstText(std::u16string_view name) {
  std::u16string text = LowerText(name);
  if (!text.empty()) text[0] = CharToUpper(text[0]);
  return text;
}

}  // namespace vorn
