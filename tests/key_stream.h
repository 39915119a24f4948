// The whole program run on a stream of bytes as keys, from its start until the
// stream is used up, checking the invariants at every key. A byte 0 and the
// byte after it make one special key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Called at every key the program asks for, before it gets it.
using KeyObserver = void (*)();

// "" when every invariant held throughout, else the first one broken.
std::string RunKeyStream(const uint8_t *data, size_t size, KeyObserver observer = nullptr);
