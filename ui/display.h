#pragma once
// The display panel's logic: what the panel shows for the current screen-state string and
// the next action, turned into a short list of drawing steps per paint. The Windows
// window executes the steps with GDI, the portable painter (display_painter.h) into a
// CxImage. Coordinates are the display window's client pixels. UI thread only.
//
// The pictures come from the classifier's grabs (flagSamples, boardPicture,
// boardPictureRect) and the bitmap resources (skin 156, marker 158); pure white pixels in
// every picture but the skin are transparent.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "image/types.h"

namespace vardel {

inline constexpr int kSkinBitmapId = 156;
inline constexpr int kMarkerBitmapId = 158;
inline constexpr int kHintPointCount = 5;
inline constexpr Point kDisplaySkinOrigin{8, 11};  // the skin pixel drawn at the panel's (0, 0)
inline constexpr Point kBoardPictureOrigin{1, 6};
inline constexpr Size kBoardPictureMaxSize{210, 160};
inline constexpr int32_t kMarkerHalf = 12;          // a marker is drawn 12 px left of and above its point
inline constexpr Size kMarkerSize{23, 23};          // the marker bitmap's size

// One drawing step of a paint.
struct DisplayDrawStep {
    enum class Kind {
        Skin,          // the skin from kDisplaySkinOrigin, copied 1:1 over `target`
        FlagSample,    // flagSamples[slot] at its own size at target's top-left, white transparent
        BoardPicture,  // boardPicture stretched into `target` (halftone), white transparent
        Marker,        // the marker bitmap at its own size at target's top-left, white transparent
    };
    Kind kind = Kind::Skin;
    int slot = -1;   // FlagSample only
    Rect target;     // left, top, right, bottom (exclusive), client coordinates
    friend bool operator==(const DisplayDrawStep&, const DisplayDrawStep&) = default;
};

// Blink state shared by every display (one panel per process); written by
// VardelDisplay::ShowHint and Paint.
struct DisplayState {
    std::array<Point, kHintPointCount> previousHint{};
    bool blinkPhase = false;  // toggled by every paint; false = markers visible
    int32_t paintCount = 0;   // paints since the last ShowHint
};
extern DisplayState displayState;

class VardelDisplay {
public:
    // `invalidate` asks for a paint of the whole panel (the window invalidates itself;
    // headless runs paint at once or count). Releases boardPicture.
    explicit VardelDisplay(std::function<void()> invalidate = {});

    // Stores the 18-character screen-state string (or an empty one) and asks for a paint.
    void SetScreenState(const std::string& state);
    // Marker points from the first code of the list (0..16 a region's element position,
    // 17 the decided move and its source scaled onto the board picture, none while
    // boardPictureRect is empty); any other code or an empty list: no markers. Asks for
    // a paint.
    void ShowHint(const ActionList& actions);
    // One paint of a panel of `client` size: the steps in drawing order. Advances the
    // blink phase and the marker life as the painted panel would. With a state, the
    // chosen element picture or the board picture has its step even while that picture
    // is still empty (it then draws nothing); with an empty state only the skin, and the
    // blink state is left alone.
    std::vector<DisplayDrawStep> Paint(Size client);

    const std::string& State() const { return state_; }
    const std::array<Point, kHintPointCount>& HintPoints() const { return hintPoints_; }
    const std::array<Point, 18>& ElementPositions() const { return elementPositions_; }

private:
    void Invalidate() const;
    // The flag sample slot whose picture the panel shows for the current state; -1 for
    // the board picture.
    int ElementPictureSlot() const;

    std::function<void()> invalidate_;
    std::string state_;
    std::array<Point, kHintPointCount> hintPoints_;
    std::array<Point, 18> elementPositions_;
};

}  // namespace vardel
