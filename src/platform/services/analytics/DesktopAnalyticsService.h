#pragma once

#include "platform/services/analytics/AnalyticsReports.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/analytics/AnalyticsWriter.h"
#include "platform/services/analytics/BatchSender.h"

#include <chrono>
#include <functional>
#include <memory>

namespace services {

class HttpBatchSender;

// The desktop's analytics: every event becomes a line of "analytics.jsonl" in the
// data folder of the running game, written by a worker thread; with a batch sender
// set, events also go to the collector in batches, and those not posted yet are kept
// in "analytics-pending.jsonl" for the next run. The worker starts with the first
// event or collector (it needs the engine's data folder and preferences); events
// posted with no engine running are dropped. Failures are logged once on the frame
// thread (at once when the service ends), never raised.
class DesktopAnalyticsService : public AnalyticsService {
public:
    inline static const std::string logFileName = "analytics.jsonl";
    inline static const std::string pendingFileName = "analytics-pending.jsonl";

    DesktopAnalyticsService() = default;
    ~DesktopAnalyticsService() override;

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) override;
    void LogEvent(const std::string& name, const std::string& parameterName, double value) override;

    // Where batches go (the collector's HTTP post); empty = the local log only.
    void SetBatchSender(BatchSender sender);
    // Posts the batches to the collector at this http or https URL from now on (the
    // URL is never logged: its query holds a secret), starting with the events a
    // run before left; any other is refused with an error, and false. Frame thread.
    bool SendBatchesTo(const std::string& url);
    // At the end of the run: gives what was gathered a short time to go, then stops
    // posting (a post still waiting for its server is cancelled; its events stay
    // kept) and says how many events wait for the next run. From then on the
    // service's lines are written at once. Frame thread.
    void StopSending();
    // Sends the batch being gathered without waiting for it to fill.
    void Flush();
    // Blocks until every event so far is written (shutdown and tests; never a frame).
    void WaitIdle();

    // How long StopSending waits for the last batches: a few posts to a slow
    // collector, which then are not cut off and sent again by the next run.
    static constexpr std::chrono::milliseconds stopGrace{1000};

private:
    void Post(const std::string& name, std::vector<Parameter> parameters);
    // Starts the worker for the running engine; false when there is none.
    bool Start();
    // Lets go of the collector, giving what was gathered a short time to go first.
    void EndPosting();
    // Where the worker's and the poster's lines go: the frame thread of the engine
    // the worker started with, or at once when there is none.
    std::function<void(engine::LogType, const std::string&)> Reporter() const;

    std::shared_ptr<AnalyticsReports> reports_;
    std::unique_ptr<AnalyticsWriter> writer_;
    BatchSender sender_;
    std::shared_ptr<HttpBatchSender> poster_;
    bool dropLogged_ = false;
    bool broken_ = false;
};

}
