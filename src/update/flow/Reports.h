#pragma once

#include <string_view>

#include "platform/ReportEvent.h"

// The update tells two services how far it has come.
namespace BraskClient {

void ReportToSdk(ReportEvent event, std::string_view extra4 = {});
/// To the game's event record: a step such as "35", or the text of an error.
void RecordStep(std::string_view step);
void RecordError(std::string_view message);

}  // namespace BraskClient
