#pragma once
// The program's arithmetic evaluates each formula with a 64-bit significand
// and rounds to a double only when a named result is stored. Writing the
// first operand as Wide makes the whole left-to-right chain run in long
// double (x87 extended precision on x86-64); stored() is the one rounding to
// double.

#include <limits>

namespace paylog {

using Wide = long double;

// Elsewhere long double may be a plain double or a 113-bit quad, and every
// rounded cent could differ: such a port must not build until it has chosen.
static_assert(std::numeric_limits<Wide>::digits == 64,
              "the pay rules need long double with a 64-bit significand (x87 extended)");

inline double stored(Wide v) { return static_cast<double>(v); }

}  // namespace paylog
