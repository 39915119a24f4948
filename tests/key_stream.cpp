#include "key_stream.h"

#include "console/console.h"
#include "flow/program.h"
#include "invariants.h"
#include "model/design.h"

namespace {

const uint8_t *Stream;
size_t StreamSize;
size_t StreamNext;
KeyObserver Observer;
std::string FirstBroken;

void RingNoBell() {}

bool NextStreamKey(Key *key) {
  if (FirstBroken.empty()) {
    std::string broken = BrokenInvariant();
    if (!broken.empty()) FirstBroken = broken + " (after " + std::to_string(StreamNext) + " bytes)";
  }
  if (Observer != nullptr) Observer();
  if (StreamNext >= StreamSize) return false;
  uint8_t code = Stream[StreamNext++];
  uint8_t scan = 0;
  if (code == 0 && StreamNext < StreamSize) scan = Stream[StreamNext++];
  *key = Key{code, scan};
  return true;
}

} // namespace

std::string RunKeyStream(const uint8_t *data, size_t size, KeyObserver observer) {
  Stream = data;
  StreamSize = size;
  StreamNext = 0;
  Observer = observer;
  FirstBroken.clear();
  ResetRun(BuiltInDesign());
  AttachView(ConsoleView{RingNoBell, NextStreamKey});
  RunProgram();
  std::string broken = BrokenInvariant();
  if (FirstBroken.empty() && !broken.empty()) FirstBroken = broken + " (at the end)";
  return FirstBroken;
}
