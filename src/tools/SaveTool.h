#pragma once

#include <ostream>
#include <string>
#include <vector>

// ombrel-save, the save inspector:
//   dump FILE              prints the PlayerData record of a save as one JSON object
//   write JSON-FILE FILE   writes a save from such an object, replacing FILE whole
// args are the arguments after the program name. Returns the exit status:
// 0 on success, 2 on any bad input (with a message on err).
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
