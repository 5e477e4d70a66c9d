/*
 * Each late update drops expired points from the old end of a ring, then adds the current position
 * at the new end if the object has moved far enough.
 */
#include "platform/engine/render/TrailRenderer.h"

#include "platform/engine/time/Time.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

void TrailRenderer::Clear()
{
    first_ = 0;
    count_ = 0;
}

Vector3 TrailRenderer::GetPosition(std::size_t index) const
{
    // Indexes wrap around the ring: with first_ at 62, index 3 reads slot 1.
    return index < count_ ? points_[(first_ + index) % capacity].position : Vector3();
}

double TrailRenderer::NextWorkTime() const { return count_ >= 2 ? 0 : never; }

void TrailRenderer::LateUpdate()
{
    const float now = Time::time();
    // Runs before the emitting check, so a trail that stopped emitting still fades out.
    while (count_ > 0 && now - points_[first_].time > time) {
        first_ = (first_ + 1) % capacity;
        --count_;
    }
    if (!emitting)
        return;
    const Vector3 position = transform()->position();
    if (count_ > 0 && Vector3::Distance(GetPosition(count_ - 1), position) < minVertexDistance)
        return;
    // A full ring gives up its oldest point to make room.
    if (count_ == capacity) {
        first_ = (first_ + 1) % capacity;
        --count_;
    }
    points_[(first_ + count_) % capacity] = {position, now};
    ++count_;
}

}
