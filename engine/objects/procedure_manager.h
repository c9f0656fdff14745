// The procedure manager: what the designers and the object model ask about
// Qel source files without the compiler — which classes a file declares
// (CLASS name [OF base] [CUSTOM] lines, read through the keyword table),
// whether it declares one, removing a class from a file, and loading and
// unloading a procedure file as SET PROCEDURE and CLOSE PROCEDURE do, and
// the classes the open procedure files declare.
// Missing files answer false or 0; an open failure raises its run-time error
// with the file name.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class CProcedure {
 public:
  // Rewrites the file without the class's lines (CLASS up to its ENDCLASS);
  // lines go through the line reader and writer, so tabs become blanks and
  // every line ends with CR LF.
  void RemoveClassFromFile(const std::u16string& file, const std::u16string& className);
  // SET PROCEDURE TO file ADDITIVE [PERSISTENT] as a command: true when it
  // ran without an error.
  bool LoadProcedureFile(const std::u16string& file, bool persistent);
  // Closes the file among the procedure files (forced) and unloads its
  // program; `status` gets the use count it had (0 when it was not open).
  void UnloadFile(const std::u16string& file, int* status);
  bool FileHasClass(const std::u16string& file, const std::u16string& className);
  // The first class the file declares and whether it is CUSTOM.
  bool FirstClassInFile(const std::u16string& file, std::u16string& className, bool& custom);
  // The class numbered n (from 0) among those of base `base` (any base when
  // none is given: then every CLASS line counts).
  bool FindClassInFile(const std::u16string& file, std::u16string& className, int n,
                       const std::optional<std::u16string>& base);
  int CountClassesInFile(const std::u16string& file, const std::optional<std::u16string>& base);
  // The classes the open procedure files declare, file by file in the
  // order they were opened, each with the base its OF names (empty for
  // none): BeginClassEnum starts again, NextClass answers false at the end.
  void BeginClassEnum();
  bool NextClass(std::u16string& className, std::u16string& baseName);
  // Whether a registered control class has the name (case ignored), with
  // its class id.
  bool FindControlClassId(std::u16string_view className, int32_t& classId);

 private:
  struct DeclaredClass {
    std::u16string name, base;
  };
  std::vector<DeclaredClass> classes_;
  size_t nextClass_ = 0;
};

CProcedure& TheProcedure();

}  // namespace vorn
