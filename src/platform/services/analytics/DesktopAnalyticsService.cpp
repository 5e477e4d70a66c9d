#include "platform/services/analytics/DesktopAnalyticsService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/services/analytics/AnalyticsInstanceId.h"

#include <filesystem>

namespace services {

std::shared_ptr<AnalyticsService> AnalyticsService::CreateDesktop()
{
    return std::make_shared<DesktopAnalyticsService>();
}

DesktopAnalyticsService::~DesktopAnalyticsService() = default;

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
    sender_ = sender;
    if (writer_)
        writer_->SetSender(std::move(sender));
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
