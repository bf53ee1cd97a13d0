/*
 * Stands in for the program's dialog with two windows on the simulated desktop, the dialog and its
 * AutoPlay button, and keeps their looks in a SkinPanel. Text and look changes go into the panel
 * only; ShowPicture turns that state into pixels when it is called. Positions are read back from
 * the desktop when needed, while collapsed_ alone records which button layout applies. The desktop
 * and clock are held by reference and must outlive the window.
 */
#include "tools/sim/headless_window.h"

#include <cctype>

#include "practice/canvas.h"
#include "ui/display.h"

namespace vardel::simrun {
namespace {

constexpr Size kDialogSize = kSkinClientSize;

// SkinButtonRect takes the expanded state, hence the negation. Its result is relative to the
// dialog and is shifted here to screen coordinates.
Rect ButtonRect(Point dialogTopLeft, SkinButton button, bool collapsed) {
    const Rect r = SkinButtonRect(button, !collapsed);
    return Rect{dialogTopLeft.x + r.left, dialogTopLeft.y + r.top, dialogTopLeft.x + r.right, dialogTopLeft.y + r.bottom};
}

}  // namespace

HeadlessWindow::HeadlessWindow(sim::SimDesktop& desktop, const sim::SimClock& clock, Point topLeft)
    : desktop_(desktop), clock_(clock) {
    sim::SimWindowSpec spec{"Vardel", "#32770",
                            Rect{topLeft.x, topLeft.y, topLeft.x + kDialogSize.width, topLeft.y + kDialogSize.height}};
    spec.topMost = true;
    dialog_ = desktop_.CreateTopLevel(spec);
    autoPlayButton_ = desktop_.CreateChild(dialog_, {"AutoPlay", "Button", ButtonRect(topLeft, SkinButton::AutoPlay, false)});
}

HeadlessWindow::~HeadlessWindow() {
    // The dialog may already have been closed on the desktop, so it is closed here only if it
    // still exists.
    if (desktop_.IsWindow(dialog_)) desktop_.Close(dialog_);
}

Point HeadlessWindow::ButtonCentre(SkinButton button) const {
    // If the dialog is gone, the centre is worked out as if it stood at the desktop's origin.
    const Rect dialog = desktop_.OuterRect(dialog_).value_or(Rect{});
    return ButtonRect(Point{dialog.left, dialog.top}, button, collapsed_).Centre();
}

void HeadlessWindow::SetPanelText(int line, const std::string& text) {
    // Must be worked out before SetPanelText overwrites the old text. The range test comes first
    // so that PanelLine is never asked for a line outside the panel.
    const bool changed = line >= 0 && line < kPanelLineCount && panel_.PanelLine(line) != text;
    if (panel_.SetPanelText(line, text) && changed && onLineChanged_) onLineChanged_(line, text);
}

void HeadlessWindow::ShowPicture(TemplateSource& bitmaps, const CxImage& displayPanel) {
    practice::Canvas dialog = practice::Canvas::FromImage(bitmaps.Get(kSkinBitmapId));
    dialog.Paste(practice::Canvas::FromImage(displayPanel), kDisplaySkinOrigin.x, kDisplaySkinOrigin.y);
    // The faces are pasted after the skin and the display picture, so they lie on top of both, and
    // the text is drawn last of all.
    for (SkinButton button : {SkinButton::AutoPlay, SkinButton::PlayHint, SkinButton::ShowHint, SkinButton::Collapse}) {
        const ButtonLook& look = panel_.Button(button);
        const CxImage& face = bitmaps.Get(look.enabled ? look.faces.normal : look.faces.disabled);
        const Point at = SkinButtonOrigin(button);
        dialog.Paste(practice::Canvas::FromImage(face), at.x, at.y);
        if (button == SkinButton::AutoPlay) desktop_.SetPicture(autoPlayButton_, face);  // a window of its own
    }
    const practice::Pen pen(dialog, Point{0, 0});
    const auto rects = SkinPanel::PanelRects(kDialogSize);
    for (int line = 0; line < kPanelLineCount; ++line) {
        std::string text = panel_.PanelLine(line);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // the font has capitals only
        const Rect& r = rects[static_cast<size_t>(line)];
        // Each character takes 6 pixels, the 5 of its glyph and a gap of 1, so ten characters
        // measure 60.
        const auto measure = [](std::string_view t) { return static_cast<int32_t>(6 * t.size()); };
        pen.Text(r.left, r.top + 4, FitPanelText(text, r.Width(), measure), MakeColour(0, 0, 0));
    }
    desktop_.SetPicture(dialog_, dialog.ToImage());
}

bool HeadlessWindow::CursorOverAutoPlayButton() const {
    return desktop_.WindowAt(desktop_.CursorPosition()) == autoPlayButton_;
}

std::optional<Rect> HeadlessWindow::OwnWindowRect() const { return desktop_.OuterRect(dialog_); }

Size HeadlessWindow::CollapsedSize() const {
    return Size{kDialogSize.width, kDialogSize.height - kCollapseOffset};
}

bool HeadlessWindow::MoveOwnWindow(Point topLeft, bool collapse) {
    // A closed dialog is refused here, which is also what allows OuterRect to be dereferenced
    // below.
    if (!desktop_.IsWindow(dialog_)) return false;
    // Collapsing happens once; a later request with collapse set only moves the window, otherwise
    // it would lose the same rows again.
    if (collapse && !collapsed_) {
        // As the program collapses: the window loses the rows above the buttons, which move up with it.
        collapsed_ = true;
        const Rect r = *desktop_.OuterRect(dialog_);
        // Only the bottom edge changes, which gives the height that CollapsedSize reports. The
        // button is then placed from the old top left corner, because the move comes afterwards.
        desktop_.SetRect(dialog_, Rect{r.left, r.top, r.right, r.bottom - kCollapseOffset});
        desktop_.SetRect(autoPlayButton_, ButtonRect(Point{r.left, r.top}, SkinButton::AutoPlay, true));
        panel_.SetExpandedLook(false);
    }
    desktop_.Move(dialog_, topLeft);
    return true;
}

// Milliseconds are cut to whole seconds: 1999 gives 1. Local time therefore starts at 0 with the
// virtual clock.
LocalSeconds HeadlessWindow::LocalNow() const { return static_cast<LocalSeconds>(clock_.Elapsed() / 1000); }

}  // namespace vardel::simrun
