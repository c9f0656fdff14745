// The procedure operations of a source text that holds a designed object's
// class: what the designers ask when they write the object's file (the
// header above the "** END HEADER" marker, the methods of the form class
// with their comments, one method's text, the methods marked for export),
// where a new method goes (in name order among the class's methods, never
// into the designer-written lines) and its skeleton, deleting the method at
// the cursor, the designer-kept lines of the class (line attribute 0x100),
// and the cursor kept across a designer's rewrite of the file (snapshots of
// the outline by file name). The form class is the class of the editor's
// class name when it is set, else the first class of the outline.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "editor/outline_parser.h"
#include "editor/outline_view.h"
#include "editor/procedure_events.h"
#include "editor/scrivo_view.h"
#include "engine/objects/file_streams.h"

namespace vorn::editor {

inline constexpr uint16_t kDesignerRegionAttribute = 0x100;
inline constexpr uint16_t kLineChangedAttribute = 0x80;

// Where a method skeleton put its empty body line.
struct MethodBodyPlace {
  int32_t line = 1;
  int column = 1;
};

class CProcedureDesign {
 public:
  explicit CProcedureDesign(CScrivoView* view);
  ~CProcedureDesign();
  CProcedureDesign(const CProcedureDesign&) = delete;
  CProcedureDesign& operator=(const CProcedureDesign&) = delete;

  CScrivoView* View() const { return view_; }
  // The outline, built when empty, with the view's cursor.
  CParseInfo& Outline();
  OutlineText& Text() { return text_; }
  // The index of the form class in the outline, or -1.
  int FormClassIndex();

  // The lines first to last into the stream without their line ends, the
  // empty lines at both ends left out; with commentsOnly every line that
  // does not start (after blanks) with "//", "*" or "/*" counts as empty.
  void WriteLineRange(int32_t first, int32_t last, ITextFileStream& out, bool commentsOnly);
  void WriteDesignHeader(ITextFileStream& out);
  // The methods of the form class, each after one empty line with the
  // comment lines before it, the comments before "endclass" and the line
  // "endclass"; with withTail also the text after the class. Answers the
  // line after the class when nothing follows it, else 0.
  int32_t WriteClassMethods(ITextFileStream& out, bool withTail);
  void GetMethodSource(ITextFileStream& out, std::u16string_view name);
  // Appends the text of every method of the first class marked
  // "// {Export}" on the second line after its function line.
  void GetExportedMethodTexts(std::u16string* out);
  // Whether the "class::member" name id names an event handler here.
  bool IsFunctionMember(uint16_t nameId);

  // The designed object whose methods the text holds (none: null); the
  // methods its events are bound to are the outline's event handlers.
  void SetDesignObject(ISupports* object);
  ISupports* DesignObject() const { return designObject_; }
  // Puts the cursor into the handler of the object's event, made (named
  // after the object and the event, with the event's parameters and
  // default body, in name order) and linked when there is none yet.
  // False when the text has no class, the event holds a code block, or the
  // handler lies in another text.
  bool EditEventHandler(ISupports* object, std::u16string_view event);

  // The method (kind 3 or 4) whose lines hold the cursor line, or null.
  const CScrivoContextInfo* MethodAtCursor();
  // Command 4353: the user picks an object and an event of the designed
  // object (the design tools' link dialog); the event's handler is made or
  // found. False when cancelled or without a designed object.
  bool NewMethod();
  // Command 4354: the method at the cursor becomes the handler of the
  // event the user picks.
  bool LinkMethodAtCursor();
  // Command 4355: the events bound to the method at the cursor are listed;
  // those the user checks are unlinked. False when none was.
  bool UnlinkMethodAtCursor();
  // Command 4352: the method at the cursor compiled alone from a temporary
  // file (removed again with what the compile made); an error is shown
  // (caption 33129) and the cursor goes to its line. False after an error
  // or outside a method; a temporary file that cannot be made raises its
  // file error.
  bool CompileCurrentMethod();

  // The cursor on the form class's line (the text's first line without
  // a class), that line in the middle of the window.
  void PlaceCursorOnFormClass();

  int32_t FindMethodInsertLine(std::u16string_view name);
  // Inserts a method skeleton at the line; answers its empty body line.
  MethodBodyPlace InsertMethodText(std::u16string_view name, const std::u16string* parameters,
                                   std::u16string_view body, std::u16string* indent, int32_t line, bool callForm);
  // Command 4350: a new method at the cursor, or before "endclass" when the
  // cursor stands in lines a new method may not go to.
  bool AddMethodSkeleton();
  // Command 4351: the method at the cursor and the empty lines after it;
  // the events bound to a deleted event handler are emptied. Answers the
  // deleted method's kind (0: the cursor was in no method).
  int32_t DeleteMethodAtCursor(std::u16string* className = nullptr, std::u16string* name = nullptr);

  void SetDesignerRegion(int32_t first, int32_t last);
  void ClearDesignerRegion();
  void MarkDesignerRegion();
  bool DesignerRegionTouched();
  // The region line's text, tabs expanded.
  std::u16string RegionLineText(int32_t line);
  int32_t RegionFirst() const { return regionFirst_; }
  int32_t RegionLast() const { return regionLast_; }

  // Keeps the outline and cursor under a file name (the designer is handed
  // the text written there).
  void StoreSnapshot(const std::u16string& fileName);
  // Replaces the text by the designer's new text and puts the cursor on the
  // same text it stood on when the snapshot of that file was taken, at the
  // same distance from the window's top; the snapshot is removed.
  void LoadDesignText(std::u16string_view text, const std::u16string& fileName, std::u16string_view className);

  std::u16string className;  // the designed object's class; empty: the first class
  // Told after a change of the text with the notice's flags.
  std::function<void(uint16_t flags)> changed;
  // Told when the designed object was changed here (a handler linked or
  // unlinked): the design is then modified.
  std::function<void()> designChanged;
  // Told when an event's handler lies in another text whose link the user
  // kept: the class and member of the handler, the object and the event.
  std::function<void(const std::u16string&, const std::u16string&, ISupports*, const std::u16string&)>
      openOutsideHandler;

 private:
  void TextChanged();
  bool LineIsEmpty(int32_t line);
  void MoveCursorCentred(int32_t line, int column);
  void InsertUnmarked(const std::u16string& text);
  CScrivoView* view_;
  ViewOutlineText text_;
  CParseInfo outline_;
  ISupports* designObject_ = nullptr;
  int32_t regionFirst_ = 0, regionLast_ = 0;
  // The region's lines as the designer wrote them.
  std::vector<std::u16string> regionText_;
};

// The snapshots kept (for tests).
bool HasDesignSnapshot(const std::u16string& fileName);

// A message of the source editor: warning icon, caption string 33129.
void ShowEditorMessageText(std::u16string_view text);
void ShowEditorMessage(unsigned stringId);

// The text in a new file of the temporary folder (prefix "Temp"); its
// name. A file that cannot be made or written raises its file error
// (nothing is left behind).
std::u16string WriteTextToTempFile(std::u16string_view text);

// Compiles the file as a program file (nothing of it is run). A compile
// error is caught: its number and line are given back and, with show, its
// message shown; false then. Other failures pass on.
bool CompileFileReportingError(const std::u16string& fileName, unsigned* errorNumber, long* errorLine, bool show);

}  // namespace vorn::editor
