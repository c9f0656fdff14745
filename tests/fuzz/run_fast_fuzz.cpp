// The loader and interpreter fuzz target with the inline fast paths on.
#define VORN_FUZZ_FAST_PATHS
#include "tests/fuzz/run_fuzz.cpp"
