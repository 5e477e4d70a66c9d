#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/games/ScoreTable.h"

#include <vector>

// The desktop's score table on the home screen, where a phone opens the games
// service's leaderboard: the best games played here with their score, day and
// largest tile, one row each, best first. Hidden until shown; its close button,
// wired to Hide where the screen is built, hides it again (and the back key, through
// the home screen's popups).
class ScoreTablePopup : public engine::Component {
    ENGINE_COMPONENT(ScoreTablePopup)
public:
    static constexpr const char* noGamesText = "No games yet.\nFinished games show here.";

    // One line of the table; a row without a game is hidden.
    struct Row {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Text> rank;
        engine::Ref<engine::Text> score;
        engine::Ref<engine::Text> date;
        engine::Ref<engine::Text> tile;
    };

    // Fills the rows with the table's games and shows the popup.
    void Show(const services::ScoreTable& table);
    void Hide();
    bool IsShowed() const;

    std::vector<Row> rows;
    // Said in place of the rows while the table holds no game.
    engine::Ref<engine::GameObject> noGames;
};
