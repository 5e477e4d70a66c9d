#include "app/AnalyticsFlush.h"

#include "platform/services/analytics/DesktopAnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"

void AnalyticsFlush::OnApplicationPause(bool paused)
{
    if (!paused)
        return;
    // Asked for each time: a test may have put its own service in place meanwhile.
    auto& analytics = services::ServiceLocator<services::AnalyticsService>::Get();
    if (auto* desktop = dynamic_cast<services::DesktopAnalyticsService*>(&analytics))
        desktop->Flush();
}
