// vorn: the development environment's program entry.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("VORN 0.1");
    return 0;
  }
  std::fputs("vorn: running programs is not available in this build\n", stderr);
  return 2;
}
