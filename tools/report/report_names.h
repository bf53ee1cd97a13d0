#pragma once
// What the page calls the activities and the reasons auto-play stopped, and their
// colours (CSS), in one table each so the picture and its legend agree.

#include <string>

#include "tools/report/report_model.h"

namespace vardel::report {

const char* ActivityName(Activity activity);
const char* ActivityColour(Activity activity);

// A session's reason (AutoPlaySession::reason) in words; an unknown one is itself.
std::string StopMeaning(const std::string& reason);
const char* StopColour(const std::string& reason);

// A record's local time of day, as the page writes it.
std::string ClockTime(LocalMs at);

}  // namespace vardel::report
