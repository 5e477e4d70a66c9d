/*
 * Sets up the file storage for the helper that stays in charge and uploads bytes to it. Awake
 * fills rootReference_ only when urlStorage is set, and without that reference UploadFile refuses
 * its work.
 */
#include "ads/house/FirebaseStorageHelper.h"

#include "core/GameSettings.h"
#include "platform/engine/system/Debug.h"
#include "platform/io/OutsideText.h"
#include "platform/services/backend/FileStorageService.h"
#include "platform/services/locator/ServiceLocator.h"

#include <utility>

using engine::Debug;

namespace ZentikUtils {

namespace {

services::FileStorageService& Storage() { return services::ServiceLocator<services::FileStorageService>::Get(); }

}

void FirebaseStorageHelper::Awake()
{
    // The base runs first, since the test below relies on the instance it settles.
    Singleton::Awake();
    // A later screen's copy goes at the end of the frame; the kept helper stays in charge.
    if (instance() != this)
        return;
    services::FileStorageSettings settings;
    settings.url = GameSettings::Current().storageUrl();
    Storage().Configure(std::move(settings));
    if (urlStorage.empty()) {
        Debug::LogError("urlStorage is NULL");
        return;
    }
    rootReference_ = urlStorage;
}

void FirebaseStorageHelper::UploadFile(const std::string& pathFile, std::vector<std::byte> data,
    std::function<void(bool)> onDone)
{
    // Here onDone is called before UploadFile returns; for an upload that starts, it is called
    // later on the main thread.
    if (!rootReference_) {
        Debug::LogError("[UploadFile] urlStorage is NULL, nothing uploaded to " + io::OutsideText::Escape(pathFile));
        if (onDone)
            onDone(false);
        return;
    }
    Storage()
        .PutBytesAsync(pathFile, std::move(data))
        .ContinueWithOnMainThread([onDone = std::move(onDone)](const services::Task<>& upload) {
            // An empty onDone is allowed, and calling one would throw.
            if (onDone)
                onDone(upload.IsCompletedSuccessfully());
        });
}

} // namespace ZentikUtils
