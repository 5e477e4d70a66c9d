/*
 * Lets share tests run on a real engine whose screen, data folder and log they can inspect.
 * Stepping frames drives the components, the screen counts what is presented and writes a small
 * text file for a capture, and a test can compare that file, the requested paths or the toast's
 * text. The destructor empties the share sheet's locator slot, so the next test does not inherit
 * it.
 */
#pragma once

#include "core/ToastScript.h"
#include "gateways/MyNativeShare.h"
#include "platform/services/share/ShareSheet.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/url/XdgUrlOpener.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// A screen whose captures are small files (or fail, when told to).
class CapturingScreen : public engine::Backend {
public:
    double RealTime() const override { return 0; }
    void PollEvents(std::vector<engine::PlatformEvent>&) override {}
    int screenWidth() const override { return 720; }
    int screenHeight() const override { return 1280; }
    void Present(const engine::DrawList&) override { ++presented; }
    bool CaptureScreen(const std::string& path) override
    {
        // The path is recorded before the failure check, so a refused capture still counts as
        // asked for.
        captures.push_back(path);
        if (fail)
            return false;
        // The content tells when the capture was taken: after two presented frames the file holds
        // "picture of frame 2".
        std::ofstream(path, std::ios::binary) << "picture of frame " << presented;
        return true;
    }
    void PlayClip(const engine::AudioClip&, float) override {}

    bool fail = false;
    int presented = 0;
    std::vector<std::string> captures;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A missing file and an empty one both read as an empty string.
    text << in.rdbuf();
    return text.str();
}

// An engine on the headless backend drawing to a capturing screen, with the share
// component and a toast in the scene, and the game's URL handler (xdg-open).
class ShareFixture : public ::testing::Test {
protected:
    ShareFixture()
    {
        engine::Debug::SetEcho(false);
        engine.application().persistentDataPath = dataDir.string();
        engine.application().openUrl = services::XdgUrlOpener::Open;
        share = engine::GameObject::Create("Share")->AddComponent<MyNativeShare>();
        engine::GameObject* toastObject = engine::GameObject::CreateUI("Toast");
        toast = toastObject->AddComponent<ToastScript>();
        toast->text = toastObject->AddComponent<engine::Text>();
        // The toast starts hidden, so toastText() gives an empty string until something activates
        // it.
        toastObject->SetActive(false);
    }
    ~ShareFixture() override { services::ServiceLocator<ShareSheet>::Set(nullptr); }

    void Frames(int count, double dt = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
            engine.Step(dt);
    }
    std::filesystem::path screenshot() const { return dataDir / "screenshot.png"; }
    std::string toastText() const { return toast->gameObject()->activeSelf() ? toast->text->text : ""; }

    // Declaration order matters: dataDir copies the path of data, and screen, backend and engine
    // build on one another, then go in reverse.
    TempDataDir data;
    const std::filesystem::path dataDir = data.path();
    CapturingScreen screen;
    engine::HeadlessBackend backend{screen};
    engine::Engine engine{backend};
    engine::LogCapture log;
    MyNativeShare* share = nullptr;
    ToastScript* toast = nullptr;
};
