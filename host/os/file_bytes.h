// Whole-file reads and atomic replacement for the small text stores of the
// host layer (INI profiles, registry files).
#pragma once
#include <cstddef>
#include <string>

namespace vorn {

// Reads a regular file of at most `maxBytes`; false when it is missing, not a
// regular file or larger.
bool ReadFileCapped(const std::string& path, size_t maxBytes, std::string& bytes);

// Writes `bytes` as the new content of `target`: a temporary file in the same
// folder, flushed, then renamed over the old one. The old file's mode is
// kept; a new file gets the umask's mode, or 0600 with `privateWhenNew`.
// Answers 0, or the errno of the step that failed (the target is untouched).
int ReplaceFileContents(const std::string& target, const std::string& bytes, bool privateWhenNew);

}  // namespace vorn
