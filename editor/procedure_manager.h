// The procedure manager of one designed object: a hidden source editor
// (a child window of the main window that is never shown) keeps the
// object's source, and the designers reach its text operations
// (IProcedureDesign) and the user's method commands (IProcedureManager)
// through it. The method editor is the visible editor over the same text:
// an editor frame whose view shares the hidden editor's kernel, opened
// when the user is to work on the methods. Embedded editors show a file's
// text inside another window without owning the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/procedure_design.h"
#include "engine/services/procedure_design.h"
#include "host/os/user_types.h"

namespace vorn::editor {

class CScrivoEditorPane;
class CScrivoEditorView;

// Kind-word bits of a designer's editor.
inline constexpr uint32_t kDesignerEditorBit = 0x100;
// Any name of a Qel source: what chooses a design text's colouring.
inline constexpr char16_t kDesignSourceName[] = u"design.wfm";

class CProcedureManager final : public CSupports, public IProcedureManager, public IProcedureDesign {
 public:
  // With methodEditor the hidden editor is of kind 0x100 + 0x8000 (its text
  // compiles when handed out), else 0x100 + 0x10000. Null when no editor
  // could be made.
  static CProcedureManager* Create(IProcedureSurface* surface, bool methodEditor);

  // kIidProcedureCommands: IProcedureManager; kIidProcedureManager:
  // IProcedureDesign; nothing else.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // ---- IProcedureManager: each shows the method editor and runs there ----
  bool AddMethod() override;
  bool CompileMethod() override;
  bool NewEventHandler() override;
  bool LinkMethod() override;
  bool UnlinkEvents() override;
  bool IsEventHandler(uint16_t nameId) override { return Active().IsFunctionMember(nameId); }

  // ---- IProcedureDesign over the hidden editor ----
  bool LoadDesignSource(std::u16string_view fileName, std::u16string_view className) override;
  void WriteDesignHeader(ITextFileStream& out) override { Active().WriteDesignHeader(out); }
  int32_t WriteClassMethods(ITextFileStream& out, bool withTail) override {
    return Active().WriteClassMethods(out, withTail);
  }
  void GetMethodSource(ITextFileStream& out, std::u16string_view name) override {
    Active().GetMethodSource(out, name);
  }
  bool EditEventHandler(ISupports* object, std::u16string_view event) override;
  void GetExportedMethodTexts(std::u16string* out) override { Active().GetExportedMethodTexts(out); }
  bool NewMethod() override { return Active().NewMethod(); }
  bool LinkMethodAtCursor() override { return Active().LinkMethodAtCursor(); }
  bool UnlinkMethodAtCursor() override { return Active().UnlinkMethodAtCursor(); }
  bool IsFunctionMember(uint16_t nameId) override { return Active().IsFunctionMember(nameId); }
  bool AddMethodSkeleton() override { return Active().AddMethodSkeleton(); }
  bool CompileCurrentMethod() override { return Active().CompileCurrentMethod(); }
  bool SyncWithDesigner() override;
  bool GetMethodEditorFor(bool wanted, bool keepSetting) override;
  bool ShowMethodEditor(bool keepChangeFlag) override;
  bool CompileToTempFile(std::u16string* fileName) override;
  std::u16string GetFileName() override;
  bool HasMethodEditor() override { return MethodEditor() != nullptr; }
  void DesignRenamed() override;
  // The method editor's text was written to another file (its Save As):
  // the design takes that name (notice 0x80), and the editor shows it.
  void SourceSavedAs(const std::u16string& fileName);
  // Save in the method editor: the design's (none: the designer saves none).
  std::optional<bool> SaveDesign() { return surface_ != nullptr ? surface_->SaveDesign() : std::nullopt; }

  uint32_t KindWord() const { return kind_; }
  CProcedureDesign& Design() { return *design_; }
  CScrivoView& HiddenView();
  HWND HiddenWindow() const;
  IProcedureSurface* Surface() const { return surface_; }
  // The visible method editor's view, or null.
  CScrivoEditorView* MethodEditor() const;
  // The method editor's procedure operations (its own cursor), or null.
  CProcedureDesign* MethodEditorDesign() const;
  // The operations the text is read and changed through: the method
  // editor's while it is open (the view the user types in; the kernel's
  // line in progress is its), else the hidden editor's.
  CProcedureDesign& Active() const;
  // The visible method editor's text closes (the user closed its window).
  void MethodEditorClosing();
  // The text changed since the designer last took it.
  bool DesignChanged() const { return designChanged_; }
  void SetDesignChanged(bool on) { designChanged_ = on; }
  // The text changed through any view (flags as the surface's notice):
  // the design-change flag is set and the surface told, with 0x200 when
  // the change reached the lines the designer keeps. Nothing is told
  // while the manager loads the designer's text itself.
  void NotifySourceChanged(uint32_t flags);

 private:
  CProcedureManager(IProcedureSurface* surface, uint32_t kind);
  ~CProcedureManager() override;
  bool MakeHiddenEditor();
  // The designed object and class as the design has them now.
  void FollowDesign();
  // Runs the operation in the method editor, shown and focused first
  // (made when there is none).
  bool RunShown(bool (CProcedureDesign::*operation)());
  // The visible method editor over the hidden text; with create and none
  // open, a new one in its frame, activated or not. Null when there is
  // none (or none could be made).
  CScrivoEditorView* GetMethodEditor(bool create, bool activate);

  IProcedureSurface* surface_;
  uint32_t kind_;
  std::unique_ptr<CScrivoEditorPane> hidden_;
  std::unique_ptr<CProcedureDesign> design_;
  bool designChanged_ = false;
  bool releasing_ = false;
  bool loading_ = false;
};

// The procedure manager whose hidden editor keeps the kernel (a method
// editor's view shares it), or null.
CProcedureManager* ProcedureManagerOfKernel(const EditKernelState* kernel);

// An editor inside the window showing the file's text; the editor keeps
// no hold on the file. Its window handle, or none.
HWND CreateEmbeddedSourceEditor(HWND parent, const std::u16string& fileName);

// The factory the designers reach through engine/services.
void RegisterProcedureManagers();

}  // namespace vorn::editor
