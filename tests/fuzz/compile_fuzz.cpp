// Fuzz target for the lexer, the preprocessor and the compiler: the input is
// the text of a program (at most 64 KB, read as UTF-8 the way vorn reads a
// source file), compiled into its compiled file and never run. Built with
// clang's libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/interp/program_driver.h"
#include "tests/fuzz/engine_fuzz_host.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  fuzz::StartEngineOnce();
  const std::string source = fuzz::FreshFileName("c", ".prg");
  fuzz::WriteBytes(source, data, size);
  fuzz::Quietly([&] { CompileProgramFile(kDriverCompileCommand, std::u16string(source.begin(), source.end())); });
  std::remove(source.c_str());
  std::remove((source.substr(0, source.size() - 4) + ".pro").c_str());
  return 0;
}
