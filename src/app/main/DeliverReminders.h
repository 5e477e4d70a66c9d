#pragma once

#include "app/main/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

// ombrel --deliver-reminders, which the reminder timer runs while the game is closed:
// shows what is due through notify-send with a "Play" action, keeps it as shown and
// sets the timer to the next reminder, all without opening a window. Play starts the
// game as this command was started (`args`, less --deliver-reminders), opened from
// that notification, and waits for it to end. When the game is open on the data
// folder it shows its reminders itself, and this command leaves everything alone.
// Returns 0: what went wrong is told on err and in the log.
int DeliverReminders(const CommandLine& options, const std::vector<std::string>& args, std::ostream& err);

// The path of the running game binary, for commands that start it again.
std::string GameBinaryPath();
// Whether the folder is the player's own data folder (the one used without --data-dir).
bool IsPlayersDataFolder(const std::string& folder);
