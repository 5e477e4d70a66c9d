/*
 * Polls the keys each update on desktop platforms and flips between window and full screen,
 * storing the requested state as a preference.
 */
#include "screens/FullScreenKeys.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/PlayerPrefs.h"

using engine::Input;
using engine::KeyCode;

void FullScreenKeys::Toggle()
{
    const bool on = !engine::Application::fullScreen();
    engine::Application::SetFullScreen(on);
    engine::PlayerPrefs::SetInt(fullScreenKey, on ? 1 : 0);
}

void FullScreenKeys::Update()
{
    if (!engine::IsDesktopPlatform(engine::Application::platform()))
        return;
    // Either Alt key may already be held down; Return must go down in this update, and without Alt
    // it does nothing here.
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    if (Input::GetKeyDown(KeyCode::F11) || (alt && Input::GetKeyDown(KeyCode::Return)))
        Toggle();
}
