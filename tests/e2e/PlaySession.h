#pragma once

#include "app/main/CommandLine.h"
#include "app/main/GameSession.h"
#include "app/drivers/PlayerHand.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <memory>
#include <string>

// The whole game on the headless backend, driven through the player's input path.
class PlaySession {
public:
    // Starts on the play screen, or on the screen named.
    explicit PlaySession(const std::filesystem::path& dataDir, unsigned seed = 1, const std::string& scene = "");

    // Runs frames until the board waits for the player (or the limit runs out).
    void SettleUntilInput(int frameLimit = 2000);
    void Frames(int count);
    // Taps a cell as the player does: press, then release, at its centre on screen.
    void Tap(int row, int column);
    void Drag(int fromRow, int fromColumn, int toRow, int toColumn);
    int Value(int row, int column) const;
    // Plays script lines as the binary's --script does; empty when all of them held,
    // else why the script stopped, with the line.
    std::string PlayScript(const std::string& lines);

    engine::HeadlessBackend backend;
    GameSession session;
    PlayerHand input;
    static constexpr double dt = 1.0 / 60.0;

private:
    void RunInput();
};
