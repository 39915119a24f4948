// libFuzzer target: any stream of keys through the whole program.
#include <cstdio>
#include <cstdlib>

#include "key_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string broken = RunKeyStream(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
