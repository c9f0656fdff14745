// The language's Designer class: a program designs a form, data module,
// report, menu or popup object in code. CDesigner keeps the designed
// object, the selection, the design file's name and the flags untitled,
// custom, source changed and unsaved; it loads an object from its source
// file, tells the file kind of the design by the object's class kind and
// writes the design back through a source writer (a temporary file beside
// the design renamed over it, the old file kept as its backup copy).
// NEW Designer([object [, file name]]) reaches it through the constructor
// "DESIGNER::DESIGNER"; the forms layer registers the class at start-up.
// The inspector, the design stream and the source writer belong to the
// design tools: until one registers a writer, save() stops with error 198.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "engine/services/procedure_design.h"
#include "forms/core/form_interfaces.h"
#include "platform/file_kinds.h"

namespace vorn {

struct CVar;

// Interface 285: the slots the class's members call, in slot order.
struct IDesigner : ISupports {
  virtual bool LoadObjectFromFile(std::u16string_view fileName) = 0;   // 0
  virtual bool Editor() = 0;                                           // 1
  virtual bool ReloadFromEditor() = 0;                                 // 2
  virtual bool Save() = 0;                                             // 3
  virtual bool Update() = 0;                                           // 4
  virtual bool IsInherited(ISupports* object) = 0;                     // 5
  virtual std::u16string FileName(std::u16string_view value, bool set) = 0;  // 6
  virtual ISupports* DesignedObject(ISupports* value, bool set) = 0;   // 7
  virtual ISupports* Selection(ISupports* value, bool set) = 0;        // 8
  virtual bool Custom(bool value, bool set) = 0;                       // 9
  virtual bool SourceChanged() = 0;                                    // 10
  virtual bool Unsaved(bool value, bool set) = 0;                      // 11
  virtual bool Inspector(bool value, bool set) = 0;                    // 12
};

// What writes a designed object as source text (the design tools register
// theirs). Answers the whole text of the design file in its narrow form;
// sourceFile is the file the design holds now (its methods and the lines
// above its header stay), empty for a new design.
struct IDesignSourceWriter {
  virtual ~IDesignSourceWriter() = default;
  virtual std::string WriteSource(ISupports* object, std::u16string_view className, bool custom,
                                  std::u16string_view sourceFile) = 0;
  // The same with the header and the methods taken from the source
  // editor's text of the design instead of the file.
  virtual std::string WriteSourceWithProcedures(ISupports* object, std::u16string_view className, bool custom,
                                                std::u16string_view sourceFile, IProcedureDesign* /*procedures*/) {
    return WriteSource(object, className, custom, sourceFile);
  }
};
void RegisterDesignSourceWriter(IDesignSourceWriter* writer);  // null: none again
// Writes a design file's text: the new text goes to a temporary file beside
// the old one and replaces it only once written (with keepBackup the old
// file is first copied to its backup name), so a failing write leaves the
// old file in place; the failure raises the file's error with its name.
// Loads a design file (its full procedure name) as an additive procedure
// file, compiled again; a file that does not compile shows message 32188
// and answers false.
bool LoadDesignProcedureFile(std::u16string_view fullName);
void WriteDesignFileText(std::u16string_view fileName, const std::string& bytes, bool keepBackup = true);

// A Designer answers the design surface (69) for its designed object: the
// inspector and the design tools see that object, its selection and its
// change notices through it (a change fires onMemberChange, a new selection
// onSelChange on the Designer's language object).
class CDesigner final : public CSupports, public IDesigner, public IDesignSurface {
 public:
  // Flag bits of the design.
  static constexpr uint8_t kUntitled = 0x02, kCustomFlag = 0x04, kSourceChangedFlag = 0x08, kUnsavedFlag = 0x40;

  CDesigner();
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  bool LoadObjectFromFile(std::u16string_view fileName) override;
  bool Editor() override;
  bool ReloadFromEditor() override;
  bool Save() override;
  bool Update() override;
  bool IsInherited(ISupports* object) override;
  std::u16string FileName(std::u16string_view value, bool set) override;
  ISupports* DesignedObject(ISupports* value, bool set) override;
  ISupports* Selection(ISupports* value, bool set) override;
  bool Custom(bool value, bool set) override;
  bool SourceChanged() override { return (flags_ & kSourceChangedFlag) != 0; }
  bool Unsaved(bool value, bool set) override;
  bool Inspector(bool value, bool set) override;

  // ---- IDesignSurface ----
  ISupports* SurfaceObject() override { return object_; }
  std::u16string& FileNameBuffer() override { return fileName_; }
  void SetModified(bool modified) override;
  ISupports* InspectedObject() override { return selection_; }
  void SelectObject(ISupports* object, int flag) override;
  void ApplyAnchor(ISupports*, int, SIZE, RECT*) override {}  // a Designer shows no controls
  RECT SurfaceWindowRect() override { return RECT{}; }
  int IsFormSurface() override { return 1; }
  int IsTableSurface() override { return 0; }
  CDocTemplate* SurfaceTemplate(int which) override;  // the form templates, whatever the object
  int SourceFileKind() override { return DesignKind(); }
  bool RouteCommand(UINT) override { return false; }
  void CollectQueries(std::u16string_view className, std::vector<ISupports*>& objects,
                      std::vector<std::u16string>* names) override;
  std::u16string RelativeToFolder(std::u16string_view path) override;
  bool SaveSource() override { return Save(); }
  void ActivateDesignWindow() override {}
  ISupports* GetKeptObject() override { return kept_; }
  void SetKeptObject(ISupports* object) override;

  // Attaches an object (with the design file's name when not empty); false,
  // and no object, when it cannot be designed.
  bool Attach(ISupports* object, std::u16string_view fileName);
  // The file kind of the design: by the object's class kind and the custom flag.
  FileKind DesignKind() const;
  // Appends the design kind's extension to a titled name without a '.';
  // answers whether it appended one.
  bool AddDefaultExtension();
  // The class name a new design's source is written under.
  std::u16string DefaultClassName() const;
  const std::u16string& ClassName() const { return className_; }
  uint8_t Flags() const { return flags_; }
  void SetSourceChanged(bool on);
  // The method editor on the object's handler of the event (made and
  // linked when missing): the inspector's event rows. False when there is
  // no design or source editor.
  bool EditEventHandler(ISupports* object, std::u16string_view event);
  ISupports* Dispatch() const { return dispatch_; }
  void SetDispatch(ISupports* dispatch) { dispatch_ = dispatch; }

 private:
  ~CDesigner() override;
  void SetFlag(uint8_t bit, bool on) { flags_ = on ? (flags_ | bit) : (flags_ & ~bit); }
  void ReplaceObject(ISupports* object);
  bool LoadFile(std::u16string_view fileName, bool keep);
  // The design file's name is held at the file-name manager while the
  // Designer has one; false gives it up.
  void HoldFileName(bool hold);
  void TellNameChange();
  // The source editor's text of the design (made with create), or null.
  IProcedureDesign* Procedures(bool create);
  // The same holding the design's text (loaded on first use); null when
  // there is no design.
  IProcedureDesign* LoadedProcedures();
  // The editor's text goes (the design starts over from its file).
  void ResetProcedures();
  // The whole text of the design file as the writer writes it now.
  std::string SourceText(const std::u16string& className);
  std::u16string SaveClassName() const;

  // What the source editor asks of the design.
  struct ProcedureSurface final : IProcedureSurface {
    explicit ProcedureSurface(CDesigner* d) : owner(d) {}
    ISupports* DesignObject() override { return owner->object_; }
    void MarkDesignModified() override { owner->SetFlag(kUnsavedFlag, true); }
    std::u16string DesignFileName() override { return owner->flags_ & kUntitled ? std::u16string() : owner->fileName_; }
    std::u16string DesignClassName() override { return owner->SaveClassName(); }
    bool WriteDesignSource(std::u16string& text) override;
    void SourceChanged(uint32_t flags) override {
      owner->SetFlag(kSourceChangedFlag, true);
      owner->SetFlag(kUnsavedFlag, true);
      if (flags & kSourceNoticeDesignerRegion) owner->regionTouched_ = true;
    }
    std::optional<bool> SaveDesign() override { return owner->Save(); }
    void SourceSavedAs(std::u16string_view fileName) override {
      owner->FileName(fileName, true);
      owner->SetFlag(kUnsavedFlag, true);
    }
    CDesigner* owner;
  };
  ProcedureSurface procedureSurface_{this};
  ISupports* procedures_ = nullptr;  // the procedure manager, counted
  bool proceduresLoaded_ = false;    // its text holds the design
  bool regionTouched_ = false;       // lines the writer keeps were typed over there

  ISupports* object_ = nullptr;     // the designed object, counted
  ISupports* selection_ = nullptr;  // not counted
  bool inspectorShown_ = false;     // the design tools' inspector follows this surface
  std::u16string fileName_;
  std::u16string className_;
  std::u16string loadedFile_;  // the procedure file the object's class was read from
  std::u16string lastSaveFolder_;
  std::u16string heldName_;  // the name held at the file-name manager
  std::u16string notifiedName_;  // the name the last notice told of
  uint8_t flags_ = kUntitled;
  ISupports* dispatch_ = nullptr;  // the language object, not counted
  ISupports* kept_ = nullptr;      // the design tools' object, counted
};

// The class names a source file defines, in file order, and whether the
// first is a custom class. False when the file cannot be read.
struct SourceClassNames {
  std::u16string first;
  bool firstIsCustom = false;
  size_t count = 0;
};
bool ReadSourceClassNames(std::u16string_view fileName, SourceClassNames& out);

// Whether an object can be designed; the message that says why not, empty when it can.
std::u16string_view DesignerObjectProblem(ISupports* object);

// A new Designer's language object, holding the caller's reference.
ISupports* NewDesignerObject(ISupports* object, std::u16string_view fileName);
CDesigner* DesignerOf(ISupports* object);
void NativeNewDesigner(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterDesignerClass();

}  // namespace vorn
