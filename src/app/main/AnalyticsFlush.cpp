/*
 * Flushes the desktop analytics service when the application is paused; resuming does nothing, and
 * neither does a pause under another analytics service.
 */
#include "app/main/AnalyticsFlush.h"

#include "platform/services/analytics/DesktopAnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"

services::DesktopAnalyticsService* DesktopAnalytics()
{
    return dynamic_cast<services::DesktopAnalyticsService*>(&services::ServiceLocator<services::AnalyticsService>::Get());
}

void AnalyticsFlush::OnApplicationPause(bool paused)
{
    if (!paused)
        return;
    if (auto* desktop = DesktopAnalytics())
        desktop->Flush();
}
