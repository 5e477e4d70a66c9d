#pragma once

#include "platform/serialization/NrbfType.h"
#include "platform/serialization/NrbfValue.h"

namespace serialization {

// Whether a value may sit where this type is declared. Class and
// system-class members may hold anything: an interface-typed member can
// hold a string or a boxed number.
bool Accepts(const NrbfType& declared, const NrbfValue& value);

} // namespace serialization
