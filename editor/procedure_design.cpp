/*
 * Serves an editor view whose text holds a designed form's class: it reads the class out for the
 * designer, edits its methods and ties them to the object's events. The operations start from an
 * outline of the text, built on demand and emptied after an edit, so an entry taken from it must
 * not be used once the text has changed. Edits go through the view, after which TextChanged
 * empties the outlines, redraws and tells the listener. Links live in the designed object, not in
 * the text, so a changed link also empties the outline to have the handlers marked again.
 * Snapshots by file name carry the cursor over a rewrite of the text by the designer.
 */
#include "editor/procedure_design.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/compiler/compile_manager.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/value.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/text_stream.h"
#include "engine/services/procedure_design.h"
#include "host/os/files.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

// Shared by all CProcedureDesign objects, so a snapshot stored by one can be used up by another.
// The map is never destroyed, which avoids trouble with the order of destruction at exit. Names
// are compared exactly, case included.
std::map<std::u16string, std::unique_ptr<CParseInfo>>& DesignSnapshots() {
  static auto* snapshots = new std::map<std::u16string, std::unique_ptr<CParseInfo>>;
  return *snapshots;
}

// An event handler is a method that some event of the designed object is bound to; code that only
// cares about the text's structure must accept both kinds.
bool IsMethodKind(int32_t kind) { return kind == kOutlineMethod || kind == kOutlineEventHandler; }

// Text of nothing but spaces and tabs gives an empty string, which the callers use as their test
// for an empty line.
std::u16string LeftTrimmed(const std::u16string& s) {
  size_t at = s.find_first_not_of(u" \t");
  return at == std::u16string::npos ? std::u16string() : s.substr(at);
}

}  // namespace

bool HasDesignSnapshot(const std::u16string& fileName) { return DesignSnapshots().count(fileName) != 0; }

void ShowEditorMessageText(std::u16string_view text) {
  const std::u16string body(text), caption(ResourceString(33129));
  MessageBoxW(GetActiveWindow(), body.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}
void ShowEditorMessage(unsigned stringId) { ShowEditorMessageText(ResourceString(stringId)); }

// The caller owns the file and has to remove it. Each failure path deletes what was made before
// the exception leaves.
std::u16string WriteTextToTempFile(std::u16string_view text) {
  const std::u16string temp = MakeTempFileName(u"Temp");
  constexpr unsigned kMode = kModeCreate | kModeReadWrite;
  FileException error;
  error.fileName = temp.empty() ? std::u16string(u"Temp") : temp;
  if (temp.empty()) {
    error.cause = FileCause::Generic;
    RaiseFileException(error, kMode);
  }
  CTextFileStream file;
  if (!file.Open(temp, kMode, &error)) {
    DeleteFileW(temp.c_str());
    // Open was handed the same record and may have filled it, so the name is set again before
    // raising.
    error.fileName = temp;
    RaiseFileException(error, kMode);
  }
  // Close stands inside the try because buffered text may only reach the disk there, and a failure
  // then must also remove the file.
  try {
    file.WriteString(text);
    file.Close();
  } catch (...) {
    // Closed before the delete, since Windows does not normally delete a file that is still held
    // open.
    file.Close();
    DeleteFileW(temp.c_str());
    throw;
  }
  return temp;
}

// Gathers the error from two sources: the exception that ended the compile, and the compile
// status, which wins when it holds a number. The out parameters are written only when the compile
// fails and may be null.
bool CompileFileReportingError(const std::u16string& fileName, unsigned* errorNumber, long* errorLine, bool show) {
  // A compile error ends the compile of the file (its message goes to the
  // compile status and is read back here) instead of reaching the error
  // dialog; the error being handled before stays.
  RunContextScope reading;
  reading->Set(RunFlag::ReadingForm);
  SaveAndRestore<uint16_t> current(Errors().current, 0);
  // Emptied first, so that a record found after the compile belongs to this compile and not to an
  // earlier one.
  ForgetLastCompileError();
  unsigned number = 0;
  std::u16string argument;
  try {
    CompileProgramFile(kDriverCompileCommand, fileName);
    return true;
  } catch (const CParsingFormException&) {
    // This exception is caught without using anything it carries: number and argument are read
    // from the error state, which must happen before the guard above puts the earlier number back.
    number = Errors().current;
    argument = Errors().sharedArgument;
  } catch (const RuntimeError& e) {
    number = e.number;
    argument = e.argument;
  } catch (const CEndIntExecException& e) {
    // This code means the error has already been reported, so number stays 0 here and is taken
    // from the compile status below. Other codes are not compile errors and pass on.
    if (e.code != Resumption::ReportedParseError) throw;
  }
  const CompileErrorRecord& reported = LastCompileError();
  if (reported.number != 0) {
    number = reported.number;
    argument = reported.argument;
  }
  if (errorNumber != nullptr) *errorNumber = number;
  if (errorLine != nullptr) *errorLine = reported.line;
  if (show) ShowEditorMessageText(ErrorMessageText(number, argument));
  return false;
}

// The registration hands out the address of outline_, so the object must stay where it is; that
// fits with copying being deleted.
CProcedureDesign::CProcedureDesign(CScrivoView* view) : view_(view), text_(view) {
  RegisterViewOutline(view_, &outline_);
}

// Runs before the members are destroyed, so the view's entry is gone while outline_ still exists.
CProcedureDesign::~CProcedureDesign() { UnregisterViewOutline(view_); }

// Whether the outline is empty is asked before it is built, because event handlers are marked only
// on a fresh build. The text alone does not show which methods are handlers; that comes from the
// ids bound in the designed object.
CParseInfo& CProcedureDesign::Outline() {
  bool empty = outline_.Empty();
  EnsureContentArray(outline_, &text_);
  if (empty && designObject_ != nullptr) {
    std::vector<uint16_t> ids;
    CollectEventHandlerIds(designObject_, ids);
    outline_.MarkEventHandlers(ids);
  }
  return outline_;
}

// The pointer is stored without taking a reference here, so the object must outlive its use.
// Emptying the outline makes the next Outline() mark the handlers of the new object.
void CProcedureDesign::SetDesignObject(ISupports* object) {
  designObject_ = object;
  outline_.Clear();
}

// Three cases by the type of the event's value: a code block goes to its dialog, a function
// pointer found in this outline only moves the cursor, and otherwise a new method is written and
// linked. The text is untouched in the first two.
bool CProcedureDesign::EditEventHandler(ISupports* object, std::u16string_view event) {
  CParseInfo& o = Outline();
  int index = FormClassIndex();
  if (index < 0 || object == nullptr) return false;
  // Copied, because InsertMethodText empties the outline before the link needs the class name.
  std::u16string formClass = o.At(size_t(index))->name;
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  GetMemberByName(object, event, value);
  const int state = EventMemberState(object, event);
  if (value.type == kTypeCodeblock) {
    // A code block is edited in the code-block builder, not in the text.
    if (!ProcedureDialogs().EditCodeBlock(object, value)) return false;
    SetMemberByName(object, event, value);
    if (designChanged) designChanged();
    return true;
  }
  bool inherited = false;
  if (value.type == kTypeFunctionPointer) {
    std::u16string cls, member;
    SplitQualifiedName(uint16_t(value.GetFunctionPointer()), &cls, &member);
    if (const CScrivoContextInfo* e = o.FindMethod(cls, member)) {
      int32_t line = e->firstLine;
      int column = 1;
      o.SkipMethodHeader(&line, &column);
      MoveCursorCentred(line, column);
      return true;
    }
    // Bound to a routine outside this text: replaced only when the user
    // agrees (or the object's class binds it and may be overridden).
    if (state != kRoutineClassMethod) {
      std::u16string question = ObjectReferenceText(object, nullptr) + u"." + std::u16string(event);
      // Only answer 2 goes on to a new handler. Any other answer keeps the existing link and
      // offers the outside handler to the listener.
      if (AskYesNo(ResourceString(33125), question, ResourceString(33135), false) != 2) {
        if (openOutsideHandler) openOutsideHandler(cls, member, object, std::u16string(event));
        return false;
      }
    }
    inherited = state != 0;
  }
  // The name's first part is the object's "name" member, else its IName text cut to
  // kMemberNameLength, else "form". An object "ok" with event "onClick" asks for "ok_onClick",
  // which UniqueMethodName then settles against the outline.
  std::u16string base = u"form";
  CVar name = LogicalFalseCell();
  ReleaseCellOnExit nameGuard{name};
  if (GetMemberByName(object, u"name", name) && name.Is(kFlagCharacter) && name.Len() > 0) {
    base.assign(name.View());
  } else if (auto* named = QueryAs<IName>(object, kIidName)) {
    std::u16string text = named->NameText();
    if (!text.empty()) base = text.substr(0, kMemberNameLength);
  }
  std::u16string method = o.UniqueMethodName(base + u"_" + std::u16string(event));
  std::u16string parameters = GetEventParameterText(object, event);
  std::u16string body;
  bool callForm = false;
  CVar classNameCell = LogicalFalseCell();
  ReleaseCellOnExit classGuard{classNameCell};
  if (inherited && GetMemberByName(object, u"className", classNameCell) && classNameCell.Is(kFlagCharacter) &&
      classNameCell.Len() > 0) {
    // The class's own handler runs first.
    body = std::u16string(classNameCell.View()) + u"::" + std::u16string(event);
    callForm = true;
  } else {
    body = GetEventDefaultBody(object, event);
  }
  int32_t line = FindMethodInsertLine(method);
  MethodBodyPlace place =
      InsertMethodText(method, parameters.empty() ? nullptr : &parameters, body, nullptr, line, callForm);
  // Linked only once the method stands in the text. TextChanged below empties the outline after
  // the link, so the next build marks the new method as an event handler.
  LinkEvent(object, event, InternQualifiedName(formClass, method), object);
  MoveCursorCentred(place.line, place.column);
  TextChanged();
  if (designChanged) designChanged();
  return true;
}

// A className that the text no longer contains falls back to the first class, so callers only need
// to test for a negative index.
int CProcedureDesign::FormClassIndex() {
  CParseInfo& o = Outline();
  if (!className.empty()) {
    int i = o.FindClass(className);
    if (i >= 0) return i;
  }
  return o.FindFirstClass();
}

// The outlines are emptied before the redraw, so nothing run by the redraw or the notice works
// from entries of the old text.
void CProcedureDesign::TextChanged() {
  InvalidateContentArrays(view_);
  view_->UpdateVScrollRange();
  view_->UpdateAllViews(true);
  if (changed) changed(0x21);
}

// LineText expands tabs, so the room is the worst case of a line made only of tabs: 3 characters
// at tab width 4 need 12 columns.
bool CProcedureDesign::LineIsEmpty(int32_t line) {
  int length = text_.LineLength(line);
  if (length <= 0) return true;
  return LeftTrimmed(text_.LineText(line, length * std::max(1, text_.TabWidth()))).empty();
}

void CProcedureDesign::InsertUnmarked(const std::u16string& text) {
  view_->InsertText(text.c_str());
  // The inserted text is not left marked: the next key would replace it.
  uint8_t hide[] = {63, 0, 35, 0};  // HideBlock, EndList
  view_->Run(hide);
}

void CProcedureDesign::MoveCursorCentred(int32_t line, int column) {
  // The line in the middle of the window: the top line half a window
  // above it (at least the first line).
  view_->Position()->firstVisibleLine = std::max<int32_t>(1, line - view_->VisibleRows() / 2);
  view_->MoveTo(line, column);
  view_->UpdateAllViews(false);
}

// Emptiness is decided for each line first, then only the two ends are trimmed. With commentsOnly,
// a line of code between two comment lines is therefore still written, while code before the first
// or after the last comment is dropped. If every line counts as empty, nothing is written.
void CProcedureDesign::WriteLineRange(int32_t first, int32_t last, ITextFileStream& out, bool commentsOnly) {
  if (last < first) return;
  first = std::max<int32_t>(first, 1);
  last = std::min<int32_t>(last, text_.LineCount());
  std::vector<std::u16string> lines;
  std::vector<bool> empty;
  int tab = std::max(1, text_.TabWidth());
  for (int32_t line = first; line <= last; ++line) {
    std::u16string text = text_.LineText(line, std::max(1, text_.LineLength(line)) * tab);
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
    std::u16string trimmed = LeftTrimmed(text);
    bool isEmpty = trimmed.empty();
    if (commentsOnly && !isEmpty)
      isEmpty = !(trimmed.rfind(u"//", 0) == 0 || trimmed.rfind(u"*", 0) == 0 || trimmed.rfind(u"/*", 0) == 0);
    lines.push_back(std::move(text));
    empty.push_back(isEmpty);
  }
  size_t begin = 0, end = lines.size();
  while (begin < end && empty[begin]) ++begin;
  while (end > begin && empty[end - 1]) --end;
  for (size_t i = begin; i < end; ++i) out.WriteLine(lines[i].c_str());
}

void CProcedureDesign::WriteDesignHeader(ITextFileStream& out) {
  std::u16string marker;
  AppendEndHeaderLine(&marker);
  int32_t count = text_.LineCount();
  int tab = std::max(1, text_.TabWidth());
  for (int32_t line = 1; line <= count; ++line) {
    int room = std::max(int(kEndHeaderMarker.size()), text_.LineLength(line) * tab);
    if (IsEndHeaderLine(text_.LineText(line, room))) {
      WriteLineRange(1, line - 1, out, false);
      break;
    }
  }
  out.WriteLine(marker.c_str());
}

// Without a class nothing is written, not even "endclass", and the answer is 0. The answer about
// text after the class does not depend on withTail.
int32_t CProcedureDesign::WriteClassMethods(ITextFileStream& out, bool withTail) {
  CParseInfo& o = Outline();
  int index = FormClassIndex();
  if (index < 0) return 0;
  const CScrivoContextInfo* cls = o.At(size_t(index));
  // The last line already dealt with. The gap from here to the next method is searched for
  // comments, so it has to move past entries that are not methods too, or their lines would count
  // as part of the gap.
  int32_t position = cls->firstLine;
  for (size_t i = size_t(index) + 1; i < o.Count(); ++i) {
    const CScrivoContextInfo* e = o.At(i);
    if (e->kind == kOutlineClass || e->className.empty()) break;
    if (IsMethodKind(e->kind)) {
      out.WriteLine(u"");
      WriteLineRange(position + 1, e->firstLine - 1, out, true);
      WriteLineRange(e->firstLine, e->lastLine, out, false);
    }
    position = e->lastLine;
  }
  WriteLineRange(position + 1, cls->lastLine - 1, out, true);
  out.WriteLine(u"endclass");
  int32_t lastText = text_.LineCount();
  while (lastText > cls->lastLine && LineIsEmpty(lastText)) --lastText;
  if (lastText <= cls->lastLine) return cls->lastLine + 1;
  if (withTail) WriteLineRange(cls->lastLine + 1, lastText, out, false);
  return 0;
}

// Searches every class of the outline, not just the form class, ignoring case. The first match is
// written; without a match the stream is left as it was.
void CProcedureDesign::GetMethodSource(ITextFileStream& out, std::u16string_view name) {
  for (const CScrivoContextInfo* e : Outline().Entries())
    if (IsMethodKind(e->kind) && EqualNoCase(e->name, name)) {
      WriteLineRange(e->firstLine, e->lastLine, out, false);
      return;
    }
}

// Works on the first class even when className names another. Methods bound to an event have the
// handler kind and are passed over.
void CProcedureDesign::GetExportedMethodTexts(std::u16string* out) {
  CParseInfo& o = Outline();
  int index = o.FindFirstClass();
  if (index < 0) return;
  int tab = std::max(1, text_.TabWidth());
  for (size_t i = size_t(index) + 1; i < o.Count(); ++i) {
    const CScrivoContextInfo* e = o.At(i);
    if (e->kind == kOutlineClass || e->className.empty()) break;
    if (e->kind != kOutlineMethod) continue;
    int32_t mark = e->firstLine + 2;
    if (mark > e->lastLine) continue;
    std::u16string line = LeftTrimmed(text_.LineText(mark, std::max(1, text_.LineLength(mark)) * tab));
    if (line.rfind(u"// {Export}", 0) != 0) continue;
    CMemTextFileStream text;
    WriteLineRange(e->firstLine, e->lastLine, text, false);
    *out += text.Text();
  }
}

// Depends on the designed object: handlers get their kind from its bound events when the outline
// is built.
bool CProcedureDesign::IsFunctionMember(uint16_t nameId) {
  std::u16string cls, member;
  SplitQualifiedName(nameId, &cls, &member);
  const CScrivoContextInfo* e = Outline().FindMethod(cls, member);
  return e != nullptr && e->kind == kOutlineEventHandler;
}

// The line is checked against the entry's own range, so a cursor between two methods gives null.
// The entry belongs to the outline and is good only until that is emptied.
const CScrivoContextInfo* CProcedureDesign::MethodAtCursor() {
  int32_t cursor = view_->Position()->cursorLine;
  const CScrivoContextInfo* e = Outline().FindEntryAtLine(cursor);
  if (e == nullptr || !IsMethodKind(e->kind) || cursor < e->firstLine || cursor > e->lastLine) return nullptr;
  return e;
}

bool CProcedureDesign::NewMethod() {
  if (designObject_ == nullptr) return false;
  ISupports* object = nullptr;
  std::u16string event;
  if (!ProcedureDialogs().EditEventLink(designObject_, object, event, nullptr) || object == nullptr || event.empty())
    return false;
  return EditEventHandler(object, event);
}

bool CProcedureDesign::LinkMethodAtCursor() {
  const CScrivoContextInfo* e = designObject_ != nullptr ? MethodAtCursor() : nullptr;
  if (e == nullptr) return false;
  // Copied, so that nothing depends on the outline entry once the dialog has run.
  const std::u16string cls = e->className, name = e->name;
  const std::u16string prompt = std::u16string(ResourceString(33133)) + name;
  ISupports* object = nullptr;
  std::u16string event;
  if (!ProcedureDialogs().EditEventLink(designObject_, object, event, &prompt) || object == nullptr || event.empty())
    return false;
  LinkEvent(object, event, InternQualifiedName(cls, name), nullptr);
  // The method is an event handler now.
  outline_.Clear();
  if (designChanged) designChanged();
  return true;
}

bool CProcedureDesign::UnlinkMethodAtCursor() {
  const CScrivoContextInfo* e = designObject_ != nullptr ? MethodAtCursor() : nullptr;
  if (e == nullptr) return false;
  const std::u16string prompt = std::u16string(ResourceString(33133)) + e->name;
  // links, names and flags run in parallel: flags[i] is the user's choice for links[i].
  std::vector<EventLink> links;
  CollectEventLinks(designObject_, InternQualifiedName(e->className, e->name), links);
  if (links.empty()) return false;
  std::vector<std::u16string> names;
  for (const EventLink& link : links) names.push_back(link.reference);
  std::vector<int> flags(links.size(), 0);
  if (!ProcedureDialogs().ChooseLinksToUnlink(names, flags, prompt)) return false;
  bool any = false;
  for (size_t i = 0; i < links.size() && i < flags.size(); ++i)
    if (flags[i] != 0 && UnlinkEvent(links[i].object, links[i].event)) any = true;
  if (!any) return false;
  // The text is unchanged, but the method may have lost its last event, so its kind has to be
  // worked out again.
  outline_.Clear();
  if (designChanged) designChanged();
  return true;
}

// The method's range is copied first, since it is needed after the compile to turn a line of the
// temporary file into a line of the text.
bool CProcedureDesign::CompileCurrentMethod() {
  const CScrivoContextInfo* e = MethodAtCursor();
  if (e == nullptr) return false;
  const int32_t first = e->firstLine, last = e->lastLine;
  CMemTextFileStream lines;
  WriteLineRange(first, last, lines, false);
  const std::u16string temp = WriteTextToTempFile(lines.Text());
  // What the compile leaves beside the file goes with it, however the
  // command ends.
  ScopeExit removeFiles([&temp] { RemoveTempFile(temp); });
  unsigned number = 0;
  long line = 0;
  if (CompileFileReportingError(temp, &number, &line, true)) return true;
  MoveCursorCentred(std::max<int32_t>(1, first + int32_t(line) - 1), 1);
  return false;
}

void CProcedureDesign::PlaceCursorOnFormClass() {
  const int index = FormClassIndex();
  MoveCursorCentred(index >= 0 ? Outline().At(size_t(index))->firstLine : 1, 1);
}

int32_t CProcedureDesign::FindMethodInsertLine(std::u16string_view name) {
  CParseInfo& o = Outline();
  int index = FormClassIndex();
  if (index < 0) return 1;
  const CScrivoContextInfo* cls = o.At(size_t(index));
  std::vector<const CScrivoContextInfo*> methods;
  for (size_t i = size_t(index) + 1; i < o.Count(); ++i) {
    const CScrivoContextInfo* e = o.At(i);
    if (e->kind == kOutlineClass || e->className.empty()) break;
    if (IsMethodKind(e->kind)) methods.push_back(e);
  }
  if (name.empty() || methods.empty()) return cls->lastLine;
  // The methods need not stand in name order in the text, so they are sorted here. The stable sort
  // keeps equal names in text order, which makes the last of them the one to insert after.
  std::stable_sort(methods.begin(), methods.end(), [](const CScrivoContextInfo* a, const CScrivoContextInfo* b) {
    return StrCollate(a->name, b->name) < 0;
  });
  const CScrivoContextInfo* before = nullptr;
  for (const CScrivoContextInfo* m : methods)
    if (StrCollate(m->name, name) <= 0) before = m;
  if (before != nullptr) return before->lastLine + 1;
  // Before the line above the first method, so that a comment over the
  // method stays with it; never into the lines the designer writes.
  int32_t first = methods.front()->firstLine;
  return first > 1 && o.CheckLineRegion(first - 1) ? first - 1 : first;
}

// Inserts whole lines at column 1, so what stood at the line moves down intact. It empties the
// outlines but neither redraws nor sends the notice; callers finish with TextChanged.
MethodBodyPlace CProcedureDesign::InsertMethodText(std::u16string_view name, const std::u16string* parameters,
                                                   std::u16string_view body, std::u16string* indentOut,
                                                   int32_t line, bool callForm) {
  line = std::clamp<int32_t>(line, 1, std::max<int32_t>(1, text_.LineCount()));
  // Taken before the insertion, while the outline still matches the text.
  std::u16string indent = Outline().IndentFor(line);
  if (indentOut != nullptr) *indentOut = indent;
  view_->MoveTo(line, 1);
  std::u16string text;
  int32_t functionLine = line;
  // A line that is not empty above the method calls for a separating one, which pushes the
  // function down by one. Inserting at 15 after text on 14 leaves 15 empty, puts the function on
  // 16 and the body line on 17; an indent of 3 gives column 7.
  if (line > 1 && !LineIsEmpty(line - 1)) {
    text += u"\r\n";
    ++functionLine;
  }
  text += indent + u"function ";
  text += name;
  if (parameters != nullptr) text += u"(" + *parameters + u")";
  text += u"\r\n" + indent + indent + u"\r\n" + indent + indent;
  if (body.empty()) {
    text += u"return";
  } else if (callForm) {
    // The body is a qualified name here and is called with the method's own parameters: "a, b"
    // yields "return " followed by the name and "(a, b)".
    text += u"return ";
    text += body;
    text += parameters != nullptr ? u"(" + *parameters + u")" : u"()";
  } else {
    text += body;
  }
  text += u"\r\n";
  InsertUnmarked(text);
  InvalidateContentArrays(view_);
  return MethodBodyPlace{functionLine + 1, int(indent.size()) * 2 + 1};
}

bool CProcedureDesign::AddMethodSkeleton() {
  CParseInfo& o = Outline();
  int32_t line = view_->Position()->cursorLine;
  if (!o.CheckLineRegion(line)) line = FindMethodInsertLine(u"");
  std::u16string name = o.UniqueMethodName(ResourceString(32208));
  MethodBodyPlace place = InsertMethodText(name, nullptr, u"", nullptr, line, false);
  MoveCursorCentred(place.line, place.column);
  TextChanged();
  return true;
}

// The kind, names and range are taken before the deletion, because TextChanged empties the outline
// that owns the entry.
int32_t CProcedureDesign::DeleteMethodAtCursor(std::u16string* clsOut, std::u16string* nameOut) {
  CParseInfo& o = Outline();
  const CScrivoContextInfo* e = o.FindEntryAtLine(view_->Position()->cursorLine);
  int32_t cursor = view_->Position()->cursorLine;
  if (e == nullptr || !IsMethodKind(e->kind) || cursor < e->firstLine || cursor > e->lastLine) return 0;
  int32_t kind = e->kind;
  if (clsOut != nullptr) *clsOut = e->className;
  if (nameOut != nullptr) *nameOut = e->name;
  int32_t count = text_.LineCount();
  int32_t next = e->lastLine + 1;
  while (next <= count && LineIsEmpty(next)) ++next;
  BlockInfo range;
  range.begin = KernelPosition{0, e->firstLine};
  if (next <= count) {
    range.end = KernelPosition{0, next};
  } else {
    int32_t last = e->lastLine;
    if (e->firstLine > 1) {
      // The method ends the text: the line end before it goes too.
      range.begin = KernelPosition{int16_t(text_.LineLength(e->firstLine - 1)), e->firstLine - 1};
    }
    range.end = KernelPosition{int16_t(text_.LineLength(last)), last};
    for (int32_t l = last + 1; l <= count; ++l) range.end = KernelPosition{int16_t(text_.LineLength(l)), l};
  }
  std::u16string cls = e->className, name = e->name;
  view_->SelectRange(range, 3);
  view_->DeleteBlock();
  TextChanged();
  // Done by name after the text is gone, so the events do not keep pointing at a method that no
  // longer exists.
  if (kind == kOutlineEventHandler && designObject_ != nullptr) {
    std::vector<EventLink> links;
    CollectEventLinks(designObject_, InternQualifiedName(cls, name), links);
    for (const EventLink& link : links) UnlinkEvent(link.object, link.event);
    if (!links.empty() && designChanged) designChanged();
  }
  return kind;
}

// A copy of the lines is kept beside the attribute, because DesignerRegionTouched needs both to
// notice every kind of edit. A range with first below 1 or last before first marks nothing.
void CProcedureDesign::SetDesignerRegion(int32_t first, int32_t last) {
  regionFirst_ = first;
  regionLast_ = last;
  regionText_.clear();
  if (first > 0 && last >= first) {
    view_->SetLineAttributes(first, last, kDesignerRegionAttribute, true);
    for (int32_t line = first; line <= last; ++line) regionText_.push_back(RegionLineText(line));
  }
}

// The extra column keeps the room at 1 or more for an empty line. Storing and comparing both go
// through here, so the two texts are made the same way.
std::u16string CProcedureDesign::RegionLineText(int32_t line) {
  return text_.LineText(line, text_.LineLength(line) * std::max(1, text_.TabWidth()) + 1);
}

// Clears the whole text rather than the recorded range, since lines inserted or deleted since then
// may have moved the marked ones.
void CProcedureDesign::ClearDesignerRegion() {
  int32_t count = text_.LineCount();
  if (count > 0) view_->SetLineAttributes(1, count, kDesignerRegionAttribute, false);
  regionFirst_ = regionLast_ = 0;
  regionText_.clear();
}

// The region runs from the class line through the last entry before the first method. Without a
// class it stays cleared.
void CProcedureDesign::MarkDesignerRegion() {
  ClearDesignerRegion();
  CParseInfo& o = Outline();
  int index = FormClassIndex();
  if (index < 0) return;
  const CScrivoContextInfo* cls = o.At(size_t(index));
  int32_t last = cls->firstLine;
  for (size_t i = size_t(index) + 1; i < o.Count(); ++i) {
    const CScrivoContextInfo* e = o.At(i);
    if (e->kind == kOutlineClass || e->className.empty() || IsMethodKind(e->kind)) break;
    last = std::max(last, e->lastLine);
  }
  SetDesignerRegion(cls->firstLine, last);
}

// Without a region the answer is false. A region reaching the last line of the text counts as
// touched, as do a changed line and a line lacking the region attribute, such as one inserted in
// between.
bool CProcedureDesign::DesignerRegionTouched() {
  if (regionFirst_ <= 0 || regionLast_ < regionFirst_) return false;
  if (regionLast_ >= text_.LineCount()) return true;
  for (int32_t line = regionFirst_; line <= regionLast_; ++line) {
    uint16_t a = view_->GetLineAttribute(line);
    if ((a & kLineChangedAttribute) != 0 || (a & kDesignerRegionAttribute) == 0) return true;
  }
  // Characters typed into a line leave its attributes as they were.
  for (int32_t line = regionFirst_; line <= regionLast_; ++line) {
    const size_t i = size_t(line - regionFirst_);
    if (i >= regionText_.size() || RegionLineText(line) != regionText_[i]) return true;
  }
  return false;
}

// Builds an outline of its own instead of using outline_, so the snapshot stays as it is when the
// view's outline is emptied. An earlier snapshot under the same name is replaced.
void CProcedureDesign::StoreSnapshot(const std::u16string& fileName) {
  auto snapshot = std::make_unique<CParseInfo>();
  snapshot->Build(&text_);
  snapshot->TakeCursor(&text_);
  DesignSnapshots()[fileName] = std::move(snapshot);
}

void CProcedureDesign::LoadDesignText(std::u16string_view text, const std::u16string& fileName,
                                      std::u16string_view cls) {
  InvalidateContentArrays(view_);
  view_->ClearAll();
  InsertUnmarked(std::u16string(text));
  className.assign(cls);
  auto it = DesignSnapshots().find(fileName);
  int32_t line = 1;
  int column = 1;
  int32_t top = 1;
  if (it != DesignSnapshots().end()) {
    const CParseInfo& snapshot = *it->second;
    CParseInfo& o = outline_;
    o.Clear();
    o.Build(&text_);
    o.RestoreFromSnapshot(snapshot);
    line = o.cursorLine;
    column = o.cursorColumn;
    top = std::max<int32_t>(1, line - (snapshot.cursorLine - snapshot.topLine));
    // Erased only now, because snapshot refers to the object this destroys.
    DesignSnapshots().erase(it);
  } else {
    top = std::max<int32_t>(1, line - view_->VisibleRows() / 2);
  }
  view_->MoveTo(top, 1);
  view_->Position()->firstVisibleLine = top;
  view_->MoveTo(line, column);
  view_->UpdateAllViews(true);
}

}  // namespace vorn::editor
