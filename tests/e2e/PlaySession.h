#pragma once

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/InputDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Debug.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <memory>
#include <string>

// The whole game on the headless backend, driven through the player's input path.
class PlaySession {
public:
    explicit PlaySession(const std::filesystem::path& dataDir, unsigned seed = 1);

    // Runs frames until the board waits for the player (or the limit runs out).
    void SettleUntilInput(int frameLimit = 2000);
    void Frames(int count);
    // Taps a cell as the player does: press, then release, at its centre on screen.
    void Tap(int row, int column);
    void Drag(int fromRow, int fromColumn, int toRow, int toColumn);
    int Value(int row, int column) const;

    engine::HeadlessBackend backend;
    GameSession session;
    InputDriver input;
    static constexpr double dt = 1.0 / 60.0;

private:
    void RunInput();
};
