/*
 * Runs the options dialog as a modal window around an OptionsForm. A message goes to a handler,
 * which reads the controls into the form where their contents matter, lets the form apply its
 * rules, and shows the form again when other controls may have changed. The form is therefore
 * current only after a read, and the window only after ShowForm. OK writes the form to the
 * settings file and closes the dialog only if that succeeded.
 */
#include "settings/win32/program_options_win.h"

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <string>

#include "platform/win32/dialog_base_win.h"
#include "platform/win32/settings_file_win.h"
#include "platform/win32/wide_text_win.h"
#include "settings/options_form.h"
#include "settings/settings.h"
#include "settings/win32/program_options_ids.h"

namespace vardel::win32 {
namespace {

// Every control the code reads, writes or enables.
constexpr int kDialogControls[] = {
    IDC_OPTIONS_ALWAYS_ON_TOP, IDC_OPTIONS_ALWAYS_HINT, IDC_OPTIONS_MINIMIZE_TO_TRAY, IDC_OPTIONS_ALWAYS_PLAY_AGAIN,
    IDC_OPTIONS_PLAY_TIME,     IDC_OPTIONS_PLAY_SOUND,  IDC_OPTIONS_SOUND_FILE,       IDC_OPTIONS_SOUND_TEST,
    IDC_OPTIONS_BROWSE,        IDC_OPTIONS_SPEED_GROUP, IDC_OPTIONS_SPEED,            IDC_OPTIONS_ADVENTURE,
    IDC_OPTIONS_SURVIVAL,      IDC_OPTIONS_DEFAULT,     IDC_OPTIONS_SAVE_FAILED,      IDOK,
    IDCANCEL,
};

// The dialog of one modal run, on RunProgramOptions' stack. Its form is a copy of the
// settings.
class CProgramOptions final : public DialogBase {
public:
    // The form copies userSettings here, so edits stay in the dialog and Cancel has nothing to
    // undo.
    CProgramOptions(HINSTANCE instance, HICON playIcon, HICON folderIcon)
        : DialogBase(instance, IDD_PROGRAM_OPTIONS), playIcon_(playIcon), folderIcon_(folderIcon), form_(userSettings) {}

private:
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void OnCommand(int id, int notification);
    void OnSpeedMoved();
    void OnOk();
    void OnSoundTest();
    void OnBrowse();

    OptionsFields ReadControls() const;
    void ShowForm();
    void ShowSpeedCaption(int playSpeed);
    void ShowSaveFailure(const std::string& path);
    bool Checked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) { CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED); }
    LRESULT SendToControl(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
        return SendDlgItemMessageW(Handle(), id, message, wParam, lParam);
    }

    HICON playIcon_;
    HICON folderIcon_;
    Win32SettingsFile settingsFile_;
    OptionsForm form_;
};

std::optional<INT_PTR> CProgramOptions::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: OnInitDialog(); return TRUE;
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
        case WM_HSCROLL:
            // A trackbar reports its moves as WM_HSCROLL with its own handle in lParam; the
            // comparison leaves out other scroll sources.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(Handle(), IDC_OPTIONS_SPEED)) OnSpeedMoved();
            return std::nullopt;
        default: return std::nullopt;
    }
}

void CProgramOptions::OnInitDialog() {
    // A resource script without one of the controls would leave the dialog half-working.
    for (const int id : kDialogControls) {
        if (!GetDlgItem(Handle(), id)) {
            // The result -1 differs from IDOK, so RunProgramOptions returns false.
            EndDialog(Handle(), -1);
            return;
        }
    }
    // Added in array order, because the selected index is itself the stored play time. The list
    // must keep that order: sorting it would change what each index means.
    for (const char* item : kPlayTimeItems) {
        // Both failure results, CB_ERR (-1) and CB_ERRSPACE (-2), are below zero.
        if (SendDlgItemMessageA(Handle(), IDC_OPTIONS_PLAY_TIME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item)) < 0) {
            EndDialog(Handle(), -1);
            return;
        }
    }
    SendToControl(IDC_OPTIONS_SPEED, TBM_SETRANGE, FALSE, MAKELPARAM(kFastestPlaySpeed, kSlowestPlaySpeed));
    SendToControl(IDC_OPTIONS_SPEED, TBM_SETTICFREQ, 1, 0);
    SendToControl(IDC_OPTIONS_BROWSE, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(folderIcon_));
    SendToControl(IDC_OPTIONS_SOUND_TEST, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(playIcon_));
    // Last, because selecting a play time needs the list's items and placing the slider needs its
    // range.
    ShowForm();
}

void CProgramOptions::OnCommand(int id, int notification) {
    // Buttons, Enter and Escape notify BN_CLICKED (0); the list its selection change.
    const int wanted = id == IDC_OPTIONS_PLAY_TIME ? CBN_SELCHANGE : BN_CLICKED;
    // This also drops notifications such as a text box's EN_CHANGE, which ShowForm can cause by
    // setting text, so a redraw does not start another event.
    if (notification != wanted) return;
    switch (id) {
        case IDC_OPTIONS_PLAY_SOUND: form_.PlaySoundClicked(ReadControls()); break;
        case IDC_OPTIONS_ALWAYS_PLAY_AGAIN: form_.AlwaysPlayAgainClicked(ReadControls()); break;
        case IDC_OPTIONS_PLAY_TIME: form_.PlayTimeChosen(ReadControls()); break;
        // The controls are not read here, since every field is about to be replaced.
        case IDC_OPTIONS_DEFAULT: form_.RestoreDefaults(); break;
        case IDC_OPTIONS_SOUND_TEST: OnSoundTest(); return;
        case IDC_OPTIONS_BROWSE: OnBrowse(); return;
        case IDOK: OnOk(); return;
        case IDCANCEL: EndDialog(Handle(), IDCANCEL); return;
        default: return;
    }
    // Reached by the cases where a rule or the defaults may have changed other controls. The rest
    // return earlier: browsing redraws by itself, the sound test changes no control, and OK and
    // Cancel handle the dialog's end themselves.
    ShowForm();
}

void CProgramOptions::OnSpeedMoved() {
    form_.Read(ReadControls());
    // The slider already stands where the user put it, so the caption is all that needs
    // refreshing.
    ShowSpeedCaption(form_.Fields().playSpeed);
}

// After a failed save the dialog stays open with the user's entries, so OK can be tried again.
// After a good one, adventure is the one value copied into userSettings here; the others are left
// as they were.
void CProgramOptions::OnOk() {
    // A fresh read is needed: typing in the sound file box or clicking a checkbox without a rule,
    // such as "always on top", does not update the form.
    form_.Read(ReadControls());
    const SettingsValues values = form_.ValuesToSave();
    CConfig config(settingsFile_);
    if (!SaveSettings(config, values)) {
        ShowSaveFailure(config.path);
        return;
    }
    // Only after the write, so that a failed save followed by Cancel changes nothing.
    userSettings.adventure = values.adventure;
    EndDialog(Handle(), IDOK);
}

void CProgramOptions::OnSoundTest() {
    // Reading first makes the test use the name now in the box, saved or not.
    form_.Read(ReadControls());
    if (const auto path = form_.SoundToTest(settingsFile_.ExecutableDirectory())) {
        // A file that cannot be played plays nothing: no default sound, no message.
        sndPlaySoundW(Wide(*path).c_str(), SND_ASYNC | SND_NODEFAULT);
    }
}

void CProgramOptions::OnBrowse() {
    // The buffer serves both ways: its starting text makes the file dialog list the .wav files,
    // and the chosen path comes back in it.
    wchar_t file[MAX_PATH] = L"*.wav";
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    // Owned by the options dialog, which stays disabled while the file dialog is open.
    open.hwndOwner = Handle();
    open.lpstrFile = file;
    // Counted in characters, not bytes. A path too long for the buffer makes the call fail, which
    // leaves the form unchanged.
    open.nMaxFile = MAX_PATH;
    // Added to a name typed without an extension: "tune" becomes "tune.wav".
    open.lpstrDefExt = L"wav";
    open.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    // Cancel, and a file dialog that cannot open, change nothing.
    if (!GetOpenFileNameW(&open)) return;
    // The controls are read again so that changes not yet in the form survive the redraw that
    // follows; then the chosen path replaces the box's text.
    form_.SoundFileChosen(ReadControls(), Utf8(file));
    ShowForm();
}

OptionsFields CProgramOptions::ReadControls() const {
    OptionsFields fields;
    fields.alwaysOnTop = Checked(IDC_OPTIONS_ALWAYS_ON_TOP);
    fields.alwaysHint = Checked(IDC_OPTIONS_ALWAYS_HINT);
    fields.minimizeToTray = Checked(IDC_OPTIONS_MINIMIZE_TO_TRAY);
    fields.alwaysPlayAgain = Checked(IDC_OPTIONS_ALWAYS_PLAY_AGAIN);
    fields.playSoundOnStart = Checked(IDC_OPTIONS_PLAY_SOUND);
    const HWND soundFile = GetDlgItem(Handle(), IDC_OPTIONS_SOUND_FILE);
    // One more than the length, for the terminating zero that GetWindowTextW writes. For "a.wav"
    // the buffer holds 6 and the call returns 5, so the resize drops the zero; an empty box ends
    // as an empty string.
    std::wstring soundText(static_cast<size_t>(GetWindowTextLengthW(soundFile)) + 1, L'\0');
    soundText.resize(static_cast<size_t>(GetWindowTextW(soundFile, soundText.data(), static_cast<int>(soundText.size()))));
    fields.soundFile = Utf8(soundText);
    // CB_ERR, -1, is no selection.
    fields.playTime = static_cast<int>(SendToControl(IDC_OPTIONS_PLAY_TIME, CB_GETCURSEL, 0, 0));
    fields.playSpeed = static_cast<int>(SendToControl(IDC_OPTIONS_SPEED, TBM_GETPOS, 0, 0));
    // The other radio button is not read, as ShowForm sets it to the opposite of this one.
    fields.adventure = Checked(IDC_OPTIONS_ADVENTURE);
    return fields;
}

void CProgramOptions::ShowForm() {
    const OptionsFields& fields = form_.Fields();
    SetChecked(IDC_OPTIONS_ALWAYS_ON_TOP, fields.alwaysOnTop);
    SetChecked(IDC_OPTIONS_ALWAYS_HINT, fields.alwaysHint);
    SetChecked(IDC_OPTIONS_MINIMIZE_TO_TRAY, fields.minimizeToTray);
    SetChecked(IDC_OPTIONS_ALWAYS_PLAY_AGAIN, fields.alwaysPlayAgain);
    SetChecked(IDC_OPTIONS_PLAY_SOUND, fields.playSoundOnStart);
    SetDlgItemTextW(Handle(), IDC_OPTIONS_SOUND_FILE, Wide(fields.soundFile).c_str());
    // A play time of -1 becomes the all-ones value that clears the selection. The message then
    // returns CB_ERR even though it worked, so its result is no sign of failure.
    SendToControl(IDC_OPTIONS_PLAY_TIME, CB_SETCURSEL, static_cast<WPARAM>(fields.playTime), 0);
    SendToControl(IDC_OPTIONS_SPEED, TBM_SETPOS, TRUE, fields.playSpeed);
    ShowSpeedCaption(fields.playSpeed);
    SetChecked(IDC_OPTIONS_ADVENTURE, fields.adventure);
    SetChecked(IDC_OPTIONS_SURVIVAL, !fields.adventure);
    // Disabling a control keeps its text, and ReadControls still reads it, so turning the startup
    // sound off does not lose the file name.
    for (const int id : {IDC_OPTIONS_SOUND_FILE, IDC_OPTIONS_SOUND_TEST, IDC_OPTIONS_BROWSE}) {
        EnableWindow(GetDlgItem(Handle(), id), form_.SoundControlsEnabled());
    }
    EnableWindow(GetDlgItem(Handle(), IDC_OPTIONS_PLAY_TIME), form_.PlayTimeListEnabled());
}

void CProgramOptions::ShowSpeedCaption(int playSpeed) {
    SetDlgItemTextA(Handle(), IDC_OPTIONS_SPEED_GROUP, OptionsForm::SpeedCaption(playSpeed).c_str());
}

// The line sits below the buttons, outside the client area until the first failure: the
// dialog then grows to show it with the same margin below as above it.
void CProgramOptions::ShowSaveFailure(const std::string& path) {
    const HWND line = GetDlgItem(Handle(), IDC_OPTIONS_SAVE_FAILED);
    SetWindowTextW(line, Wide("Could not save the settings to " + path + ".").c_str());
    // The dialog has already grown by then, so a repeated failure changes just the text set above.
    if (IsWindowVisible(line)) return;
    const RECT lineRect = ControlRect(IDC_OPTIONS_SAVE_FAILED);
    const RECT okRect = ControlRect(IDOK);
    RECT client{};
    RECT outer{};
    if (GetClientRect(Handle(), &client) && GetWindowRect(Handle(), &outer)) {
        // With OK ending at 200, the line running from 210 to 222 and a client area 208 high, this
        // gives 222 + 10 - 208 = 24. A result of zero or less means the line already fits, and the
        // size stays.
        const int grow = lineRect.bottom + (lineRect.top - okRect.bottom) - client.bottom;
        if (grow > 0) {
            // SetWindowPos takes the outer size, borders and title bar included, so the growth is
            // added to the window's height rather than the client area's.
            SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + grow,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Outside the size check, so the message is made visible even when the rectangles could not be
    // read.
    ShowWindow(line, SW_SHOW);
}

}  // namespace

bool RunProgramOptions(HINSTANCE instance, HWND owner, HICON playIcon, HICON folderIcon) {
    // The slider's window class must be registered before the dialog is created, or creating the
    // dialog would fail.
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&classes)) return false;
    CProgramOptions options(instance, playIcon, folderIcon);
    // True means the settings were saved. Cancel and a failed set-up both give false, so the
    // caller cannot tell them apart.
    return options.RunModal(owner) == IDOK;
}

}  // namespace vardel::win32
