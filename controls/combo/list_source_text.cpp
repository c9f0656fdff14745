/*
 * Turns a list control's dataSource text into a keyword with an argument, and supplies the items
 * for several kinds of source: files of a mask, field names of the selected table, tables of the
 * default database and pieces of a comma list. The text is first normalised, then its leading word
 * is matched against the keyword table. The item functions are independent of each other and
 * return an empty list when their source is missing or closed, so a caller cannot tell that from a
 * source without items. Table and database lookups go through the current work area set and
 * reflect whatever is selected at the time of the call.
 */
#include "controls/combo/list_source_text.h"

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_database.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "forms/core/control_base.h"
#include "forms/core/data_link.h"
#include "host/os/files.h"
#include "platform/char_services.h"
#include "platform/uni_system.h"

namespace vorn {

namespace {

// The keywords in the order they are tried; "filename" also answers to
// "FILEMASK".
struct KeywordRow {
  const char16_t* word;
  ListKeyword keyword;
};
constexpr KeywordRow kListKeywords[] = {
    {u"ARRAY", ListKeyword::kArray},         {u"FILENAME", ListKeyword::kFileName},
    {u"FILEMASK", ListKeyword::kFileName},   {u"FIELD", ListKeyword::kField},
    {u"STRUCTURE", ListKeyword::kStructure}, {u"TABLES", ListKeyword::kTables},
    {u"LIST", ListKeyword::kList},
};

}  // namespace

// Only the first word is put in upper case; the rest keeps its case and inner blanks. For example,
// "  field  Name " becomes "FIELD Name". Only spaces are trimmed, not tabs.
std::u16string NormalizeKeywordText(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  const size_t blank = text.find(u' ');
  std::u16string out = UpperText(text.substr(0, blank));
  if (blank == std::u16string_view::npos) return out;
  // The end was trimmed already, so a blank found inside the text is always followed by something,
  // and the single blank added below never ends the result.
  std::u16string_view rest = text.substr(blank);
  while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  out += u' ';
  out += rest;
  return out;
}

// An empty or all-blank text gives the default result, while a word that matches no row gives
// kUnknown. For "list a,b" the normal text is "LIST a,b", the blank is at 4 and the argument is
// "a,b".
ListSourceText ParseListSourceText(std::u16string_view text) {
  ListSourceText parsed;
  const std::u16string normal = NormalizeKeywordText(text);
  if (normal.empty()) return parsed;
  const size_t blank = normal.find(u' ');
  // This view points into normal, which must stay unchanged while the rows are tried.
  const std::u16string_view word = std::u16string_view(normal).substr(0, blank);
  if (blank != std::u16string::npos) {
    parsed.hasArgument = true;
    parsed.argument = normal.substr(blank + 1);
  }
  parsed.keyword = ListKeyword::kUnknown;
  // The first match wins, so an abbreviation that fits several words goes to the earliest row.
  for (const KeywordRow& row : kListKeywords)
    if (CPellanPanelObject::MatchesKeywordAbbrev(word, row.word)) {
      parsed.keyword = row.keyword;
      break;
    }
  return parsed;
}

std::vector<std::u16string> ListPlainFiles(std::u16string_view mask) {
  std::vector<std::u16string> names;
  // A view need not end in a null, which the file search requires, hence the copy. An empty mask
  // lists every plain file.
  const std::u16string pattern(mask.empty() ? std::u16string_view(u"*.*") : mask);
  WIN32_FIND_DATAW found{};
  HANDLE search = UniFindFirstFile(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const DWORD a = found.dwFileAttributes;
    // Inside a do-while loop, continue goes on to the condition, so a skipped entry still advances
    // the search.
    if (a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY)) continue;
    std::u16string name(found.cFileName);
    if (StrCollate(name, u".") == 0 || StrCollate(name, u"..") == 0) continue;
    StrLower(name.data());
    names.push_back(std::move(name));
  } while (UniFindNextFile(search, &found));
  FindClose(search);
  return names;
}

namespace {

// Gives null both when the selected work area has no driver and when its driver is not open, so
// callers need a single test.
data::CFenwaDriver* SelectedDriver() {
  data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
  data::CFenwaDriver* driver = set.DriverOf(set.Selected());
  return driver && driver->IsOpen() ? driver : nullptr;
}

}  // namespace

bool SelectedAreaHasTable() { return SelectedDriver() != nullptr; }

std::vector<std::u16string> SelectedTableFieldTexts() {
  std::vector<std::u16string> texts;
  data::CFenwaDriver* driver = SelectedDriver();
  if (!driver) return texts;
  data::CRowset& rowset = driver->Rowset();
  data::CVXERowSet* cursor = rowset.Native();
  if (!cursor || !cursor->IsOpen()) return texts;
  for (size_t i = 0; i < cursor->FieldCount(); ++i) {
    std::u16string name;
    // Field names are stored in the table's own character set and are converted with that rowset's
    // locale.
    rowset.locale.ToWide(cursor->FieldDescAt(i).name, name);
    texts.push_back(std::move(name));
  }
  return texts;
}

// Any missing link in the chain from session to database to open handle gives an empty list rather
// than an error.
std::vector<std::u16string> DefaultDatabaseTables() {
  data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  data::CDatabase* database = session ? session->defaultDatabase : nullptr;
  if (!database || !database->Active(false, false) || !database->handle) return {};
  return database->Native().GetSchema(u"tables");
}

// The handle is cut to 16 bits, so it must fit in them. Null comes back when no field object could
// be made.
ISupports* NewWorkAreaFieldObject(int32_t driverHandle, uint16_t nameId) {
  data::CFieldProps* field = NewWorkAreaFieldProps(static_cast<uint16_t>(driverHandle), nameId);
  return field ? field->GetDispatch() : nullptr;  // the language object takes the field's reference
}

// Nothing is trimmed and empty pieces are kept: "a,,b," gives "a", "", "b" and "". A text with n
// commas gives n + 1 pieces, but an empty text gives none.
std::vector<std::u16string> CommaListPieces(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  if (text.empty()) return pieces;
  for (;;) {
    const size_t comma = text.find(u',');
    pieces.emplace_back(text.substr(0, comma));
    if (comma == std::u16string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return pieces;
}

}  // namespace vorn
