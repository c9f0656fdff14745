// Writes the runtime stub that BUILD copies into an application: the 27-byte
// prefix by which a genuine stub is known (BUILD strips it), the launcher,
// and the web application marker where the runtime looks for it. The
// launcher is a shell script that starts the runtime program found beside
// the application file, else on PATH, with the application's own path and
// its arguments as separate arguments: nothing of them is read as shell
// text. The archive after it is never reached by the shell.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/compiler/version_text.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string stub;
  stub += static_cast<char>(vorn::kProgramVersionText[0]);
  stub += static_cast<char>(vorn::kProgramVersionText[2]);
  stub += vorn::kRuntimeStubNotice;
  stub +=
      "#!/bin/sh\n"
      "app=$0\n"
      "case $app in */*) ;; *) app=$(command -v -- \"$app\") || exit 127 ;; esac\n"
      "[ -x \"${app%/*}/vornrun\" ] && exec \"${app%/*}/vornrun\" \"$app\" \"$@\"\n"
      "exec vornrun \"$app\" \"$@\"\n"
      "exit 127\n";
  // The marker lies inside file offsets 0x6200-0xD1FF of the built file,
  // which begins after the prefix, twice: a web build marks both, and the
  // runtime takes an application for a web one only when it finds two.
  const size_t marker = vorn::kRuntimeStubPrefixLength + 0x6300;
  stub.resize(marker, '\0');
  stub += "IsNotAWebApp";
  stub.resize(marker + 16, '\0');
  stub += "IsNotAWebApp";
  stub.resize(vorn::kRuntimeStubPrefixLength + 0x7000, '\0');
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  const bool ok = std::fwrite(stub.data(), 1, stub.size(), f) == stub.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
