// The leak checker's standing suppressions, built into every program and
// test of a sanitizer build, so that leak checking stays on for all of them
// however they are run. Only what fontconfig keeps in its own caches for the
// life of the process (the configuration, the application's font files) is
// passed over; every leak of our own code is reported. Weak: a library that
// carries it too is linked into the same program.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

// A program's output stays its own: the checker does not list the
// suppressions it used.
extern "C" __attribute__((weak)) const char* __lsan_default_options() { return "print_suppressions=0"; }
