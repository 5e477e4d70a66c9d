#pragma once

#include "ads/house/FirebaseStorageHelper.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ZentikAds {

// The pictures of the list to download this run: at most maxInFlight transfers at
// once, the rest waiting in list order, so that a long list costs the game a few
// connections, not one per entry. Each picture is fetched once a run, and once
// more when its transfer failed; one answered with something else than a picture is
// not asked for again. Lives on the frame thread; make it with std::make_shared.
class PictureDownloads : public std::enable_shared_from_this<PictureDownloads> {
public:
    static constexpr int maxInFlight = 2;
    static constexpr int maxAttempts = 2;

    struct Picture {
        std::string bundleID;
        std::string imageLink;
        // The full storage location.
        std::string url;
    };
    using Start = ZentikUtils::FirebaseStorageHelper::DownloadStart;
    using End = ZentikUtils::FirebaseStorageHelper::DownloadEnd;
    // Begins one transfer; when it gives Started, its end follows through the callable.
    using Starter = std::function<Start(const Picture&, ZentikUtils::FirebaseStorageHelper::DownloadDone)>;

    // onLanded runs after each picture that lands.
    PictureDownloads(Starter start, std::function<void()> onLanded);

    // Queues the picture unless it was queued before this run.
    void Add(Picture picture);
    int InFlight() const { return inFlight_; }

private:
    void StartWaiting();
    void OnEnd(const Picture& picture, End end);
    static std::string Key(const Picture& picture) { return picture.bundleID + '\n' + picture.imageLink; }

    Starter start_;
    std::function<void()> onLanded_;
    std::deque<Picture> waiting_;
    // Transfers begun per picture this run.
    std::map<std::string, int> attempts_;
    int inFlight_ = 0;
};

} // namespace ZentikAds
