/*
 * Turns points and keys into SendInput events and tells success from what the system then reports.
 * MoveCursor is the base: it sends one absolute move, waits for it to settle and compares the
 * cursor's real position with the wanted pixel. Click and Hold reach it through AimAt, which
 * repeats a missed move, while Drag calls it directly for the start and for each step. A button or
 * key that went down is released even after an earlier failure, so no input stays pressed on the
 * real desktop.
 */
#include "hand_input_win.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace vardel::user_hand {
namespace {

constexpr DWORD kSettleMs = 30;   // lets the target see a move before a press
constexpr DWORD kPressMs = 12;    // a finger's press
constexpr DWORD kForegroundWaitMs = 1000;

bool Send(INPUT input) { return SendInput(1, &input, sizeof input) == 1; }

// The normalised coordinate whose pixel, however the system rounds, is `pixel`.
LONG Normalise(LONG pixel, LONG origin, LONG extent) {
    // Rounds the division up, so that scaling back lands on the pixel and not on its left
    // neighbour. With extent 1920, pixel 100 gives 3414, and 3414 * 1920 / 65536 is 100.02;
    // rounded down, 3413 would give 99.99. The product needs 64 bits: an offset of 32768 already
    // exceeds a LONG.
    return static_cast<LONG>((static_cast<long long>(pixel - origin) * 65536 + extent - 1) / extent);
}

bool SendButton(Button button, bool down) {
    // Injected buttons pass through the user's swap setting like those of a real mouse. With the
    // buttons swapped, Primary must therefore be sent as the right button to arrive as a
    // left-button message.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    const bool left = (button == Button::Primary) != swapped;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = left ? (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)
                            : (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
    return Send(input);
}

bool Press(Button button) {
    const bool ok = SendButton(button, true);
    Sleep(kPressMs);
    // The release comes first in the expression, so it is sent even when the press failed.
    return SendButton(button, false) && ok;
}

// These keys share scan codes with the numeric keypad; the extended flag tells the two apart.
bool IsExtendedKey(WORD key) {
    constexpr WORD kExtended[] = {VK_END, VK_HOME, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE};
    return std::find(std::begin(kExtended), std::end(kExtended), key) != std::end(kExtended);
}

bool SendKey(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return Send(input);
}

// Another program may move the cursor between the hand's move and its check (an
// assistant playing puts it on the game and back): as a user would, the hand aims again.
bool AimAt(POINT screen) {
    // Each attempt that sends its move includes the settling time, so five misses take at least
    // 150 ms.
    constexpr int kAims = 5;
    for (int aim = 0; aim < kAims; ++aim) {
        if (MoveCursor(screen)) return true;
    }
    return false;
}

}  // namespace

bool MoveCursor(POINT screen) {
    const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const LONG width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // The virtual screen's origin is negative when a monitor lies left of or above the primary
    // one, hence the origin passed along with the extent.
    input.mi.dx = Normalise(screen.x, left, width);
    input.mi.dy = Normalise(screen.y, top, height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    if (!Send(input)) return false;
    Sleep(kSettleMs);
    POINT at{};
    return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
}

bool Click(POINT screen, Button button, bool twice) {
    if (!AimAt(screen)) return false;
    bool ok = Press(button);
    if (twice) ok = Press(button) && ok;
    return ok;
}

bool Hold(POINT screen, DWORD ms) {
    if (!AimAt(screen)) return false;
    const bool down = SendButton(Button::Primary, true);
    Sleep(ms);
    return SendButton(Button::Primary, false) && down;
}

bool Drag(POINT from, POINT to) {
    constexpr int kSteps = 12;
    constexpr DWORD kStepMs = 15;
    // Nothing is pressed unless the start was reached, so this early return leaves no button down.
    if (!MoveCursor(from) || !SendButton(Button::Primary, true)) return false;
    bool moved = true;
    for (int step = 1; step <= kSteps; ++step) {
        Sleep(kStepMs);
        // Each point is computed from `from`, not from the previous step, so rounding does not add
        // up and step 12 is exactly `to`: from 0 to 100, step 1 gives 8 and step 12 gives 100. A
        // missed step is remembered but the drag goes on.
        moved = MoveCursor(POINT{from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps}) && moved;
    }
    Sleep(kStepMs);
    return SendButton(Button::Primary, false) && moved;
}

bool PressKeys(const std::vector<WORD>& keys) {
    bool ok = true;
    for (WORD key : keys) ok = SendKey(key, true) && ok;
    Sleep(kPressMs);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) ok = SendKey(*key, false) && ok;
    return ok;
}

std::optional<WORD> KeyByName(const std::string& name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.rfind("VK_", 0) == 0) upper.erase(0, 3);
    // The virtual-key codes of letters and digits equal their upper-case ASCII codes. A lone "F"
    // ends here as the letter, before the function keys are tried.
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) return static_cast<WORD>(upper[0]);
    if (upper.size() >= 2 && upper[0] == 'F' && std::all_of(upper.begin() + 1, upper.end(), ::isdigit)) {
        const int n = std::stoi(upper.substr(1));
        if (n >= 1 && n <= 24) return static_cast<WORD>(VK_F1 + n - 1);
    }
    struct Named {
        const char* name;
        WORD key;
    };
    constexpr Named kNamed[] = {
        {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},         {"SPACE", VK_SPACE},
        {"BACK", VK_BACK},     {"END", VK_END},       {"HOME", VK_HOME},       {"LEFT", VK_LEFT},
        {"RIGHT", VK_RIGHT},   {"UP", VK_UP},         {"DOWN", VK_DOWN},       {"PRIOR", VK_PRIOR},
        {"NEXT", VK_NEXT},     {"INSERT", VK_INSERT}, {"DELETE", VK_DELETE},   {"CONTROL", VK_CONTROL},
        {"SHIFT", VK_SHIFT},   {"MENU", VK_MENU},     {"APPS", VK_APPS},
    };
    for (const Named& n : kNamed)
        if (upper == n.name) return n.key;
    return std::nullopt;
}

bool BringToFront(HWND window) {
    SetForegroundWindow(window);
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != window) {
        // The unsigned difference stays right when the tick count wraps to zero.
        if (GetTickCount() - start >= kForegroundWaitMs) return false;
        Sleep(20);
    }
    return true;
}

}  // namespace vardel::user_hand
