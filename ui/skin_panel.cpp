/*
 * Keeps the main window's text lines and button looks, and computes where both belong in the
 * client area. Setters only change stored state and request no repaint, so the caller has to
 * redraw. Button positions are fixed offsets from the top, shifted up while collapsed, whereas
 * text lines are measured from the bottom and right edges.
 */
#include "ui/skin_panel.h"

#include "ui/display.h"

namespace vardel {
namespace {

// Each set is in the order normal, highlighted, pressed, disabled.
constexpr ButtonFaces kAutoPlayIdleFaces{150, 151, 152, 164};
constexpr ButtonFaces kAutoPlayRunningFaces{153, 154, 155, 159};
constexpr ButtonFaces kPlayHintFaces{144, 145, 146, 162};
constexpr ButtonFaces kShowHintFaces{147, 148, 149, 163};
constexpr ButtonFaces kCollapseExpandedFaces{138, 139, 140, 160};
constexpr ButtonFaces kCollapseCollapsedFaces{141, 142, 143, 161};

constexpr int kFirstButtonId = static_cast<int>(SkinButton::AutoPlay);

// Maps control ids 1003..1006 to array slots 0..3. This relies on the ids being consecutive with
// AutoPlay the lowest.
size_t IndexOf(SkinButton button) { return static_cast<size_t>(static_cast<int>(button) - kFirstButtonId); }

}  // namespace

Point SkinButtonOrigin(SkinButton button) {
    switch (button) {
        case SkinButton::ShowHint: return {13, 239};
        case SkinButton::PlayHint: return {13, 271};
        case SkinButton::AutoPlay: return {124, 239};
        case SkinButton::Collapse: return {124, 271};
    }
    return {};
}

Rect SkinButtonRect(SkinButton button, bool expanded) {
    Point o = SkinButtonOrigin(button);
    // The collapsed window starts at skin row 232, so the button rows at 239 and 271 move to 7 and
    // 39.
    if (!expanded) o.y -= kCollapseOffset;
    return Rect{o.x, o.y, o.x + kSkinButtonSize.width, o.y + kSkinButtonSize.height};
}

std::set<int> PanelBitmapIds() {
    std::set<int> ids{kSkinBitmapId, kMarkerBitmapId};
    for (const ButtonFaces& faces : {kAutoPlayIdleFaces, kAutoPlayRunningFaces, kPlayHintFaces, kShowHintFaces,
                                     kCollapseExpandedFaces, kCollapseCollapsedFaces}) {
        // A new face set must be added to this loop's list as well, or its ids will be absent from
        // the result.
        ids.insert({faces.normal, faces.highlighted, faces.pressed, faces.disabled});
    }
    return ids;
}

SkinPanel::SkinPanel() {
    buttons_[IndexOf(SkinButton::AutoPlay)] = ButtonLook{kAutoPlayIdleFaces, true};
    buttons_[IndexOf(SkinButton::ShowHint)] = ButtonLook{kShowHintFaces, true};
    buttons_[IndexOf(SkinButton::PlayHint)] = ButtonLook{kPlayHintFaces, true};
    buttons_[IndexOf(SkinButton::Collapse)] = ButtonLook{kCollapseExpandedFaces, true};
}

bool SkinPanel::SetPanelText(int line, const std::string& text) {
    if (line < 0 || line >= kPanelLineCount) return false;
    lines_[static_cast<size_t>(line)] = text;
    return true;
}

std::array<Rect, kPanelLineCount> SkinPanel::PanelRects(Size client) {
    const int32_t w = client.width;
    const int32_t h = client.height;
    // Lines 0 and 1 on the status strip at the bottom, 2 to 4 on the statistics panel
    // above the buttons (out of sight above the client area while collapsed).
    return {Rect{9, h - 20, w - 75, h - 3},            // status
            Rect{w - 59, h - 20, w, h - 5},            // auto-play time
            Rect{w - 218, h - 130, w - 116, h - 117},  // games
            Rect{w - 115, h - 130, w - 5, h - 117},    // best score
            Rect{w - 218, h - 117, w - 5, h - 102}};   // tokens
}

// Reads expanded_, so on a change of both, call SetExpandedLook first. AutoPlay itself stays as
// enabled as it was, so a running state can still be ended with it.
void SkinPanel::SetAutoPlayLook(bool on) {
    buttons_[IndexOf(SkinButton::AutoPlay)].faces = on ? kAutoPlayRunningFaces : kAutoPlayIdleFaces;
    buttons_[IndexOf(SkinButton::ShowHint)].enabled = !on && expanded_;
    buttons_[IndexOf(SkinButton::PlayHint)].enabled = !on;
}

// Leaves Show Hint's enabled state alone; the caller adjusts it with SetButtonEnabled or
// SetAutoPlayLook.
void SkinPanel::SetExpandedLook(bool expanded) {
    expanded_ = expanded;
    buttons_[IndexOf(SkinButton::Collapse)].faces = expanded ? kCollapseExpandedFaces : kCollapseCollapsedFaces;
}

// The checked access throws std::out_of_range for a value outside the four ids.
void SkinPanel::SetButtonEnabled(SkinButton button, bool enabled) { buttons_.at(IndexOf(button)).enabled = enabled; }

const ButtonLook& SkinPanel::Button(SkinButton button) const { return buttons_.at(IndexOf(button)); }

std::string FitPanelText(const std::string& text, int32_t width, const std::function<int32_t(std::string_view)>& measure) {
    if (measure(text) <= width) return text;
    constexpr std::string_view kEllipsis = "...";
    // Tries ever shorter starts, down to keep = 0, which is "..." alone. With every character one
    // unit wide and a width of 6, "Status text" becomes "Sta...".
    for (size_t keep = text.size(); keep-- > 0;) {
        std::string cut = text.substr(0, keep) + std::string(kEllipsis);
        if (measure(cut) <= width) return cut;
    }
    // Reached only when not even the full "..." fits: a width of 2 units leaves "..", and a width
    // of 0 leaves an empty string.
    std::string_view dots = kEllipsis;
    while (!dots.empty() && measure(dots) > width) dots.remove_suffix(1);
    return std::string(dots);
}

}  // namespace vardel
