#pragma once
// State of the main cycle that move execution reads. UI thread only.

namespace vardel {

extern bool autoPlay;      // auto-play is running
extern bool playHintMode;  // the running auto-play was started by Play Hint and ends after one move

}  // namespace vardel
