// The design source writer: turns a live object tree (a form with its
// controls and data objects, a report, a menu bar, one object of a custom
// class) back into Qel source that the compiler reads again. Every designed
// file's text, and the fragments that copy, paste and undo carry, come from
// here. The writer walks each object through its member enumeration and
// asks it for a few interfaces by number (its ordering key, the include
// check, the stream header, final lines, collections, associative arrays);
// each class decides through those answers how it is written.
// CStreamObject writes into an IDesignTextStream (a file or a text in
// memory); WriteObjectSource writes one object with the default options.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/objects/enum_props.h"
#include "engine/objects/supports.h"

namespace vorn {

// A design written as a class of another base: the base class and its
// file ("" for none) in the class line, and the children its old base made
// (written elsewhere as existing objects) left out, since the new base
// makes its own.
struct DesignRebase {
  std::u16string baseClass;
  std::u16string baseFile;
};

// Where the writer's lines go: every line ends with CR LF.
struct IDesignTextStream {
  virtual ~IDesignTextStream() = default;
  virtual void WriteString(std::u16string_view text) = 0;
  void WriteLine(std::u16string_view text) {
    WriteString(text);
    WriteString(u"\r\n");
  }
  // The stream's file name (empty for a text in memory); the header lines get it.
  virtual std::u16string StreamFileName() { return {}; }
};

// A text in memory.
class MemoryTextStream final : public IDesignTextStream {
 public:
  void WriteString(std::u16string_view text) override { text_ += text; }
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

// Interface 70, in slot order.
struct IStreamObject : ISupports {
  virtual void WriteClassIntoFile(std::u16string_view className, std::u16string_view fileName, ISupports* object,
                                  ISupports* owner, bool withMethods, bool ask) = 0;                       // 0
  virtual void Write(IDesignTextStream* stream, ISupports* object, std::u16string_view className) = 0;    // 1
  virtual void SetIndentStep(int n) = 0;                                                                  // 2
  virtual void WriteMember(IDesignTextStream* stream, ISupports* object, std::u16string_view memberName,
                           std::u16string_view path) = 0;                                                 // 3
  virtual void WriteClass(IDesignTextStream* stream, ISupports* object, std::u16string_view className) = 0;  // 4
  virtual void SetTemporaryNames(bool on) = 0;                                                            // 5
  virtual void SetCustom(bool on) = 0;                                                                    // 6
  virtual void SetDateComment(bool on) = 0;                                                               // 7
  virtual void SetClassFileLines(bool on) = 0;                                                            // 8
  virtual void SetEventLinks(bool on) = 0;                                                                // 9
  virtual void SetHeaderLines(bool on) = 0;                                                               // 10
  virtual void SetBaseClassName(std::u16string_view text) = 0;                                            // 11
  virtual void Finish() = 0;                                                                              // 12
  virtual void SetPrepareAlways(bool on) = 0;                                                             // 13
  virtual void SetResetAfterReplace() = 0;                                                                // 14
  virtual void SetFinalLines(bool on) = 0;                                                                // 15
};

// The writer of methods and of the text outside the designed members
// (interface 68 of a form object: the source editor's, or the method keeper
// that stands in for it).
struct IMethodWriter : ISupports {
  // 0: one method's body (the name after "::").
  virtual void WriteMethod(IDesignTextStream* stream, std::u16string_view name) = 0;
  // 1: writing of the design begins on the stream (the lines above the class).
  virtual void BeginWrite(IDesignTextStream* stream) = 0;
  // 2: the methods and "endclass"; the flag is the caller's.
  virtual void WriteRest(IDesignTextStream* stream, int flag) = 0;
  // 3: writing ended.
  virtual void EndWrite(int flag) = 0;
};

class CStreamObject final : public CSupports, public IStreamObject {
 public:
  // A writer with a count of 1; end it with Finish.
  static CStreamObject* Create();

  ISupports* QueryInterface(int id) override { return id == kIidStreamObject ? static_cast<IStreamObject*>(this) : nullptr; }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  void WriteClassIntoFile(std::u16string_view className, std::u16string_view fileName, ISupports* object,
                          ISupports* owner, bool withMethods, bool ask) override;
  void Write(IDesignTextStream* stream, ISupports* object, std::u16string_view className) override;
  void SetIndentStep(int n) override { indentStep_ = n; }
  void WriteMember(IDesignTextStream* stream, ISupports* object, std::u16string_view memberName,
                   std::u16string_view path) override;
  void WriteClass(IDesignTextStream* stream, ISupports* object, std::u16string_view className) override;
  void SetTemporaryNames(bool on) override { temporaryNames_ = on; }
  void SetCustom(bool on) override { custom_ = on; }
  void SetDateComment(bool on) override { dateComment_ = on; }
  void SetClassFileLines(bool on) override { classFileLines_ = on; }
  void SetEventLinks(bool on) override { eventLinks_ = on; }
  void SetHeaderLines(bool on) override { headerLines_ = on; }
  void SetBaseClassName(std::u16string_view text) override { baseClassName_ = text; }
  void Finish() override { delete this; }
  void SetPrepareAlways(bool on) override { prepareAlways_ = on; }
  void SetResetAfterReplace() override { resetAfterReplace_ = true; }
  void SetFinalLines(bool on) override { finalLines_ = on; }

  // The pieces, public for the tests.
  // A text as a literal (or, above 256 characters without a quote or a
  // backslash, as a statement sequence ending in NAME = T); sets
  // `statements` for the latter.
  std::u16string QuoteString(std::u16string_view text, std::u16string_view name, bool& statements);
  // The value text of a cell (flags: the member flags; owner: the object written).
  std::u16string FormatValue(const CVar& value, uint32_t flags, ISupports* owner, std::u16string_view name,
                             bool& statements);
  void SetContinuationColumn(int n) { continuationColumn_ = n; }
  void SetRebase(const DesignRebase* rebase) { rebase_ = rebase; }

 private:
  CStreamObject() = default;
  ~CStreamObject() override = default;

  struct ChildRecord {
    int32_t key;
    size_t order;  // enumeration order: ties keep it
    std::vector<uint8_t> position;
  };

  void WriteObject(ISupports* object, std::u16string_view name, int width, const std::u16string* path,
                   bool existing);
  void WriteObjectBody(ISupports* object, std::u16string_view name, int width, const std::u16string* path,
                   bool existing);
  void WriteProperties(ISupports* object, IEnumProps& cursor, int& width, const std::u16string& path,
                       std::u16string& pendingWith, bool& withWritten, std::vector<ChildRecord>* children,
                       bool topObject);
  void WriteChildren(ISupports* object, IEnumProps& cursor, std::vector<ChildRecord>& children, int width,
                     const std::u16string& path);
  void WriteClassHeader(ISupports* object, std::u16string_view name, std::u16string_view base);
  void WriteClassFileLines(ISupports* object, int width);
  void WriteFinalLines(ISupports* object, int width, bool& wroteAny);
  void WriteAssocArray(ISupports* array, std::u16string_view name, int width, std::u16string& text);
  void WriteCollection(ISupports* collection, std::u16string_view name, uint32_t flags, const std::u16string& path);
  // After the outermost object: the deferred links, then the collections.
  void FlushDeferred(int width);
  void PrepareTree(ISupports* object, int depth);
  void CollectClassFile(ISupports* object);
  bool HasContent(ISupports* object, int depth);
  std::u16string NextTemporaryName();
  std::u16string ChoiceComment(IEnumProps& cursor, const CVar& value);
  void Line(std::u16string_view text) { stream_->WriteLine(text); }

  std::u16string baseClassName_;
  const DesignRebase* rebase_ = nullptr;
  ISupports* topObject_ = nullptr;  // the outermost object of a rebased write
  IDesignTextStream* stream_ = nullptr;
  int indentStep_ = 3;
  int continuationColumn_ = 3;
  int temporaryCounter_ = 0;
  bool temporaryNames_ = false;
  bool eventLinks_ = true;
  bool classFileLines_ = true;
  bool dateComment_ = true;
  bool headerLines_ = true;
  bool custom_ = false;
  bool resetAfterReplace_ = false;
  bool finalLines_ = true;
  bool prepareAlways_ = false;
  std::vector<std::u16string> classFiles_;  // first collected first
  std::vector<std::u16string> deferredLinks_;  // "path.dataLink = reference", written last
  // A collection waiting for the links: its object (counted), its full
  // path, its owner's path and its member flags.
  struct DeferredCollection {
    ISupports* collection;
    std::u16string path;
    std::u16string ownerPath;
    uint32_t flags;
  };
  std::vector<DeferredCollection> deferredCollections_;
  void WriteDeferredCollection(const DeferredCollection& deferred, int width);
  int elementMemberDepth_ = 0;  // writing the controls a collection element owns
  std::unordered_set<ISupports*> written_;  // the objects written so far by the outermost write
  int writeDepth_ = 0;
  std::unordered_set<std::u16string> classFileSet_;
  std::u16string line_;  // the line being built, reused
};

// A writer made for one piece of output and finished on every way out.
class ScopedStreamObject {
 public:
  ScopedStreamObject() : writer_(CStreamObject::Create()) {}
  ~ScopedStreamObject() { writer_->Finish(); }
  ScopedStreamObject(const ScopedStreamObject&) = delete;
  ScopedStreamObject& operator=(const ScopedStreamObject&) = delete;
  CStreamObject* operator->() const { return writer_; }

 private:
  CStreamObject* writer_;
};

// One object with the default options (custom: the custom option, without
// header lines and date comment); no "endclass".
void WriteObjectSource(ISupports* object, IDesignTextStream& stream, std::u16string_view className, bool custom,
                       const DesignRebase* rebase = nullptr);

// A writer for one scope, finished on every way out; with `controlSource`
// set the way controls are copied or kept for an undo: temporary
// variables, no event links, no final lines.
class ScopedStreamWriter {
 public:
  explicit ScopedStreamWriter(bool controlSource = false) : writer_(CStreamObject::Create()) {
    if (!controlSource) return;
    writer_->SetTemporaryNames(true);
    writer_->SetEventLinks(false);
    writer_->SetFinalLines(false);
  }
  ~ScopedStreamWriter() { writer_->Finish(); }
  ScopedStreamWriter(const ScopedStreamWriter&) = delete;
  ScopedStreamWriter& operator=(const ScopedStreamWriter&) = delete;
  CStreamObject* operator->() const { return writer_; }

 private:
  CStreamObject* writer_;
};

// The member container, enumeration cursor pair of an object (the cursor
// released with the pair); empty when the object has none.
class MemberCursor {
 public:
  explicit MemberCursor(ISupports* object);
  ~MemberCursor();
  MemberCursor(const MemberCursor&) = delete;
  MemberCursor& operator=(const MemberCursor&) = delete;
  IEnumProps* operator->() const { return cursor_; }
  IEnumProps& operator*() const { return *cursor_; }
  explicit operator bool() const { return cursor_ != nullptr; }

 private:
  ISupports* enumerator_ = nullptr;
  IEnumProps* cursor_ = nullptr;
};

}  // namespace vorn
