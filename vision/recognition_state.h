#pragma once
// What recognition leaves process-wide for the rest of the program, and the settings of
// its searches. Written on the UI thread by the detectors and the classifier
// (GameScreen::ClassifyScreen); read by the display and the diagnostics. UI thread only.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "image/cx_image.h"
#include "image/types.h"

namespace vardel {

inline constexpr size_t kScreenFlagCount = 18;
inline constexpr char kFlagSet = 'X';
inline constexpr char kFlagClear = '.';

// How the searches get their pixels. The program always searches the fast way: templates
// kept once loaded, regions read in place in the window capture, the vector scan. The
// literal way (template reloaded, region copied, scalar scan, for every search) gives
// the same answers and is kept to measure against.
enum class SearchMode { Fast, Literal };

struct RecognitionState {
    // The largest allowed per-channel difference (blue, green, red) in FindTemplate,
    // FindTemplateLoose and FindColourPixel. 0 at rest: each detector sets its own value
    // for its searches through a ToleranceScope (vision/matching.h).
    int matchTolerance = 0;
    SearchMode searchMode = SearchMode::Fast;

    // The last classification's result; 18 dots until the first.
    std::string screenFlags = std::string(kScreenFlagCount, kFlagClear);
    // Slot i holds region i as grabbed the first time position i was set; never replaced.
    std::array<CxImage, kScreenFlagCount> flagSamples;
    // The board as grabbed on the last lawn or kind-9 screen, and where from (inclusive,
    // window coordinates).
    CxImage boardPicture;
    Rect boardPictureRect{};

    // The bounding rectangle of the window rectangles read from the window capture since
    // ForgetCaptureReads (window coordinates, inclusive); nothing before the first read.
    std::optional<Rect> captureReads;
};
extern RecognitionState recognitionState;

}  // namespace vardel
