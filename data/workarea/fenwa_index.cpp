// The index operations of the table driver: INDEX ON, SET INDEX, SET ORDER,
// REINDEX, CLOSE INDEXES, DELETE TAG, SEEK and KEYMATCH, and the index facts
// the index functions read.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/field_values.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/index_expressions.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/file_names.h"
#include "engine/services/output.h"
#include "resources/strings.h"
#include "vxe/cursor.h"
#include "vxe/dbf_table.h"
#include "vxe/progress.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

// Carries out the index commands by resolving a name or number to an index descriptor and passing
// that descriptor's file and tag to the vxe engine. Index numbers start at 1, and number 0 asks
// for the index that controls the order. Before a build, a search or a change of order, a changed
// or new row is saved, so that the engine works on the stored table. Key expressions can call back
// into the program, so builds name this driver as the callback target and clear the current error
// first, and ReportIndexResult then tells a program error from an engine error.
constexpr uint32_t kFlagTo = 0x80, kFlagTag = 0x100, kFlagUnique = 0x200, kFlagDescending = 0x400,
                   kFlagPrimary = 0x800, kFlagDistinct = 0x1000;

// Gives UTF-8, unlike WideToCurrent, which the key and FOR texts go through.
std::string Narrow(std::u16string_view text) { return ToUtf8(text); }
std::u16string Wide(std::string_view text) { return FromUtf8(text); }

// The value kind a key of an engine key type has (1, the character field
// kind, for text keys), and its TYPE() letter.
uint8_t KindOfKeyType(uint16_t keyType) {
  // Several key types fold into one kind: all four numeric encodings become the number kind, and a
  // time key becomes the integer kind. A key type not listed here is treated as text.
  switch (keyType) {
    case vxe::kKeyDate: return kTypeDate;
    case vxe::kKeyTime: return kTypeInteger;
    case vxe::kKeyDateTime: return kTypeDateTime;
    case vxe::kKeyDouble: case vxe::kKeyBcd: case vxe::kKeyNumber: case vxe::kKeyNumericField: return kTypeNumber;
    case vxe::kKeyLogical: return kTypeLogical;
    default: return 1;
  }
}

// The flags are tested in order and the first match wins. A kind with none of the four flags, such
// as text, ends as C.
char16_t LetterOfKind(uint8_t kindCode) {
  const uint32_t kind = TypeFlags(kindCode);
  if (kind & kFlagNumeric) return u'N';
  if (kind & kFlagDate) return u'D';
  if (kind & kFlagLogical) return u'L';
  if (kind & kFlagTime) return u'T';
  return u'C';
}

std::string UpperNarrow(std::u16string_view text) {
  std::string s = Narrow(text);
  // Works byte by byte. The cast to unsigned char is needed because toupper has undefined
  // behaviour for negative values, which bytes above 127 can be where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ":My Tag:" names the tag My Tag.
std::u16string WithoutColons(std::u16string name) {
  while (!name.empty() && name.back() == u' ') name.pop_back();
  // Trailing blanks are already gone, so the closing colon is seen even in ":My Tag: ". A single
  // ":" is too short to be a pair and stays as it is, while "::" becomes an empty name.
  if (name.size() >= 2 && name.front() == u':' && name.back() == u':') name = name.substr(1, name.size() - 2);
  return name;
}

// Tag names: a letter first, then letters, digits and "_", at most 10.
bool ValidTagName(std::u16string_view name) {
  // CreateIndex strips the colons before it calls this, so ":ABCDEFGHIJ:" counts as 10 characters
  // and passes.
  if (name.empty() || name.size() > 10) return false;
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  if (!letter(name[0])) return false;
  // A blank is accepted after the first letter too, which is what lets a name such as My Tag,
  // written between colons, through.
  for (char16_t c : name)
    if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u' ') return false;
  return true;
}

// The last open index of that tag name (an .ndx: of that file name when the
// tag name is empty).
bool FindIndexNamed(CursorHandle h, const std::string& tagName, const std::u16string& file, vxe::IndexDesc& found) {
  // The loop does not stop at a match, so a later index overwrites an earlier one in found. When
  // nothing matches, found is left untouched.
  bool any = false;
  const uint16_t count = vxe::IndexCount(h);
  for (uint16_t i = 1; i <= count; ++i) {
    vxe::IndexDesc x;
    // The tag comparison is exact, so the caller must pass the name already in upper case, as
    // CreateIndex does through UpperNarrow.
    if (vxe::GetIndexDesc(h, i, x) != 0 || x.tagName != tagName) continue;
    // An index without a tag is known by its file alone, compared without folder, extension or
    // case: /data/names.ndx matches NAMES.
    if (tagName.empty() &&
        !EqualsNoCase(WithoutExtension(FileNamePart(Wide(x.fileName))), WithoutExtension(FileNamePart(file))))
      continue;
    found = x;
    any = true;
  }
  return any;
}

}  // namespace

// A null record sets the number to 0 whatever recordNo holds, so no record number outlives the
// record it belonged to.
void CFenwaDriver::SetKeyRecord(const uint8_t* record, uint32_t recordNo) {
  Fields().SetKeyRecord(record);
  keyRecordNo_ = record ? recordNo : 0;
}

// A closed work area has 0 indexes, so loops from 1 to this count do nothing there.
int CFenwaDriver::IndexCount() { return closed_ ? 0 : vxe::IndexCount(EngineCursor()); }

// Fills desc for index n, or for the controlling index when n is 0. A negative n is refused before
// the cast, which would turn -1 into 65535. Use desc only when the result is true.
bool CFenwaDriver::IndexInfo(int n, vxe::IndexDesc& desc) {
  if (closed_ || n < 0) return false;
  return vxe::GetIndexDesc(EngineCursor(), static_cast<uint16_t>(n), desc) == 0;
}

// Empty file and tag names ask the engine about the active index. A failed call gives 0, which is
// no valid index number, so callers can compare the result directly with a number from
// IndexNumberOfName.
int CFenwaDriver::ControllingIndexNumber() {
  if (closed_) return 0;
  uint16_t n = 0;
  return vxe::GetIndexSeqNo(EngineCursor(), "", "", n) == 0 ? n : 0;
}

void CFenwaDriver::ReportIndexResult(Result r) {
  if (r == 0) return;
  // When the program code behind a key expression failed, its own error number and argument are
  // raised in place of the engine's general code. The argument is copied out of the shared error
  // state before the raise.
  if (r == vxe::kKeyCallbackFailed && PendingErrorNumber()) {
    const std::u16string argument = Errors().sharedArgument;
    RaiseErrorArg(PendingErrorNumber(), argument);
  }
  SetLastEngineError(r);
}

void CFenwaDriver::PrepareIndexExpressions() {
  if (closed_ || IndexCount() == 0) return;
  // Must come before the engine call, because preparing an expression can call back through this
  // driver.
  SetEngineCallbackDriver(this, kCallbackOther);
  // An expression that cannot be made now is made again by the engine when
  // it first needs a key, and fails there.
  Errors().current = 0;
  // The result is ignored on purpose, and the error number is cleared again afterwards, so that a
  // failed attempt leaves nothing behind that a later operation could take for its own error.
  vxe::PrepareIndexExpressions(EngineCursor());
  Errors().current = 0;
}

void CFenwaDriver::ShowOrderMessage() {
  if (!GetSetState().switches[kSetTalk]) return;
  vxe::IndexDesc d;
  std::u16string text;
  // A primary index is reported like no index at all, with message 28. Otherwise message 27 is
  // followed by the tag name, or by the bare file name for an index without a tag.
  if (IndexInfo(0, d) && !d.primary) {
    text = std::u16string(CompilerMessage(27)) + (d.tagName.empty() ? FileNamePart(Wide(d.fileName)) : Wide(d.tagName));
  } else {
    text = std::u16string(CompilerMessage(28));
  }
  OutputText(u"\n" + text);
}

uint16_t CFenwaDriver::CreateIndex(const std::u16string& key, uint32_t flags, const std::u16string& forText,
                                   const std::u16string& toFile, const std::u16string& ofFile,
                                   const std::u16string& tagName, bool controlling) {
  if (closed_) return 0;
  // Tables of kind 2 are indexed by a list of fields, not by an expression, so they take a
  // separate path.
  if (tableKind_ == 2) return CreateFieldIndex(key, flags, forText, ofFile, tagName, controlling);
  if (!isTazra_) RaiseError(236);
  CheckWritable(false);
  vxe::IndexDesc d;
  std::u16string tag = WithoutColons(tagName);
  // The tag flag is tested first and wins if both are set. Without an OF file the descriptor's
  // file name stays empty, and the file actually used is read back from the engine after the
  // build.
  if (flags & kFlagTag) {
    if (!ValidTagName(tag)) RaiseErrorArg(71, tag);
    d.tagName = UpperNarrow(tag);
    if (!ofFile.empty()) d.fileName = Narrow(ofFile);
  } else if (flags & kFlagTo) {
    d.fileName = Narrow(toFile);
  }
  d.keyExpression = WideToCurrent(key);
  d.forExpression = WideToCurrent(forText);
  d.hasFor = forText.empty() ? 0 : 1;
  d.expression = 1;
  // Distinct is tested first, so it wins over unique when both flags are set.
  d.unique = (flags & kFlagDistinct) ? 33 : (flags & kFlagUnique) ? 1 : 0;
  d.descending = (flags & kFlagDescending) ? 1 : 0;
  // The setting counts units of 512 bytes with a floor of 2: a setting of 1 gives 1024 bytes, and
  // 8 gives 4096.
  d.blockSize = static_cast<uint16_t>(std::max(2, GetSetState().indexBlockSize) * 512);
  CanMove();
  // The pending row is written first so that the new index gets a key for it.
  if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Save();
  SetEngineCallbackDriver(this, kCallbackIndexOn);
  // Cleared right before the build, so that a pending error seen afterwards comes from this
  // build's key expression and not from an earlier command.
  Errors().current = 0;
  const CursorHandle h = EngineCursor();
  Result r = vxe::AddIndex(databaseHandle_, h, d);
  if (r == vxe::kIndexExists) {
    // The question is asked only with SET SAFETY on and not for INDEX ON ... TO, which replaces
    // its file without asking.
    if (GetSetState().switches[kSetSafety] && !(flags & kFlagTo)) {
      const std::u16string name = d.tagName.empty() ? FileNamePart(Wide(d.fileName)) : Wide(d.tagName);
      // The unattended answer is No: the old index stays, and nothing is raised.
      if (!ConfirmOverwrite(name, 0)) return 0;
    }
    // The index replaced, made again as it was when the new one's build is
    // stopped from its progress report (quietly: that answer was given).
    // (An .ndx that is not open is opened to be known, and closed again.)
    vxe::IndexDesc former;
    bool replacing = FindIndexNamed(h, d.tagName, toFile, former);
    const bool opened = !replacing && d.tagName.empty() && vxe::OpenIndex(h, d.fileName) == 0;
    if (opened) replacing = FindIndexNamed(h, d.tagName, toFile, former);
    // The engine does not overwrite an index, so the old one is deleted and the same descriptor
    // added a second time. The former descriptor had to be read before this step, as it cannot be
    // looked up once the index is gone.
    r = vxe::DeleteIndex(databaseHandle_, h, d.tagName.empty() ? d.fileName : d.fileName, d.tagName);
    if (r == 0) r = vxe::AddIndex(databaseHandle_, h, d);
    // The result of rebuilding the former index is not stored, so r stays kCancelled and the
    // caller still learns that the build was stopped.
    if (r == vxe::kCancelled && replacing) {
      const vxe::ProgressReport quiet{vxe::ProgressReport::Quiet{}};
      vxe::AddIndex(databaseHandle_, h, former);
    }
    // A file opened above just to read its descriptor is closed again on failure, so the set of
    // open indexes does not grow.
    if (r != 0 && opened) vxe::CloseIndex(h, d.fileName);
  }
  // A key the expression cannot make (a kind no key takes, an empty text)
  // is the key expression's fault when the program left no error of its own.
  if (r == vxe::kUnusableKey || (r == vxe::kKeyCallbackFailed && !PendingErrorNumber())) RaiseErrorArg(32, key);
  ReportIndexResult(r);
  // A failed build leaves here, before the switch, so no attempt is made to select an index that
  // was not built.
  if (r) return r;
  // The new index controls the order: the file it went to, with its tag.
  vxe::IndexDesc made;
  // The descriptor is read back because the engine may have filled in the file name: for a tag
  // without an OF file, d.fileName is still empty.
  FindIndexNamed(h, d.tagName, toFile, made);
  if (made.maintained) GetFileNameManager().Reserve(Wide(made.fileName));
  // CopyIndexAs passes false here, which keeps the controlling order and skips the move to the
  // top.
  if (!controlling) return 0;
  // The last argument is false here and true in SetOrder, which keeps the current record. Here
  // GoTop moves to the first record of the new order anyway.
  r = vxe::SwitchToIndex(h, made.fileName, made.tagName, false);
  SetLastEngineError(r);
  GoTop(0);
  return r;
}

uint16_t CFenwaDriver::CreateFieldIndex(const std::u16string& key, uint32_t flags, const std::u16string& forText,
                                        const std::u16string& ofFile, const std::u16string& tagName, bool controlling) {
  CheckWritable(false);
  // No tags here: the tag names the index.
  if ((flags & kFlagTag) && !ofFile.empty()) RaiseError(236);
  // The name stays empty when no tag is given, and is then taken from the key field further down.
  std::u16string name = (flags & kFlagTag) ? WithoutColons(tagName) : std::u16string();
  const CursorHandle h = EngineCursor();
  std::vector<vxe::FieldDesc> fields;
  if (const Result r = vxe::GetFieldDescs(h, fields)) {
    SetLastEngineError(r);
    return r;
  }
  // The key is a list of this table's fields ("a+b" or "a,b").
  vxe::IndexDesc d;
  std::u16string part;
  std::vector<std::u16string> names;
  // Runs one step past the end, so that the end of the text closes the last part just as a
  // separator would: "a, b" gives "a" and "b" once the blanks are trimmed. An empty part, as in
  // "a++b", is kept and refused in the field lookup.
  for (size_t i = 0; i <= key.size(); ++i) {
    if (i < key.size() && key[i] != u'+' && key[i] != u',') {
      part += key[i];
      continue;
    }
    while (!part.empty() && part.back() == u' ') part.pop_back();
    while (!part.empty() && part.front() == u' ') part.erase(part.begin());
    names.push_back(part);
    part.clear();
  }
  // Checked before the fill below, which writes into keyFields without testing its bounds.
  if (names.size() > d.keyFields.size()) RaiseError(236);
  for (const std::u16string& n : names) {
    uint16_t number = 0;
    // Field numbers start at 1, so 0 can mean not found, and the loop ends at the first field
    // whose name matches without regard to case.
    for (size_t f = 0; f < fields.size() && !number; ++f)
      if (!n.empty() && EqualsNoCase(Wide(fields[f].name), n)) number = static_cast<uint16_t>(f + 1);
    if (!number) RaiseError(236);
    d.keyFields[d.fieldCount++] = number;
  }
  if (flags & kFlagPrimary) {
    // The primary key is the table's leading fields, in order.
    if (d.keyFields[0] != 1) RaiseError(345);
    for (uint16_t i = 1; i < d.fieldCount; ++i)
      if (d.keyFields[i] != i + 1) RaiseError(346);
    d.primary = 1;
    // A primary index carries no name of its own, so a tag given with it is dropped.
    name.clear();
  } else if (name.empty()) {
    // Without a tag, only a single field can lend its name to the index. It is taken as the table
    // spells it, and the 1 is subtracted because field numbers start at 1.
    if (d.fieldCount != 1) RaiseError(236);
    name = Wide(fields[d.keyFields[0] - 1u].name);
  }
  if (!forText.empty()) RaiseError(236);
  // For these tables the descriptor's file name field carries the index name.
  d.fileName = WideToCurrent(name);
  d.unique = (flags & kFlagDistinct) ? 33 : (flags & kFlagUnique) ? 1 : 0;
  d.descending = (flags & kFlagDescending) ? 1 : 0;
  CanMove();
  if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Save();
  SetEngineCallbackDriver(this, kCallbackIndexOn);
  Errors().current = 0;
  Result r = vxe::AddIndex(databaseHandle_, h, d);
  // The primary index has an empty name in the descriptor, so it is deleted and selected under the
  // fixed name Primary.
  const std::string shown = d.primary ? std::string("Primary") : d.fileName;
  if (r == vxe::kIndexExists) {
    // Answering No returns 0 before anything is deleted, so the old index stays. Unlike
    // CreateIndex, no form of the command skips this question when SET SAFETY is on.
    if (GetSetState().switches[kSetSafety] && !ConfirmOverwrite(CurrentToWide(shown), 0)) return 0;
    r = vxe::DeleteIndex(databaseHandle_, h, shown, "");
    if (r == 0) r = vxe::AddIndex(databaseHandle_, h, d);
  }
  ReportIndexResult(r);
  if (r || !controlling) return r;
  r = vxe::SwitchToIndex(h, shown, "", false);
  SetLastEngineError(r);
  GoTop(0);
  return r;
}

bool IndexFileBesideTable(std::u16string_view tableFile, std::u16string_view name) {
  std::string path = Narrow(name);
  // A name without a slash is looked for in the table's folder: for the table /data/t.dbf, "names"
  // tries /data/names, then /data/names.mdx, then /data/names.ndx. A name with a slash is used as
  // it stands.
  if (path.find('/') == std::string::npos) {
    const size_t slash = tableFile.rfind(u'/');
    if (slash != std::u16string_view::npos) path = Narrow(tableFile.substr(0, slash + 1)) + path;
  }
  return !vxe::FindFileAnyCase(path).empty() || !vxe::FindFileAnyCase(path + ".mdx").empty() ||
         !vxe::FindFileAnyCase(path + ".ndx").empty();
}

uint16_t CFenwaDriver::OpenIndexFiles(const std::vector<std::u16string>& names, const std::u16string& orderTag,
                                      const std::u16string& orderOf) {
  if (closed_) return 0;
  if (!isTazra_ && !names.empty()) RaiseError(236);
  SetEngineCallbackDriver(this, kCallbackIndexOn);
  const CursorHandle h = EngineCursor();
  std::string firstNdx;
  bool opened = false;
  for (const std::u16string& name : names) {
    // The list ends at the first name that resolves to no file; the files
    // before it stay open.
    if (!IndexFileBesideTable(tableFileName_, name)) break;
    const Result r = vxe::OpenIndex(h, Narrow(name));
    // A file that is already open does not count as opened. If the command names nothing else and
    // gives no order tag, it ends below with the order and the record unchanged.
    if (r == vxe::kIndexAlreadyOpen) continue;
    if (r == vxe::kIndexMissing) {
      // A file that is not there is error 2; a damaged one is the engine's
      // error naming it.
      Result code = 0;
      int32_t native = 0;
      std::u16string text;
      EngineGetErrorEntry(1, code, native, text);
      // The engine reports one code for a missing and for an unreadable file, so the system error
      // number in its first error entry tells the two apart.
      if (native == ENOENT) RaiseErrorArg(2, name);
    }
    ReportIndexResult(r);
    opened = true;
    vxe::IndexDesc d;
    // The file just opened is the last of its kind in the numbering.
    const uint16_t count = vxe::IndexCount(h);
    for (uint16_t i = 1; i <= count; ++i) {
      // Only an index without a tag qualifies, and only while firstNdx is empty, so the first such
      // file in the list is the one that takes control.
      if (vxe::GetIndexDesc(h, i, d) == 0 && d.tagName.empty() && firstNdx.empty() &&
          EqualsNoCase(WithoutExtension(FileNamePart(Wide(d.fileName))), WithoutExtension(FileNamePart(name))))
        firstNdx = d.fileName;
    }
    GetFileNameManager().Reserve(name);
  }
  // Done once after the loop, when all the files are open, as it covers every index of the cursor.
  PrepareIndexExpressions();
  if (!opened && orderTag.empty()) return 0;
  Result r = 0;
  // An order tag wins over the first single-index file. It is looked up among all open indexes, so
  // it may name one that was open before this command.
  if (!orderTag.empty()) {
    const std::u16string tag = WithoutColons(orderTag);
    const int n = IndexNumberOfName(tag, orderOf);
    vxe::IndexDesc d;
    if (n == 0 || !IndexInfo(n, d)) RaiseErrorArg(53, tag);
    r = vxe::SwitchToIndex(h, d.fileName, d.tagName.empty() ? Narrow(tag) : d.tagName, false);
    // Both codes are reported as an unknown tag, error 53. Other failures go on to
    // ReportIndexResult.
    if (r == vxe::kUnknownIndex || r == 0x2726) RaiseErrorArg(53, tag);
  } else if (!firstNdx.empty()) {
    r = vxe::SwitchToIndex(h, firstNdx, "", false);
    if (r == vxe::kUnknownIndex || r == 0x2726) RaiseErrorArg(53, FileNamePart(Wide(firstNdx)));
  }
  // An index found but not readable (damaged pages) says so.
  ReportIndexResult(r);
  GoTop(0);
  ShowOrderMessage();
  return r;
}

uint16_t CFenwaDriver::SetOrder(const std::u16string& ofFile, const std::u16string& tagName, int number, bool show) {
  if (closed_) return 0;
  const CursorHandle h = EngineCursor();
  CanMove();
  if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Save();
  const std::u16string tag = WithoutColons(tagName);
  vxe::IndexDesc d;
  Result r = 0;
  // The range limits were built from keys of the order now being left, so they must go before the
  // switch.
  ClearKeyRange();
  // A tag wins over a number. With neither a tag nor a positive number, the empty names in the
  // last branch return the table to its natural record order.
  if (!tag.empty()) {
    const int n = IndexNumberOfName(tag, ofFile);
    if (n == 0 || !IndexInfo(n, d)) RaiseErrorArg(53, tag);
    r = vxe::SwitchToIndex(h, d.fileName, d.tagName, true);
  } else if (number > 0) {
    if (!IndexInfo(number, d)) RaiseErrorArg(48, Wide(std::to_string(number)));
    r = vxe::SwitchToIndex(h, d.fileName, d.tagName, true);
  } else {
    r = vxe::SwitchToIndex(h, "", "", true);
  }
  if (r == vxe::kUnknownIndex || r == 0x2726) RaiseErrorArg(53, tag);
  SetLastEngineError(r);
  // The record stays; the next move follows the new order.
  rowset_->StatusRefresh(1);
  if (show) ShowOrderMessage();
  return r;
}

uint16_t CFenwaDriver::Reindex() {
  if (closed_) return 0;
  CanMove();
  // With no indexes there is nothing to rebuild, so this returns before the open mode is checked
  // and before the pending row is saved.
  if (IndexCount() == 0) return 0;
  // With the network setting on, a rebuild is refused unless the open mode code is 0.
  if (GetSetState().network && OpenModeCode() != 0) RaiseError(110);
  ResetFoundState();
  if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Save();
  SetEngineCallbackDriver(this, kCallbackReindex);
  Errors().current = 0;
  const Result r = vxe::RegenerateIndexes(EngineCursor());
  ReportIndexResult(r);
  GoTop(0);
  return r;
}

void CFenwaDriver::DeferIndexUpkeep(bool defer) {
  if (closed_) return;
  // Switching upkeep off makes no keys, so it needs no callback set up. Switching it on again does
  // the rebuild and can therefore fail with an error from the program.
  if (defer) {
    SetLastEngineError(vxe::DeferIndexUpkeep(EngineCursor(), true));
    return;
  }
  // The rebuild makes the keys of expression tags through the program.
  SetEngineCallbackDriver(this, kCallbackReindex);
  Errors().current = 0;
  ReportIndexResult(vxe::DeferIndexUpkeep(EngineCursor(), false));
}

uint16_t CFenwaDriver::CloseIndexes() {
  if (closed_) return 0;
  ClearKeyRange();
  const CursorHandle h = EngineCursor();
  vxe::IndexDesc current;
  const bool ordered = IndexInfo(0, current);
  // The order is given up only when its index is about to be closed, and this must happen before
  // the close. A controlling tag of the production index stays in force.
  if (ordered && !current.maintained) SetOrder(u"", u"", 0, false);
  // The names are gathered before anything is closed, because closing a file changes the numbering
  // this loop depends on. A file with several tags turns up once per tag, so each name is kept
  // only once.
  std::vector<std::string> files;
  const int count = IndexCount();
  for (int i = 1; i <= count; ++i) {
    vxe::IndexDesc d;
    if (!IndexInfo(i, d) || d.maintained) continue;
    bool seen = false;
    for (const std::string& f : files) seen = seen || f == d.fileName;
    if (!seen && files.size() < 10) files.push_back(d.fileName);
  }
  Result result = 0;
  for (const std::string& f : files) {
    const Result r = vxe::CloseIndex(h, f);
    // The first failure is remembered, and the remaining files are still closed and their names
    // released.
    if (r && !result) result = r;
    GetFileNameManager().Release(Wide(f));
  }
  return result;
}

int CFenwaDriver::DeleteTags(const std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
  if (closed_) return 1;
  // An empty list means delete all, which only isTazra_ tables accept. Tables of kind 2 must name
  // each index.
  if (!isTazra_ && (tableKind_ != 2 || pairs.empty())) RaiseError(236);
  const CursorHandle h = EngineCursor();
  CanMove();
  if (pairs.empty()) {
    SetLastEngineError(vxe::DeleteIndex(databaseHandle_, h, "", ""));
    return 1;
  }
  for (const auto& [tagName, ofFile] : pairs) {
    const std::u16string tag = WithoutColons(tagName);
    // The number is looked up afresh for each pair, since deleting one index can shift the numbers
    // of the others.
    const int n = IndexNumberOfName(tag, ofFile);
    vxe::IndexDesc d;
    if (n == 0 || !IndexInfo(n, d)) RaiseErrorArg(53, tag);
    // The order is reset first, so that the index being deleted is never the one in control.
    if (ControllingIndexNumber() == n) SetOrder(u"", u"", 0, false);
    const Result r = vxe::DeleteIndex(databaseHandle_, h, d.fileName, d.tagName);
    if (r == vxe::kUnknownIndex) RaiseErrorArg(53, tag.empty() ? ofFile : tag);
    SetLastEngineError(r);
  }
  return 1;
}

uint16_t CFenwaDriver::SetKeyRange(const VarType* low, const VarType* high, bool exclude) {
  if (closed_) return 0;
  ClearKeyRange();
  vxe::IndexDesc d;
  // The limits are made in the key format of the controlling index, so without one there is
  // nothing to limit by and error 35 is raised.
  if (!IndexInfo(0, d)) RaiseError(35);
  std::vector<uint8_t> lowKey, highKey;
  uint16_t lowLength = 0, highLength = 0;
  // An empty text bounds nothing (that end stays open); a text longer than
  // the key bounds by the key's length.
  const auto bound = [&](const VarType* value, std::vector<uint8_t>& key, uint16_t& length) {
    if (!value) return;
    BuildSeekKey(*value, d, key, length);
    if (length == 0) key.clear();
    // With a key length of 5, the text "ABCDEFG" limits by "ABCDE". The result of BuildSeekKey is
    // not tested here, because the text it calls too long for a search still serves as a limit
    // once cut.
    length = std::min(length, d.keyLength);
  };
  bound(low, lowKey, lowLength);
  bound(high, highKey, highLength);
  const Result r = vxe::SetRange(EngineCursor(), lowKey.empty() ? nullptr : lowKey.data(), lowLength,
                                 highKey.empty() ? nullptr : highKey.data(), highLength, !exclude);
  SetLastEngineError(r);
  // Set only when the engine took the range, so ClearKeyRange makes no reset call for a range that
  // never came into force.
  keyRange_ = r == 0;
  GoTop(0);
  return r;
}

uint16_t CFenwaDriver::ClearKeyRange() {
  // The stored limit texts are cleared even when no range is active or the area is closed.
  keyLowText_.clear();
  keyHighText_.clear();
  if (closed_ || !keyRange_) return 0;
  keyRange_ = false;
  const Result r = vxe::ResetRange(EngineCursor());
  SetLastEngineError(r);
  return r;
}

// Indexes made from other indexes: no FOR condition or descending order
// comes along; the order and the record stay as they were, and a file that
// was not open before is closed again (the production index stays open).
int CFenwaDriver::CopyIndexAs(const vxe::IndexDesc& from, uint32_t flags, const std::u16string& toFile,
                              const std::u16string& ofFile, const std::u16string& tag) {
  const CursorHandle h = EngineCursor();
  // Remembers which files were open, so that only those opened by the copy are closed afterwards.
  std::vector<std::string> openBefore;
  for (int i = 1; i <= IndexCount(); ++i) {
    vxe::IndexDesc d;
    if (IndexInfo(i, d)) openBefore.push_back(d.fileName);
  }
  // The position is noted before CreateIndex, which can save a row and so disturb it. The end of
  // the table is noted separately, because there is no record there to go back to.
  const int32_t record = RecordNumber();
  const bool atEnd = Eof() != 0;
  // Any nonzero unique value carries over as plain unique, so an index with the value 33 is copied
  // with the value 1.
  if (from.unique) flags |= kFlagUnique;
  const uint16_t r = CreateIndex(CurrentToWide(from.keyExpression), flags, u"", toFile, ofFile, tag, false);
  // Counts down because closing an index can renumber those after it, while the lower numbers
  // still to be visited keep their meaning.
  for (int i = IndexCount(); i >= 1; --i) {
    vxe::IndexDesc d;
    if (!IndexInfo(i, d) || d.maintained) continue;
    if (std::find(openBefore.begin(), openBefore.end(), d.fileName) != openBefore.end()) continue;
    vxe::CloseIndex(h, d.fileName);
    GetFileNameManager().Release(Wide(d.fileName));
  }
  if (atEnd) {
    // The end of the table is reached by stepping one past the last record.
    rowset_->Last();
    rowset_->Next(1);
  } else if (record > 0) {
    rowset_->Goto(record);
  }
  // Turns the engine's 0 for success into 1. An overwrite that was declined also returns 0 from
  // CreateIndex, and so counts as 1 here.
  return r == 0 ? 1 : 0;
}

int CFenwaDriver::CopyTagToFile(const std::u16string& tagName, const std::u16string& ofFile,
                                const std::u16string& target) {
  if (closed_) return 1;
  if (!isTazra_) RaiseError(236);
  const std::u16string tag = WithoutColons(tagName);
  const int n = IndexNumberOfName(tag, ofFile);
  vxe::IndexDesc d;
  // An index without a tag is refused even when its file name matches, because only a tag can be
  // copied out to a file.
  if (n == 0 || !IndexInfo(n, d) || d.tagName.empty()) RaiseErrorArg(53, tag);
  // With kFlagTo an existing target file is replaced without a question, as in CreateIndex.
  CopyIndexAs(d, kFlagTo, target, u"", u"");
  return 1;
}

int CFenwaDriver::CopyFilesToTags(const std::vector<std::u16string>& names, const std::u16string& target) {
  if (closed_) return 1;
  if (!isTazra_) RaiseError(236);
  // Every name must be an open single-index file before any tag is made.
  std::vector<vxe::IndexDesc> files;
  for (const std::u16string& name : names) {
    const std::u16string bare = WithoutExtension(FileNamePart(name));
    vxe::IndexDesc found;
    bool open = false;
    for (int i = 1; i <= IndexCount() && !open; ++i) {
      vxe::IndexDesc d;
      if (IndexInfo(i, d) && d.tagName.empty() && EqualsNoCase(WithoutExtension(FileNamePart(Wide(d.fileName))), bare)) {
        found = d;
        open = true;
      }
    }
    if (!open) RaiseErrorArg(237, name);
    files.push_back(found);
  }
  // The loop uses the saved descriptors and not index numbers, which change as tags are added. The
  // bare file name becomes the tag, so it must pass ValidTagName: customers.ndx gives CUSTOMERS,
  // while a name of 11 letters raises error 71.
  for (const vxe::IndexDesc& d : files)
    CopyIndexAs(d, kFlagTag, u"", target, WithoutExtension(FileNamePart(Wide(d.fileName))));
  return 1;
}

bool CFenwaDriver::BuildSeekKey(const VarType& value, uint16_t keyType, uint16_t keyLength, std::vector<uint8_t>& key,
                                uint16_t& length) {
  const bool exact = GetSetState().switches[kSetExact];
  // A value of another kind than the key's is refused, naming the kind the
  // key wants; a text for a numeric key is read as a number (as VAL()).
  constexpr uint32_t kKinds = kFlagNumeric | kFlagLogical | kFlagCharacter | kFlagDate | kFlagTime;
  const uint8_t keyKind = KindOfKeyType(keyType);
  // The one mixed pair let through the kind check below.
  const bool textAsNumber = value.Is(kFlagCharacter) && (TypeFlags(keyKind) & kFlagNumeric);
  if (value.type != kTypeNull && !textAsNumber && !(TypeFlags(value.type) & TypeFlags(keyKind) & kKinds)) {
    const char16_t letter = LetterOfKind(keyKind);
    RaiseErrorArg(163, std::u16string_view(&letter, 1));
  }
  // A text of plain characters that fits the key, the usual SEEK: its
  // bytes straight into the key (as ValueToEngineField would put them).
  if (keyType == vxe::kKeyChar && value.type == kTypeString) {
    const std::u16string_view text = value.View();
    if (key.size() < keyLength + 2u) key.resize(keyLength + 2u);
    // A text that is too long, or that AsciiToEngine turns down, goes on to the general
    // conversion. The buffer may be larger than this key when a caller reuses it, so callers must
    // go by length and not by key.size().
    if (text.size() <= keyLength && rowset_->locale.AsciiToEngine(text, key.data())) {
      // For a key length of 10, "SMITH" with SET EXACT on is padded to 10 bytes and matches only
      // the whole key; with it off, length is 5 and the text works as a prefix. An empty text
      // gives a usable all-blank key when exact, and length 0, so false, when not.
      if (exact) std::memset(key.data() + text.size(), ' ', keyLength - text.size());
      length = exact ? keyLength : static_cast<uint16_t>(text.size());
      return length > 0;
    }
  }
  key.assign(keyLength + 2u, 0);
  length = keyLength;
  if (keyType == vxe::kKeyLogical) {
    if (value.type != kTypeLogical && value.type != kTypeNullLogical) RaiseError(163);
    // A null logical is searched as F, like false.
    key[0] = value.type == kTypeLogical && value.Int() ? 'T' : 'F';
    length = 1;
    return true;
  }
  if (keyType == vxe::kKeyDateTime) {
    if (value.type != kTypeDateTime && value.type != kTypeDate) RaiseError(163);
    int32_t day = value.Int();
    // A plain date is accepted for a date-time key and counts as midnight, with 0 milliseconds.
    int32_t ms = value.type == kTypeDateTime ? static_cast<int32_t>(value.Word(1)) : 0;
    // The day fills bytes 0 to 3 and the milliseconds bytes 4 to 7, each with its bytes reversed
    // from the machine's order.
    vxe::ReverseBytes4(&day, key.data());
    vxe::ReverseBytes4(&ms, key.data() + 4);
    length = 8;
    return true;
  }
  ValueToEngineField(value, key.data(), exact, length, KeyBufferTypeOfIndexKey(keyType), &rowset_->locale);
  // A text key is usable from 1 byte up to the key length. Anything else returns false, which Seek
  // treats as not found without asking the engine.
  if (keyType == vxe::kKeyChar) return length > 0 && length <= keyLength;
  // The other key types are always compared over their full length, whatever length the conversion
  // reported.
  length = keyLength;
  return true;
}

int CFenwaDriver::Seek(const VarType& value) {
  if (closed_) return 0;
  const CursorHandle h = EngineCursor();
  // Only the key's shape: the descriptor's texts are not needed to search.
  uint16_t keyType = 0, keyLength = 0;
  if (vxe::GetKeyShape(h, keyType, keyLength) != 0) RaiseError(35);
  // When the move is refused, the position stays and the answer is that of the previous search.
  if (!CanMove()) return found_ ? 1 : 0;
  if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Save();
  // The buffer is a member, so repeated searches reuse its storage.
  std::vector<uint8_t>& key = seekKey_;
  uint16_t length = 0;
  const bool usable = BuildSeekKey(value, keyType, keyLength, key, length);
  SetEngineCallbackDriver(this, kCallbackOther);
  bool found = false;
  uint32_t record = 0;
  if (usable) {
    // With SET NEAR on, the engine may stop at a neighbouring key. It then returns a record while
    // found stays false, which is why the two are kept apart below.
    const bool near = GetSetState().switches[kSetNear];
    const Result r = vxe::SetToKey(h, near ? 2 : 0, key.data(), length, &found, &record);
    // Any failure counts as not found and sends the position to the end of the table. Only a
    // failed key callback is also reported as an error.
    if (r != 0) {
      found = false;
      record = 0;
    }
    if (r == vxe::kKeyCallbackFailed) {
      ReportIndexResult(r);
    }
  }
  ResetFoundState();
  if (record) {
    // The engine cursor already stands on the record, so the row buffer only has to take over that
    // position.
    rowset_->TakeEnginePosition();
  } else {
    // Not found (or past the last key with SET NEAR on): the end of the table.
    rowset_->Last();
    rowset_->Next(1);
  }
  // Stored last, after the reset and the moves above, so that neither can undo it.
  found_ = found;
  return found ? 1 : 0;
}

void CFenwaDriver::Status(WorkAreaStatus& status) {
  status = WorkAreaStatus{};
  status.table = tableFileName_;
  status.alias = Alias();
  status.languageDriver = CurrentToWide(desc_.languageDriver);
  status.tableType = CurrentToWide(desc_.tableType);
  status.level = desc_.level;
  status.readOnly = LockMode() == 2;
  vxe::IndexDesc controlling;
  // The descriptor does not say whether it is in control, so the controlling one is fetched once
  // and each index is compared with it by file and tag.
  const bool ordered = IndexInfo(0, controlling);
  for (int i = 1; i <= IndexCount(); ++i) {
    vxe::IndexDesc d;
    if (!IndexInfo(i, d)) continue;
    WorkAreaIndexStatus index;
    index.file = Wide(d.fileName);
    index.tag = CurrentToWide(d.tagName);
    index.key = KeyText(i);
    if (d.hasFor) index.forExpression = CurrentToWide(d.forExpression);
    index.production = d.maintained != 0;
    index.controlling = ordered && controlling.fileName == d.fileName && controlling.tagName == d.tagName;
    index.unique = d.unique != 0;
    index.descending = d.descending != 0;
    index.primary = d.primary != 0;
    status.indexes.push_back(std::move(index));
  }
  // The widest lock is tested first, and record locks are asked for only when neither exclusive
  // use nor a table lock applies. Their numbers are sorted for the report.
  if (LockMode() == 0) {
    status.locks = WorkAreaStatus::kExclusive;
  } else if (const int state = LockStateCode(); state == 1 || state == 3) {
    status.locks = WorkAreaStatus::kTableLocked;
  } else if (LockedRecordNumbers(status.lockedRecords) && !status.lockedRecords.empty()) {
    std::sort(status.lockedRecords.begin(), status.lockedRecords.end());
    status.locks = WorkAreaStatus::kRecordsLocked;
  }
  // Relations are numbered from 0 here, unlike indexes, which start at 1.
  for (size_t i = 0; i < static_cast<size_t>(RelationCount()); ++i) {
    std::u16string alias, expression;
    if (RelationByNumber(i, alias, expression)) status.relations.emplace_back(std::move(alias), std::move(expression));
  }
  if (HasFilter()) status.filter = FilterText();
}

int CFenwaDriver::KeyMatch(const VarType& value, int number, const std::u16string& tag, const std::u16string& file) {
  if (closed_) return 0;
  // A tag name takes the place of any number passed along with it.
  if (!tag.empty()) number = IndexNumberOfName(WithoutColons(tag), file);
  vxe::IndexDesc d;
  if (number > 0 ? !IndexInfo(number, d) : false) RaiseError(164);
  // Number 0 means the controlling index, so one must be active.
  if (number == 0 && !IndexInfo(0, d)) RaiseError(35);
  std::vector<uint8_t> key;
  uint16_t length = 0;
  if (!BuildSeekKey(value, d, key, length)) return 0;
  bool found = false;
  // This only asks whether the key exists. The row buffer and found_ are not touched, so unlike
  // Seek it leaves the current record where it is.
  const Result r = vxe::LookupKey(EngineCursor(), static_cast<uint16_t>(number), key.data(), length, found);
  ReportIndexResult(r);
  return found ? 1 : 0;
}

int CFenwaDriver::IndexNumberOfName(std::u16string_view name, std::u16string_view file) {
  const int count = IndexCount();
  // Tags are compared in upper case, the form in which CreateIndex stores them.
  const std::string tag = UpperNarrow(name);
  for (int i = 1; i <= count; ++i) {
    vxe::IndexDesc d;
    if (!IndexInfo(i, d)) continue;
    const std::u16string path = Wide(d.fileName);
    if (!file.empty() && !EqualsNoCase(WithoutExtension(FileNamePart(path)), WithoutExtension(FileNamePart(file)))) continue;
    // A tagged index matches by its tag alone. One without a tag matches by its bare file name or
    // its full path, so "names" finds /data/names.ndx. The lowest matching number wins, while
    // FindIndexNamed takes the highest.
    if (!d.tagName.empty() ? d.tagName == tag : EqualsNoCase(WithoutExtension(FileNamePart(path)), WithoutExtension(FileNamePart(name))) ||
                                                    EqualsNoCase(path, name))
      return i;
  }
  return 0;
}

uint8_t CFenwaDriver::KeyValueKind() {
  vxe::IndexDesc d;
  // Returns 0 when no index controls the order.
  if (!IndexInfo(0, d)) return 0;
  return KindOfKeyType(d.keyType);
}

char16_t CFenwaDriver::KeyTypeLetter() { return LetterOfKind(KeyValueKind()); }

std::u16string CFenwaDriver::KeyText(int n) {
  vxe::IndexDesc d;
  if (!IndexInfo(n, d)) return {};
  return CurrentToWide(d.keyExpression);
}

std::u16string CFenwaDriver::MultiTagFileName(int n) {
  vxe::IndexDesc d;
  if (n == 0) return IndexInfo(0, d) && !d.tagName.empty() ? Wide(d.fileName) : std::u16string();
  std::vector<std::string> files;
  for (int i = 1; i <= IndexCount(); ++i) {
    if (!IndexInfo(i, d) || d.tagName.empty()) continue;
    // Only the previous name is compared, which relies on the tags of one file being numbered next
    // to each other. With two tags in a.mdx and one in b.mdx, the list is a.mdx, b.mdx, and n = 2
    // gives b.mdx.
    if (files.empty() || files.back() != d.fileName) files.push_back(d.fileName);
  }
  return n <= static_cast<int>(files.size()) ? Wide(files[static_cast<size_t>(n - 1)]) : std::u16string();
}

std::u16string CFenwaDriver::IndexFileName(int n) {
  vxe::IndexDesc d;
  if (n == 0) return IndexInfo(0, d) && d.tagName.empty() ? Wide(d.fileName) : std::u16string();
  int seen = 0;
  for (int i = 1; i <= IndexCount(); ++i) {
    // The counter goes up only for an index without a tag, because && stops before it otherwise.
    // With a tag, a.ndx and b.ndx open in that order, n = 2 gives b.ndx.
    if (IndexInfo(i, d) && d.tagName.empty() && ++seen == n) return Wide(d.fileName);
  }
  return {};
}

}  // namespace vorn::data
