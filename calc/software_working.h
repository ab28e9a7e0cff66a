#pragma once
// The software form of the working format: Boost's binary float with the x87
// extended significand and exponent range. It has no subnormals, which the
// engine never needs (see working.h). Boost before 1.81 misrounds some
// additions, so the build asks for 1.81 or later.
#include <cstdint>

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace octaro {

using TSoftwareWorking = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

}  // namespace octaro
