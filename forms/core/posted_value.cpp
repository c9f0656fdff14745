// A value posted by a web form for a control. The posted text is data: it
// is read as the type of the control's current value and never evaluated,
// and a text that is no value of that type leaves the control as it was.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "forms/core/control_base.h"
#include "engine/builtins/set_state.h"
#include "engine/objects/date_text.h"
#include "engine/objects/property_bag.h"
#include "host/os/text.h"

namespace vorn {

namespace {

constexpr int32_t kKindOnOffSwitch = 45;
constexpr int32_t kKindCheckBoxLike = 42;  // posted, as a CheckBox, only while on

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

std::u16string WithoutLineBreaks(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'\n' && c != u'\r') out += c;
  return out;
}

// A logical as text: T, Y (true) or F, N (false), in any case, with or
// without the enclosing dots; nothing else is one.
std::optional<bool> ParsePostedLogical(std::u16string_view text) {
  text = Trimmed(text);
  if (text.size() == 3 && text.front() == u'.' && text.back() == u'.') text = text.substr(1, 1);
  if (text.size() != 1) return std::nullopt;
  switch (text.front()) {
    case u'T': case u't': case u'Y': case u'y': return true;
    case u'F': case u'f': case u'N': case u'n': return false;
    default: return std::nullopt;
  }
}

// A number in the text, the locale's decimal separator read as '.' and its
// thousands separator (as a picture shows it in the page's field) passed
// over; the whole text must be the number. Short texts without a decimal
// separator are whole numbers.
struct PostedNumber {
  double value;
  bool whole;
};
std::optional<PostedNumber> ParsePostedNumber(std::u16string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  const char16_t point = GetSetState().point;
  const char16_t thousands = GetSetState().separator;
  std::string narrow;
  bool separator = false;
  size_t grouping = 0;
  for (char16_t c : text) {
    if (c == thousands && c != point && c != u'.') {
      ++grouping;
    } else if (c == point || c == u'.') {
      separator = true;
      narrow += '.';
    } else if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'e' || c == u'E') {
      narrow += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
  }
  if (narrow.empty()) return std::nullopt;
  const char* first = narrow.data() + (narrow.front() == '+' ? 1 : 0);
  const char* last = narrow.data() + narrow.size();
  if (text.size() - grouping < 9 && !separator) {
    int64_t whole = 0;
    const auto [end, error] = std::from_chars(first, last, whole);
    if (error != std::errc() || end != last) return std::nullopt;
    return PostedNumber{static_cast<double>(whole), true};
  }
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return PostedNumber{value, false};
}

// The posted text as a value of the current value's type, when it is one
// and differs from the current value.
std::optional<CVar> PostedValueFor(const CVar& current, std::u16string_view text, int32_t kind) {
  CVar next;
  next.MakeEmpty();
  if (kind == kKindRadioButton) {
    next.SetLogical(1);
    if (current.Is(kFlagLogical) && current.ToLogical()) return std::nullopt;
    return next;
  }
  if (kind == kKindOnOffSwitch) {
    const bool on = EqualNoCase(Trimmed(text), u"On");
    next.SetLogical(on);
    if (current.Is(kFlagLogical) && (current.ToLogical() != 0) == on) return std::nullopt;
    return next;
  }
  if (current.Is(kFlagNumeric)) {
    const std::optional<PostedNumber> n = ParsePostedNumber(text);
    if (!n) return std::nullopt;
    if (n->whole && current.type == kTypeInteger && std::fabs(n->value) <= 2147483647.0) {
      if (current.ToLong() == static_cast<int32_t>(n->value)) return std::nullopt;
      next.SetInt(static_cast<int32_t>(n->value));
      return next;
    }
    if (current.ToDouble() == n->value) return std::nullopt;
    next.SetDouble(n->value);
    return next;
  }
  if (current.Is(kFlagCharacter)) {
    if (WithoutLineBreaks(current.View()) == WithoutLineBreaks(text)) return std::nullopt;
    next.SetString(text);
    return next;
  }
  if (current.type == kTypeDateTime) {
    const std::u16string terminated(Trimmed(text));
    int32_t day = kBlankDate, time = -1;
    ParseDateTime(terminated.c_str(), day, time);
    if (day == kBlankDate && !terminated.empty()) return std::nullopt;
    if (day == current.ToDate() && time == current.ToTime()) return std::nullopt;
    next.SetDateTime(day, time);
    return next;
  }
  if (current.Is(kFlagDate)) {
    const std::u16string terminated(Trimmed(text));
    const int32_t day = TextToDate(terminated.c_str());
    if (day == kBlankDate && !terminated.empty()) return std::nullopt;
    if (day == current.ToDate()) return std::nullopt;
    next.SetDate(day);
    return next;
  }
  if (current.Is(kFlagTime)) {
    const std::u16string terminated(Trimmed(text));
    const int32_t time = ParseTime(terminated.c_str());
    if (time < 0) return std::nullopt;
    if (time == current.ToTime()) return std::nullopt;
    next.SetTime(time);
    return next;
  }
  if (current.Is(kFlagLogical)) {
    if (kind == kKindCheckBox || kind == kKindCheckBoxLike) {
      // A box is posted only while it is checked.
      if (current.ToLogical()) return std::nullopt;
      next.SetLogical(1);
      return next;
    }
    // Any other control posts its logical as text: .T., T, Y or .F., F, N.
    const std::optional<bool> on = ParsePostedLogical(text);
    if (!on || (current.ToLogical() != 0) == *on) return std::nullopt;
    next.SetLogical(*on);
    return next;
  }
  return std::nullopt;
}

}  // namespace

void CPellanPanelObject::SetValueFromPostedText(std::u16string_view text) {
  ISupports* object = LanguageObject();
  CVar current;
  current.MakeEmpty();
  struct Release {
    CVar& cell;
    ~Release() { cell.Release(); }
  } release{current};
  if (!object || !GetMemberByName(object, u"value", current)) current.Assign(value_);
  std::optional<CVar> next = PostedValueFor(current, text, kind_);
  if (!next) return;
  struct ReleaseNext {
    CVar& cell;
    ~ReleaseNext() { cell.Release(); }
  } releaseNext{*next};
  SetModified(true);
  if (!object || !SetMemberByName(object, u"value", *next)) value_.Assign(*next);
}

}  // namespace vorn
