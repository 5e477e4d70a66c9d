/*
 * Builds the hidden table of best games: a backdrop over the canvas, a panel on it, a line of
 * headings and one row for each entry the score table can hold. Headings and rows have the same
 * width and take their cells from the same Column constants, which keeps the columns aligned. The
 * rows, the notice for an empty table and the close button are tied to the ScoreTablePopup on the
 * backdrop, which the caller gets back.
 */
#include "content/ScoreTablePanel.h"

#include "content/UiElements.h"
#include "content/art/TilePalette.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

#include <string>

namespace content {

namespace {

using engine::Vector2;

const engine::Color dimColor = engine::Color::FromRgb(0x0B0D18, 0.72f);
const engine::Color headColor = engine::Color::FromRgb(0xA9B1D6);
const engine::Color rowColor = engine::Color::white();
const engine::Color bestColor = engine::Color::FromRgb(0xFFF3B0);

constexpr Vector2 panelSize{980, 1520};
// Offsets from the panel's top edge, negative downward. Rows of 88 at a step of 96 leave 8 between
// them; a change to either has to keep the last row clear of the close button.
constexpr float firstRowY = -330;
constexpr float rowStep = 96;
constexpr float rowHeight = 88;
// Canvas units; at the smallest window (a quarter of the reference size) 52 draws
// 13 pixels high.
constexpr int rowFontSize = 52;

// The four columns: where each sits in a row and how wide it is.
struct Column {
    const char* head;
    // Measured from the row's middle, the anchor AddCell uses, so negative columns lie left of it.
    float x;
    float width;
};
constexpr Column rankColumn{"#", -380, 120};
constexpr Column scoreColumn{"Score", -170, 300};
constexpr Column dateColumn{"Date", 120, 300};
constexpr Column tileColumn{"Tile", 355, 170};

engine::Text* AddCell(engine::Transform* row, const std::string& name, const Column& column, const std::string& text,
    int fontSize, engine::Color color)
{
    engine::GameObject* cell = UiElements::Add(row, name, {0.5f, 0.5f}, {column.x, 0}, {column.width, rowHeight});
    return UiElements::AddFillingText(cell, text, fontSize, color);
}

// The index counts from 0: row 0 sits at -330, row 1 at -426, row 4 at -330 - 4 * 96 = -714.
engine::Transform* AddRow(engine::Transform* panel, const std::string& name, int index)
{
    return UiElements::Add(panel, name, {0.5f, 1}, {0, firstRowY - rowStep * static_cast<float>(index)},
        {panelSize.x - 80, rowHeight})
        ->transform();
}

}

ScoreTablePopup* BuildScoreTablePanel(engine::Transform* canvas)
{
    engine::GameObject* root = UiElements::AddBackdrop(canvas, "scoreTable", dimColor)->gameObject();
    engine::Transform* panel =
        UiElements::AddPanel(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, panelSize, boardPlateColor)->transform();
    engine::GameObject* title = UiElements::Add(panel, "Title", {0.5f, 1}, {0, -110}, {panelSize.x - 80, 120});
    UiElements::AddFillingText(title, "Best games", 76, engine::Color::white());

    engine::Transform* heads =
        UiElements::Add(panel, "Heads", {0.5f, 1}, {0, -225}, {panelSize.x - 80, rowHeight})->transform();
    for (const Column* column : {&rankColumn, &scoreColumn, &dateColumn, &tileColumn})
        AddCell(heads, column->head, *column, column->head, 44, headColor);

    auto* table = root->AddComponent<ScoreTablePopup>();
    for (std::size_t i = 0; i < services::ScoreTable::maxEntries; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Transform* row = AddRow(panel, "Row" + n, static_cast<int>(i));
        // The best game stands out from the rest.
        const engine::Color color = i == 0 ? bestColor : rowColor;
        // The braces follow the member order of the table's row type. Only the rank is written
        // here and keeps the heading colour even in the first row; score, date and tile start
        // empty.
        table->rows.push_back({row->gameObject(), AddCell(row, "Rank" + n, rankColumn, n, rowFontSize, headColor),
            AddCell(row, "Score" + n, scoreColumn, "", rowFontSize, color),
            AddCell(row, "Date" + n, dateColumn, "", rowFontSize, color),
            AddCell(row, "Tile" + n, tileColumn, "", rowFontSize, color)});
    }
    // Shares the rows' area and is added after them, so it draws above them. It is left active
    // inside the hidden root.
    engine::GameObject* noGames = UiElements::Add(panel, "noGames", {0.5f, 1}, {0, -600}, {panelSize.x - 120, 300});
    UiElements::AddFillingText(noGames, ScoreTablePopup::noGamesText, rowFontSize, headColor);
    table->noGames = noGames;

    engine::Button* close = UiElements::AddTextButton(panel, "btnCloseScores", {0.5f, 0}, {0, 110}, {380, 140}, "Close",
        UiElements::Accent());
    close->gameObject()->GetComponentInChildren<engine::Text>()->fontSize = 56;
    close->onClick.AddPersistentListener(table, &ScoreTablePopup::Hide);

    // Hiding the root takes the panel and all its contents with it.
    root->SetActive(false);
    return table;
}

}
