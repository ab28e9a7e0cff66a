#pragma once
// The compiler's 128-bit integers (GCC and Clang, on 64-bit targets), for
// exact products of 64-bit numbers.

namespace octaro {

__extension__ typedef unsigned __int128 TUInt128;
__extension__ typedef __int128 TInt128;

}  // namespace octaro
