#include "app/event_log_wiring.h"

#include "app/statistics.h"

namespace vardel {

MainCycle::Events LogEvents(EventLog& log) {
    MainCycle::Events events;
    events.autoPlayStarted = [&log] { log.AutoPlayOn(); };
    events.autoPlayStopped = [&log](StopReason reason) { log.AutoPlayOff(reason); };
    events.endScreenCounted = [&log](const CountedEndScreen& counted) { log.EndPanel(counted); };
    events.windowMovedAside = [&log](const Rect& rect, bool collapsed) { log.WindowAside(rect, collapsed); };
    events.pressRefused = [&log](Point at, const std::string& cover) { log.PressRefused(at, cover); };
    events.cursorNotArrived = [&log](Point at, Point cursor) { log.CursorNotArrived(at, cursor); };
    events.zoomTended = [&log](const ZoomTending& tending, const std::string& name, bool sent) { log.Zoom(tending, name, sent); };
    events.zoomNeeded = [&log](const ZoomTending& tending) { log.ZoomNeeded(tending); };
    events.pageChanged = [&log](GameScreen::PageChange change) { log.PageChanged(change); };
    return events;
}

void StatusLoggingWindow::SetPanelText(int line, const std::string& text) {
    // The text is dropped, not queued, and status_ keeps the notice, so the next status after the
    // hold counts as a change. Other lines pass through.
    if (line == kStatusLine && noticeShown_ && window_.LocalNow() < noticeUntil_) return;
    window_.SetPanelText(line, text);
    // An unchanged text has still been passed to the window; only the log entry is left out.
    if (line != kStatusLine || text == status_) return;
    status_ = text;
    log_.Status(text);
}

void StatusLoggingWindow::ShowNotice(const std::string& text) {
    // Lifts an earlier notice's hold first, or SetPanelText would drop the new one.
    noticeShown_ = false;
    SetPanelText(kStatusLine, text);
    noticeShown_ = true;
    noticeUntil_ = window_.LocalNow() + kNoticeSeconds;
}

}  // namespace vardel
