// placeholder until the terminal suite is written
#include <gtest/gtest.h>
