#include "platform/services/analytics/JsonLinesFile.h"

namespace services {

JsonLinesFile::Outcome JsonLinesFile::Append(std::string_view line) const
{
    const io::LineFile::Outcome outcome = file_.AppendKeepingAside(line);
    return {outcome.error ? outcome.error->message : std::string(), outcome.keptAside};
}

}
