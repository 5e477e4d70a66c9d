#pragma once

#include "platform/services/ads/AdmobService.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The first ad network as a test drives it: whether loads fill and when they finish,
// and the completion and the adverts' notices delivered from a thread of its own.
// The test's own calls (loads, shows, deliveries) are made on the test's thread.
class FakeAdmobService : public services::AdmobService {
public:
    using Notice = std::function<void()>;

    struct Control {
        // Whether a load finds an advert.
        bool fill = true;
        // Loads wait for FinishLoads instead of finishing at once.
        bool holdLoads = false;
    };

    class Interstitial : public services::InterstitialAd {
    public:
        Interstitial(std::string id, std::shared_ptr<const Control> control)
            : adUnitId(std::move(id)), control_(std::move(control))
        {
        }

        void OnAdOpening(Notice listener) override { opening_.push_back(std::move(listener)); }
        void OnAdClosed(Notice listener) override { closed_.push_back(std::move(listener)); }
        void LoadAd(const services::AdRequest& request) override
        {
            requests.push_back(request);
            loading = true;
            if (!control_->holdLoads)
                FinishLoad();
        }
        bool IsLoaded() const override { return loaded; }
        // A shown advert is used up.
        void Show() override
        {
            ++shows;
            loaded = false;
        }
        void Destroy() override
        {
            destroyed = true;
            loaded = false;
        }

        void FinishLoad()
        {
            loading = false;
            loaded = control_->fill && !destroyed;
        }
        // Each delivers the notices from another thread and waits for it.
        void DeliverOpening() const { Deliver(opening_); }
        void DeliverClosing() const { Deliver(closed_); }
        // The closing notices from another thread that keeps running: the test joins it.
        std::thread DeliverClosingLater() const
        {
            return std::thread([notices = closed_] {
                for (const Notice& notice : notices)
                    notice();
            });
        }
        std::size_t listeners() const { return opening_.size() + closed_.size(); }

        const std::string adUnitId;
        std::vector<services::AdRequest> requests;
        bool loading = false;
        bool loaded = false;
        bool destroyed = false;
        int shows = 0;

    private:
        static void Deliver(const std::vector<Notice>& notices)
        {
            std::thread network([notices] {
                for (const Notice& notice : notices)
                    notice();
            });
            network.join();
        }

        std::shared_ptr<const Control> control_;
        std::vector<Notice> opening_;
        std::vector<Notice> closed_;
    };

    class Banner : public services::BannerView {
    public:
        Banner(std::string id, services::AdSize s, services::AdPosition p) : adUnitId(std::move(id)), size(s), position(p)
        {
        }

        // A banner that loads shows itself.
        void LoadAd(const services::AdRequest& request) override
        {
            requests.push_back(request);
            visible = true;
        }
        void Show() override
        {
            ++shows;
            visible = true;
        }
        void Hide() override
        {
            ++hides;
            visible = false;
        }
        void Destroy() override
        {
            destroyed = true;
            visible = false;
        }

        const std::string adUnitId;
        const services::AdSize size;
        const services::AdPosition position;
        std::vector<services::AdRequest> requests;
        bool visible = false;
        bool destroyed = false;
        int shows = 0;
        int hides = 0;
    };

    void Initialize(const std::string& appId, std::function<void()> done) override
    {
        initialisedWith.push_back(appId);
        initialised_ = std::move(done);
    }
    std::shared_ptr<services::InterstitialAd> CreateInterstitial(const std::string& adUnitId) override
    {
        interstitials.push_back(std::make_shared<Interstitial>(adUnitId, control_));
        return interstitials.back();
    }
    std::shared_ptr<services::BannerView> CreateBanner(const std::string& adUnitId, services::AdSize size,
        services::AdPosition position) override
    {
        banners.push_back(std::make_shared<Banner>(adUnitId, size, position));
        return banners.back();
    }

    Control& control() { return *control_; }
    // Finishes every load still waiting (see Control::holdLoads).
    void FinishLoads()
    {
        for (const auto& ad : interstitials)
            if (ad->loading)
                ad->FinishLoad();
    }
    // Tells the start-up's completion from another thread and waits for it.
    void FinishInitialisation()
    {
        std::thread network([done = initialised_] {
            if (done)
                done();
        });
        network.join();
    }
    Interstitial& lastInterstitial() { return *interstitials.back(); }

    std::vector<std::string> initialisedWith;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Banner>> banners;

private:
    std::shared_ptr<Control> control_ = std::make_shared<Control>();
    std::function<void()> initialised_;
};
