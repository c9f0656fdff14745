// The project verbs: commands by file extension, the built-in ones made
// from the file-kind table (open in its tool, edit the source, run,
// compile) and those of the registry's Project Verbs key (numbered from
// 2470, each with its program's command line). One program-wide list,
// filled when an explorer view starts.
#pragma once
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT kVerbOpenInTool = 2450, kVerbEditSource = 2451, kVerbRun = 2452, kVerbCompile = 2454;
inline constexpr UINT kFirstRegistryVerb = 2470, kLastRegistryVerb = 2488;

struct CCommandItem {
  UINT command = 0;
  std::vector<std::u16string> extensions;  // without the dot
  std::u16string name;                     // registry verbs only
  std::u16string commandLine;              // registry verbs only
};

class CCommandItems {
 public:
  // The list split at ";" (an empty piece before a ";" counts, the rest
  // after the last one only when it is not empty).
  void Add(UINT command, std::u16string_view extensions);
  void AddVerb(std::u16string_view name, std::u16string_view extensions, std::u16string_view commandLine);
  // The numbers of the items with the file's extension, in list order.
  std::vector<UINT> GetCommandsForFile(std::u16string_view file) const;
  std::u16string GetName(UINT command) const;
  std::u16string GetCommandLine(UINT command) const;
  const std::vector<CCommandItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<CCommandItem> items_;
};

CCommandItems& ProjectVerbs();
// The registry's verbs below `registryRoot` "\Project Verbs", then the
// built-in four; answers the compiled source kinds' extensions.
void LoadProjectVerbList(std::u16string_view registryRoot);
// Starts a registry verb's program on a file: the command line split into
// its arguments once, the file one more argument; no shell sees either.
bool StartVerbProgram(std::u16string_view commandLine, std::u16string_view file);

}  // namespace vorn
