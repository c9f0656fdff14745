// The designers' way to the source editor's procedure operations, and the
// editor's way back to the designers' dialogs. A designer that keeps a
// designed object's source asks for a procedure manager over its design
// (CreateProcedureManager, which the source editor registers at start-up):
// the manager answers IProcedureManager (kIidProcedureCommands), the
// user's method commands, and IProcedureDesign (kIidProcedureManager), the
// text operations of its hidden editor.
// The event link dialogs and the code-block builder belong to the design
// tools, which register them; until then each answers cancel.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn {

struct ITextFileStream;
struct CVar;

// The manager's two interfaces: 67 beside the enumeration's 68
// (kIidProcedureManager, the hidden editor's text operations).
inline constexpr int kIidProcedureCommands = 67;

// The bit of a change notice that says the designer's own lines changed.
inline constexpr uint32_t kSourceNoticeDesignerRegion = 0x200;

// What the procedure manager asks of the design it serves.
struct IProcedureSurface {
  virtual ~IProcedureSurface() = default;
  // The language object whose methods the text holds.
  virtual ISupports* DesignObject() = 0;
  // The design changed in the editor (a handler linked or unlinked).
  virtual void MarkDesignModified() {}
  // The design's file name (empty while untitled).
  virtual std::u16string DesignFileName() { return {}; }
  // The class the design is written as (empty: the text's first class).
  virtual std::u16string DesignClassName() { return {}; }
  // The design's class source as the designer writes it; false when it
  // cannot write one now.
  virtual bool WriteDesignSource(std::u16string& /*text*/) { return false; }
  // Command 2128 of the method editor: the design window to the front.
  virtual void ActivateDesigner() {}
  // The text of the method editor was changed (notice flags as the
  // editor's change notice: 0x1 changed, 0x20 lines added or removed,
  // 0x200 the lines the designer keeps were touched: the design is to be
  // made again from the text before the designer writes those lines).
  virtual void SourceChanged(uint32_t /*flags*/) {}
  // The method editor's text was saved under a file name (the change
  // notice with 0x80): the design is that file's from now on.
  virtual void SourceSavedAs(std::u16string_view /*fileName*/) {}
  // Save in the method editor: the design saved as its designer saves it
  // (the answer whether it was); none when the designer saves no design
  // from there (the editor then asks for a file of its own).
  virtual std::optional<bool> SaveDesign() { return std::nullopt; }
};

// The text operations of a designed object's source.
struct IProcedureDesign : ISupports {
  // The designer's rewritten file replaces the text; the cursor goes back
  // onto the text it stood on when CompileToTempFile handed that file out.
  virtual bool LoadDesignSource(std::u16string_view fileName, std::u16string_view className) = 0;  // 0
  virtual void WriteDesignHeader(ITextFileStream& out) = 0;                                           // 1
  virtual int32_t WriteClassMethods(ITextFileStream& out, bool withTail) = 0;                         // 2
  virtual void GetMethodSource(ITextFileStream& out, std::u16string_view name) = 0;                   // 3
  virtual bool EditEventHandler(ISupports* object, std::u16string_view event) = 0;                    // 4
  virtual void GetExportedMethodTexts(std::u16string* out) = 0;                                       // 5
  virtual bool NewMethod() = 0;                                                                       // 6
  virtual bool LinkMethodAtCursor() = 0;                                                              // 7
  virtual bool UnlinkMethodAtCursor() = 0;                                                            // 8
  virtual bool IsFunctionMember(uint16_t nameId) = 0;                                                 // 9
  virtual bool AddMethodSkeleton() = 0;                                                               // 10
  virtual bool CompileCurrentMethod() = 0;                                                            // 11
  // The design's own source text replaces the editor's (the designer
  // wrote it anew); the cursor keeps its place.
  virtual bool SyncWithDesigner() = 0;                                                                // 13
  // The method editor wanted or not: unless keepSetting, the [FormDesigner]
  // MethodEditor setting remembers it; wanted and missing, it opens (not
  // activated). Whether one exists afterwards.
  virtual bool GetMethodEditorFor(bool wanted, bool keepSetting) = 0;                                 // 14
  virtual bool ShowMethodEditor(bool keepChangeFlag) = 0;                                             // 15
  // The text into a new temporary file, compiled; the cursor's place is
  // kept under that file's name. False (no file left) on failure.
  virtual bool CompileToTempFile(std::u16string* fileName) = 0;                                       // 16
  virtual std::u16string GetFileName() = 0;                                                           // 17
  virtual bool HasMethodEditor() = 0;                                                                 // 18
  // The design's file name changed (the designer's notice with 0x80): the
  // method editor shows the new name at once.
  virtual void DesignRenamed() = 0;
};

// The user's method commands on a design; each shows the method editor
// first and runs there.
struct IProcedureManager : ISupports {
  virtual bool AddMethod() = 0;                      // 0
  virtual bool CompileMethod() = 0;                  // 1
  virtual bool NewEventHandler() = 0;                // 2
  virtual bool LinkMethod() = 0;                     // 3
  virtual bool UnlinkEvents() = 0;                   // 4
  virtual bool IsEventHandler(uint16_t nameId) = 0;  // 5
};

// A new procedure manager over the design (one reference, the caller's);
// with methodEditor the method editor compiles what it hands out. Null
// while no source editor is registered.
using ProcedureManagerFactory = ISupports* (*)(IProcedureSurface* surface, bool methodEditor);
void RegisterProcedureManagerFactory(ProcedureManagerFactory factory);
ISupports* CreateProcedureManager(IProcedureSurface* surface, bool methodEditor);

// A designer's side of its source: the procedure manager (made on first
// use, released with the link) and whether lines the designer keeps were
// typed over in the method editor since the design last took the text.
struct DesignSourceLink : IProcedureSurface {
  ~DesignSourceLink() override;
  // The manager's text operations; the manager made first when missing
  // (with methodEditor as CreateProcedureManager takes it). Null while no
  // source editor is registered.
  IProcedureDesign* Design(bool methodEditor = true);
  // The user's method commands (the manager made first when missing).
  IProcedureManager* Commands();
  // The text operations of a manager made already, or null.
  IProcedureDesign* MadeDesign() const;
  // The design's file name changed: the method editor shows the new one.
  void TellRenamed() const;
  // A change notice: a touched designer region is noted.
  void NoteChange(uint32_t flags) {
    if (flags & kSourceNoticeDesignerRegion) regionTouched = true;
  }
  ISupports* manager = nullptr;
  bool regionTouched = false;
};

// The method editor of a design surface opened on the handler of the
// object's event, the handler made and linked when the event has none (the
// inspector's event rows). False when no design tool answers for the
// surface; each design tool registers an opener that answers for its own
// surfaces (the first that answers opens).
using EventHandlerOpener = bool (*)(ISupports* object, std::u16string_view event, ISupports* surface);
void RegisterEventHandlerOpener(EventHandlerOpener opener);
bool OpenEventHandlerEditor(ISupports* object, std::u16string_view event, ISupports* surface);
// What an opener does with its design's text operations: the method
// editor shown on the handler. False when no editor could be shown.
bool ShowEventHandler(IProcedureDesign* design, ISupports* object, std::u16string_view event);

// A design's source editor text compiled into a temporary file, which goes
// (with its compiled file) with this object. A text that does not compile
// leaves no file: the editor shows the error at its line.
class CompiledDesignSource {
 public:
  explicit CompiledDesignSource(IProcedureDesign* design);
  ~CompiledDesignSource();
  CompiledDesignSource(const CompiledDesignSource&) = delete;
  CompiledDesignSource& operator=(const CompiledDesignSource&) = delete;
  bool Compiled() const { return !fileName_.empty(); }
  const std::u16string& FileName() const { return fileName_; }

 private:
  std::u16string fileName_;
};

// The designers call this before they write a design file: the source
// keeps nothing that must be settled first, so it always agrees.
inline bool PrepareObjectForSave(ISupports* /*object*/) { return true; }

// The dialogs of the design tools that the method commands run.
struct IProcedureDialogs {
  virtual ~IProcedureDialogs() = default;
  // The object and event the user picks among the object's and its
  // controls' events (caption null: none); false when cancelled.
  virtual bool EditEventLink(ISupports* /*object*/, ISupports*& /*outObject*/, std::u16string& /*outEvent*/,
                             const std::u16string* /*caption*/) {
    return false;
  }
  // The links to unlink: flags[i] becomes 1 for each chosen; false when
  // cancelled.
  virtual bool ChooseLinksToUnlink(const std::vector<std::u16string>& /*names*/, std::vector<int>& /*flags*/,
                                   const std::u16string& /*caption*/) {
    return false;
  }
  // The code-block builder over an event's code block; true when the
  // user confirmed (value then holds the new block).
  virtual bool EditCodeBlock(ISupports* /*object*/, CVar& /*value*/) { return false; }
};
void RegisterProcedureDialogs(IProcedureDialogs* dialogs);  // null: the cancelling ones again
IProcedureDialogs& ProcedureDialogs();

}  // namespace vorn
