#pragma once
// The skinned main window's state that is not painting: the five panel lines and where
// they go, and the looks of the four picture buttons (which face bitmaps, enabled or
// not). The Windows dialog reads it to paint; headless runs read it to report. UI thread
// only.

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "image/types.h"

namespace vardel {

inline constexpr int kPanelLineCount = 5;
inline constexpr int32_t kCollapseOffset = 232;  // skin rows hidden at the top while collapsed

// Control ids of the four picture buttons.
enum class SkinButton : int { AutoPlay = 1003, ShowHint = 1004, PlayHint = 1005, Collapse = 1006 };
inline constexpr SkinButton kSkinButtons[] = {SkinButton::AutoPlay, SkinButton::ShowHint, SkinButton::PlayHint,
                                              SkinButton::Collapse};

// The skin's size: the client area of the expanded window.
inline constexpr Size kSkinClientSize{227, 328};
inline constexpr Size kSkinButtonSize{91, 29};
// A button's top-left corner in the expanded window's client area, exactly over its slot
// in the skin; kCollapseOffset higher while collapsed.
Point SkinButtonOrigin(SkinButton button);
// A button's rectangle in the client area (exclusive).
Rect SkinButtonRect(SkinButton button, bool expanded);

// Bitmap resource ids of a button's four faces.
struct ButtonFaces {
    int normal = 0;
    int highlighted = 0;
    int pressed = 0;
    int disabled = 0;
    friend bool operator==(const ButtonFaces&, const ButtonFaces&) = default;
};

struct ButtonLook {
    ButtonFaces faces;
    bool enabled = true;
    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// The bitmaps that draw Vardel's own window, not searched for on the screen: the skin,
// the marker and every button face.
std::set<int> PanelBitmapIds();

// `text` as it fits a line `width` pixels wide, measured by `measure`: whole when it fits,
// else its longest start that fits with "..." after it, or as much of "..." as fits.
std::string FitPanelText(const std::string& text, int32_t width, const std::function<int32_t(std::string_view)>& measure);

class SkinPanel {
public:
    // Idle AutoPlay, Play Hint, Show Hint, Collapse expanded; all enabled; expanded.
    SkinPanel();

    // Line 0..4; false and nothing changed for any other line.
    bool SetPanelText(int line, const std::string& text);
    const std::string& PanelLine(int line) const { return lines_.at(static_cast<size_t>(line)); }
    // Where each line is drawn for a client area of `client` size (client coordinates).
    static std::array<Rect, kPanelLineCount> PanelRects(Size client);

    // Running: STOP faces, Show Hint and Play Hint disabled. Idle: AUTOPLAY faces, Play
    // Hint enabled, Show Hint enabled exactly while expanded.
    void SetAutoPlayLook(bool on);
    // The Collapse button's COLLAPSE or EXPAND faces; records `expanded`.
    void SetExpandedLook(bool expanded);
    // Enables or disables one button, as the Collapse command does with Show Hint.
    void SetButtonEnabled(SkinButton button, bool enabled);

    const ButtonLook& Button(SkinButton button) const;
    bool Expanded() const { return expanded_; }

private:
    std::array<std::string, kPanelLineCount> lines_;
    std::array<ButtonLook, 4> buttons_;
    bool expanded_ = true;
};

}  // namespace vardel
