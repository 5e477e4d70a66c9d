#include "notifications/NotifiHelper.h"

#include "core/TimeUtils.h"
#include "gateways/AndroidPluginHelper.h"
#include "gateways/PluginClass.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/javabridge/JavaBridge.h"
#include "platform/services/locator/ServiceLocator.h"

namespace {

// Longer texts are not records of ours: they are refused unparsed.
constexpr std::size_t maxRecordLength = 4096;

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// Runs one call into the plug-in when it is available; a failure on the Java side
// is logged with the operation's name rather than raised into the game.
template <class Call>
void CallPlugin(const char* operation, Call call)
{
    // The platform is tested before Ajc is asked, so that elsewhere no call from here builds the
    // class handle.
    if (!OnAndroid())
        return;
    services::JavaClass* ajc = NotifiHelper::Ajc();
    if (!ajc)
        return;
    // Only JavaException stops here; an exception of another type still reaches the caller.
    try {
        call(*ajc);
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string(NotifiHelper::TAG) + operation + ": " + error.what());
    }
}

}

services::JavaClass* NotifiHelper::Ajc()
{
    // Built on the first call and kept for the rest of the run. The pointer is asked for anew each
    // time, so callers should not store it.
    static PluginClass handle(javaClass);
    return handle.Get();
}

void NotifiHelper::Awake()
{
    instance = this;
    SetListener();
}

void NotifiHelper::OnDestroy()
{
    // Still 0 where SetListener returned early, so there is nothing to withdraw.
    if (listenerId_ == 0)
        return;
    services::JavaBridge& bridge = services::ServiceLocator<services::JavaBridge>::Get();
    // A listener id has meaning only for the bridge that issued it. The token kept at registration
    // is compared first, because the locator may hold another bridge by now.
    if (bridge.IsOwnToken(listenerBridge_))
        bridge.callbacks().Unregister(listenerId_);
}

void NotifiHelper::SetListener()
{
    if (!OnAndroid())
        return;
    services::JavaBridge& bridge = services::ServiceLocator<services::JavaBridge>::Get();
    // The plug-in reports under the callback name it was given: that name leads here.
    listenerId_ = bridge.callbacks().Register(*this, "OnNotifiReceice",
        [self = engine::Ref<NotifiHelper>(this)](const std::string& message) {
            // The callback holds a Ref rather than a bare pointer and tests it on each report,
            // since a report may come when the component is gone.
            if (self)
                self->OnReceive(message);
        });
    listenerBridge_ = bridge.token();
    // Told only after the registration above, so that a report sent at once already finds its
    // listener.
    CallPlugin("SetListener", [](services::JavaClass& ajc) {
        ajc.CallStatic("SetCallbackObject", {std::string("NotifiHelper")});
        // Has to match the name given to Register letter for letter; changing the spelling in one
        // place alone cuts the reports off.
        ajc.CallStatic("SetCallbackMethodSuccess", {std::string("OnNotifiReceice")});
    });
}

void NotifiHelper::SetNotification(const NotiData& notiData, int delayMs, const std::string& title,
    const std::string& message)
{
    if (!OnAndroid())
        return;
    std::string icon = "ic_stat_album";
    if (instance)
        icon = instance->smallIcon;
    else
        engine::Debug::LogWarning(std::string(TAG) +
            "SetNotification: no NotifiHelper component exists, so the "
            "default small icon is used");
    const std::int32_t id = static_cast<std::int32_t>(notiData.id);
    SetNotification(id, delayMs, title, message, icon, "app_icon", "default", "default", DataTypeName(id),
        notiData.ToString());
}

void NotifiHelper::SetNotification(int id, int delayMs, const std::string& title, const std::string& message,
    const std::string& smallIconResource, const std::string& largeIconResource, const std::string& soundName,
    const std::string& channel, const std::string& notiName, const std::string& notiData)
{
    if (!OnAndroid())
        return;
    services::JavaClass* ajc = Ajc();
    if (!ajc) {
        engine::Debug::LogError("SetNotification: Ajc NULL");
        return;
    }
    try {
        ajc->CallStatic("SetNotification",
            {AndroidPluginHelper::activity(), id, delayMs, title, message, smallIconResource, largeIconResource, soundName,
                AndroidPluginHelper::bundle(), channel, notiName, notiData});
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string(TAG) + "SetNotification: " + error.what());
        return;
    }
    engine::Debug::Log("SetNotification " + DataTypeName(id));
}

std::optional<NotiData> NotifiHelper::GetNotifiData(DataType id, bool autoDel, bool autoClear)
{
    if (!OnAndroid())
        return std::nullopt;
    services::JavaClass* ajc = Ajc();
    if (!ajc)
        return std::nullopt;
    std::optional<NotiData> data;
    try {
        // The record is looked up by the kind's name, the same text the short SetNotification
        // passes as notiName.
        data = FromString(ajc->CallStaticString("GetNotifiData", {AndroidPluginHelper::activity(), DataTypeName(id)}));
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string(TAG) + "GetNotifiData: " + error.what());
        return std::nullopt;
    }
    // Runs whatever FromString returned, so a stale or unreadable record is deleted too. After a
    // Java exception this point is not reached and the record stays.
    if (autoDel)
        DelNotifiData(id);
    if (autoClear)
        Clear();
    return data;
}

void NotifiHelper::CheckNotifiData(const std::function<void(const std::vector<NotiData>&)>& actionOnDone, bool autoDel,
    bool autoClear, bool autoCancel)
{
    if (OnAndroid() && !Ajc()) {
        engine::Debug::LogError("CheckNotifiData: Ajc NULL");
        return;
    }
    std::vector<NotiData> kept;
    for (const DataType type : allDataTypes) {
        const std::optional<NotiData> data = GetNotifiData(type, autoDel, false);
        if (data && ZentikCore::Extensions::TimeUtils::LocalTicks() < data->expires)
            kept.push_back(*data);
    }
    if (autoClear)
        Clear();
    if (autoCancel)
        CancelAll();
    if (actionOnDone)
        actionOnDone(kept);
}

void NotifiHelper::DelNotifiData(DataType id)
{
    CallPlugin("DelNotifiData", [id](services::JavaClass& ajc) {
        ajc.CallStatic("DelNotifiData", {AndroidPluginHelper::activity(), DataTypeName(id)});
    });
}

void NotifiHelper::Cancel(int id)
{
    CallPlugin("Cancel", [id](services::JavaClass& ajc) {
        ajc.CallStatic("CancelNotification", {AndroidPluginHelper::activity(), id});
    });
}

void NotifiHelper::CancelAll()
{
    // Reaches only ids equal to a kind's number; a notification scheduled through the long
    // SetNotification with another id needs its own Cancel.
    for (const DataType type : allDataTypes)
        Cancel(static_cast<int>(type));
}

void NotifiHelper::Clear()
{
    CallPlugin("Clear",
        [](services::JavaClass& ajc) { ajc.CallStatic("ClearNotifications", {AndroidPluginHelper::activity()}); });
}

std::optional<NotiData> NotifiHelper::FromString(const std::optional<std::string>& stringData)
{
    // No text is the ordinary case of no record, so it returns without an error in the log.
    if (!stringData || stringData->empty())
        return std::nullopt;
    // A record of exactly 4096 bytes is still parsed; 4097 is refused.
    if (stringData->size() > maxRecordLength) {
        engine::Debug::LogError(std::string(TAG) + "FromString: the record is " + std::to_string(stringData->size()) +
            " characters long, more than " + std::to_string(maxRecordLength));
        return std::nullopt;
    }
    engine::Debug::Log(*stringData);
    io::Result<NotiData> parsed = NotiData::Parse(*stringData);
    if (!parsed) {
        engine::Debug::LogError(std::string(TAG) + "FromString: " + parsed.ErrorText());
        return std::nullopt;
    }
    if (parsed.Value().expires < ZentikCore::Extensions::TimeUtils::LocalTicks()) {
        engine::Debug::Log(std::string(TAG) + DataTypeName(parsed.Value().id) + " is expires");
        return std::nullopt;
    }
    return std::move(parsed).Value();
}

void NotifiHelper::OnReceive(const std::string& stringData)
{
    const std::optional<NotiData> data = FromString(stringData);
    // Text that yields no record raises no event, but the raw text is logged below either way.
    if (data && !OnNotifiReceice.empty())
        OnNotifiReceice.Invoke(*data);
    engine::Debug::Log(std::string(TAG) + "OnReceive: " + stringData);
}
