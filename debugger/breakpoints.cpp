/*
 * Keeps breakpoints by lower-cased file name and decides for a reported line whether to stop.
 * CheckBreakpointStop asks the global conditions first and then MatchBreakpoint, which also serves
 * as the lookup for adding and removing plain breakpoints. Matching and selecting first fetch
 * missing breakable-line lists through the window callbacks, and an arriving list can move or
 * merge entries, so a line index found earlier may be stale after such a call. File records are
 * appended and not removed, which keeps record indexes valid. The free functions at the end carry
 * the store's text entries to and from the settings file.
 */
#include "debugger/breakpoints.h"

#include <algorithm>
#include <string>

#include "debugger/debugger_settings.h"
#include "debugger/ui_utils.h"
#include "debugger/views/executable_lines.h"
#include "engine/builtins/settings_store.h"
#include "host/os/profile.h"
#include "platform/char_services.h"

namespace vorn::debugger {

namespace {

// "(a>1)or(b)": the form the engine compiles, without blanks.
std::u16string JoinConditions(const std::vector<std::u16string>& conditions) {
  std::u16string joined;
  // Each condition gets its own parentheses, even a single one, so that operators inside it cannot
  // bind across the joining "or".
  for (const std::u16string& c : conditions) {
    if (!joined.empty()) joined += u"or";
    joined += u"(" + c + u")";
  }
  return joined;
}

std::u16string BreakKey(size_t i) { return u"break" + DecimalText(static_cast<int32_t>(i)); }

}  // namespace

bool CBreakpointStore::Holds(const std::vector<std::u16string>& conditions) {
  // An empty list does not hold here; callers treat a line without conditions as unconditional
  // before they come this far. Without a conditionHolds callback no condition holds.
  if (conditions.empty() || !conditionHolds) return false;
  return conditionHolds(JoinConditions(conditions));
}

CBreakInfo* CBreakpointStore::FileWithLines(const std::u16string& name) {
  int32_t index = -1;
  return FindBreakFileWithLines(name, &index) ? files_[static_cast<size_t>(index)].get() : nullptr;
}

// Returns the first record of the name or appends an empty one. The name must already be
// lower-cased, as the comparison is exact. Records live behind unique_ptr, so the reference stays
// valid when files_ grows.
CBreakInfo& CBreakpointStore::FileRecord(const std::u16string& name) {
  for (const auto& f : files_)
    if (f->fileName == name) return *f;
  files_.push_back(std::make_unique<CBreakInfo>());
  files_.back()->fileName = name;
  return *files_.back();
}

CBreakInfo& CBreakpointStore::SelectBreakFile(std::u16string_view file) {
  const std::u16string name = LowerText(file);
  CBreakInfo& record = FileRecord(name);
  // The index is found by address, because FileRecord returns only the reference and may just have
  // appended the record.
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i].get() == &record) current_ = static_cast<int32_t>(i);
  EnsureBreakableLines(record);
  return record;
}

void CBreakpointStore::EnsureBreakableLines(CBreakInfo& file) {
  if (!file.needsBreakableLines || !windows.fetchBreakableLines) return;
  // Without a viewShows callback, or when no window shows the file, the flag stays set and a later
  // call tries again.
  if (!windows.viewShows || !windows.viewShows(file.fileName)) return;
  std::vector<int32_t> lines;
  // A refused or empty reply leaves the flag: the next match asks again.
  if (!ReadBreakableLines(windows.fetchBreakableLines(file.fileName), lines)) return;
  file.breakableLines = std::move(lines);
  // The flag must be cleared before the adjustment: BreakableLinesOf returns null while it is set,
  // so a nextExecutableLine callback that consults the store would not see the new list.
  file.needsBreakableLines = false;
  AdjustBreakpointLines(file.fileName);
}

void CBreakpointStore::AdjustBreakpointLines(std::u16string_view file) {
  const std::u16string name = LowerText(file);
  CBreakInfo* record = nullptr;
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i]->fileName == name) {
      record = files_[i].get();
      current_ = static_cast<int32_t>(i);
      break;
    }
  if (!record || !windows.nextExecutableLine || !windows.viewShows || !windows.viewShows(name)) return;
  auto& lines = record->lines;
  for (size_t i = 0; i < lines.size();) {
    const int32_t from = lines[i]->line;
    // The answer equals the line when it can hold a breakpoint; a result below 1 means there is
    // nowhere to go, and the breakpoint stays put.
    const int32_t to = windows.nextExecutableLine(name, from);
    if (to == from || to < 1) {
      ++i;
      continue;
    }
    // Looks through the whole list, since entries are in order of creation and the one already on
    // the target line may come before or after this one.
    const auto target = std::find_if(lines.begin(), lines.end(), [to](const auto& l) { return l->line == to; });
    if (target == lines.end()) {
      lines[i]->line = to;
      ++i;
    } else {
      // Two breakpoints meet: one that always stops wins, else both
      // lines' conditions hold there.
      std::vector<std::u16string>& kept = (*target)->conditions;
      const std::vector<std::u16string>& moved = lines[i]->conditions;
      if (moved.empty()) kept.clear();
      else if (!kept.empty())
        for (const std::u16string& c : moved)
          if (std::find(kept.begin(), kept.end(), c) == kept.end()) kept.push_back(c);
      // The index is not advanced after the erase, because the next entry has slid into place i.
      // The references kept and moved must not be used past this point; moved belongs to the
      // erased entry.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Reported for merged lines as well as for moved ones; from and to are copies, so they outlive
    // the erased entry.
    if (windows.lineMoved) windows.lineMoved(name, from, to);
  }
}

const std::vector<int32_t>* CBreakpointStore::BreakableLinesOf(std::u16string_view file) const {
  const std::u16string name = LowerText(file);
  for (const auto& f : files_)
    if (f->fileName == name) return f->needsBreakableLines || f->breakableLines.empty() ? nullptr : &f->breakableLines;
  return nullptr;
}

// The breakpoints themselves stay where they are. Setting the flag lets the next selection or
// match fetch a new list, which may move them again.
void CBreakpointStore::ForgetBreakableLines() {
  for (const auto& f : files_) {
    f->breakableLines.clear();
    f->needsBreakableLines = true;
  }
}

// Records without lines are passed over, and the index is written only on success.
bool CBreakpointStore::FindBreakFileWithLines(std::u16string_view file, int32_t* index) const {
  const std::u16string name = LowerText(file);
  for (size_t i = 0; i < files_.size(); ++i)
    if (!files_[i]->lines.empty() && files_[i]->fileName == name) {
      if (index) *index = static_cast<int32_t>(i);
      return true;
    }
  return false;
}

// Looks up a line, optionally with one condition, and reports the places found separately from the
// result. With evaluate false the result says whether the entry exists; with evaluate true a
// conditional line counts only if its joined conditions hold. The places in where are filled even
// when the result is false, which lets RemoveBreakpoint tell a missing line from a missing
// condition.
bool CBreakpointStore::MatchBreakpoint(const BreakpointQuery& query, BreakpointMatch* where, bool evaluate) {
  BreakpointMatch found;
  const std::u16string name = LowerText(query.file);
  for (size_t i = 0; i < files_.size(); ++i) {
    // Only files a window shows and that still lack their list ask.
    EnsureBreakableLines(*files_[i]);
    if (found.file < 0 && files_[i]->fileName == name) found.file = static_cast<int32_t>(i);
  }
  bool result = false;
  // Only the first record of the name that has lines is examined.
  if (CBreakInfo* file = FileWithLines(name)) {
    for (size_t l = 0; l < file->lines.size(); ++l) {
      const CLineInfo& line = *file->lines[l];
      if (line.line != query.line) continue;
      found.line = static_cast<int32_t>(l);
      if (line.conditions.empty() && query.condition.empty()) {
        result = true;
      } else if (!query.condition.empty() || evaluate) {
        for (size_t c = 0; c < line.conditions.size(); ++c)
          if (line.conditions[c] == query.condition) {
            found.condition = static_cast<int32_t>(c);
            result = true;
            break;
          }
        // All conditions of the line are evaluated together, also when the query named just one.
        // Example: a line with a and b and an empty query asks for "(a)or(b)".
        if (evaluate && (result || query.condition.empty())) result = Holds(line.conditions);
      } else {
        // Reached when the line has conditions but the query names none and asks for no
        // evaluation: the line's existence is enough.
        result = true;
      }
      break;
    }
  }
  if (where) *where = found;
  return result;
}

// Two questions in one: with evaluate false, whether the text is in the list, and where; with
// evaluate true, whether the joined global conditions hold, in which case text and index are not
// used.
bool CBreakpointStore::CheckGlobalConditions(std::u16string_view text, bool evaluate, int32_t* index) {
  if (globals_.empty()) return false;
  if (!evaluate) {
    const auto at = std::find(globals_.begin(), globals_.end(), text);
    if (at == globals_.end()) return false;
    if (index) *index = static_cast<int32_t>(at - globals_.begin());
    return true;
  }
  return Holds(globals_);
}

bool CBreakpointStore::CheckBreakpointStop(std::u16string_view file, int32_t line) {
  // A global condition that holds settles the matter, and the line's own conditions are then not
  // evaluated.
  if (CheckGlobalConditions({}, true, nullptr)) return true;
  BreakpointQuery query;
  query.line = line;
  query.file = std::u16string(file);
  return MatchBreakpoint(query, nullptr, true);
}

bool CBreakpointStore::AddBreakpoint(std::u16string_view file, int32_t line) {
  BreakpointQuery query;
  query.line = line;
  query.file = std::u16string(file);
  BreakpointMatch where;
  MatchBreakpoint(query, &where, false);
  // The line's place is tested, so a conditional entry also counts as present and is not turned
  // into an unconditional one.
  if (where.line >= 0) return false;
  auto entry = std::make_unique<CLineInfo>();
  entry->line = line;
  FileRecord(LowerText(file)).lines.push_back(std::move(entry));
  return true;
}

// A conditionIndex of -1 removes the whole line. Otherwise that condition goes first, and the line
// follows only if none is left: with a and b, removing index 0 leaves b and returns false;
// removing index 0 again erases the line and returns true.
bool CBreakpointStore::RemoveLineEntry(CBreakInfo& file, int32_t lineIndex, int32_t conditionIndex) {
  if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= file.lines.size()) return false;
  std::vector<std::u16string>& conditions = file.lines[static_cast<size_t>(lineIndex)]->conditions;
  if (conditionIndex >= 0 && static_cast<size_t>(conditionIndex) < conditions.size())
    conditions.erase(conditions.begin() + conditionIndex);
  if (!conditions.empty() && conditionIndex >= 0) return false;
  file.lines.erase(file.lines.begin() + lineIndex);
  return true;
}

bool CBreakpointStore::RemoveBreakpoint(std::u16string_view file, int32_t line, std::u16string_view condition) {
  BreakpointQuery query;
  query.line = line;
  query.file = std::u16string(file);
  query.condition = std::u16string(condition);
  BreakpointMatch where;
  MatchBreakpoint(query, &where, false);
  // Fetched after the match, and by the same rule MatchBreakpoint uses, so where.line is an index
  // into this very record.
  CBreakInfo* record = FileWithLines(LowerText(file));
  if (!record || where.line < 0) return false;
  if (!condition.empty() && where.condition < 0) return false;
  RemoveLineEntry(*record, where.line, condition.empty() ? -1 : where.condition);
  return true;
}

// The add doubles as the test: it fails when the line has an entry, conditional or not, and then
// the entry is removed whole.
bool CBreakpointStore::ToggleBreakpoint(std::u16string_view file, int32_t line) {
  if (AddBreakpoint(file, line)) return true;
  RemoveBreakpoint(file, line);
  return false;
}

bool CBreakpointStore::AddConditionalBreakpoint(std::u16string_view file, int32_t line,
                                                std::u16string_view condition) {
  if (condition.empty()) return false;
  const std::u16string name = LowerText(file);
  CBreakInfo& record = FileRecord(name);
  for (const auto& entry : record.lines)
    if (entry->line == line) {
      if (std::find(entry->conditions.begin(), entry->conditions.end(), condition) != entry->conditions.end())
        return false;
      // An unconditional line becomes conditional here, and from then on stops only when a
      // condition holds.
      entry->conditions.emplace_back(condition);
      return true;
    }
  auto entry = std::make_unique<CLineInfo>();
  entry->line = line;
  entry->conditions.emplace_back(condition);
  record.lines.push_back(std::move(entry));
  return true;
}

bool CBreakpointStore::AddGlobalCondition(std::u16string_view text) {
  if (text.empty() || std::find(globals_.begin(), globals_.end(), text) != globals_.end()) return false;
  globals_.emplace_back(text);
  return true;
}

bool CBreakpointStore::RemoveGlobalCondition(std::u16string_view text) {
  const auto at = std::find(globals_.begin(), globals_.end(), text);
  if (at == globals_.end()) return false;
  globals_.erase(at);
  return true;
}

int32_t CBreakpointStore::FindGlobalCondition(std::u16string_view text) const {
  const auto at = std::find(globals_.begin(), globals_.end(), text);
  return at == globals_.end() ? -1 : static_cast<int32_t>(at - globals_.begin());
}

CBreakpointStore::GlobalEdit CBreakpointStore::AddOrReplaceGlobalCondition(std::u16string_view oldText,
                                                                           std::u16string_view newText,
                                                                           int32_t* index) {
  if (newText.empty()) return GlobalEdit::Unchanged;
  int32_t at = -1;
  if (!oldText.empty()) {
    const int32_t hint = index ? *index : -1;
    // The caller's index is only a hint and is checked for range and text. Example: with x, y in
    // the list, old text y and hint 0, the test fails and the search gives 1.
    at = hint >= 0 && hint < static_cast<int32_t>(globals_.size()) && globals_[static_cast<size_t>(hint)] == oldText
             ? hint
             : FindGlobalCondition(oldText);
  }
  const int32_t present = FindGlobalCondition(newText);
  // Also taken when the new text equals the old one. The caller's index is left as it was.
  if (present >= 0) return GlobalEdit::Unchanged;
  if (at >= 0) {
    globals_[static_cast<size_t>(at)] = std::u16string(newText);
    if (index) *index = at;
    return GlobalEdit::Replaced;
  }
  globals_.emplace_back(newText);
  if (index) *index = static_cast<int32_t>(globals_.size()) - 1;
  return GlobalEdit::Added;
}

bool CBreakpointStore::SetBreakpointCondition(std::u16string_view file, int32_t line, std::u16string_view oldText,
                                              std::u16string_view newText) {
  if (newText.empty()) return false;
  CBreakInfo* record = FileWithLines(LowerText(file));
  if (!record) return false;
  for (const auto& entry : record->lines) {
    if (entry->line != line) continue;
    auto& conditions = entry->conditions;
    // Checked before any change so that a line does not carry the same condition twice; replacing
    // a condition by itself therefore returns false.
    if (std::find(conditions.begin(), conditions.end(), newText) != conditions.end()) return false;
    if (oldText.empty() && conditions.empty()) {
      conditions.emplace_back(newText);
      return true;
    }
    // An empty old text on a line that already has conditions is not found here, so the call
    // returns false and does not append.
    const auto at = std::find(conditions.begin(), conditions.end(), oldText);
    if (at == conditions.end()) return false;
    *at = std::u16string(newText);
    return true;
  }
  return false;
}

void CBreakpointStore::ClearAllBreakpoints() {
  globals_.clear();
  // The records keep their breakable-line lists, so new breakpoints in these files need no new
  // fetch on that account.
  for (const auto& f : files_) f->lines.clear();
}

bool CBreakpointStore::HasAnyBreakpoint() const {
  if (!globals_.empty()) return true;
  return std::any_of(files_.begin(), files_.end(), [](const auto& f) { return !f->lines.empty(); });
}

std::vector<int32_t> CBreakpointStore::LinesOf(std::u16string_view file) const {
  std::vector<int32_t> lines;
  const std::u16string name = LowerText(file);
  for (const auto& f : files_)
    if (!f->lines.empty() && f->fileName == name) {
      for (const auto& entry : f->lines) lines.push_back(entry->line);
      break;
    }
  return lines;
}

std::vector<std::u16string> CBreakpointStore::SavedEntries() const {
  std::vector<std::u16string> entries;
  for (const std::u16string& c : globals_) entries.push_back(u",," + c);
  for (const auto& f : files_) {
    const std::u16string name =
        f->fileName.find(u',') == std::u16string::npos ? f->fileName : u"\"" + f->fileName + u"\"";
    for (const auto& entry : f->lines) {
      const std::u16string head = name + u"," + DecimalText(entry->line);
      if (entry->conditions.empty()) entries.push_back(head);
      for (const std::u16string& c : entry->conditions) entries.push_back(head + u"," + c);
    }
  }
  return entries;
}

// Adds to what the store already holds, through the ordinary add methods, so repeated entries have
// no further effect. Malformed entries are skipped and the rest still load.
void CBreakpointStore::LoadEntries(const std::vector<std::u16string>& entries) {
  for (const std::u16string& full : entries) {
    const std::u16string entry = full.substr(0, kMaxBreakpointEntry);
    std::u16string file;
    size_t at = 0;
    if (entry.size() > 1 && entry[0] == u'"') {
      const size_t close = entry.find(u'"', 1);
      // A quoted name must be closed and directly followed by a comma. Example: "a,b.prg",12,x>1
      // has its closing quote at 8, so the number starts at 10.
      if (close == std::u16string::npos || close + 1 >= entry.size() || entry[close + 1] != u',') continue;
      file = entry.substr(1, close - 1);
      at = close + 2;
    } else {
      const size_t comma = entry.find(u',');
      if (comma == std::u16string::npos) continue;
      file = entry.substr(0, comma);
      at = comma + 1;
    }
    const size_t second = entry.find(u',', at);
    const std::u16string number = entry.substr(at, second == std::u16string::npos ? std::u16string::npos : second - at);
    // Everything after the second separator belongs to the condition, so a condition may itself
    // contain commas.
    const std::u16string condition = second == std::u16string::npos ? std::u16string() : entry.substr(second + 1);
    if (file.empty()) {
      // ",,condition": a global condition; the line number is not asked for.
      if (!condition.empty()) AddGlobalCondition(condition);
      continue;
    }
    int64_t line = 0;
    bool digits = !number.empty() && number.size() <= 9;
    for (char16_t c : number) {
      if (c < u'0' || c > u'9') digits = false;
      else line = line * 10 + (c - u'0');
    }
    // An empty number, a sign, a blank or more than nine digits drops the entry; the largest
    // accepted value, 999999999, fits int32_t.
    if (!digits) continue;
    if (!condition.empty())
      AddConditionalBreakpoint(file, static_cast<int32_t>(line), condition);
    else
      AddBreakpoint(file, static_cast<int32_t>(line));
  }
}

void SaveBreakpointList(const CBreakpointStore& store) {
  const std::vector<std::u16string> entries = store.SavedEntries();
  if (entries.empty()) {
    // The whole section goes, the dialog's column widths with it; the
    // switch that asks for saving lives there too and is written back.
    const int32_t save = GetBreakpointsSaveBreakpoints();
    if (!SettingsFileName().empty())
      WritePrivateProfileStringW(u"Breakpoints", nullptr, nullptr, SettingsFileName().c_str());
    SetBreakpointsSaveBreakpoints(save);
    return;
  }
  // Only as many keys as there are entries are written. Keys above that from a longer earlier list
  // are not touched here; the count keeps the reader from them.
  SetBreakpointsNumberBreakpoints(static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    WriteSettingString(u"Breakpoints", BreakKey(i), entries[i].substr(0, kMaxBreakpointEntry));
}

void LoadBreakpointList(CBreakpointStore& store) {
  std::vector<std::u16string> entries;
  // A count beyond the section's keys reads no further than they go.
  const int32_t count = std::min<int64_t>(GetBreakpointsNumberBreakpoints(),
                                          static_cast<int64_t>(ReadSettingKeys(u"Breakpoints").size()));
  for (int32_t i = 0; i < count; ++i) {
    std::u16string entry =
        ReadSettingString(u"Breakpoints", BreakKey(static_cast<size_t>(i)), u"", kMaxBreakpointEntry + 1);
    // A missing or empty key is passed over and does not end the loop.
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  store.LoadEntries(entries);
}

}  // namespace vorn::debugger
