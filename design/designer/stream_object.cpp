#include "design/designer/stream_object.h"
#include "app/command_line.h"
#include "data/engine/data_objects.h"
#include "data/objects/database_object.h"
#include "data/objects/field_object.h"
#include "data/objects/session_object.h"
#include "data/objects/object_array.h"
#include "data/objects/rowset_object.h"
#include "engine/objects/class_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/builtins/source_aliases.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/calls.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/date_text.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/object_key.h"
#include "engine/objects/property_bag.h"
#include "forms/menus/menu_item.h"
#include "forms/services/object_faces.h"
#include "platform/char_services.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kDateCommentText = 31730, kClassFileLine = 35165, kPersistentClassFileLine = 35172;
constexpr unsigned kNullKeyword = 20160;
constexpr size_t kMaxNameLength = 64, kLongLiteral = 256;
constexpr uint32_t kFlagReference = 0x20000, kFlagReadAgain = 0x10000, kFlagCollectionNew = kRecordCollectionNew;
constexpr int32_t kChoiceValueKind = 8;
constexpr uint32_t kMemberReadOnlyFlag = 0x1;

std::u16string Blanks(int width) { return std::u16string(static_cast<size_t>(std::max(width, 0)), u' '); }

bool Answers(ISupports* object, int id) { return object && object->QueryInterface(id) != nullptr; }

// The reference that reaches an object from the owner; a rowset's field
// is reached through its query's rowset and its fields array, by name.
std::u16string ReferenceTextOf(ISupports* object, ISupports* owner) {
  if (const data::CFieldProps* field = data::FieldOfObject(object))
    if (field->rowset && field->rowset->parent && field->kind == data::kFieldOfCursor) {
      const std::u16string query = ObjectReferenceText(field->rowset->parent, owner);
      const std::u16string rowset = query.empty() ? query : query + u".rowset";
      // Field names are identifiers: no quote needs doubling.
      if (!rowset.empty()) return rowset + u".fields[\"" + field->fieldName + u"\"]";
    }
  // A query's rowset (a grid's link) is reached through its query.
  if (const data::CRowset* rowset = data::RowsetOf(object); rowset && rowset->parent && rowset->dispatch == object) {
    const std::u16string query = ObjectReferenceText(rowset->parent, owner);
    if (!query.empty()) return query + u".rowset";
  }
  return ObjectReferenceText(object, owner);
}

// Whether a member links its object to data: a data-source member, or a
// dataLink of another kind (a grid's rowset, a grid column's field), or an
// Image's dataSource holding a field rather than a file's name.
bool IsDataLinkMember(IEnumProps& cursor, std::u16string_view name) {
  return cursor.CurrentType() == kMemberDataSource || StrCompareNoCase(name, u"dataLink") ||
         StrCompareNoCase(name, u"dataSource");
}

// Whether the object's dataLink holds a field of a rowset.
bool HasFieldLink(ISupports* object) {
  CVar link = LogicalFalseCell();
  ReleaseCellOnExit guard{link};
  try {
    if (!GetMemberByName(object, u"dataLink", link)) return false;
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return false;
  }
  return link.type == kTypeObject && data::FieldOfObject(link.GetObject()) != nullptr;
}

// A data object's database or session that is a Database or Session
// object of the design itself (made beside the query for a database's
// table): written as the reference that reaches it, in its place among the
// members, so that it is set before the object opens. The default session
// and database are no members and are not written.
bool IsOwnDatabaseLink(ISupports* value, std::u16string_view name) {
  const bool database = StrCompareNoCase(name, u"database") && data::DatabaseOfObject(value);
  const bool session = StrCompareNoCase(name, u"session") && data::SessionOfObject(value);
  return (database || session) && GetParentObject(value);
}

bool IsCollection(const CVar& value) {
  return value.type == kTypeObject && Answers(value.GetObject(), kIidObjectArray) &&
         !Answers(value.GetObject(), kIidAssociativeArray);
}

// The include check: an object that answers 63 is written only when its
// first operation says so.
bool PassesInclude(ISupports* child) {
  auto* query = child ? QueryAs<IQueryStream>(child, kIidQueryStream) : nullptr;
  return !query || query->HasParent() != 0;
}

// A literal of one delimiter, with every run of two or more ampersands
// taken out of it as '&' literals (the compiler reads "&&" as a comment).
void AppendLiteral(std::u16string& out, std::u16string_view content, char16_t delimiter) {
  auto piece = [&out](std::u16string_view text) {
    if (!out.empty()) out += u" + ";
    out += text;
  };
  size_t start = 0;
  for (;;) {
    size_t run = content.find(u"&&", start);
    if (run == std::u16string_view::npos) {
      std::u16string literal(1, delimiter);
      literal += content.substr(start);
      literal += delimiter;
      piece(literal);
      return;
    }
    if (run > start) {
      std::u16string literal(1, delimiter);
      literal += content.substr(start, run - start);
      literal += delimiter;
      piece(literal);
    }
    size_t end = run;
    while (end < content.size() && content[end] == u'&') ++end;
    for (size_t i = run; i < end; ++i) piece(u"'&'");
    start = end;
    if (start == content.size()) {
      piece(std::u16string(2, delimiter));
      return;
    }
  }
}

// A text without control characters as one expression of literals (rules
// 1 to 3 of the string literals).
void AppendQuotedPiece(std::u16string& out, std::u16string_view text) {
  const bool dq = text.find(u'"') != std::u16string_view::npos;
  const bool sq = text.find(u'\'') != std::u16string_view::npos;
  if (dq && !sq) {
    AppendLiteral(out, text, u'\'');
    return;
  }
  if (dq && sq) {
    size_t i = 0;
    while (i < text.size()) {
      const bool quotes = text[i] == u'"';
      size_t end = i;
      while (end < text.size() && (text[end] == u'"') == quotes) ++end;
      AppendLiteral(out, text.substr(i, end - i), quotes ? u'\'' : u'"');
      i = end;
    }
    return;
  }
  AppendLiteral(out, text, u'"');
}

bool IsControlChar(char16_t c) { return c < 0x20 || c == 0x7F; }

// A number's text: four decimals when they read back as the same number,
// else as many as it takes; trailing zeros cut to one digit after the point.
std::u16string NumberSourceText(double value) {
  if (!std::isfinite(value)) return std::u16string(ResourceString(kNullKeyword));
  char buffer[512];
  for (int decimals = 4; decimals <= 40; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (std::strtod(buffer, nullptr) == value || decimals == 40) break;
  }
  std::string text(buffer);
  if (const size_t point = text.find('.'); point != std::string::npos) {
    while (text.size() > point + 2 && text.back() == '0') text.pop_back();
  }
  if (text == "-0.0") text = "0.0";
  return std::u16string(text.begin(), text.end());
}

}  // namespace

// ---- the member cursor ----

// Calls visit(cursor, value) for each member of the object that is to be written.
template <typename Visit>
void VisitStreamedMembers(ISupports* object, Visit visit) {
  MemberCursor cursor(object);
  if (!cursor) return;
  for (cursor->First(); !cursor->AtEnd(); cursor->Skip(1)) {
    if (!cursor->IsStreamed()) continue;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    cursor->GetCurrentValue(value);
    visit(*cursor, value);
  }
}

MemberCursor::MemberCursor(ISupports* object) {
  IBDispatch* container = object ? GetMemberContainer(object) : nullptr;
  if (!container) return;
  enumerator_ = GetEnumPropsSource(container);
  cursor_ = enumerator_ ? QueryAs<IEnumProps>(enumerator_, kIidEnumProps) : nullptr;
}

MemberCursor::~MemberCursor() {
  if (enumerator_) enumerator_->Release();
}

// ---- creation ----

CStreamObject* CStreamObject::Create() {
  auto* writer = new CStreamObject();
  writer->line_.reserve(80);
  return writer;
}

void WriteObjectSource(ISupports* object, IDesignTextStream& stream, std::u16string_view className, bool custom,
                       const DesignRebase* rebase) {
  ScopedStreamObject writer;
  writer->SetCustom(custom);
  writer->SetRebase(rebase);
  if (custom) {
    writer->SetHeaderLines(false);
    writer->SetDateComment(false);
  }
  writer->Write(&stream, object, className);
}

// ---- the write operations ----

void CStreamObject::Write(IDesignTextStream* stream, ISupports* object, std::u16string_view className) {
  stream_ = stream;
  WriteObject(object, className, 0, nullptr, false);
}

void CStreamObject::WriteClass(IDesignTextStream* stream, ISupports* object, std::u16string_view className) {
  Write(stream, object, className);
  Line(u"endclass");
}

void CStreamObject::WriteMember(IDesignTextStream* stream, ISupports* object, std::u16string_view memberName,
                                std::u16string_view path) {
  stream_ = stream;
  const std::u16string parent(path);
  WriteObject(object, memberName, 0, &parent, false);
}

std::u16string CStreamObject::NextTemporaryName() { return u"l" + IntegerText(temporaryCounter_++); }

// ---- the string literals and value texts ----

std::u16string CStreamObject::QuoteString(std::u16string_view text, std::u16string_view name, bool& statements) {
  statements = false;
  std::u16string out;
  // Control characters cannot stand in a literal (a line end would split
  // it): they are written as CHR(n) between literal pieces.
  if (std::any_of(text.begin(), text.end(), IsControlChar)) {
    size_t i = 0;
    while (i < text.size()) {
      if (IsControlChar(text[i])) {
        if (!out.empty()) out += u" + ";
        out += u"CHR(" + IntegerText(text[i]) + u")";
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && !IsControlChar(text[end])) ++end;
      AppendQuotedPiece(out, text.substr(i, end - i));
      i = end;
    }
    return out;
  }
  const bool dq = text.find(u'"') != std::u16string_view::npos;
  if (dq || text.size() <= kLongLiteral || text.find(u'\\') != std::u16string_view::npos) {
    AppendQuotedPiece(out, text);
    return out;
  }
  // A long text without quotes: a statement sequence through a temporary name.
  statements = true;
  const std::u16string indent = Blanks(continuationColumn_);
  const std::u16string temporary = NextTemporaryName();
  for (size_t start = 0; start < text.size(); start += kLongLiteral) {
    std::u16string literal;
    AppendLiteral(literal, text.substr(start, kLongLiteral), u'"');
    out += indent + temporary + (start == 0 ? u" = " : u" += ") + literal + u"\r\n";
  }
  out += indent + std::u16string(name) + u" = " + temporary;
  return out;
}

std::u16string CStreamObject::FormatValue(const CVar& value, uint32_t flags, ISupports* owner,
                                          std::u16string_view name, bool& statements) {
  statements = false;
  const uint32_t kinds = TypeFlags(value.type);
  if (value.type == kTypeFunctionPointer) {
    const char16_t* text = NameTableText(static_cast<uint16_t>(value.GetFunctionPointer()));
    std::u16string routine = text ? text : u"";
    if (const size_t colons = routine.find(u"::"); colons != std::u16string::npos)
      routine = u"class::" + routine.substr(colons + 2);
    return routine;
  }
  if (kinds & kFlagCharacter) return QuoteString(ValueToText(value), name, statements);
  if (kinds & kFlagDate) {
    if (kinds & kFlagNullKind) return u"{}";
    return u"{" + ValueToText(value) + u"}";
  }
  if (kinds & kFlagNumeric) {
    if (kinds & kFlagNullKind) return std::u16string(ResourceString(kNullKeyword));
    if (value.type == kTypeInteger) return IntegerText(value.Int());
    return NumberSourceText(value.ToDouble());
  }
  if (kinds & kFlagNullKind) return std::u16string(ResourceString(kNullKeyword));
  if (value.type == kTypeObject) {
    // An object is written as the reference that reaches it from the owner.
    (void)flags;
    const std::u16string reference = ReferenceTextOf(value.GetObject(), owner);
    return reference.empty() ? std::u16string(ResourceString(kNullKeyword)) : reference;
  }
  return ValueToText(value);
}

std::u16string CStreamObject::ChoiceComment(IEnumProps& cursor, const CVar& value) {
  if (cursor.CurrentType() != kChoiceValueKind || !(TypeFlags(value.type) & kFlagNumeric) ||
      (TypeFlags(value.type) & kFlagNullKind))
    return {};
  const int n = static_cast<int16_t>(value.ToLong());
  const char* list = cursor.EnumString();
  if (!list || n < 0) return {};
  for (int i = 0; *list; ++i) {
    std::string_view entry(list);
    if (i == n) {
      const size_t dash = entry.find('-');
      if (dash != std::string_view::npos) entry.remove_prefix(dash + 1);
      std::u16string text;
      LocaleNarrowToWide(text, entry);
      return u"\t//" + text;
    }
    list += entry.size() + 1;
  }
  return {};
}

// ---- the preparation pass ----

void CStreamObject::CollectClassFile(ISupports* object) {
  IBDispatch* members = GetMemberContainer(object);
  const int32_t classId = members ? members->ClassId() : -1;
  if (classId < 0) return;
  const int constructor = NameTableFindQualified(static_cast<uint16_t>(classId), static_cast<uint16_t>(classId));
  if (constructor < 0) return;
  ProcedureRecord* routine = FindRoutineRecord(static_cast<uint16_t>(constructor));
  if (!routine || !routine->sourceFile || !*routine->sourceFile) return;
  std::u16string file(routine->sourceFile);
  if (classFileSet_.insert(UpperText(file)).second) classFiles_.push_back(file);
}

void CStreamObject::PrepareTree(ISupports* object, int depth) {
  if (depth > 64) return;  // a cycle of children: each object's tree once is enough
  MemberCursor cursor(object);
  if (!cursor) return;
  for (cursor->First(); !cursor->AtEnd(); cursor->Skip(1)) {
    if (!cursor->IsChild()) continue;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    cursor->GetCurrentValue(value);
    if (value.type != kTypeObject || IsCollection(value)) continue;
    ISupports* child = value.GetObject();
    if (cursor->IsStreamed() && PassesInclude(child)) {
      // A child the class itself makes (its member marked 0x80 by the
      // class) is written as existing: only its changed members.
      auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag);
      IBDispatch* container = GetMemberContainer(object);
      const std::u16string name = cursor->CurrentName(kMaxNameLength);
      const int nameId = NameTableFind(name);
      uint32_t memberId = 0;
      if (bag && container && nameId >= 0 && container->FindMember(static_cast<uint16_t>(nameId), &memberId, 0)) {
        const uint32_t dynamic = bag->GetDynamicFlags(memberId);
        if (dynamic & kSlotUnchanged) {
          bag->SetDynamicWord(memberId, bag->GetDynamicWord(memberId) | 1);
          bag->SetDynamicFlags(memberId, dynamic & ~uint32_t(kSlotUnchanged));
        }
      }
    }
    CollectClassFile(child);
    PrepareTree(child, depth + 1);
  }
}

// ---- the content test ----

bool CStreamObject::HasContent(ISupports* object, int depth) {
  if (depth > 64) return false;
  MemberCursor cursor(object);
  if (!cursor) return false;
  for (cursor->First(); !cursor->AtEnd(); cursor->Skip(1)) {
    if (!cursor->IsStreamed()) continue;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    cursor->GetCurrentValue(value);
    const bool isObject = value.type == kTypeObject;
    if (cursor->IsChild() && isObject && !IsCollection(value)) {
      if (PassesInclude(value.GetObject()) && HasContent(value.GetObject(), depth + 1)) return true;
      continue;
    }
    if (!isObject) return true;
    ISupports* inner = value.GetObject();
    if (Answers(inner, kIidAssociativeArray) || Answers(inner, kIidObjectArray)) {
      bool found = false;
      MemberCursor elements(inner);
      if (elements)
        for (elements->First(); !elements->AtEnd() && !found; elements->Skip(1)) {
          CVar element = LogicalFalseCell();
          ReleaseCellOnExit elementGuard{element};
          elements->GetCurrentValue(element);
          found = element.type == kTypeObject && HasContent(element.GetObject(), depth + 1);
        }
      if (found) return true;
      continue;
    }
    return true;
  }
  return false;
}

// ---- the class header ----

void CStreamObject::WriteClassHeader(ISupports* object, std::u16string_view name, std::u16string_view base) {
  auto* instance = QueryAs<IStreamInstance>(object, kIidStreamInstance);
  const std::u16string params = instance ? instance->GetItemDetailText() : std::u16string();
  if (instance && headerLines_) {
    const int count = instance->GetDesignKind();
    const std::u16string className(name);
    for (int n = 0; n < count; ++n) {
      std::u16string text;
      instance->DescribeItem(text, n, className);
      Line(text);
    }
    Line(u"");
  }
  line_ = u"class ";
  line_ += name;
  if (!params.empty()) line_ += u"(" + params + u")";
  line_ += u" of ";
  line_ += base;
  if (!params.empty()) line_ += u"(" + params + u")";
  if (custom_) line_ += u" custom";
  IBDispatch* members = GetMemberContainer(object);
  const std::u16string* file = rebase_ ? &rebase_->baseFile : members ? members->LastSourceFile() : nullptr;
  if (file && !file->empty()) {
    std::u16string alias;
    if (ToSourceAliasPath(*file, alias))
      line_ += u" from " + alias;
    else
      line_ += u" from \"" + file->substr(RelativeToCurrentDir(*file)) + u"\"";
  }
  Line(line_);
}

void CStreamObject::WriteClassFileLines(ISupports* object, int width) {
  CVar persistent = LogicalFalseCell();
  ReleaseCellOnExit guard{persistent};
  const bool isPersistent =
      GetMemberByName(object, u"persistent", persistent) && persistent.type == kTypeLogical && persistent.Int();
  const std::u16string format(ResourceString(isPersistent ? kPersistentClassFileLine : kClassFileLine));
  for (const std::u16string& file : classFiles_) {
    std::u16string text;
    // The statement takes the file as a text expression: a quoted name.
    if (!ToSourceAliasPath(file, text)) {
      const std::optional<std::u16string> quoted = QuoteQelWord(std::u16string_view(file).substr(RelativeToCurrentDir(file)));
      if (!quoted) continue;
      text = *quoted;
    }
    std::u16string line = format;
    if (const size_t mark = line.find(u"%s"); mark != std::u16string::npos) line.replace(mark, 2, text);
    Line(Blanks(width) + line);
  }
}

void CStreamObject::WriteFinalLines(ISupports* object, int width, bool& wroteAny) {
  wroteAny = false;
  auto* final = QueryAs<IFinalStream>(object, kIidFinalStreamLines);
  if (!final) return;
  const int count = final->FinalStreamCount();
  for (int n = 0; n < count; ++n) {
    Line(Blanks(width) + final->FinalStreamItem(n));
    wroteAny = true;
  }
}

// ---- associative arrays and collections ----

void CStreamObject::WriteAssocArray(ISupports* array, std::u16string_view name, int width, std::u16string& text) {
  auto* assoc = QueryAs<IAssociativeArray>(array, kIidAssociativeArray);
  auto* index = QueryAs<IIndex>(array, kIidIndex);
  if (!assoc || !index) return;
  const std::u16string indent = Blanks(width);
  std::vector<std::u16string> lines;
  CVar key = LogicalFalseCell();
  ReleaseCellOnExit keyGuard{key};
  for (assoc->FirstKey(key); key.Is(kFlagCharacter);) {
    const std::u16string keyText(key.View());
    bool unused = false;
    const std::u16string quotedKey = QuoteString(keyText, {}, unused);
    const VarType* keys[] = {&key};
    uint32_t innerId = 0;
    if (index->IndexIdOfKey(1, keys, &innerId, 0)) {
      CVar element = LogicalFalseCell();
      ReleaseCellOnExit elementGuard{element};
      index->IndexGetValue(innerId, element);
      const std::u16string target = std::u16string(name) + u"[" + quotedKey + u"]";
      if (element.type == kTypeObject) {
        WriteObject(element.GetObject(), {}, width, &target, true);
      } else {
        bool statements = false;
        continuationColumn_ = width;
        const std::u16string valueText = FormatValue(element, 0, nullptr, target, statements);
        lines.push_back(statements ? valueText : indent + target + u" = " + valueText);
      }
    }
    assoc->NextKey(key, &keyText);
  }
  for (const std::u16string& line : lines) text += line + u"\r\n";
}

void CStreamObject::WriteCollection(ISupports* collection, std::u16string_view name, uint32_t flags,
                                    const std::u16string& path) {
  // The elements wait for the links of the objects being written: an
  // element bound to a field of its owner's rowset (a grid column) is made,
  // bound and then set up, so that its width and heading survive binding.
  collection->AddRef();
  deferredCollections_.push_back({collection, path + u"." + std::u16string(name), path, flags});
}

void CStreamObject::WriteDeferredCollection(const DeferredCollection& deferred, int width) {
  std::u16string argument = deferred.ownerPath;
  if (argument.size() >= 4 && StrCompareNoCase(std::u16string_view(argument).substr(0, 4), u"this"))
    argument.replace(0, 4, u"form");
  const std::u16string indent = Blanks(width);
  struct Element {
    std::u16string key;
    ISupports* object;
  };
  std::vector<Element> elements;
  struct ReleaseElements {
    std::vector<Element>& elements;
    ~ReleaseElements() {
      for (const Element& element : elements) element.object->Release();
    }
  } releaseElements{elements};
  std::u16string text;
  // The elements in their order, each under the name it is kept by; an
  // element named but never given an object is not written.
  auto* array = QueryAs<data::IObjectArray>(deferred.collection, kIidObjectArray);
  auto* index = QueryAs<IIndex>(deferred.collection, kIidIndex);
  const int32_t count = array && index ? array->Size() : 0;
  for (int32_t i = 0; i < count; ++i) {
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    try {
      index->IndexGetValue(static_cast<uint32_t>(i) + 1, value);
    } catch (const RuntimeError&) {
      Errors().current = 0;
      continue;
    }
    if (value.type != kTypeObject) continue;
    ISupports* element = value.GetObject();
    auto* named = QueryAs<IName>(element, kIidName);
    std::u16string key = named ? named->NameText() : std::u16string();
    if (key.empty()) continue;
    if (key.size() > 100) key.resize(100);
    bool unused = false;
    const std::u16string target = deferred.path + u"[" + QuoteString(key, {}, unused) + u"]";
    if (deferred.flags & kFlagCollectionNew) {
      IBDispatch* members = GetMemberContainer(element);
      const char16_t* className = members && members->ClassId() >= 0
                                      ? NameTableText(static_cast<uint16_t>(members->ClassId()))
                                      : nullptr;
      text += indent + target + u" = new " + (className ? className : u"OBJECT") + u"(" + argument + u")\r\n";
    }
    // The element's own link first: binding sets its other members afresh.
    std::u16string link;
    std::u16string lines;
    VisitStreamedMembers(element, [&](IEnumProps& members, const CVar& member) {
      const uint32_t memberFlags = members.CurrentFlags();
      const std::u16string memberName = members.CurrentName(kMaxNameLength);
      if (member.type == kTypeObject && IsDataLinkMember(members, memberName)) {
        const std::u16string reference = ReferenceTextOf(member.GetObject(), element);
        if (!reference.empty()) link = indent + target + u"." + memberName + u" = " + reference + u"\r\n";
        return;
      }
      if (member.type == kTypeObject && !(memberFlags & kFlagReference)) return;
      const std::u16string lineTarget = target + u"." + memberName;
      bool statements = false;
      continuationColumn_ = width;
      const std::u16string valueText = FormatValue(member, memberFlags, element, lineTarget, statements);
      lines += (statements ? valueText : indent + lineTarget + u" = " + valueText) + ChoiceComment(members, member) +
               u"\r\n";
    });
    text += link + lines;
    element->AddRef();
    elements.push_back({target, element});
  }
  stream_->WriteString(text);
  // The controls an element owns (a column's editor and heading) are
  // written as the existing objects they are; their links are the
  // element's doing, and an element's ways back to the objects already
  // written (its parent, its form) would write those again.
  ++elementMemberDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{elementMemberDepth_};
  for (const Element& element : elements) {
    VisitStreamedMembers(element.object, [&](IEnumProps& members, const CVar& member) {
      if (member.type != kTypeObject || (members.CurrentFlags() & kFlagReference)) return;
      const std::u16string memberName = members.CurrentName(kMaxNameLength);
      if (IsDataLinkMember(members, memberName) || written_.count(member.GetObject())) return;
      WriteObject(member.GetObject(), memberName, width, &element.key, true);
    });
  }
}

void CStreamObject::FlushDeferred(int width) {
  std::vector<std::u16string> links = std::move(deferredLinks_);
  deferredLinks_.clear();
  std::vector<DeferredCollection> collections = std::move(deferredCollections_);
  deferredCollections_.clear();
  struct ReleaseCollections {
    std::vector<DeferredCollection>& collections;
    ~ReleaseCollections() {
      for (const DeferredCollection& c : collections) c.collection->Release();
    }
  } releaseCollections{collections};
  if (links.empty() && collections.empty()) return;
  const int indent = width + indentStep_;
  for (const std::u16string& link : links) Line(Blanks(indent) + link);
  for (const DeferredCollection& c : collections) WriteDeferredCollection(c, indent);
  Line(u"");
}

// ---- WriteObject ----

void CStreamObject::WriteObject(ISupports* object, std::u16string_view name, int width, const std::u16string* path,
                                bool existing) {
  // The data links to fields wait for the outermost object's end: the
  // queries they name may be written after their controls.
  const bool outermost = writeDepth_ == 0;
  ++writeDepth_;
  struct Depth {
    int& depth;
    ~Depth() { --depth; }
  } depth{writeDepth_};
  written_.insert(object);
  if (!outermost) return WriteObjectBody(object, name, width, path, existing);
  try {
    WriteObjectBody(object, name, width, path, existing);
    FlushDeferred(width);
    written_.clear();
  } catch (...) {
    written_.clear();
    deferredLinks_.clear();
    for (const DeferredCollection& c : deferredCollections_) c.collection->Release();
    deferredCollections_.clear();
    throw;
  }
}

void CStreamObject::WriteObjectBody(ISupports* object, std::u16string_view name, int width, const std::u16string* path,
                                    bool existing) {
  MemberCursor cursor(object);
  if (!cursor) return;
  const bool top = path == nullptr;
  const bool direct = !Answers(object, kIidSetParent);
  if (top || prepareAlways_) {
    PrepareTree(object, 0);
    SetPrepareAlways(false);
  }
  std::u16string currentPath = path ? *path : u"this";
  std::u16string pendingWith;
  bool writeProperties = true;
  if (top) {
    if (dateComment_) {
      Line(u"//");
      Line(std::u16string(ResourceString(kDateCommentText)) + TodayText());
      Line(u"//");
    }
    topObject_ = object;
    std::u16string base = rebase_ ? rebase_->baseClass : baseClassName_;
    if (base.empty() && rebase_) {
      // Back on the built-in class the object is made of.
      IBDispatch* members = GetMemberContainer(object);
      const int32_t builtIn = members ? members->GetClassNameId2() : -1;
      const char16_t* text = builtIn >= 0 ? NameTableText(static_cast<uint16_t>(builtIn)) : nullptr;
      base = text ? text : u"FORM";
    } else if (base.empty()) {
      const int32_t classId = cursor->EnumClassNameId();
      const char16_t* className = classId >= 0 ? NameTableText(static_cast<uint16_t>(classId)) : nullptr;
      const std::u16string own = className ? className : u"";
      if (!StrCompareNoCase(name, own)) {
        base = own;
      } else {
        // A class resting on a built-in class has no entry of its own: its
        // base is the built-in class the object is made of.
        int32_t baseId = classId >= 0 ? BaseClassOf(static_cast<uint16_t>(classId)) : -1;
        if (baseId < 0)
          if (IBDispatch* members = GetMemberContainer(object); members && members->GetClassNameId2() != classId)
            baseId = members->GetClassNameId2();
        const char16_t* baseText = baseId >= 0 ? NameTableText(static_cast<uint16_t>(baseId)) : nullptr;
        base = baseText ? baseText : own;
      }
    }
    WriteClassHeader(object, name, base);
    width += indentStep_;
    pendingWith = Blanks(width) + u"with (this)";
  } else if (existing) {
    writeProperties = HasContent(object, 0);
    pendingWith = Blanks(width) + u"with (" + currentPath + (name.empty() ? u"" : u"." + std::u16string(name)) + u")";
  } else {
    std::u16string target;
    std::u16string temporary;
    if (temporaryNames_) {
      temporary = NextTemporaryName();
      target = temporary;
    } else {
      target = currentPath + u"." + std::u16string(name);
    }
    const std::u16string className = cursor->EnumClassNameText();
    const int32_t classId = cursor->EnumClassNameId();
    const char16_t* classText = classId >= 0 ? NameTableText(static_cast<uint16_t>(classId)) : nullptr;
    Line(Blanks(width) + target + u" = new " + (classText ? std::u16string(classText) : className) + u"(" +
         (direct ? currentPath : u"") + u")");
    if (!direct) Line((temporaryNames_ ? u"" : Blanks(width)) + target + u".parent = " + currentPath);
    pendingWith = Blanks(width) + u"with (" + target + u")";
    if (temporaryNames_) currentPath = temporary;
  }
  if (!temporaryNames_ && !top && !name.empty()) currentPath += u"." + std::u16string(name);

  if (top && classFileLines_ && (Answers(object, kIidFormProps) || Answers(object, kIidReportMain)))
    WriteClassFileLines(object, width);

  std::vector<ChildRecord> children;
  bool withWritten = false;
  if (writeProperties)
    WriteProperties(object, *cursor, width, currentPath, pendingWith, withWritten, &children, top);

  if ((!top || custom_) && finalLines_ && !Answers(object, kIidHtmlForm)) {
    bool wrote = false;
    WriteFinalLines(object, width, wrote);
    if (wrote && !withWritten) Line(u"");
  }
  if (writeProperties) {
    if (withWritten) {
      width -= indentStep_;
      Line(Blanks(width) + u"endwith");
      Line(u"");
    }
    WriteChildren(object, *cursor, children, width, currentPath);
  }
  // A report's wiring statements name its parts, so they follow them (the
  // report answers 203).
  if (top && (Answers(object, kIidHtmlForm) || Answers(object, kIidMenuBarProps))) {
    bool wrote = false;
    WriteFinalLines(object, width, wrote);
  }
}

void CStreamObject::WriteProperties(ISupports* object, IEnumProps& cursor, int& width, const std::u16string& path,
                                    std::u16string& pendingWith, bool& withWritten,
                                    std::vector<ChildRecord>* children, bool topObject) {
  size_t order = 0;
  for (cursor.First(); !cursor.AtEnd(); cursor.Skip(1)) {
    const std::u16string name = cursor.CurrentName(kMaxNameLength);
    if (!cursor.IsStreamed()) continue;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    cursor.GetCurrentValue(value);
    const uint32_t flags = cursor.CurrentFlags();
    const bool collection = IsCollection(value);
    if (cursor.IsChild() && !collection) {
      if (value.type != kTypeObject) continue;
      ISupports* child = value.GetObject();
      auto* key = QueryAs<IKey>(child, kIidKey);
      if (!key || !PassesInclude(child) || !children) continue;
      ChildRecord record{};
      key->Key(&record.key);
      record.order = order++;
      record.position.resize(cursor.PositionSize());
      cursor.GetPosition(record.position.data());
      children->push_back(std::move(record));
      if (topObject) CollectClassFile(child);
      continue;
    }
    if (value.type == kTypeFunctionPointer && !eventLinks_) continue;
    // What the class would refuse when the source runs is never written: a
    // read-only member, and an object that is neither a child nor a
    // reference the member names as one (parent, form, before ...).
    if ((flags & kMemberReadOnlyFlag) && !collection &&
        !Answers(value.type == kTypeObject ? value.GetObject() : nullptr, kIidAssociativeArray))
      continue;
    // A control linked to a field shows the field's value: writing the
    // value it shows now would store it into whatever row is current
    // when the form opens.
    if (StrCompareNoCase(name, u"value") && HasFieldLink(object)) continue;
    // A data link to a field object is written as the reference that
    // reaches the field (the control is bound again when the source runs).
    if (value.type == kTypeObject && IsDataLinkMember(cursor, name)) {
      if (elementMemberDepth_ > 0) continue;
      const std::u16string reference = ReferenceTextOf(value.GetObject(), object);
      if (!reference.empty()) deferredLinks_.push_back(path + u"." + name + u" = " + reference);
      continue;
    }
    if (value.type == kTypeObject && !(flags & kFlagReference) && !collection &&
        !Answers(value.GetObject(), kIidAssociativeArray) && !IsOwnDatabaseLink(value.GetObject(), name))
      continue;
    if (value.type == kTypeNullObject && !(flags & kFlagReference)) continue;  // an object member left empty
    if (!withWritten) {
      Line(pendingWith);
      withWritten = true;
      width += indentStep_;
    }
    const std::u16string indent = Blanks(width);
    if (value.type == kTypeObject && Answers(value.GetObject(), kIidAssociativeArray)) {
      std::u16string text;
      WriteAssocArray(value.GetObject(), name, width, text);
      stream_->WriteString(text);
      continue;
    }
    if (collection) {
      WriteCollection(value.GetObject(), name, flags, path);
      continue;
    }
    continuationColumn_ = width;
    bool statements = false;
    std::u16string valueText = FormatValue(value, flags, object, name, statements);
    if (value.type == kTypeObject && IsOwnDatabaseLink(value.GetObject(), name)) {
      // Reached from the class's own object ("this" inside the with block),
      // which is also what a data module, that has no form, understands.
      const std::u16string reference = ObjectReferenceText(value.GetObject(), nullptr);
      const size_t dot = path.rfind(u'.'), last = reference.rfind(u'.');
      if (dot == std::u16string::npos) continue;
      valueText = path.substr(0, dot) + u"." + (last == std::u16string::npos ? reference : reference.substr(last + 1));
    }
    line_ = statements ? valueText : indent + name + u" = " + valueText;
    line_ += ChoiceComment(cursor, value);
    stream_->WriteString(line_);
    stream_->WriteLine(u"");
  }
}

void CStreamObject::WriteChildren(ISupports* object, IEnumProps& cursor, std::vector<ChildRecord>& children, int width,
                                  const std::u16string& path) {
  if (children.empty()) return;
  IKey::Comparer compare = CompareObjectKeys;
  // The comparer of the first child orders them all; ties keep the
  // enumeration order, so data objects sharing a key come out as collected.
  {
    cursor.SetPosition(children.front().position.data());
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    cursor.GetCurrentValue(value);
    if (auto* key = value.type == kTypeObject ? QueryAs<IKey>(value.GetObject(), kIidKey) : nullptr)
      compare = key->KeyComparer();
  }
  std::stable_sort(children.begin(), children.end(),
                   [compare](const ChildRecord& a, const ChildRecord& b) { return compare(a.key, b.key) < 0; });
  (void)object;
  for (const ChildRecord& record : children) {
    cursor.SetPosition(record.position.data());
    const std::u16string name = cursor.CurrentName(kMaxNameLength);
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    cursor.GetCurrentValue(value);
    if (value.type != kTypeObject) continue;
    ISupports* child = value.GetObject();
    if (!PassesInclude(child)) continue;
    bool existing = (cursor.CurrentWord() & 1) != 0;
    if (!existing && (cursor.CurrentFlags() & kFlagReadAgain)) {
      CVar again = LogicalFalseCell();
      ReleaseCellOnExit againGuard{again};
      cursor.GetCurrentValue(again);
      existing = again.type == kTypeObject;
    }
    // What the old base made goes with it: the new base makes its own.
    if (existing && rebase_ && object == topObject_) continue;
    // The child is held while it is written: its own members are read
    // through code that may run.
    child->AddRef();
    struct Hold {
      ISupports* object;
      ~Hold() { object->Release(); }
    } hold{child};
    WriteObject(child, name, width, &path, existing);
  }
}

void CStreamObject::WriteClassIntoFile(std::u16string_view, std::u16string_view, ISupports*, ISupports*, bool, bool) {
  RaiseNotAvailable(u"class file writer");
}

}  // namespace vorn
