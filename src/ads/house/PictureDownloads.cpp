/*
 * Runs picture transfers through the given starter, a limited number at once. Add queues and
 * StartWaiting fills the free places; OnEnd frees one and calls StartWaiting again, which keeps
 * the queue moving.
 */
#include "ads/house/PictureDownloads.h"

#include <utility>

namespace ZentikAds {

PictureDownloads::PictureDownloads(Starter start, std::function<void()> onLanded)
    : start_(std::move(start)), onLanded_(std::move(onLanded))
{
}

void PictureDownloads::Add(Picture picture)
{
    // The key stays in the map after the transfer ends, so a later Add of the same picture is
    // refused.
    if (!attempts_.emplace(Key(picture), 0).second)
        return;
    waiting_.push_back(std::move(picture));
    StartWaiting();
}

void PictureDownloads::StartWaiting()
{
    while (inFlight_ < maxInFlight && !waiting_.empty()) {
        const Picture picture = std::move(waiting_.front());
        waiting_.pop_front();
        ++attempts_[Key(picture)];
        // Held weakly: a transfer that ends after this object is gone does nothing.
        const auto self = weak_from_this();
        const Start started = start_(picture, [self, picture](End end) {
            if (const auto downloads = self.lock())
                downloads->OnEnd(picture, end);
        });
        if (started == Start::Started)
            ++inFlight_;
    }
}

void PictureDownloads::OnEnd(const Picture& picture, End end)
{
    --inFlight_;
    if (end == End::Landed && onLanded_)
        onLanded_();
    // After the first failure the count is 1, below 2, so the picture queues again at the back;
    // after the second it is 2 and is dropped.
    if (end == End::Failed && attempts_[Key(picture)] < maxAttempts)
        waiting_.push_back(picture);
    StartWaiting();
}

} // namespace ZentikAds
