/*
 * Judges one expect line against the running engine and answers with an empty string or a message
 * saying what was found. Failure gathers the live objects of the command's name once, picks the
 * first one active in the hierarchy, and the object checks work from those two results. Sounds
 * come from the backend's list of played clips and moves from the current board. Only the sounds
 * check changes state, so the order of sounds lines matters.
 */
#include "app/script/ScriptCheck.h"

#include "app/main/GameProbe.h"
#include "board/BoardScript.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/io/OutsideText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The scene objects of that name, templates and objects on their way out left aside.
std::vector<const engine::GameObject*> Named(const std::string& name)
{
    std::vector<const engine::GameObject*> found;
    // Objects already marked for destruction do not count, so a "gone" line can pass before they
    // have left the engine's list.
    for (const engine::GameObject* object : engine::Engine::Current().objects())
        if (object && object->name == name && !object->isAsset() && !object->destroyPending())
            found.push_back(object);
    return found;
}

const engine::GameObject* FirstShown(const std::vector<const engine::GameObject*>& objects)
{
    for (const engine::GameObject* object : objects)
        if (object->activeInHierarchy())
            return object;
    return nullptr;
}

// The text of a label on the object or the first shown one under it.
std::optional<std::string> LabelText(const engine::GameObject& object)
{
    // A Text wins over a TextMesh when the object has both beneath it.
    if (const auto* text = object.GetComponentInChildren<engine::Text>())
        return text->text;
    if (const auto* mesh = object.GetComponentInChildren<engine::TextMesh>())
        return mesh->text;
    return std::nullopt;
}

// Names and texts come from the script (or a label showing outside text): escaped for the log.
std::string Quoted(const std::string& text) { return "'" + io::OutsideText::Escape(text) + "'"; }

}

std::string ScriptCheck::Failure(const ScriptCommand& command)
{
    using Check = ScriptCommand::Check;
    const auto objects = Named(command.name);
    const engine::GameObject* shown = FirstShown(objects);
    const std::string name = Quoted(command.name);
    switch (command.check) {
    case Check::Scene: {
        const std::string& scene = engine::Engine::Current().activeSceneName();
        return scene == command.name ? "" : "expected the screen " + name + ", it is " + Quoted(scene);
    }
    case Check::Shown:
        if (shown)
            return {};
        return "expected " + name + " shown, " + (objects.empty() ? "there is no object of that name" : "it is hidden");
    case Check::Hidden:
        // A missing object fails here, so a misspelt name cannot pass as hidden; Gone is the check
        // that accepts absence.
        if (objects.empty())
            return "expected " + name + " hidden, there is no object of that name";
        return shown ? "expected " + name + " hidden, it shows" : "";
    case Check::Gone: return objects.empty() ? "" : "expected no object named " + name + ", there is one";
    case Check::Text: {
        // Only the first shown object of the name is read; another one with the expected text does
        // not help.
        const auto text = shown ? LabelText(*shown) : std::nullopt;
        if (!text)
            return "expected " + name + " to read " + Quoted(command.text) + ", there is no shown label of that name";
        return *text == command.text
            ? ""
            : "expected " + name + " to read " + Quoted(command.text) + ", it reads " + Quoted(*text);
    }
    case Check::Sounds: {
        const auto& played = backend_.playedClips();
        // With 3 clips counted before and 5 played now, 2 were heard and the loop names the last
        // two. The min keeps the unsigned subtraction from wrapping: 5 counted against a list of 2
        // gives 0.
        const std::size_t heard = played.size() - std::min(soundsCounted_, played.size());
        std::string names;
        for (std::size_t i = played.size() - heard; i < played.size(); ++i)
            names += (names.empty() ? "" : ", ") + played[i];
        // Moved on before the comparison, so a failed count also uses up its sounds.
        soundsCounted_ = played.size();
        if (static_cast<long>(heard) == command.count)
            return {};
        return "expected " + std::to_string(command.count) + " sounds since the last count, heard " +
            std::to_string(heard) + (names.empty() ? "" : " (" + names + ")");
    }
    case Check::Moves: {
        const BoardScript* board = GameProbe::Board();
        if (!board)
            return "expected " + std::to_string(command.count) + " moves, there is no board";
        // Compares the board's whole move count, not the moves since an earlier line as sounds do.
        return board->moveCount == command.count ? ""
                                                 : "expected " + std::to_string(command.count) +
                " moves, the board has made " + std::to_string(board->moveCount);
    }
    }
    return {};
}
