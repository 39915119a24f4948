// What must hold between any two keys, whatever keys came before.
#pragma once

#include <string>

// "" while everything holds, else what is broken.
std::string BrokenInvariant();
