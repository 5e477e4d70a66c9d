#pragma once

#include "app/main/CommandLine.h"

#include <ostream>
#include <string>

// Plays the game in a window until the player closes it; the game is saved on the
// way out as a pause saves it. Returns the exit status.
int RunWindowed(const CommandLine& options, std::ostream& err);

// Runs headless frames while drawing them offscreen, for screenshots without a display.
int RunHeadlessWithPictures(const CommandLine& options, std::ostream& out, std::ostream& err);

// Tells the player something that stops the game before it starts, in a message box
// over the desktop (nothing when there is no display to show one on).
void ShowStartMessage(const std::string& text);
