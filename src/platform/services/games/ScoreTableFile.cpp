/*
 * Each call works from the file itself and keeps no table between calls: Read turns the file into
 * a ScoreTable, and Record reads, adds one game and writes the whole table back. Read has three
 * outcomes: a table, an empty table when the file is missing or broken, and an error when it
 * cannot be read for now. That last one matters to Record, which stops there, as writing would
 * replace scores it never saw.
 */
#include "platform/services/games/ScoreTableFile.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/system/BrokenFile.h"
#include "platform/engine/system/Debug.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"

namespace services {

namespace {

constexpr const char* tag = "[ScoreTable] ";

}

ScoreTableFile ScoreTableFile::InDataFolder()
{
    return ScoreTableFile(engine::Application::persistentDataPath() + "/" + fileName);
}

io::Result<ScoreTable> ScoreTableFile::Read() const
{
    // A write cut short by a crash leaves its temporary beside the file.
    io::AtomicFile::RemoveLeftovers(path_);
    const auto text = io::DataFile::ReadText(path_, ScoreTable::maxFileBytes);
    if (text.IsMissing())
        return ScoreTable{};
    if (!text && text.ErrorKind() == io::Error::Kind::Unavailable) {
        engine::Debug::LogError(std::string(tag) + "Cannot read " + path_ + " now (" + text.ErrorText() +
            "); it is left as it is");
        return io::Error{text.ErrorText(), io::Error::Kind::Unavailable};
    }
    // A read that failed for another reason becomes a failed table here, so an unreadable file and
    // one that does not parse share the path below.
    auto table = text ? ScoreTable::Parse(text.Value()) : io::Result<ScoreTable>(io::Error{text.ErrorText()});
    if (table)
        return table;
    engine::Debug::LogError(std::string(tag) + "The score table " + path_ + " is broken (" +
        io::OutsideText::Escape(table.ErrorText()) + "); " + engine::KeepBrokenFileAside(path_) +
        "; the table starts again empty");
    return ScoreTable{};
}

std::optional<std::size_t> ScoreTableFile::Record(const ScoreTableEntry& game) const
{
    auto table = Read();
    if (!table) {
        engine::Debug::LogError(std::string(tag) + "The game of " + std::to_string(game.score) +
            " points is not added to the score table");
        return std::nullopt;
    }
    const std::optional<std::size_t> rank = table->Add(game);
    // A game that did not make the table leaves the file unwritten.
    if (!rank)
        return std::nullopt;
    if (const auto written = io::AtomicFile::Write(path_, table->ToJson()); !written) {
        engine::Debug::LogError(std::string(tag) + "Cannot write " + path_ + ": " + written.ErrorText() + "; the game of " +
            std::to_string(game.score) + " points is not kept");
        return std::nullopt;
    }
    return rank;
}

}
