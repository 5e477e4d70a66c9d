#pragma once

#include "board/BoardScript.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"

#include <cstdint>

// With OMBREL_REPORT_TURNS=1, says on standard error what the save holds after each
// settled turn, one line a turn, so that a crash test can tell what a restart must
// load at least: "settled-turn N score S high H cells V,V,..." (the cells row by
// row from row 0, as the save holds them) or "... cells none" once the game is over.
// N counts the turns of one board. Lives on its own object that outlasts screens.
class TurnReport : public engine::Component {
    ENGINE_COMPONENT(TurnReport)
public:
    // Puts the report in place when the environment asks for it.
    static void CreateIfAsked();

protected:
    void LateUpdate() override;

private:
    engine::Ref<BoardScript> board_;
    std::int32_t reported_ = 0;
};
