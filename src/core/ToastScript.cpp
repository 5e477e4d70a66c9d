/*
 * Shows a message by activating the object and starting a coroutine that deactivates it after
 * timeAlive seconds.
 */
#include "core/ToastScript.h"

#include "platform/engine/objects/GameObject.h"

void ToastScript::Show(const std::string& message)
{
    // Without a label the toast still appears and times out.
    if (text)
        text->text = message;
    gameObject()->SetActive(true);
    StartCoroutine(HideAfterTimeAlive());
}

void ToastScript::Hide() { gameObject()->SetActive(false); }

engine::Routine ToastScript::HideAfterTimeAlive()
{
    co_await engine::WaitForSeconds{timeAlive};
    // Deactivating also ends every other timer of this toast.
    gameObject()->SetActive(false);
}
