// The program's version text and the runtime stub's identity: the
// preprocessor's __version__, the application archive's version field and
// the stub's 27-byte prefix all come from here.
#pragma once

namespace vorn {

inline constexpr char16_t kProgramVersionText[] = u"2.21";
// The file the executable builder copies the runtime from, in the program folder.
inline constexpr char16_t kRuntimeStubFileName[] = u"VORNstub.bin";
// The stub's first 27 bytes: the version text's first and third characters,
// then this 25-character notice.
inline constexpr char kRuntimeStubNotice[] = "VORN runtime program stub";
static_assert(sizeof(kRuntimeStubNotice) == 26);
inline constexpr unsigned kRuntimeStubPrefixLength = 27;

}  // namespace vorn
