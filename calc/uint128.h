#pragma once
// The compiler's 128-bit unsigned integer (GCC and Clang, on 64-bit
// targets), for exact products of 64-bit numbers.

namespace octaro {

__extension__ typedef unsigned __int128 TUInt128;

}  // namespace octaro
