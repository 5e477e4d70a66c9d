#include "gateways/LinkOpener.h"

#include "core/PlayerNotice.h"
#include "platform/engine/system/Application.h"
#include "platform/io/OutsideText.h"

std::string LinkOpener::FailedToast(const std::string& link)
{
    // The link comes from the settings or a server: shown escaped and of a length a
    // toast can hold.
    return "Could not open " + io::OutsideText::Escape(link);
}

void LinkOpener::Open(const std::string& link, const std::string& failedToast)
{
    const std::string toast = failedToast.empty() ? FailedToast(link) : failedToast;
    engine::Application::OpenURL(link, [toast] { PlayerNotice::Show(toast); });
}
