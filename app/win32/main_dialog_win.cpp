#include "app/win32/main_dialog_win.h"

#include <mmsystem.h>
#include <shellapi.h>

#include "app/win32/about_dialog_win.h"
#include "app/win32/diagnostics_facts_win.h"
#include "app/cycle_state.h"
#include "app/win32/local_time_win.h"
#include "app/win32/window_dpi_win.h"
#include "platform/utf8.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/program_folders_win.h"
#include "platform/win32/wide_text_win.h"
#include "res/win32/vardel_ids.h"
#include "settings/win32/program_options_win.h"
#include "res/win32/vardel_texts.h"
#include "settings/settings.h"
#include "ui/win32/buffer_dc_win.h"

namespace vardel::win32 {
namespace {

static_assert(IDC_AUTOPLAY == static_cast<int>(SkinButton::AutoPlay) &&
              IDC_SHOW_HINT == static_cast<int>(SkinButton::ShowHint) &&
              IDC_PLAY_HINT == static_cast<int>(SkinButton::PlayHint) &&
              IDC_COLLAPSE == static_cast<int>(SkinButton::Collapse));

constexpr UINT kHideToTrayDelayMs = 100;
// The display control's place above 96 pixels an inch: the skin's panel.
constexpr Point kHighResolutionDisplayOrigin{8, 11};
constexpr Size kHighResolutionDisplaySize{220, 180};
constexpr UINT kTrayMenuFlags = TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON;  // 0x2A
constexpr UINT kContextMenuMessage = WM_CONTEXTMENU;                                 // 0x7B

HICON LoadSizedIcon(HINSTANCE instance, int id, int size) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}


// The window that takes input over `owner`, which a modal dialog has disabled: the
// enabled window `owner` owns, or the one that window owns in turn while it is disabled
// itself (the options dialog's file dialog); null when there is none. This thread's
// windows only.
HWND TopOwnedWindow(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto& s = *reinterpret_cast<Search*>(data);
            if (GetWindow(window, GW_OWNER) != s.owner || !IsWindowVisible(window)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found || IsWindowEnabled(search.found)) return search.found;
    const HWND deeper = TopOwnedWindow(search.found);
    return deeper ? deeper : search.found;
}

}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(HINSTANCE instance, Win32Platform& platform)
    : CSkinDialog(instance, IDD_MAIN, kSkinBitmapId),
      platform_(platform),
      log_(utf8::PathFromUtf8(platform.settings.OwnFilesDirectory()), [] { return LogTime{LocalSecondsNow(), GetTickCount()}; }),
      assistant_(platform.ports, *this,
                 Assistant::Options{
                     .log = &log_,
                     .files = Assistant::ProgramFiles{platform.settings.ExecutableDirectory(),
                                                      utf8::PathFromUtf8(platform.settings.OwnFilesDirectory()),
                                                      [&platform] {
                                                          return ReadDiagnosticsFacts(
                                                              utf8::PathFromUtf8(platform.settings.OwnFilesDirectory()));
                                                      }},
                     .repaint = [this] { displayWindow_.Invalidate(); }}),
      displayWindow_(instance, assistant_.display),
      windowIcon_(LoadIconW(instance, MAKEINTRESOURCEW(IDI_VARDEL))) {}

void CBaseTemplateDlg::SetPanelText(int line, const std::string& text) { SetPanelText(line, text, true); }

void CBaseTemplateDlg::SetAutoPlayLook(bool on) { CSkinDialog::SetAutoPlayLook(on); }

void CBaseTemplateDlg::SetExpandedLook(bool expanded) { CSkinDialog::SetExpandedLook(expanded); }

bool CBaseTemplateDlg::CursorOverAutoPlayButton() const {
    POINT cursor{};
    return GetCursorPos(&cursor) && WindowFromPoint(cursor) == ButtonWindow(SkinButton::AutoPlay);
}

LocalSeconds CBaseTemplateDlg::LocalNow() const { return LocalSecondsNow(); }

std::optional<Rect> CBaseTemplateDlg::OwnWindowRect() const {
    RECT r{};
    if (!IsWindowVisible(Handle()) || IsIconic(Handle()) || !GetWindowRect(Handle(), &r)) return std::nullopt;
    return Rect{r.left, r.top, r.right, r.bottom};
}

Size CBaseTemplateDlg::CollapsedSize() const {
    const std::optional<Rect> r = OwnWindowRect();
    if (!r) return {};
    return Size{r->Width(), r->Height() - (Expanded() ? kCollapseDistance : 0)};
}

bool CBaseTemplateDlg::MoveOwnWindow(Point topLeft, bool collapse) {
    if (collapse && Expanded()) Collapse();
    return SetWindowPos(Handle(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

std::optional<INT_PTR> CBaseTemplateDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
        OnTaskbarCreated();
        return Answer(0);
    }
    switch (message) {
        case WM_INITDIALOG: OnInitDialog(); return TRUE;
        case WM_COMMAND: return OnCommand(LOWORD(wParam));
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE && userSettings.minimizeToTray)
                platform_.timers.Arm(timer_ids::kHideToTray, kHideToTrayDelayMs, [this] { OnHideToTray(); });
            return std::nullopt;  // the minimise itself proceeds
        case kTrayCallbackMessage:
            OnTrayCallback(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
            return Answer(0);
        case WM_CLOSE: Close(); return TRUE;
        case WM_PAINT:
            if (!IsIconic(Handle())) break;
            PaintMinimised();
            return Answer(0);
        case WM_QUERYDRAGICON: return reinterpret_cast<INT_PTR>(windowIcon_);
        case WM_DPICHANGED:
            if (lParam == 0) break;
            OnDpiChanged((LOWORD(wParam) + HIWORD(wParam)) / 2, *reinterpret_cast<const RECT*>(lParam));
            return Answer(0);
        default: break;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam);
}

void CBaseTemplateDlg::OnInitDialog() {
    KeepDialogLayoutOnDpiChange(Handle());
    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
    InitSkin();
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon_));
    smallIcon_ = OwnedIcon{LoadSizedIcon(Instance(), IDI_VARDEL, GetSystemMetrics(SM_CXSMICON))};
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_ ? smallIcon_.get() : windowIcon_));
    displayWindow_.Attach(GetDlgItem(Handle(), IDC_DISPLAY));
    // The dialog manager lays the template out at the start's resolution. At 96 pixels an
    // inch its place for the display control is the one to keep; started higher, that
    // place has grown with the font, and the 96-pixel place is the skin's panel, which is
    // what the template's rectangle makes with the dialog's font at 96.
    standardDisplayRect_ = WindowResolution(Handle()) <= kStandardResolution
                               ? ControlRect(IDC_DISPLAY)
                               : RECT{kHighResolutionDisplayOrigin.x, kHighResolutionDisplayOrigin.y,
                                      kHighResolutionDisplayOrigin.x + kHighResolutionDisplaySize.width,
                                      kHighResolutionDisplayOrigin.y + kHighResolutionDisplaySize.height};
    playIcon_ = OwnedIcon{LoadSizedIcon(Instance(), IDI_PLAY, 16)};
    folderIcon_ = OwnedIcon{LoadSizedIcon(Instance(), IDI_FOLDER, 16)};
    const OwnFilesFolder& ownFiles = ChosenOwnFilesFolder();
    assistant_.LoadAtStart(LoggedFolders{ownFiles.path, ownFiles.path, ownFiles.besideProgram});
    ApplyTopMost();
    PlayStartSound();
    tray_.Fill(Handle(), windowIcon_);
    LayOutButtons();
    FitToScreenResolution(WindowResolution(Handle()));
    // Enter acts as Show Hint, also once the buttons are owner-drawn.
    SendMessageW(Handle(), DM_SETDEFID, IDC_SHOW_HINT, 0);
    assistant_.Start(FromHwnd(Handle()));
}

std::optional<INT_PTR> CBaseTemplateDlg::OnCommand(int id) {
    switch (id) {
        case IDC_AUTOPLAY: assistant_.cycle.OnAutoPlay(); return TRUE;
        case IDC_SHOW_HINT: assistant_.cycle.OnShowHint(); return TRUE;
        case IDC_PLAY_HINT: assistant_.cycle.OnPlayHint(); return TRUE;
        case IDC_COLLAPSE: Collapse(); return TRUE;
        case ID_PROGRAM_OPTIONS:
        case ID_TRAY_OPTIONS: OpenOptions(); return TRUE;
        case ID_SAVE_DIAGNOSTICS: assistant_.SaveDiagnostics(); return TRUE;
        case ID_ABOUT: CAboutDlg(Instance(), ChosenOwnFilesFolder()).RunModal(Handle()); return TRUE;
        case ID_TOPICS: ShellExecuteA(nullptr, "open", VARDEL_TOPICS_URL, nullptr, nullptr, SW_SHOWNORMAL); return TRUE;
        case ID_TRAY_RESTORE: Restore(); return TRUE;
        case ID_APP_EXIT: PostMessageW(Handle(), WM_CLOSE, 0, 0); return TRUE;
        case IDCANCEL: Close(); return TRUE;  // Escape
        case IDOK: return TRUE;               // Enter with Show Hint disabled: nothing
        default: return std::nullopt;
    }
}

void CBaseTemplateDlg::LayOutButtons() {
    const int32_t shift = Expanded() ? 0 : -kCollapseDistance;
    for (SkinButton button : kSkinButtons) {
        const Point slot = SkinButtonOrigin(button);
        MoveWindow(ButtonWindow(button), slot.x, slot.y + shift, kSkinButtonSize.width, kSkinButtonSize.height, TRUE);
    }
}

// The skin is a bitmap at 1:1 in physical pixels, so the window is sized for its client
// area to be the skin (less the collapsed rows), whatever the frame, caption and menu bar
// take at the window's resolution: the panel lines, placed from the client's size, then
// sit on the places the skin draws for them. Above 96 pixels an inch the display control
// goes to its fixed pixel place, as the dialog units have grown it with the font.
void CBaseTemplateDlg::FitToScreenResolution(int resolution) {
    const HWND display = GetDlgItem(Handle(), IDC_DISPLAY);
    if (resolution > kStandardResolution) {
        MoveWindow(display, kHighResolutionDisplayOrigin.x, kHighResolutionDisplayOrigin.y,
                   kHighResolutionDisplaySize.width, kHighResolutionDisplaySize.height, TRUE);
    } else {
        const RECT& r = standardDisplayRect_;
        MoveWindow(display, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    FitClientToSkin();
}

void CBaseTemplateDlg::FitClientToSkin() {
    const Size skin = SkinSize();
    if (skin.width <= 0 || skin.height <= 0 || IsIconic(Handle())) return;
    const Size wanted{skin.width, skin.height - (Expanded() ? 0 : kCollapseDistance)};
    // A second pass when the new width has made the menu bar wrap or unwrap.
    for (int pass = 0; pass < 2; ++pass) {
        RECT outer{};
        RECT client{};
        if (!GetWindowRect(Handle(), &outer) || !GetClientRect(Handle(), &client)) return;
        if (client.right == wanted.width && client.bottom == wanted.height) return;
        const int width = outer.right - outer.left - client.right + wanted.width;
        const int height = outer.bottom - outer.top - client.bottom + wanted.height;
        if (!SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) return;
    }
}

// A new resolution moves nothing inside the window: the buttons stay on their slots, and
// the window, at the place the system suggests, takes its frame for the new resolution
// around the skin.
void CBaseTemplateDlg::OnDpiChanged(int resolution, const RECT& suggested) {
    LayOutButtons();
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitToScreenResolution(resolution);
}

void CBaseTemplateDlg::ApplyTopMost() {
    if (userSettings.alwaysOnTop) SetForegroundWindow(Handle());
    SetTopMostFromSettings();
}

void CBaseTemplateDlg::SetTopMostFromSettings() {
    SetWindowPos(Handle(), userSettings.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CBaseTemplateDlg::PlayStartSound() const {
    if (!userSettings.playSoundOnStart2 || userSettings.soundFile.empty()) return;
    const std::string path = ResolveSoundPath(platform_.settings.ExecutableDirectory(), userSettings.soundFile);
    // No default sound in its place: a missing file plays nothing.
    sndPlaySoundW(Wide(path).c_str(), SND_ASYNC | SND_NODEFAULT);
}

void CBaseTemplateDlg::Collapse() {
    RECT window{};
    if (!GetWindowRect(Handle(), &window)) return;
    SetCollapseOffset(kCollapseOffset);
    const bool collapsing = Expanded();
    const int32_t shift = collapsing ? -kCollapseDistance : kCollapseDistance;
    ShowWindow(GetDlgItem(Handle(), IDC_DISPLAY), collapsing ? SW_HIDE : SW_SHOW);
    for (SkinButton button : kSkinButtons) {
        const RECT rect = ControlRect(static_cast<int>(button));
        MoveWindow(ButtonWindow(button), rect.left, rect.top + shift, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, window.bottom - window.top + shift,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnableButton(SkinButton::ShowHint, !collapsing && !cycleState.autoPlay);
    SetWindowTextW(ButtonWindow(SkinButton::Collapse), collapsing ? L"Expand" : L"Collapse");
    SetExpanded(!collapsing);
    SetExpandedLook(!collapsing);
    log_.Window(collapsing ? WindowChange::Collapsed : WindowChange::Expanded);
}

// Hidden only with an icon there to bring the window back.
void CBaseTemplateDlg::OnHideToTray() {
    platform_.timers.Kill(timer_ids::kHideToTray);
    if (!tray_.Add()) {
        log_.Failure("the tray icon could not be added; the window stays on the taskbar");
        return;
    }
    ShowWindow(Handle(), SW_HIDE);
    log_.Window(WindowChange::Tray);
}

// A new taskbar (the shell restarted) has lost the icon of a window hidden to the tray.
void CBaseTemplateDlg::OnTaskbarCreated() {
    if (!tray_.Shown() || tray_.AddAgain()) return;
    log_.Failure("the tray icon could not be added again; the window is shown");
    Restore();
}

void CBaseTemplateDlg::OnTrayCallback(UINT iconId, UINT mouseMessage) {
    if (iconId != kTrayIconId) return;
    switch (mouseMessage) {
        case kContextMenuMessage:
        case WM_RBUTTONDOWN: ShowTrayMenu(); return;
        case WM_LBUTTONDBLCLK:
            Restore();
            SetForegroundWindow(Handle());
            return;
        default: return;
    }
}

void CBaseTemplateDlg::ShowTrayMenu() {
    POINT cursor{};
    if (!GetCursorPos(&cursor)) return;
    SetForegroundWindow(Handle());
    const OwnedMenu menu{LoadMenuW(Instance(), MAKEINTRESOURCEW(IDM_TRAY))};
    if (!menu) return;
    if (const HMENU popup = GetSubMenu(menu.get(), 0))
        TrackPopupMenu(popup, kTrayMenuFlags, cursor.x, cursor.y, 0, Handle(), nullptr);
    // Lets the menu close when the user clicks elsewhere.
    PostMessageW(Handle(), WM_NULL, 0, 0);
}

void CBaseTemplateDlg::Restore() {
    ShowWindow(Handle(), SW_RESTORE);
    tray_.Delete();
    log_.Window(WindowChange::Restored);
}

void CBaseTemplateDlg::OpenOptions() {
    // A modal dialog of the program's disables this window, but the tray menu still
    // answers: the dialog that is open comes forward instead of a second one.
    if (!IsWindowEnabled(Handle())) {
        if (const HWND open = TopOwnedWindow(Handle())) SetForegroundWindow(open);
        return;
    }
    if (!RunProgramOptions(Instance(), Handle(), playIcon_.get(), folderIcon_.get())) return;
    assistant_.cycle.ReloadSettings();
    log_.SettingsSaved(true);
    SetTopMostFromSettings();
}

void CBaseTemplateDlg::Close() {
    tray_.Delete();
    EndDialog(Handle(), IDCANCEL);
}

void CBaseTemplateDlg::PaintMinimised() {
    PaintContext paint(Handle());
    const HDC dc = paint.get();
    RECT client{};
    if (!dc || !GetClientRect(Handle(), &client)) return;
    SendMessageW(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, windowIcon_);
}

}  // namespace vardel::win32
