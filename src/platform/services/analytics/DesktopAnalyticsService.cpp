/*
 * Hands game events to a worker that writes and posts them, and decides when that worker and the
 * HTTP poster begin and end. Logged events go through Post, which starts the writer on the first
 * one if an engine is running. Replacing and stopping a collector both go through EndPosting,
 * which flushes, waits a bounded time, closes the poster and only then takes the sender away.
 * Lines from the worker and the poster go where Reporter points them, which depends on whether
 * reports_ exists yet.
 */
#include "platform/services/analytics/DesktopAnalyticsService.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/time/WallClock.h"
#include "platform/services/analytics/AnalyticsInstanceId.h"
#include "platform/services/analytics/HttpBatchSender.h"
#include "platform/services/backend/UrlRefusal.h"

#include <filesystem>

namespace services {

std::shared_ptr<AnalyticsService> AnalyticsService::CreateDesktop() { return std::make_shared<DesktopAnalyticsService>(); }

DesktopAnalyticsService::~DesktopAnalyticsService()
{
    // No frame comes after this: the last lines are written as they come.
    if (reports_)
        reports_->WriteAtOnce();
    // A post waiting for its server must not hold the game's exit.
    if (poster_)
        poster_->Close();
    // The writer tries its last posts while it ends; the closed poster refuses them at once, so
    // joining the thread does not wait for a server.
    writer_.reset();
}

void DesktopAnalyticsService::LogEvent(const std::string& name) { Post(name, {}); }

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    Post(name, parameters);
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value)
{
    Post(name, {{parameterName, value}});
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, double value)
{
    Post(name, {{parameterName, value}});
}

void DesktopAnalyticsService::SetBatchSender(BatchSender sender)
{
    // Kept here as well as passed on: with no writer yet, Start puts this copy in the options, so
    // a sender set early is not lost.
    sender_ = sender;
    if (writer_)
        writer_->SetSender(std::move(sender));
}

bool DesktopAnalyticsService::SendBatchesTo(const std::string& url)
{
    // Refused before anything changes, so a collector already in use keeps receiving batches.
    if (const auto refusal = UrlRefusal::Of(url)) {
        engine::Debug::LogError("[Analytics] The collector's URL is refused (" + *refusal + "): batches are not sent");
        return false;
    }
    EndPosting();
    // The worker starts now, so the events a run before left go without waiting for a new one.
    try {
        // If this throws, writer_ stays empty and the sender set below waits in sender_ for a
        // later start.
        if (!writer_)
            Start();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[Analytics] ") + error.what());
    }
    // Made after Start, so that Reporter can pick up the reports_ that Start creates.
    poster_ = std::make_shared<HttpBatchSender>(url,
        [report = Reporter()](const std::string& reason) { report(engine::LogType::Warning, "[Analytics] " + reason); });
    // The lambda shares ownership, so the poster outlives poster_ for as long as the worker still
    // holds this sender.
    SetBatchSender([poster = poster_](const std::string& body) { return poster->Send(body); });
    return true;
}

void DesktopAnalyticsService::StopSending()
{
    // Comes before the early return, so it also holds for a run with no collector.
    if (reports_)
        reports_->WriteAtOnce();
    if (!poster_)
        return;
    EndPosting();
    // PendingCount is as of the worker's last idle moment, so it is read only after EndPosting has
    // waited.
    if (const std::size_t waiting = writer_ ? writer_->PendingCount() : 0; waiting > 0)
        engine::Debug::Log("[Analytics] " + std::to_string(waiting) + (waiting == 1 ? " event waits" : " events wait") +
            " for the collector: kept for the next run");
}

// Can block the calling thread for two waits of stopGrace, 2 seconds in all.
void DesktopAnalyticsService::EndPosting()
{
    if (!poster_)
        return;
    if (writer_) {
        writer_->Flush();
        writer_->WaitIdleFor(stopGrace);
    }
    // Without this a hung post would keep the worker busy up to the poster's total timeout of 10
    // seconds.
    poster_->Close();
    // A post cancelled just now ends at once; the count of what waits is right after it.
    if (writer_)
        writer_->WaitIdleFor(stopGrace);
    poster_.reset();
    // Clears sender_ too, so a writer started later is not given the closed poster.
    SetBatchSender({});
}

std::function<void(engine::LogType, const std::string&)> DesktopAnalyticsService::Reporter() const
{
    // The choice is made when the reporter is created, not for each line: one made without
    // reports_ keeps writing straight to Debug.
    if (!reports_)
        return [](engine::LogType type, const std::string& text) { engine::Debug::Write(type, text); };
    return [reports = reports_](engine::LogType type, const std::string& text) { reports->Add(type, text); };
}

void DesktopAnalyticsService::Flush()
{
    if (writer_)
        writer_->Flush();
}

void DesktopAnalyticsService::WaitIdle()
{
    if (writer_)
        writer_->WaitIdle();
}

bool DesktopAnalyticsService::Start()
{
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running)
        return false;
    if (!reports_)
        reports_ = std::make_shared<AnalyticsReports>(running->dispatcher());
    const std::filesystem::path folder(engine::Application::persistentDataPath());
    AnalyticsWriter::Options options;
    options.logPath = (folder / logFileName).string();
    options.pendingPath = (folder / pendingFileName).string();
    options.appInstanceId = AnalyticsInstanceId::Get();
    options.sender = sender_;
    options.report = [report = Reporter()](engine::LogType type, const std::string& text) {
        report(type, "[Analytics] " + text);
    };
    // Assigned last, so an exception from any step above leaves writer_ empty, which is how Post
    // tells that the start failed.
    writer_ = std::make_unique<AnalyticsWriter>(std::move(options));
    return true;
}

void DesktopAnalyticsService::Post(const std::string& name, std::vector<Parameter> parameters)
{
    if (broken_)
        return;
    try {
        // With no engine running the event is dropped but broken_ stays false, so the next event
        // tries again.
        if (!writer_ && !Start())
            return;
        if (writer_->Push({engine::WallClock::Now(), name, std::move(parameters)})) {
            // A push that succeeds arms the warning again: if events 5, 6 and 9 are dropped, only
            // 5 and 9 are logged.
            dropLogged_ = false;
        } else if (!dropLogged_) {
            dropLogged_ = true;
            engine::Debug::LogWarning("[Analytics] The event queue is full: events are dropped");
        }
    } catch (const std::exception& error) {
        // Only starting the worker can fail this way; the service stays silent after.
        broken_ = !writer_;
        engine::Debug::LogError(std::string("[Analytics] ") + error.what());
    }
}

}
