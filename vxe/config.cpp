// Configuration store.
//
// The configuration file is text, one node per bracketed heading:
//
//   ; comment (also #)
//   [DRIVERS/TAZRA/TABLE CREATE]
//   LEVEL = 7
//   MEMO FILE BLOCK SIZE = 16
//   [DATABASES/SALES/DB OPEN]
//   TYPE = STANDARD
//   PATH = /data/sales
//
// The heading is section/name/subsection; names and keys are case-insensitive
// (kept upper case), values are kept as written with surrounding blanks removed.
// A node given in the file replaces the values of the same keys of the built-in
// node and adds the others.
#include "vxe/config.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

// Keeps the engine's settings in one process-wide list of nodes, each found by its upper-cased
// section, name and subsection. LoadConfiguration empties the list, enters the built-in rows and
// then lays the file's lines over them through the same MakeNode and SetValue, so a later value
// replaces an earlier one. The read functions search that list and hand out copies, so callers
// hold nothing that a reload could invalidate. Until the first load the list is empty, and lookups
// answer their fallback or kNoSuchObject.
struct Node {
  std::string section, name, subsection;
  ConfigNode values;
};

std::vector<Node>& Store() {
  static std::vector<Node> store;
  return store;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

Node* FindNode(const std::string& section, const std::string& name, const std::string& subsection) {
  const std::string s = Upper(section), n = Upper(name), sub = Upper(subsection);
  for (Node& node : Store()) {
    if (node.section == s && node.name == n && node.subsection == sub) return &node;
  }
  return nullptr;
}

// The reference holds only until another node is added, since push_back may move the whole vector.
Node& MakeNode(const std::string& section, const std::string& name, const std::string& subsection) {
  if (Node* node = FindNode(section, name, subsection)) return *node;
  Store().push_back(Node{Upper(section), Upper(name), Upper(subsection), {}});
  return Store().back();
}

void SetValue(Node& node, const std::string& key, const std::string& value) {
  const std::string k = Upper(key);
  // A key already present keeps its place and takes the new value: a file's LEVEL = 7 overwrites
  // the built-in "4" rather than adding a second LEVEL.
  for (auto& param : node.values.params) {
    if (param.first == k) {
      param.second = value;
      return;
    }
  }
  node.values.params.emplace_back(k, value);
}

// section | name | subsection | key | value
struct DefaultRow {
  const char* section;
  const char* name;
  const char* subsection;
  const char* key;
  const char* value;
};
constexpr DefaultRow kDefaults[] = {
    {"DRIVERS", "TAZRA", "INIT", "VERSION", "4.0"},                     // 1
    {"DRIVERS", "TAZRA", "INIT", "TYPE", "FILE"},                       // 2
    {"DRIVERS", "TAZRA", "INIT", "LANGDRIVER", "TZWINUS0"},             // 3
    {"DRIVERS", "TAZRA", "TABLE CREATE", "LEVEL", "4"},                 // 4
    {"DRIVERS", "TAZRA", "TABLE CREATE", "MDX BLOCK SIZE", "1024"},     // 5
    {"DRIVERS", "TAZRA", "TABLE CREATE", "MEMO FILE BLOCK SIZE", "512"},   // 6
};

}  // namespace

const std::string* ConfigNode::Find(const std::string& name) const {
  const std::string k = Upper(name);
  for (const auto& param : params) {
    if (param.first == k) return &param.second;
  }
  return nullptr;
}

Result LoadConfiguration(const std::string& path) {
  // A second load starts afresh, so nothing from an earlier file survives.
  Store().clear();
  for (const DefaultRow& row : kDefaults) SetValue(MakeNode(row.section, row.name, row.subsection), row.key, row.value);
  if (path.empty()) return kOk;
  std::ifstream in(path);
  if (!in) return kOk;  // no file: the defaults stand
  Node* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      // Cleared before the heading is checked, so the keys under a malformed heading are dropped
      // instead of landing in the node before it.
      current = nullptr;
      // This also turns away a lone "[", so the line has at least two characters and size() - 2
      // below cannot wrap.
      if (line.back() != ']') continue;
      const std::string heading = line.substr(1, line.size() - 2);
      const size_t a = heading.find('/');
      const size_t b = a == std::string::npos ? a : heading.find('/', a + 1);
      if (b == std::string::npos) continue;  // a heading without three parts is ignored
      // For "DRIVERS/TAZRA/TABLE CREATE" a is 7 and b is 13, which gives the name 5 characters
      // from position 8. Further slashes stay in the subsection.
      current = &MakeNode(Trim(heading.substr(0, a)), Trim(heading.substr(a + 1, b - a - 1)),
                          Trim(heading.substr(b + 1)));
      continue;
    }
    // Only the first '=' splits the line, so a value may contain more of them.
    const size_t eq = line.find('=');
    if (!current || eq == std::string::npos) continue;
    SetValue(*current, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
  // Reaching the end of the file sets eof and fail but not bad; after a read error the nodes
  // entered so far stay in the list.
  if (in.bad()) return kStartFailed;
  return kOk;
}

Result ReadConfigNode(const std::string& section, const std::string& name, const std::string& subsection,
                      ConfigNode& node) {
  node = ConfigNode{};
  const Node* found = FindNode(section, name, subsection);
  if (!found) return Fail(kNoSuchObject);
  node = found->values;
  return kOk;
}

std::vector<std::string> ConfigNames(const std::string& section) {
  std::vector<std::string> names;
  const std::string s = Upper(section);
  for (const Node& node : Store()) {
    // A name recurs once per subsection: TAZRA has INIT and TABLE CREATE but is listed once.
    if (node.section == s && std::find(names.begin(), names.end(), node.name) == names.end()) {
      names.push_back(node.name);
    }
  }
  return names;
}

std::string ConfigValue(const std::string& section, const std::string& name, const std::string& subsection,
                        const std::string& key, const std::string& fallback) {
  const Node* node = FindNode(section, name, subsection);
  if (!node) return fallback;
  const std::string* value = node->values.Find(key);
  // A key present with an empty value answers the empty text, not the fallback.
  return value ? *value : fallback;
}

int ConfiguredDbfLevel() { return ConfigValue("DRIVERS", "TAZRA", "TABLE CREATE", "LEVEL", "4")[0] - '0'; }

}  // namespace vorn::vxe
