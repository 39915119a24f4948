// Text from outside (arguments, the environment) made safe to write in a
// message, so that no control character of it reaches the terminal; and
// read in any case.
#pragma once

#include <string>

// ESC as \e, BEL as \a, anything else that is not printable ASCII as '?'.
std::string ShownSafely(const std::string &text);
// ASCII letters in lower case; every other byte as it is.
std::string AsciiLowerCase(std::string text);
