#include "model/ratio.h"

bool RatioLess(Ratio a, Ratio b) { return a.Above * b.Below < b.Above * a.Below; }
