// Configuration nodes: the engine's settings by section ("DRIVERS" or
// "DATABASES"), name ("TAZRA", an alias) and subsection ("INIT", "TABLE
// CREATE", "DB OPEN"). Built-in defaults, overlaid by the configuration file
// that DbiInitFn names. Read by sessions, databases and table creation, and
// by the data layer through ReadConfigNode.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

struct ConfigNode {
  std::vector<std::pair<std::string, std::string>> params;  // name, value (names upper case)
  size_t Count() const { return params.size(); }
  // The value of `name` (case ignored), or null.
  const std::string* Find(const std::string& name) const;
};

// The node, or kNoSuchObject (and an empty node) when it does not exist.
Result ReadConfigNode(const std::string& section, const std::string& name, const std::string& subsection,
                      ConfigNode& node);

// --- for engine units ---
// Loads the defaults and then `path` (may be empty; a missing file leaves the
// defaults). Answers kOk, or kStartFailed when the file exists but cannot be read.
Result LoadConfiguration(const std::string& path);
// The names below a section, in file order ("DATABASES" gives the aliases).
std::vector<std::string> ConfigNames(const std::string& section);
// One value, or `fallback`.
std::string ConfigValue(const std::string& section, const std::string& name, const std::string& subsection,
                        const std::string& key, const std::string& fallback);
// The level a new DBF table gets when none is asked for: the first digit of
// the configured "LEVEL" of its "TABLE CREATE" node.
int ConfiguredDbfLevel();

}  // namespace vorn::vxe
