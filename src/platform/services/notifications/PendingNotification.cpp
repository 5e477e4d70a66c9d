/*
 * Holds the reschedule flag beside the notification and passes a change on through onChanged_,
 * provided there is a callback and an id.
 */
#include "platform/services/notifications/PendingNotification.h"

namespace services {

PendingNotification::PendingNotification(GameNotification notification, bool reschedule, RescheduleChanged onChanged)
    : notification_(std::move(notification)), reschedule_(reschedule), onChanged_(std::move(onChanged))
{
}

void PendingNotification::SetReschedule(bool reschedule)
{
    // Setting the value it already has causes no callback.
    if (reschedule == reschedule_)
        return;
    reschedule_ = reschedule;
    if (onChanged_ && notification_.Id())
        onChanged_(*notification_.Id(), reschedule);
}

}
