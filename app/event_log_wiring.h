#pragma once
// Connects the main cycle to Vardel.log: its events, and each change of the status line.
// UI thread only.

#include <string>

#include "app/cycle_window.h"
#include "app/event_log.h"
#include "app/main_cycle.h"

namespace vardel {

// Auto-play on and off (with the reason), every counted end panel, our window moved aside,
// every refused press and every press whose cursor did not arrive go to `log`, which must
// outlive the cycle that holds the events.
MainCycle::Events LogEvents(EventLog& log);

// How long a notice keeps line 0 from the cycle's own status texts.
inline constexpr LocalSeconds kNoticeSeconds = 10;

// The cycle's window with the status line logged: every call goes on to `window`, and a
// line 0 text that differs from the one before is logged as "status". Both must outlive
// this object.
class StatusLoggingWindow final : public CycleWindow {
public:
    StatusLoggingWindow(CycleWindow& window, EventLog& log) : window_(window), log_(log) {}

    void SetPanelText(int line, const std::string& text) override;
    // Shows `text` in line 0 and keeps it there for kNoticeSeconds: the status texts that
    // come meanwhile are not shown (the monitor tick writes its own again afterwards).
    void ShowNotice(const std::string& text);
    void SetAutoPlayLook(bool on) override { window_.SetAutoPlayLook(on); }
    void SetExpandedLook(bool expanded) override { window_.SetExpandedLook(expanded); }
    bool CursorOverAutoPlayButton() const override { return window_.CursorOverAutoPlayButton(); }
    LocalSeconds LocalNow() const override { return window_.LocalNow(); }
    std::optional<Rect> OwnWindowRect() const override { return window_.OwnWindowRect(); }
    Size CollapsedSize() const override { return window_.CollapsedSize(); }
    bool MoveOwnWindow(Point topLeft, bool collapse) override { return window_.MoveOwnWindow(topLeft, collapse); }

private:
    CycleWindow& window_;
    EventLog& log_;
    std::string status_;  // line 0 as last written; empty until first written
    LocalSeconds noticeUntil_ = 0;
    bool noticeShown_ = false;
};

}  // namespace vardel
