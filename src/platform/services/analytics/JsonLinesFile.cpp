#include "platform/services/analytics/JsonLinesFile.h"

#include "platform/engine/BrokenFile.h"

namespace services {

JsonLinesFile::Outcome JsonLinesFile::Append(std::string_view line) const
{
    auto error = file_.Append(line);
    if (!error)
        return {};
    if (error->kind != io::Error::Kind::Broken)
        return {error->message, {}};
    Outcome outcome{{}, error->message + ": " + engine::KeepBrokenFileAside(file_.path())};
    if (auto again = file_.Append(line))
        outcome.error = again->message;
    return outcome;
}

}
