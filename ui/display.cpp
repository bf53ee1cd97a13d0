/*
 * Turns the current screen-state string and the next action into an ordered list of drawing steps,
 * drawing nothing itself. SetScreenState and ShowHint store their input and ask for a paint
 * through the callback; Paint later reads what they left, together with the classifier's shared
 * pictures. Paint is not a pure query: it moves the blink phase on and drops expired marker
 * points, so call it once per real paint.
 */
#include "ui/display.h"

#include <algorithm>
#include <cstddef>

#include "engine/hand_over.h"
#include "settings/settings.h"
#include "vision/classifier.h"

namespace vardel {

DisplayState displayState;

namespace {

// Positions 0..8 show their picture whenever set; 9..11 only while the hint points at it.
constexpr int kAlwaysShownPositions = 9;
constexpr int kLastPicturePosition = 11;
// A marker point is kept until the paint that finds more paints than this since ShowHint.
constexpr int32_t kMarkerPaints = 5;

// The board picture's size on the panel: its grabbed size, at most kBoardPictureMaxSize,
// each axis on its own.
Size BoardPictureSize(const Rect& grabbed) {
    // The axes are clamped separately, so the proportions can change: a 420 by 100 grab is shown
    // as 210 by 100.
    return Size{std::clamp(grabbed.InclusiveWidth(), 0, kBoardPictureMaxSize.width),
                std::clamp(grabbed.InclusiveHeight(), 0, kBoardPictureMaxSize.height)};
}

Rect RectAt(Point topLeft, Size size) {
    return Rect{topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
}

}  // namespace

VardelDisplay::VardelDisplay(std::function<void()> invalidate) : invalidate_(std::move(invalidate)) {
    hintPoints_.fill(kAbsentPoint);
    // Positions not overridden below share this point. 9 and 10 get x values of their own, because
    // ElementPictureSlot recognises the hinted position by comparing coordinates.
    elementPositions_.fill(Point{60, 80});
    elementPositions_[0] = Point{60, 60};
    elementPositions_[8] = Point{60, 60};
    elementPositions_[9] = Point{62, 60};
    elementPositions_[10] = Point{61, 60};
    recognitionState.boardPicture.Release();
}

void VardelDisplay::Invalidate() const {
    if (invalidate_) invalidate_();
}

void VardelDisplay::SetScreenState(const std::string& state) {
    state_ = state;
    Invalidate();
}

void VardelDisplay::ShowHint(const ActionList& actions) {
    // Restarts the marker life even when the same hint is given again.
    displayState.paintCount = 0;
    // Clears both click points, so a hint that sets one point or none leaves no marker from the
    // previous hint.
    hintPoints_.fill(kAbsentPoint);
    const int32_t code = actions.empty() ? -1 : actions.front();
    if (code == kPlayDecidedMove) {
        // Window coordinates of the grabbed board onto its scaled picture at kBoardPictureOrigin.
        const Rect& grabbed = recognitionState.boardPictureRect;
        // The extents are divisors below, so an empty grab must not get through; it leaves the
        // hint without markers.
        if (!grabbed.IsInclusiveEmpty()) {
            const Size shown = BoardPictureSize(grabbed);
            // A grab 420 wide is shown 210 wide, so sx is 0.5; a click 100 pixels right of
            // grabbed.left lands at 100 * 0.5 + 1 = 51 on the panel.
            const double sx = static_cast<double>(shown.width) / grabbed.InclusiveWidth();
            const double sy = static_cast<double>(shown.height) / grabbed.InclusiveHeight();
            const std::array<Point, 2> clicks{handOver.decidedMove.Load(), handOver.decidedSource.Load()};
            for (size_t k = 0; k < clicks.size(); ++k) {
                // Scaling the absent value would turn it into an ordinary-looking point. The other
                // click keeps its own index.
                if (clicks[k] == kAbsentPoint) continue;
                hintPoints_[k] = Point{
                    static_cast<int32_t>((static_cast<double>(clicks[k].x) - grabbed.left) * sx + kBoardPictureOrigin.x),
                    static_cast<int32_t>((static_cast<double>(clicks[k].y) - grabbed.top) * sy + kBoardPictureOrigin.y)};
            }
        }
    } else if (code >= 0 && static_cast<size_t>(code) < elementPositions_.size()) {
        hintPoints_[0] = elementPositions_[static_cast<size_t>(code)];
    }
    // A changed hint starts visible at once, while a repeated one keeps its blink rhythm. The
    // comparison uses the points as set here, so points that Paint has since dropped don't make
    // the same hint look new.
    if (hintPoints_ != displayState.previousHint) displayState.blinkPhase = false;
    displayState.previousHint = hintPoints_;
    Invalidate();
}

int VardelDisplay::ElementPictureSlot() const {
    // A position beyond the end of the string counts as not set, so a short string is harmless
    // here.
    const auto isSet = [this](int position) {
        return static_cast<size_t>(position) < state_.size() && state_[static_cast<size_t>(position)] == kFlagSet;
    };
    // The lowest set position wins when several are set.
    for (int i = 0; i < kAlwaysShownPositions; ++i) {
        if (isSet(i)) return i;
    }
    for (int i = kAlwaysShownPositions; i <= kLastPicturePosition; ++i) {
        if (isSet(i) && hintPoints_[0] == elementPositions_[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

std::vector<DisplayDrawStep> VardelDisplay::Paint(Size client) {
    // The skin comes first because the later steps are drawn over it.
    std::vector<DisplayDrawStep> steps{{DisplayDrawStep::Kind::Skin, -1, RectAt(Point{0, 0}, client)}};
    if (state_.empty()) return steps;

    const int slot = ElementPictureSlot();
    if (slot >= 0) {
        const CxImage& sample = recognitionState.flagSamples[static_cast<size_t>(slot)];
        const Size own{static_cast<int32_t>(sample.Width()), static_cast<int32_t>(sample.Height())};
        steps.push_back({DisplayDrawStep::Kind::FlagSample, slot, RectAt(elementPositions_[static_cast<size_t>(slot)], own)});
    } else {
        steps.push_back({DisplayDrawStep::Kind::BoardPicture, -1, RectAt(kBoardPictureOrigin, BoardPictureSize(recognitionState.boardPictureRect))});
    }

    for (Point& point : hintPoints_) {
        if (point.x <= -1 || point.y <= -1) continue;
        // With alwaysHint on, the marker shows on every other paint. With it off, the phase is
        // ignored and the point is dropped below, so the marker gets exactly one paint.
        if (!displayState.blinkPhase || !userSettings.alwaysHint) {
            steps.push_back({DisplayDrawStep::Kind::Marker, -1,
                             RectAt(Point{point.x - kMarkerHalf, point.y - kMarkerHalf}, kMarkerSize)});
        }
        // Runs after the marker step is added, so the last paint can still show it. Counting from
        // 0 after ShowHint, the seventh paint is the first to find a count above 5 and drops the
        // point.
        if (displayState.paintCount > kMarkerPaints || !userSettings.alwaysHint) point = kAbsentPoint;
    }
    displayState.paintCount += 1;
    displayState.blinkPhase = !displayState.blinkPhase;
    return steps;
}

}  // namespace vardel
