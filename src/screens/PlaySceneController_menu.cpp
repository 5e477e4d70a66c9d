// The play screen's timed sequences: the settings menu sliding open and shut, and
// the help panel.
#include "screens/PlaySceneController.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/time/Time.h"

#include <string>

using engine::Vector3;

namespace {

// Whether an element of the menu is still there after a wait; ends the animation if not.
bool StillThere(const engine::Transform* element, bool& isLoadingMenu)
{
    if (element)
        return true;
    engine::Debug::LogError("[PlaySceneController] An element of the settings menu has gone: the animation stops");
    isLoadingMenu = false;
    return false;
}

}

engine::RectTransform* PlaySceneController::SlidingItem() const
{
    if (listRecTransBtn.empty()) {
        engine::Debug::LogError("[PlaySceneController] listRecTransBtn is empty: the settings menu cannot slide");
        return nullptr;
    }
    if (!btnBackSetting) {
        engine::Debug::LogError("[PlaySceneController] btnBackSetting is not set: the settings menu cannot slide");
        return nullptr;
    }
    for (std::size_t i = 0; i < listRecTransBtn.size(); ++i)
        if (!listRecTransBtn[i]) {
            engine::Debug::LogError("[PlaySceneController] listRecTransBtn[" + std::to_string(i) +
                "] is not set: the settings menu cannot slide");
            return nullptr;
        }
    return listRecTransBtn.back();
}

const engine::Transform* PlaySceneController::MenuTop() const
{
    return btnBackSetting ? btnBackSetting->transform() : nullptr;
}

float PlaySceneController::MenuScale() const
{
    const engine::Transform* item = listRecTransBtn.empty() ? nullptr : listRecTransBtn.back().Get();
    for (const engine::Transform* at = item; at; at = at->parent())
        if (const auto* canvas = at->GetComponent<engine::Canvas>())
            return canvas->scaleFactor();
    return 1;
}

Vector3 PlaySceneController::SlideStep(const Vector3& from, const Vector3& to) const
{
    // A stopped clock or no speed would never arrive, leaving the menu and the back
    // key locked for good.
    if (speed <= 0 || engine::Time::timeScale() == 0)
        return to;
    return Vector3::MoveTowards(from, to, speed * MenuScale() * engine::Time::deltaTime());
}

// Each step waits for the end of a frame first: the click runs the sequence up to its
// first wait at once, and a step there would make two steps in the click's frame. The
// sliding position is kept here rather than read back from the element, so that the
// loop's end does not hang on a round trip through the parents' transforms.
engine::Routine PlaySceneController::ShowSettingPopup()
{
    if (!SlidingItem())
        co_return;
    const engine::Ref<engine::RectTransform> last = listRecTransBtn.back();
    IsShowMenuSetting(true);
    isLoadingMenu = true;
    SetShown(btnBgMenu.Get(), "btnBgMenu", true);
    SetShown(btnSetting.Get(), "btnSetting", false);
    SetShown(btnBackSetting.Get(), "btnBackSetting", true);
    last->gameObject()->SetActive(true);

    for (std::size_t i = 0; i < listRecTransBtn.size(); ++i) {
        const engine::Transform* above = i == 0 ? MenuTop() : listRecTransBtn[i - 1].Get();
        if (!StillThere(above, isLoadingMenu) || !StillThere(last, isLoadingMenu))
            co_return;
        Vector3 at = above->position();
        last->SetPosition(at);
        const Vector3 target = at - Vector3(0, distance * MenuScale(), 0);
        while (!(at == target)) {
            co_await engine::WaitForEndOfFrame{};
            if (!StillThere(last, isLoadingMenu))
                co_return;
            at = SlideStep(at, target);
            last->SetPosition(at);
        }
        if (engine::RectTransform* item = listRecTransBtn[i]) {
            item->gameObject()->SetActive(true);
            item->SetPosition(at);
        }
    }
    isLoadingMenu = false;
}

engine::Routine PlaySceneController::HideSettingPopup()
{
    if (!SlidingItem())
        co_return;
    const engine::Ref<engine::RectTransform> last = listRecTransBtn.back();
    isLoadingMenu = true;

    Vector3 at = last->position();
    for (int i = static_cast<int>(listRecTransBtn.size()) - 2; i >= -1; --i) {
        const auto index = static_cast<std::size_t>(i);
        const engine::Transform* below = i == -1 ? MenuTop() : listRecTransBtn[index].Get();
        if (!StillThere(below, isLoadingMenu))
            co_return;
        const Vector3 target = below->position();
        while (!(at == target)) {
            co_await engine::WaitForEndOfFrame{};
            if (!StillThere(last, isLoadingMenu))
                co_return;
            at = SlideStep(at, target);
            last->SetPosition(at);
        }
        if (engine::RectTransform* reached = i == -1 ? last.Get() : listRecTransBtn[index].Get())
            reached->gameObject()->SetActive(false);
    }

    SetShown(btnBgMenu.Get(), "btnBgMenu", false);
    SetShown(btnSetting.Get(), "btnSetting", true);
    SetShown(btnBackSetting.Get(), "btnBackSetting", false);
    isLoadingMenu = false;
    IsShowMenuSetting(false);
}

engine::Routine PlaySceneController::ActiveWaitAndCloseHelp()
{
    SetShown(help.Get(), "help", true);
    co_await engine::WaitForSeconds{helpSeconds};
    SetShown(help.Get(), "help", false);
}
