#pragma once

#include "ads/house/ZentikAdsData.h"

#include <memory>
#include <mutex>
#include <utility>

namespace ZentikAds {

// The house-advert list in memory, shared by the frame thread and the cloud read's
// worker. A record is published whole and never changed after; readers take the
// current one as a snapshot, so nobody sees half of an update.
class SharedAdsData {
public:
    std::shared_ptr<const ZentikAdsData> Get() const
    {
        const std::lock_guard lock(mutex_);
        return data_;
    }

    void Publish(std::shared_ptr<const ZentikAdsData> data)
    {
        {
            const std::lock_guard lock(mutex_);
            data_.swap(data);
        }
        // The record replaced, if any, goes outside the lock.
    }

    // Publishes the record unless one is held already; false then.
    bool PublishIfEmpty(std::shared_ptr<const ZentikAdsData> data)
    {
        const std::lock_guard lock(mutex_);
        if (data_)
            return false;
        data_ = std::move(data);
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const ZentikAdsData> data_;
};

} // namespace ZentikAds
