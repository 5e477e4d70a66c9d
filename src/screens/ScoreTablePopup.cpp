/*
 * Copies a score table into a fixed set of rows each time the popup is shown, keeping the order of
 * the entries it is given.
 */
#include "screens/ScoreTablePopup.h"

#include "platform/engine/system/Debug.h"

#include <string>

void ScoreTablePopup::Show(const services::ScoreTable& table)
{
    const auto& games = table.entries();
    if (games.size() > rows.size())
        engine::Debug::LogError("[ScoreTablePopup] " + std::to_string(rows.size()) + " rows for " +
            std::to_string(games.size()) + " games: the last are not shown");
    // Loops over rows, not games, so that rows left from a longer table are hidden: with 10 rows
    // and 3 games, indexes 0 to 2 get ranks 1 to 3.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const bool filled = i < games.size();
        if (row.row)
            row.row->SetActive(filled);
        if (!filled)
            continue;
        const services::ScoreTableEntry& game = games[i];
        for (const auto& [label, text] :
            {std::pair{row.rank, std::to_string(i + 1)}, std::pair{row.score, std::to_string(game.score)},
                std::pair{row.date, game.date}, std::pair{row.tile, std::to_string(game.largestTile)}})
            if (label)
                label->text = text;
    }
    if (noGames)
        noGames->SetActive(games.empty());
    gameObject()->SetActive(true);
}

void ScoreTablePopup::Hide() { gameObject()->SetActive(false); }

// Also false while a parent is inactive.
bool ScoreTablePopup::IsShowed() const { return gameObject()->activeInHierarchy(); }
