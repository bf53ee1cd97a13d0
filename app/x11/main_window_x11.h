#pragma once
// The main window of the Linux program: the skinned X11 window that lives as long as the
// process. It owns the assistant (app/assistant.h) and its log, starts the assistant,
// and carries the Collapse command and the saving of what Vardel sees (Ctrl+S, and once
// by itself when a press finds no game). Settings are read at start and again whenever
// Quorin.ini changes on disk (no options dialog or tray here: the file is edited by
// hand); closing the window (or Escape) ends the program. UI thread only.

#include <filesystem>
#include <optional>

// Before Xlib, whose RootWindow macro would rewrite the declaration of the same name.
#include "locate/window_search.h"

#include "app/assistant.h"
#include "app/event_log.h"
#include "platform/x11/x11_platform.h"
#include "ui/x11/skin_window_x11.h"

namespace vardel::x11 {

class MainWindow final : public CycleWindow {
public:
    explicit MainWindow(X11Platform& platform);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window and runs the program until the window closes; the exit status.
    int Run();

    void SetPanelText(int line, const std::string& text) override;
    void SetAutoPlayLook(bool on) override;
    void SetExpandedLook(bool expanded) override;
    bool CursorOverAutoPlayButton() const override;
    LocalSeconds LocalNow() const override;
    std::optional<Rect> OwnWindowRect() const override;
    Size CollapsedSize() const override;
    bool MoveOwnWindow(Point topLeft, bool collapse) override;

private:
    void OnCommand(SkinButton button);
    void Collapse();
    void Close();
    // Reads the settings again when Quorin.ini's time of change is not the one last seen
    // (the file made, changed or removed), as the Windows program does after its options
    // dialog's OK. Once a second.
    void WatchSettings();
    std::optional<std::filesystem::file_time_type> SettingsFileTime() const;
    WindowHandle Handle() const;

    X11Platform& platform_;
    // Vardel.log in the program's state folder; lives longer than everything that writes
    // to it.
    EventLog log_;
    // With the replacements of the bitmaps/ folder beside Quorin.ini, and "Save what Vardel
    // sees" into the state folder.
    Assistant assistant_;
    // Destroyed before the assistant's display it paints.
    SkinWindow window_;
    std::optional<std::filesystem::file_time_type> settingsTime_;
};

}  // namespace vardel::x11
