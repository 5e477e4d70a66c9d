/*
 * Appends a log line through io::LineFile, which keeps obstacles aside.
 */
#include "platform/services/analytics/JsonLinesFile.h"

namespace services {

JsonLinesFile::Outcome JsonLinesFile::Append(std::string_view line) const { return file_.AppendKeepingAside(line); }

}
