// Raw terminal bytes, in the reads and pauses a fuzzer chose, through the key
// decoder as the terminal drives it, and on into the whole program. Checks the
// decoder's rules on every key and the program's invariants at every key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/key_decoder.h"

// One read from the terminal; after it, perhaps nothing more within the Escape delay.
struct ByteRead {
  std::string Bytes;
  bool PauseAfter;
};

// Each header byte gives a read: its low 6 bits the length, bit 6 a pause after
// it; that many bytes follow (fewer at the end of the data).
std::vector<ByteRead> SplitIntoReads(const uint8_t *data, size_t size);
// The data that SplitIntoReads turns back into these reads.
std::string JoinReads(const std::vector<ByteRead> &reads);
// Every key the decoder gives for the reads, in order, as the terminal would
// drive it: bytes that came in time continue a key, a pause finishes it.
std::vector<DecodedKey> DecodeReads(const std::vector<ByteRead> &reads);
// "" when the keys of these reads keep every rule of the decoder, else the first broken.
std::string BrokenDecoderRule(const std::vector<ByteRead> &reads);
// The whole program on the keys of these reads, until they run out or Ctrl-C;
// "" when every invariant held throughout, else the first one broken.
std::string RunByteStream(const std::vector<ByteRead> &reads);
