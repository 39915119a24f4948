// libFuzzer target: raw terminal bytes, in reads and pauses the fuzzer chooses,
// through the key decoder into the whole program.
#include <cstdio>
#include <cstdlib>

#include "byte_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<ByteRead> reads = SplitIntoReads(data, size);
  std::string broken = BrokenDecoderRule(reads);
  if (broken.empty()) broken = RunByteStream(reads);
  if (!broken.empty()) {
    std::fprintf(stderr, "rule broken: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
