// The working format in software, on Boost's binary float.
#include "calc/working.h"

namespace octaro {

namespace {

using TBackend = TWorking::backend_type;

}  // namespace

bool IsFinite(const TWorking& value) { return boost::multiprecision::isfinite(value); }

bool IsNegative(const TWorking& value) { return value.backend().sign(); }

TWorkingParts SplitWorking(const TWorking& finite) {
  const TBackend& backend = finite.backend();
  TWorkingParts parts;
  parts.Negative = backend.sign();
  // A zero returns here, before its exponent, a marker and not a power of two, could be read as a
  // number. Its sign is already stored, so minus zero keeps it.
  if (backend.exponent() == TBackend::exponent_zero) return parts;
  parts.Significand = static_cast<std::uint64_t>(*backend.bits().limbs());
  parts.Exponent = backend.exponent();
  return parts;
}

TWorking JoinWorking(const TWorkingParts& parts) {
  TWorking value = 0;
  TBackend& backend = value.backend();
  // The value starts as zero, whose exponent marker must stay when there is no significand.
  if (parts.Significand != 0) {
    backend.bits() = parts.Significand;
    backend.exponent() = static_cast<TBackend::exponent_type>(parts.Exponent);
  }
  // Set for zero as well, so that minus zero survives a split and a join.
  backend.sign() = parts.Negative;
  return value;
}

}  // namespace octaro
