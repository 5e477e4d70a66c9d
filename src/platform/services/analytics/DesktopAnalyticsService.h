#pragma once

#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/analytics/AnalyticsWriter.h"
#include "platform/services/analytics/BatchSender.h"

#include <chrono>
#include <memory>

namespace services {

class HttpBatchSender;

// The desktop's analytics: every event becomes a line of "analytics.jsonl" in the
// data folder of the running game, written by a worker thread; with a batch sender
// set, events also go to the collector in batches. The worker starts with the
// first event (it needs the engine's data folder and preferences); events posted
// with no engine running are dropped. Failures are logged once on the frame
// thread, never raised.
class DesktopAnalyticsService : public AnalyticsService {
public:
    inline static const std::string logFileName = "analytics.jsonl";

    DesktopAnalyticsService() = default;
    ~DesktopAnalyticsService() override;

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) override;
    void LogEvent(const std::string& name, const std::string& parameterName, double value) override;

    // Where batches go (the collector's HTTP post); empty = the local log only.
    void SetBatchSender(BatchSender sender);
    // Posts the batches to the collector at this http or https URL from now on (the
    // URL is never logged: its query holds a secret); any other is refused with an
    // error, and false. Frame thread.
    bool SendBatchesTo(const std::string& url);
    // Gives what was gathered a short time to go, then stops posting: a post still
    // waiting for its server is cancelled. Frame thread.
    void StopSending();
    // Sends the batch being gathered without waiting for it to fill.
    void Flush();
    // Blocks until every event so far is written (shutdown and tests; never a frame).
    void WaitIdle();

    // How long StopSending waits for the last batches.
    static constexpr std::chrono::milliseconds stopGrace{250};

private:
    void Post(const std::string& name, std::vector<Parameter> parameters);
    // Starts the worker for the running engine; false when there is none.
    bool Start();

    std::unique_ptr<AnalyticsWriter> writer_;
    BatchSender sender_;
    std::shared_ptr<HttpBatchSender> poster_;
    bool dropLogged_ = false;
    bool broken_ = false;
};

}
