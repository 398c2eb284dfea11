// Compiled with the flags of the program's own sources. A copy into a buffer
// of known size, with a length known only at run time, is what a fortified
// build turns into a checked __memcpy_chk; the program itself has no such
// call, so its binary cannot show whether fortifying was on.
#include <cstddef>
#include <cstring>

char fortifyProbeBuffer[16];

void copyIntoFortifyProbe(const char* source, std::size_t length) {
    std::memcpy(fortifyProbeBuffer, source, length);
}
