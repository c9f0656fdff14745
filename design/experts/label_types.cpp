/*
 * Reads label stock measures and address rules from tables and feeds them to a report or to a
 * dialog's label type controls. One reader walks the stock table row by row, converts the measures
 * to the report's unit and hands out one type per call. The dialog controls keep these types, tie
 * each to a combo box entry and show the selected one's sizes in inches or centimetres. The
 * address reader opens the rules of one country, or those of country 1 when it has none, and
 * matches them against the fields on offer. Both readers must be opened before they are read and
 * release their query at the end.
 */
#include "design/experts/label_types.h"

#include "data/engine/data_objects.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "engine/interp/errors.h"
#include "engine/objects/property_bag.h"

#include <cstdio>

#include "data/objects/field_object.h"
#include "design/experts/report_package.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/value.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/locale_info.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/find_file.h"
#include "report/engine/report.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The order matters: LoadLabelTypeMetrics reads entries 1 to 10 by position into measures[0] to
// measures[9] and assigns these by index, so a moved name would put a width in place of a margin.
constexpr const char16_t* kLabelFields[] = {u"Description", u"TopMargin",     u"BottomMargin", u"LeftMargin",
                                            u"RightMargin", u"LabelWidth",    u"LabelHeight",  u"HorizontalGap",
                                            u"VerticalGap", u"PaperWidth",    u"PaperHeight",  u"Metric"};

// The field's value now; false when it cannot be read.
bool ReadField(data::CRowset* rowset, std::u16string_view name, CVar& value) {
  ISupports* field = data::RowsetFieldByName(rowset, name);
  if (!field) return false;
  try {
    return GetMemberByName(field, u"value", value);
  } catch (const RuntimeError&) {
    // A field that fails to evaluate counts as unreadable; the error code is cleared so that it
    // does not linger after the exception is handled.
    Errors().current = 0;
    return false;
  }
}

}  // namespace

CEnumLabelTypes::~CEnumLabelTypes() { Close(); }

// Only the query is released here; rowset_ is just cleared. Resetting started_ makes the next
// table begin at its first row.
void CEnumLabelTypes::Close() {
  if (query_) query_->Release();
  query_ = nullptr;
  rowset_ = nullptr;
  started_ = false;
}

// Returns 1 only with a converter, a query that opens and every name of kLabelFields present. On 0
// the reader is left closed, so a later load finds no rowset and returns 0 as well.
int CEnumLabelTypes::Open(std::u16string_view table, LengthConversion* converter) {
  Close();
  converter_ = converter;
  if (!converter) return 0;
  try {
    query_ = data::CreateDefaultQuery(table, false, true);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    query_ = nullptr;
  }
  rowset_ = query_ ? data::QueryRowsetObject(query_) : nullptr;
  data::CRowset* rowset = data::RowsetOf(rowset_);
  bool complete = rowset != nullptr;
  for (const char16_t* name : kLabelFields)
    if (complete && !data::RowsetFieldByName(rowset, name)) complete = false;
  if (!complete) {
    Close();
    return 0;
  }
  return 1;
}

// Returns 1 with the next readable row in type, or 0 when no rows are left, in which case type is
// untouched. Rows with a non-numeric measure or Metric, or an unreadable Description, are passed
// over without notice.
int CEnumLabelTypes::LoadLabelTypeMetrics(CLabelType& type) {
  data::CRowset* rowset = data::RowsetOf(rowset_);
  if (!rowset || !converter_) return 0;
  if (!started_) {
    started_ = true;
    rowset->First();
  }
  while (!rowset->endOfSet) {
    double measures[10] = {};
    bool numbers = true;
    CVar metric = LogicalFalseCell(), description = LogicalFalseCell();
    ReleaseCellOnExit metricGuard{metric}, descriptionGuard{description};
    if (!ReadField(rowset, u"Metric", metric) || !metric.Is(kFlagNumeric)) numbers = false;
    for (int i = 0; numbers && i < 10; ++i) {
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit valueGuard{value};
      if (!ReadField(rowset, kLabelFields[i + 1], value) || !value.Is(kFlagNumeric)) numbers = false;
      else measures[i] = value.ToDouble();
    }
    const bool read = numbers && ReadField(rowset, u"Description", description);
    if (read) {
      // Each row names its own unit in Metric, so rows in different units can share a table; all
      // ten measures are converted from it to the converter's unit.
      const int unit = static_cast<int>(metric.ToDouble());
      const int to = converter_->Metric();
      auto convert = [&](double value) { return converter_->Convert(unit, to, value); };
      // Starts from a fresh type because the caller may pass the same object again, and a
      // description that is not text would otherwise keep the previous row's name.
      type = CLabelType{};
      if (description.Is(kFlagCharacter)) {
        std::u16string text(description.View());
        while (!text.empty() && text.back() == u' ') text.pop_back();
        type.description = text;
      }
      type.topMargin = convert(measures[0]);
      type.bottomMargin = convert(measures[1]);
      type.leftMargin = convert(measures[2]);
      type.rightMargin = convert(measures[3]);
      type.labelWidth = convert(measures[4]);
      type.labelHeight = convert(measures[5]);
      type.horizontalGap = convert(measures[6]);
      type.verticalGap = convert(measures[7]);
      type.paperWidth = convert(measures[8]);
      type.paperHeight = convert(measures[9]);
      type.ComputeGrid();
    }
    // Moves on before returning, so that the next call starts at the following row; returning
    // first would deliver the same row again and again.
    rowset->Next();
    if (read) return 1;
  }
  return 0;
}

// ---- the shipped tables ----

namespace {

constexpr unsigned kDesignerFolder = 33718, kLabelFolder = 33721, kLabelTypesName = 33716, kAddressRulesName = 33715;
constexpr unsigned kInches = 33652, kCentimetres = 33653;

std::u16string& LabelTablesFolderOverride() {
  static std::u16string folder;
  return folder;
}

std::u16string LabelTablesFolder() {
  if (!LabelTablesFolderOverride().empty()) return LabelTablesFolderOverride();
  // The pieces are joined as they stand, with no separator added between them.
  return LoadedHomeFolder() + std::u16string(ResourceString(kDesignerFolder)) + std::u16string(ResourceString(kLabelFolder));
}

}  // namespace

std::u16string LabelTypesTablePath() { return LabelTablesFolder() + std::u16string(ResourceString(kLabelTypesName)); }
std::u16string AddressRulesTablePath() {
  return LabelTablesFolder() + std::u16string(ResourceString(kAddressRulesName));
}
// Replaces the default folder for both tables. A missing end separator is added, since the table
// names are appended directly: D:\Labels becomes D:\Labels\. An empty text brings the default
// folder back.
void SetLabelTablesFolder(std::u16string_view folder) {
  std::u16string text(folder);
  if (!text.empty() && text.back() != u'\\' && text.back() != u'/') text += u'\\';
  LabelTablesFolderOverride() = text;
}

// Gives null for a null report or one without the report interface; CEnumLabelTypes::Open refuses
// a null converter, so callers need no other check of the report.
LengthConversion* ReportLengths(ISupports* report) {
  ISupports* internal = report ? report->QueryInterface(kIidReportObject) : nullptr;
  return internal ? &static_cast<CReport*>(static_cast<CSupports*>(internal))->Vertical() : nullptr;
}

int ApplyDefaultLabelType(ISupports* report) {
  LengthConversion* converter = ReportLengths(report);
  const std::u16string table = LabelTypesTablePath();
  CEnumLabelTypes reader;
  if (!converter || !FileExists(table) || !reader.Open(table, converter)) return 0;
  const int wanted = GetLabelDesignerLabelType();
  if (wanted < 0) return 0;
  CLabelType type;
  // The setting counts from 0 and each load overwrites type: with wanted 2 the loop loads three
  // times and the third type is laid out. If the table ends sooner, the report is not changed.
  for (int row = 0; row <= wanted; ++row)
    if (!reader.LoadLabelTypeMetrics(type)) return 0;
  return LayoutLabels(type, report);
}

// ---- the label-type controls ----

bool CLabelTypeControls::FillLabelTypes(HWND dialog, LengthConversion* converter) {
  // Must run before dialog_ is replaced, because it empties the combo box of the dialog used until
  // now, whose entries point into types_.
  FreeLabelTypes();
  dialog_ = dialog;
  HWND combo = dialog ? vorn::GetDlgItem(dialog, static_cast<int>(kLabelTypeCombo)) : nullptr;
  CEnumLabelTypes reader;
  const std::u16string table = LabelTypesTablePath();
  if (!FileExists(table) || !reader.Open(table, converter)) return false;
  CLabelType type;
  while (reader.LoadLabelTypeMetrics(type)) {
    if (type.description.empty()) continue;
    // Each type lives in its own allocation so that its address stays the same when types_ grows;
    // the combo box entry stores that raw address.
    auto kept = std::make_unique<CLabelType>(type);
    if (combo) {
      const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kept->description.c_str()));
      if (at < 0) break;
      SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(kept.get()));
    }
    types_.push_back(std::move(kept));
  }
  const int stored = GetLabelDesignerLabelType();
  // A stored index outside the list selects index 1, the second entry: with five types, a stored 7
  // or -1 gives 1, while 0 to 4 are taken as they are.
  if (combo) SendMessageW(combo, CB_SETCURSEL, stored >= 0 && stored < static_cast<int>(types_.size()) ? stored : 1, 0);
  ShowLabelType();
  return true;
}

int CLabelTypeControls::SelectedLabelTypeIndex() const {
  HWND combo = dialog_ ? vorn::GetDlgItem(dialog_, static_cast<int>(kLabelTypeCombo)) : nullptr;
  return combo ? static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)) : -1;
}

// The result belongs to types_ and is valid until FreeLabelTypes runs; null means no dialog, no
// combo box or no selection.
CLabelType* CLabelTypeControls::SelectedLabelType() const {
  HWND combo = dialog_ ? vorn::GetDlgItem(dialog_, static_cast<int>(kLabelTypeCombo)) : nullptr;
  const int at = SelectedLabelTypeIndex();
  if (!combo || at < 0) return nullptr;
  return reinterpret_cast<CLabelType*>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

void CLabelTypeControls::ShowLabelType() {
  if (!dialog_) return;
  char16_t measure[8] = {};
  // Windows reports "1" for the U.S. system of measurement; a failed query also falls back to
  // inches.
  const bool inches = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, 8) <= 0 ||
                      std::u16string_view(measure) == u"1";
  const std::u16string unit(ResourceString(inches ? kInches : kCentimetres));
  for (UINT i = 0; i < 8; ++i) SetDlgItemTextW(dialog_, static_cast<int>(kLabelUnitFirst + i), unit.c_str());
  const CLabelType* type = SelectedLabelType();
  const double values[] = {type ? type->topMargin : 0,    type ? type->bottomMargin : 0, type ? type->leftMargin : 0,
                           type ? type->rightMargin : 0,  type ? type->labelWidth : 0,   type ? type->labelHeight : 0,
                           type ? type->horizontalGap : 0, type ? type->verticalGap : 0};
  for (UINT i = 0; i < 8; ++i) {
    char text[32] = {};
    // The divisors are units per inch and per centimetre, 1440 / 2.54 being 566.929. A stored 720
    // shows as 0.50 in inches and as 1.27 in centimetres. Without a selected type the text stays
    // empty and clears the control.
    if (type) std::snprintf(text, sizeof text, "%5.2f", values[i] / (inches ? 1440.0 : 566.9291338582677));
    const std::u16string shown(text, text + std::char_traits<char>::length(text));
    SetDlgItemTextW(dialog_, static_cast<int>(kLabelValueFirst + i), shown.c_str());
  }
}

// Windows names the section "intl" when regional settings change, which may switch the unit shown.
// An empty section does not say what changed, so it refreshes too.
void CLabelTypeControls::OnSettingsChange(std::u16string_view section) {
  if (section.empty() || StrCompareNoCase(section, u"intl")) ShowLabelType();
}

// The combo box is emptied before the types are destroyed, since its item data points at them.
void CLabelTypeControls::FreeLabelTypes() {
  if (dialog_)
    if (HWND combo = vorn::GetDlgItem(dialog_, static_cast<int>(kLabelTypeCombo)))
      SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  types_.clear();
}

// ---- the address rules ----

int32_t UserCountryCode() {
  char16_t text[16] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, 16) <= 0) return 0;
  int32_t n = 0;
  // Builds the number digit by digit and stops at the first other character: "49" gives 4, then 4
  // * 10 + 9 = 49.
  for (const char16_t* c = text; *c >= u'0' && *c <= u'9'; ++c) n = n * 10 + (*c - u'0');
  return n;
}

// Collects the texts between pairs of double quotes and ignores what lies outside them: "CITY",
// "TOWN" gives CITY and TOWN. A last quote without a partner ends the search, and an empty pair
// yields an empty text.
std::vector<std::u16string> QuotedTexts(std::u16string_view value) {
  std::vector<std::u16string> texts;
  size_t at = 0;
  while ((at = value.find(u'"', at)) != std::u16string_view::npos) {
    const size_t end = value.find(u'"', at + 1);
    if (end == std::u16string_view::npos) break;
    texts.emplace_back(value.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return texts;
}

CQAddrRules::CQAddrRules(std::u16string_view table, int32_t country, const std::vector<CReportField*>& available)
    : table_(table), available_(available) {
  if (!OpenFor(country) && country != 1) OpenFor(1);
}

CQAddrRules::~CQAddrRules() {
  if (query_) query_->Release();
}

// True only if the country has at least one row. The sort by RULE is essential: ReadNextRule takes
// adjacent rows with the same number as one rule.
bool CQAddrRules::OpenFor(int32_t country) {
  if (query_) query_->Release();
  query_ = nullptr;
  if (!FileExists(table_)) return false;
  const std::string filter = "WHERE COUNTRY=" + std::to_string(country) + " ORDER BY RULE, LINENO, SEQUENCE";
  try {
    query_ = data::CreateDefaultQuery(table_, false, true, std::u16string(filter.begin(), filter.end()));
  } catch (const RuntimeError&) {
    Errors().current = 0;
    query_ = nullptr;
  }
  data::CRowset* rowset = query_ ? data::RowsetOf(data::QueryRowsetObject(query_)) : nullptr;
  if (!rowset) return false;
  rowset->First();
  return !rowset->endOfSet;
}

// Checks once that the columns exist with usable types; ReadNextRule relies on the stored result
// and does not touch the rowset when it is false.
bool CQAddrRules::Validate() {
  checked_ = true;
  data::CRowset* rowset = query_ ? data::RowsetOf(data::QueryRowsetObject(query_)) : nullptr;
  struct Wanted {
    const char16_t* name;
    uint32_t flag;
  };
  constexpr Wanted kWanted[] = {
      {u"RULE", kFlagNumeric}, {u"LINENO", kFlagNumeric}, {u"FIELDNAMES", kFlagCharacter}, {u"SEPARATOR", kFlagCharacter}};
  valid_ = rowset != nullptr;
  for (const Wanted& wanted : kWanted) {
    if (!valid_) break;
    data::CFieldProps* field = data::FieldOfObject(data::RowsetFieldByName(rowset, wanted.name));
    valid_ = field && (TypeFlags(field->valueType) & wanted.flag) != 0;
  }
  return valid_;
}

// Handles one rule per call and returns 1 while further rows remain, 2 at the end or when the
// table is unusable. The call that returns 2 may still have added the last rule to accepted_, so 2
// does not mean that nothing was found.
int CQAddrRules::ReadNextRule() {
  if (!checked_ && !Validate()) return 2;
  if (!valid_) return 2;
  data::CRowset* rowset = data::RowsetOf(data::QueryRowsetObject(query_));
  if (!started_) {
    started_ = true;
    rowset->First();
  }
  if (rowset->endOfSet) return 2;
  // A value that cannot be read does not stop the rule here. The caller owns the returned value,
  // hence the release guards at each use.
  auto read = [&](const char16_t* name) {
    CVar value = LogicalFalseCell();
    ReadField(rowset, name, value);
    return value;
  };
  std::vector<qaddr_field_info> rule;
  bool fits = true;
  {
    CVar number = read(u"RULE");
    ReleaseCellOnExit guard{number};
    currentRule_ = static_cast<int32_t>(number.ToDouble());
  }
  while (!rowset->endOfSet) {
    CVar number = read(u"RULE"), line = read(u"LINENO"), names = read(u"FIELDNAMES"), separator = read(u"SEPARATOR");
    ReleaseCellOnExit g1{number}, g2{line}, g3{names}, g4{separator};
    // This row opens the next rule; the cursor stays on it so that the next call begins there.
    if (static_cast<int32_t>(number.ToDouble()) != currentRule_) break;
    // After a failed entry the loop still steps through the rule's remaining rows, or the next
    // call would start in the middle of it.
    if (fits) {
      CReportField* found = nullptr;
      const std::u16string nameText = names.Is(kFlagCharacter) ? std::u16string(names.View()) : std::u16string();
      // The names are alternatives in order of preference: with "ZIP", "POSTCODE" the second is
      // tried only if ZIP is not on offer or is already taken.
      for (const std::u16string& name : QuotedTexts(nameText)) {
        for (CReportField* field : available_) {
          if (!StrCompareNoCase(field->name, name)) continue;
          bool used = false;
          // A field serves one entry only, across the rules accepted earlier and the one being
          // built, so no address part is placed twice.
          for (const auto& accepted : accepted_)
            for (const qaddr_field_info& entry : accepted) used = used || entry.field == field;
          for (const qaddr_field_info& entry : rule) used = used || entry.field == field;
          if (!used) found = field;
          break;
        }
        if (found) break;
      }
      if (!found) {
        // A rule with an entry that finds no field is dropped whole.
        fits = false;
        rule.clear();
      } else {
        qaddr_field_info entry;
        entry.line = static_cast<int32_t>(line.ToDouble());
        entry.field = found;
        const std::vector<std::u16string> texts =
            QuotedTexts(separator.Is(kFlagCharacter) ? std::u16string(separator.View()) : std::u16string());
        if (!texts.empty()) entry.separator = texts.front();
        rule.push_back(entry);
      }
    }
    rowset->Next();
  }
  if (fits && !rule.empty()) accepted_.push_back(std::move(rule));
  return rowset->endOfSet ? 2 : 1;
}

}  // namespace vorn
