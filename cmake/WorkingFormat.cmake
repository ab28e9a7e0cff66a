# The engine's working format: the x87 hardware where long double is the x87
# extended format, else the software form on Boost.Multiprecision, which is
# header-only. OCTARO_SOFTWARE_WORKING forces the software form, so that both
# paths can be built and compared on one x86-64 machine.
include(CheckCXXSourceCompiles)

option(OCTARO_SOFTWARE_WORKING "Use the software working format even where the x87 hardware could do the work" OFF)

check_cxx_source_compiles([[
  #include <cfloat>
  #if !(defined(__x86_64__) || defined(__i386__))
  #error not x87
  #endif
  static_assert(LDBL_MANT_DIG == 64 && LDBL_MIN_EXP == -16381 && LDBL_MAX_EXP == 16384);
  int main() { return 0; }
]] OCTARO_HAVE_X87_LONG_DOUBLE)

if(OCTARO_SOFTWARE_WORKING OR NOT OCTARO_HAVE_X87_LONG_DOUBLE)
  set(OCTARO_WORKING_FORMAT software)
else()
  set(OCTARO_WORKING_FORMAT x87)
endif()
message(STATUS "Working format: ${OCTARO_WORKING_FORMAT}")

# Boost.Multiprecision is header-only. Before 1.81 its addition misrounds
# when the exponents differ by 65.
octaro_header_only(octaro_boost_multiprecision boost multiprecision/cpp_bin_float.hpp libboost1.81-dev)
file(STRINGS ${octaro_boost_multiprecision_INCLUDE}/boost/version.hpp boost_version
     REGEX "^#define BOOST_VERSION [0-9]+")
string(REGEX MATCH "[0-9]+" boost_version "${boost_version}")
if(boost_version LESS 108100)
  message(FATAL_ERROR "Boost ${boost_version} is older than 1.81 (Debian: libboost1.81-dev)")
endif()
