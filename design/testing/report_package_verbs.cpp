/*
 * Turns test-routine verbs into calls on the report and label builders, the experts and the
 * address rules, and answers through one result cell. ReportPackageVerb picks the branch by name;
 * the helpers above it decode positional arguments, where index 0 is skipped and an argument that
 * is absent or of another type counts as empty text or a null object. The build verbs parse small
 * comma, colon and blank separated texts into field records, hand these to a CReportPackage and
 * return its build result, or 0 when the input cannot be used.
 */
#include "design/testing/report_package_verbs.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "design/experts/form_expert.h"
#include "design/experts/label_expert.h"
#include "design/experts/report_expert.h"
#include "design/experts/report_package.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/value.h"
#include "forms/language/form_object.h"
#include "report/engine/report.h"

namespace vorn {

namespace {

std::u16string ArgText(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}
ISupports* ArgObject(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->type == kTypeObject ? args[i]->GetObject() : nullptr;
}

// Empty pieces are dropped, so "A,,B" by a comma gives "A" and "B" and empty text gives no items.
// Callers rely on this when they read item[0] without a length test.
std::vector<std::u16string> Split(std::u16string_view text, char16_t by) {
  std::vector<std::u16string> items;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(by, start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// Compares whole blank-separated words and is case-sensitive, so an unknown option word is
// silently ignored.
bool HasWord(std::u16string_view options, std::u16string_view word) {
  for (const std::u16string& item : Split(options, u' '))
    if (item == word) return true;
  return false;
}

// NAME# is numeric.
std::u16string Numbered(std::u16string name, int32_t& numeric) {
  // Set on both paths, so the caller's old value never survives: "QTY#" gives the name "QTY" and
  // 1, "QTY" stays as it is with 0.
  numeric = !name.empty() && name.back() == u'#';
  if (numeric) name.pop_back();
  return name;
}

// The records vector owns every field, group and summary, while the package and the groups list
// get plain pointers. Each record is allocated on its own, so growing the vector does not move it;
// the vector has to stay alive until BuildReport returns.
int BuildReportFromArguments(uint32_t argc, CVar* const* args) {
  ISupports* report = ArgObject(argc, args, 1);
  ISupports* query = ArgObject(argc, args, 2);
  if (!report) return 0;
  const std::u16string options = ArgText(argc, args, 5);
  CReportPackage package(report, query);
  std::vector<std::unique_ptr<CReportField>> records;
  auto record = [&records]() {
    records.push_back(std::make_unique<CReportField>());
    return records.back().get();
  };
  for (const std::u16string& item : Split(ArgText(argc, args, 6), u',')) {
    CReportField* field = record();
    if (item[0] == u'=') {
      const size_t colon = item.find(u':');
      field->kind = CReportField::kCalculated;
      // For "=Total:A+B" the colon is at 6, so the name is the 5 characters "Total" and the text
      // "A+B". Without a colon the count is huge, substr clips it, and all that follows "="
      // becomes the name.
      field->name = item.substr(1, colon - 1);
      field->text = colon == std::u16string::npos ? std::u16string() : item.substr(colon + 1);
    } else if (item[0] == u'\'') {
      field->kind = CReportField::kLiteral;
      field->text = item.substr(1);
    } else {
      field->name = Numbered(item, field->numeric);
    }
    package.AddField(field);
  }
  std::vector<CReportField*> groups;
  CReportField* summary = nullptr;
  for (const std::u16string& item : Split(ArgText(argc, args, 7), u',')) {
    CReportField* group = record();
    const size_t blank = item.find(u' ');
    // Without a blank, npos as the count takes the whole item as the name.
    group->name = item.substr(0, blank);
    // 2 needs exactly "DESC" after the first blank: "CITY DESC" gives 2, while "CITY", "CITY desc"
    // or a second blank before the word give 1.
    group->sort = blank != std::u16string::npos && item.substr(blank + 1) == u"DESC" ? 2 : 1;
    groups.push_back(group);
  }
  for (const std::u16string& item : Split(ArgText(argc, args, 8), u',')) {
    const std::vector<std::u16string> parts = Split(item, u':');
    // As Split drops empty pieces, "CITY::QTY" has two parts and ends the whole call with 0,
    // before anything is built.
    if (parts.size() != 3) return 0;
    CReportField* owner = nullptr;
    // The summary record is made at the first "*" and shared by later ones, so there is at most
    // one, and none when no aggregate asks for it.
    if (parts[0] == u"*") {
      if (!summary) {
        summary = record();
        summary->kind = CReportField::kSummary;
      }
      owner = summary;
    } else {
      // Groups must be named in the groups argument first. The loop does not stop at a match, so
      // of two groups with the same name the last one gets the aggregate.
      for (CReportField* group : groups)
        if (group->name == parts[0]) owner = group;
    }
    if (!owner) return 0;
    auto aggregate = std::make_unique<CAggregateInfo>();
    // Text that does not start with a number reads as kind 0.
    aggregate->kind = static_cast<int32_t>(std::strtol(std::string(parts[1].begin(), parts[1].end()).c_str(), nullptr, 10));
    aggregate->fieldName = Numbered(parts[2], aggregate->numeric);
    owner->aggregates.push_back(std::move(aggregate));
  }
  // Groups are handed over once their aggregates are attached, in the order listed; the summary
  // follows them wherever "*" stood in the list.
  for (CReportField* group : groups) package.AddGroup(group);
  if (summary) package.AddGroup(summary);
  package.SetFileName(ArgText(argc, args, 3));
  package.SetTitle(ArgText(argc, args, 4));
  package.SetLayout(HasWord(options, u"form") ? 0 : 1);
  package.SetPortrait(!HasWord(options, u"landscape"));
  package.SetShowDate(!HasWord(options, u"nodate"));
  package.SetShowPageNumber(!HasWord(options, u"nopage"));
  package.SetShowPageButton(!HasWord(options, u"nobutton"));
  package.SetDrillDown(HasWord(options, u"drill"));
  package.SetBeginNewFrame(HasWord(options, u"newframe"));
  // A report without a query skips this step; with one, a refused data source ends the call before
  // the build.
  if (query && !package.SetDataSource(u"query")) return 0;
  return package.BuildReport(!HasWord(options, u"nowrite"));
}

// "paper-width paper-height top left bottom right label-width label-height
// horizontal-gap vertical-gap", in inches.
CLabelType StockFromText(std::u16string_view text) {
  // Measures left out stay 0 and those past the tenth are ignored. The factor turns inches into
  // twips, 1440 to the inch: "8.5" becomes 12240.
  double measures[10] = {};
  size_t n = 0;
  for (const std::u16string& item : Split(text, u' '))
    if (n < 10) measures[n++] = std::strtod(std::string(item.begin(), item.end()).c_str(), nullptr) * 1440;
  CLabelType type;
  type.paperWidth = measures[0];
  type.paperHeight = measures[1];
  type.topMargin = measures[2];
  type.leftMargin = measures[3];
  type.bottomMargin = measures[4];
  type.rightMargin = measures[5];
  type.labelWidth = measures[6];
  type.labelHeight = measures[7];
  type.horizontalGap = measures[8];
  type.verticalGap = measures[9];
  // Runs after all measures are set, since the columns and rows are worked out from them.
  type.ComputeGrid();
  return type;
}

// Fields NAME@line.
int BuildLabelsFromArguments(uint32_t argc, CVar* const* args) {
  ISupports* report = ArgObject(argc, args, 1);
  ISupports* query = ArgObject(argc, args, 2);
  if (!report) return 0;
  CReportPackage package(report, query);
  std::vector<std::unique_ptr<CReportField>> records;
  for (const std::u16string& item : Split(ArgText(argc, args, 4), u',')) {
    records.push_back(std::make_unique<CReportField>());
    const size_t at = item.find(u'@');
    records.back()->name = item.substr(0, at);
    // One character after "@" is read as the line digit: "CITY@3" gives 3. Without "@" the record
    // keeps its initial line.
    if (at != std::u16string::npos) records.back()->line = static_cast<int16_t>(item[at + 1] - u'0');
    package.AddField(records.back().get());
  }
  CLabelType type = StockFromText(ArgText(argc, args, 5));
  package.SetFileName(ArgText(argc, args, 3));
  if (query && !package.SetDataSource(u"query")) return 0;
  int32_t status = 0;
  return package.BuildLabels(status, type, report, true);
}

// "description: columns x rows, label width x height" per stock (twips in
// the report's lengths), "" when the table cannot be read as label types.
std::u16string ListLabelTypes(uint32_t argc, CVar* const* args) {
  ISupports* report = ArgObject(argc, args, 1);
  // The object must answer this interface before the unchecked casts below treat it as a CReport;
  // a null or other object gives empty text.
  ISupports* internal = report ? report->QueryInterface(kIidReportObject) : nullptr;
  if (!internal) return {};
  auto* owner = static_cast<CReport*>(static_cast<CSupports*>(internal));
  CReportPackage package(report, nullptr);
  if (!package.OpenLabelTypes(ArgText(argc, args, 2), &owner->Vertical())) return {};
  std::string text;
  CLabelType type;
  while (package.NextLabelType(type)) {
    const std::string description(type.description.begin(), type.description.end());
    // The casts to int cut off fractions of the sizes.
    text += (text.empty() ? "" : "; ") + description + ": " + std::to_string(static_cast<int>(type.columns)) + " x " +
            std::to_string(static_cast<int>(type.rows)) + ", " + std::to_string(static_cast<int>(type.labelWidth)) +
            " x " + std::to_string(static_cast<int>(type.labelHeight));
  }
  return std::u16string(text.begin(), text.end());
}

}  // namespace

// An unknown verb returns false with the result untouched; a known one returns true even when its
// work failed, as the failure shows only in the result.
bool ReportPackageVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb == u"reportexpert") {
    std::u16string file = ArgText(argc, args, 2);
    // Only a logical .T. turns the choice page on; a number such as 1 counts as false.
    result.SetInt(RunReportExpert(argc > 3 && args[3]->type == kTypeLogical && args[3]->Int() != 0, file,
                                  ArgObject(argc, args, 1)));
  } else if (verb == u"labelexpert") {
    // The label tables of another folder when one is given.
    std::u16string file = ArgText(argc, args, 2);
    // The expert is not passed the folder, so it has to be set before the run; the call after the
    // run replaces it again.
    SetLabelTablesFolder(ArgText(argc, args, 4));
    result.SetInt(RunLabelExpert(argc > 3 && args[3]->type == kTypeLogical && args[3]->Int() != 0, file,
                                 ArgObject(argc, args, 1)));
    SetLabelTablesFolder(u"");
  } else if (verb == u"schemeexpert") {
    // The scheme page alone on a form's window, over a table of schemes.
    CFormObject* form = FormObjectOf(ArgObject(argc, args, 1));
    CSchemeControls::SetTableForTests(ArgText(argc, args, 2));
    // The tests run left to right, so the expert starts only for a form that has a window;
    // otherwise the answer is false.
    result.SetLogical(form && form->FormWindow() && RunSchemeExpert(form->FormWindow()));
    CSchemeControls::SetTableForTests(u"");
  } else if (verb == u"labeltypesetting") {
    result.SetInt(GetLabelDesignerLabelType());
  } else if (verb == u"addressrules") {
    // The rules of a country that fit the fields named: "line field sep; ..."
    std::vector<std::unique_ptr<CReportField>> fields;
    std::vector<CReportField*> available;
    for (const std::u16string& name : Split(ArgText(argc, args, 2), u',')) {
      fields.push_back(std::make_unique<CReportField>());
      fields.back()->name = name;
      available.push_back(fields.back().get());
    }
    // Set before the rules are constructed, because AddressRulesTablePath is asked for the path on
    // the next line.
    SetLabelTablesFolder(ArgText(argc, args, 3));
    CQAddrRules rules(AddressRulesTablePath(), argc > 1 ? static_cast<int32_t>(args[1]->ToDouble()) : 0, available);
    // The reading is done in the condition itself: each call takes one more rule until 2 ends the
    // loop.
    while (rules.ReadNextRule() != 2) {
    }
    SetLabelTablesFolder(u"");
    std::u16string text = rules.IsValid() ? u"" : u"invalid";
    for (const auto& rule : rules.Rules())
      for (const qaddr_field_info& entry : rule) {
        const std::string line = std::to_string(entry.line);
        // Entries of all rules run together in one list, such as "1 CITY [,]; 2 ZIP []". The name
        // is read through the entry's field pointer, so the field records are kept until the text
        // is finished.
        text += (text.empty() ? u"" : u"; ") + std::u16string(line.begin(), line.end()) + u" " + entry.field->name +
                u" [" + entry.separator + u"]";
      }
    result.SetString(text);
  } else if (verb == u"buildreport") {
    result.SetInt(BuildReportFromArguments(argc, args));
  } else if (verb == u"buildlabels") {
    result.SetInt(BuildLabelsFromArguments(argc, args));
  } else if (verb == u"labeltypes") {
    result.SetString(ListLabelTypes(argc, args));
  } else if (verb == u"labelgrid") {
    const CLabelType type = StockFromText(ArgText(argc, args, 1));
    const std::string grid = std::to_string(static_cast<int>(type.columns)) + " " + std::to_string(static_cast<int>(type.rows));
    result.SetString(std::u16string(grid.begin(), grid.end()));
  } else if (verb == u"reportskeleton") {
    ISupports* report = ArgObject(argc, args, 1);
    // A missing report answers false without trying to create anything; otherwise the skeleton's
    // frame decides.
    result.SetLogical(report && CreateReportSkeleton(report).frame != nullptr);
  } else if (verb == u"fieldexpr") {
    result.SetString(FieldValueExpression(ArgText(argc, args, 1), ArgText(argc, args, 2)));
  } else {
    return false;
  }
  return true;
}

}  // namespace vorn
