#pragma once
// The main window without a screen of its own: the cycle's window side for headless runs
// and tests. It puts a dialog-sized, top-most window (the program's default) with the
// AutoPlay button on the in-memory desktop (so window search meets it, it can cover the
// game, and a held mouse can be over the button), keeps the panel lines and button looks
// in a SkinPanel, and reads local time from the virtual clock. Single-threaded.

#include <functional>
#include <string>

#include "app/cycle_window.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/template_source.h"
#include "ui/skin_panel.h"
#include "image/cx_image.h"

namespace vardel::simrun {

class HeadlessWindow final : public CycleWindow {
public:
    // Where the dialog's client area starts on the desktop (screen coordinates).
    HeadlessWindow(sim::SimDesktop& desktop, const sim::SimClock& clock, Point topLeft);
    ~HeadlessWindow() override;
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // Called after a panel line changed its text: the line and the new text.
    void OnLineChanged(std::function<void(int line, const std::string& text)> handler) { onLineChanged_ = std::move(handler); }

    const SkinPanel& Panel() const { return panel_; }
    WindowHandle Dialog() const { return dialog_; }
    // The centre of a button on the screen.
    Point ButtonCentre(SkinButton button) const;
    // Draws the dialog as the program shows it into its window: the skin, the display
    // panel's picture, the buttons' faces and the panel lines (in a plain 5 x 7 font).
    void ShowPicture(TemplateSource& bitmaps, const CxImage& displayPanel);

    void SetPanelText(int line, const std::string& text) override;
    void SetAutoPlayLook(bool on) override { panel_.SetAutoPlayLook(on); }
    void SetExpandedLook(bool expanded) override { panel_.SetExpandedLook(expanded); }
    bool CursorOverAutoPlayButton() const override;
    LocalSeconds LocalNow() const override;
    std::optional<Rect> OwnWindowRect() const override;
    Size CollapsedSize() const override;
    bool MoveOwnWindow(Point topLeft, bool collapse) override;

private:
    sim::SimDesktop& desktop_;
    const sim::SimClock& clock_;
    SkinPanel panel_;
    WindowHandle dialog_{};
    WindowHandle autoPlayButton_{};
    bool collapsed_ = false;
    std::function<void(int, const std::string&)> onLineChanged_;
};

}  // namespace vardel::simrun
