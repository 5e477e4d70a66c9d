/*
 * Prints the saved record whenever the board's count of settled turns changes. CreateIfAsked
 * installs one reporter object, and its LateUpdate then compares the current board and count with
 * those it last reported.
 */
#include "app/main/TurnReport.h"

#include "app/main/GameProbe.h"
#include "platform/engine/objects/GameObject.h"
#include "score/DataManager.h"

#include <cstdlib>
#include <iostream>
#include <string>

void TurnReport::CreateIfAsked()
{
    const char* wanted = std::getenv("OMBREL_REPORT_TURNS");
    if (!wanted || std::string(wanted) != "1")
        return;
    engine::GameObject* reporter = engine::GameObject::Create("TurnReport");
    reporter->AddComponent<TurnReport>();
    // Keeps the reporter through screen changes, so LateUpdate must cope with boards coming and
    // going.
    engine::Object::DontDestroyOnLoad(reporter);
}

void TurnReport::LateUpdate()
{
    BoardScript* board = GameProbe::Board();
    if (!board || !DataManager::instanceExists())
        return;
    // A board of an earlier screen reads as none once it is gone.
    if (!board_ || board_.Get() != board) {
        board_ = board;
        // Starting from 0 keeps a new board silent until its first turn settles, and lets its turn
        // 1 print even if the last board stopped at 1.
        reported_ = 0;
    }
    if (board->settledTurns == reported_)
        return;
    reported_ = board->settledTurns;
    const PlayerData& record = DataManager::instance()->playerData();
    std::string cells;
    if (record.dataCell)
        for (std::int32_t row = 0; row < record.dataCell->GetLength(0); ++row)
            for (std::int32_t column = 0; column < record.dataCell->GetLength(1); ++column)
                cells += (cells.empty() ? "" : ",") + std::to_string((*record.dataCell)(row, column));
    std::cerr << "settled-turn " << reported_ << " score " << record.currScore << " high " << record.hightScore << " cells "
              << (record.dataCell ? cells : "none") << std::endl;
}
