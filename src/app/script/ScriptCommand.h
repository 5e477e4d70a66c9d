#pragma once

#include "platform/engine/loop/PlatformEvent.h"
#include "platform/io/Result.h"

#include <string>
#include <vector>

// One line of an input script (ScriptVerb has the forms a line can take).
struct ScriptCommand {
    enum class Kind { Tap, Drag, TapXY, Click, Wait, Frames, Pause, Resume, Key, Expect, Screenshot, Quit };
    // What an expect line looks at.
    enum class Check { Scene, Shown, Hidden, Gone, Text, Sounds, Moves };
    Kind kind = Kind::Quit;
    int line = 0;
    int row = 0, column = 0;                          // tap; drag start
    int toRow = 0, toColumn = 0;                      // drag end
    float x = 0, y = 0;                               // tapxy, screen pixels from the top-left
    double seconds = 0;                               // wait
    long frames = 0;                                  // frames
    std::string file;                                 // screenshot
    std::string name;                                 // click: the button's object name; expect: the object or screen
    engine::KeyCode key = engine::KeyCode::None;      // key
    engine::KeyCode modifier = engine::KeyCode::None; // key: held around it (Shift, Control, Alt)
    Check check = Check::Scene;                       // expect
    std::string text;                                 // expect text: the label's text
    long count = 0;                                   // expect sounds, expect moves

    // The commands of a whole script; on the first bad line, its number and what is wrong.
    static io::Result<std::vector<ScriptCommand>> ParseScript(const std::string& text);
    // The same for a script file; its errors name the file.
    static io::Result<std::vector<ScriptCommand>> ReadScript(const std::string& path);
};
