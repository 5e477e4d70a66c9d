/*
 * Turns each LogEvent form into one Post, which starts the writer when needed, stamps the event
 * with the current time and pushes it to the worker. Batches leave through a sender handed to that
 * writer; SendBatchesTo builds one around an HTTP poster and StopSending takes it away again. The
 * members are used without a lock, so calls from different threads must not overlap. Worker
 * failures come back through the engine's dispatcher.
 */
#include "platform/services/analytics/DesktopAnalyticsService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/services/analytics/AnalyticsInstanceId.h"
#include "platform/services/analytics/HttpBatchSender.h"

#include <filesystem>

namespace services {

std::shared_ptr<AnalyticsService> AnalyticsService::CreateDesktop()
{
    return std::make_shared<DesktopAnalyticsService>();
}

DesktopAnalyticsService::~DesktopAnalyticsService()
{
    // A post waiting for its server must not hold the game's exit.
    if (poster_)
        poster_->Close();
    // Destroying the writer joins its thread after the queued lines are written; with the poster
    // closed first, its remaining sends fail at once instead of holding up the join.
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
    // Kept here as well, because the writer may not exist yet; Start passes this copy on.
    sender_ = sender;
    if (writer_)
        writer_->SetSender(std::move(sender));
}

bool DesktopAnalyticsService::SendBatchesTo(const std::string& url)
{
    if (!(url.starts_with("http://") || url.starts_with("https://"))) {
        engine::Debug::LogError("[Analytics] The collector's URL is not an http or https address: batches are not sent");
        return false;
    }
    // An earlier collector gets its grace period and is closed before the new one takes over, so
    // this call can block for up to stopGrace. It comes after the URL check, so a refused URL
    // leaves the present collector working.
    StopSending();
    std::function<void(const std::string&)> onFailure;
    // With no engine running the callback stays empty, and the poster then reports nothing.
    if (const engine::Engine* running = engine::Engine::TryCurrent())
        onFailure = [dispatcher = running->dispatcher()](const std::string& reason) {
            dispatcher.Post([reason] { engine::Debug::LogWarning("[Analytics] " + reason); });
        };
    poster_ = std::make_shared<HttpBatchSender>(url, std::move(onFailure));
    // The lambda shares ownership of the poster, since the worker may still be inside a copy of
    // the sender when poster_ is reset.
    SetBatchSender([poster = poster_](const std::string& body) { return poster->Send(body); });
    return true;
}

void DesktopAnalyticsService::StopSending()
{
    if (!poster_)
        return;
    if (writer_) {
        writer_->Flush();
        // The result is ignored on purpose: whether the batches went out or the 250 ms ran out,
        // the next step closes the poster, which cancels a post still in flight.
        writer_->WaitIdleFor(stopGrace);
    }
    poster_->Close();
    poster_.reset();
    SetBatchSender({});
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
    // Without an engine nothing is marked as broken, so the next event tries to start again.
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running)
        return false;
    AnalyticsWriter::Options options;
    options.logPath = (std::filesystem::path(engine::Application::persistentDataPath()) / logFileName).string();
    options.appInstanceId = AnalyticsInstanceId::Get();
    options.sender = sender_;
    // The worker only hands the text over; the frame thread logs it.
    options.onFailure = [dispatcher = running->dispatcher()](const std::string& error) {
        dispatcher.Post([error] { engine::Debug::LogError("[Analytics] " + error); });
    };
    writer_ = std::make_unique<AnalyticsWriter>(std::move(options));
    return true;
}

void DesktopAnalyticsService::Post(const std::string& name, std::vector<Parameter> parameters)
{
    if (broken_)
        return;
    try {
        if (!writer_ && !Start())
            return;
        // A successful push rearms the warning, so each run of dropped events logs one line, not
        // one per event.
        if (writer_->Push({engine::WallClock::Now(), name, std::move(parameters)})) {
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
