// Text from outside (arguments, the environment) made safe to write in a
// message: no control character of it reaches the terminal.
#pragma once

#include <string>

// ESC as \e, BEL as \a, anything else that is not printable ASCII as '?'.
std::string ShownSafely(const std::string &text);
