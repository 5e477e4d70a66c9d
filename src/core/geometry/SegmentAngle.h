#pragma once

#include "platform/engine/math/Vector3.h"

// The rotation about z, in degrees from 0 to 360, that turns the x axis along the
// segment from `from` to `to`: the unsigned angle between them, taken the other
// way round when the segment points down. Shared by the line components.
float SegmentAngle(const engine::Vector3& from, const engine::Vector3& to);
