/*
 * Injects mouse and key input, and reads the cursor, keys and screen sizes back from the system.
 * Nothing is kept between calls, so a changed monitor layout shows at the next read. Mouse calls
 * send one record through SendOne, while SendChord sends a batch and releases held keys itself
 * when only part of it gets in.
 */
#include "platform/win32/input_device_win.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace vardel::win32 {
namespace {

bool SendOne(INPUT input) { return SendInput(1, &input, sizeof input) == 1; }

DWORD ButtonFlag(MouseButton button, bool down) {
    switch (button) {
        case MouseButton::Left: return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        case MouseButton::Right: return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        case MouseButton::Middle: return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    }
    return 0;
}

}  // namespace

Point Win32InputDevice::CursorPosition() const {
    POINT p{};
    if (!GetCursorPos(&p)) return Point{};
    return Point{p.x, p.y};
}

bool Win32InputDevice::SetCursorPosition(Point screenPoint) { return SetCursorPos(screenPoint.x, screenPoint.y) != FALSE; }

bool Win32InputDevice::SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = nx;
    input.mi.dy = ny;
    // With the absolute flag, nx and ny are not pixels but run from 0 to 65535 across the primary
    // screen, or across all monitors when virtualDesktop is set.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | (virtualDesktop ? MOUSEEVENTF_VIRTUALDESK : 0);
    return SendOne(input);
}

bool Win32InputDevice::SendMouseButton(MouseButton button, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = ButtonFlag(button, down);
    return SendOne(input);
}

bool Win32InputDevice::SendChord(std::span<const uint16_t> keys) {
    const auto record = [](uint16_t key, bool down) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        return input;
    };
    std::vector<INPUT> records;
    for (uint16_t key : keys) records.push_back(record(key, true));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) records.push_back(record(*key, false));
    const UINT sent = SendInput(static_cast<UINT>(records.size()), records.data(), sizeof(INPUT));
    if (sent == records.size()) return true;
    // The system stopped part way (input blocked by another thread, or UIPI): release the
    // keys that went down and never came up, last pressed first.
    const size_t downs = std::min<size_t>(sent, keys.size());
    // Three keys make six records. If four got in, downs is 3 and ups is 1: keys[2] is already up,
    // so keys[1] and then keys[0] are released.
    const size_t ups = sent > keys.size() ? sent - keys.size() : 0;
    std::vector<INPUT> releases;
    for (size_t i = downs - ups; i-- > 0;) releases.push_back(record(keys[i], false));
    if (!releases.empty()) SendInput(static_cast<UINT>(releases.size()), releases.data(), sizeof(INPUT));
    return false;
}

bool Win32InputDevice::IsKeyDown(uint16_t virtualKey) const {
    // The top bit means down now; the low bit, which can report an earlier press, is masked off.
    return (static_cast<unsigned short>(GetAsyncKeyState(virtualKey)) & 0x8000u) != 0;
}

bool Win32InputDevice::ButtonsSwapped() const { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

Size Win32InputDevice::PrimaryScreenSize() const {
    return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Rect Win32InputDevice::VirtualScreen() const {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The origin is negative when a monitor lies left of or above the primary: left -1920 with
    // width 3840 gives right 1920.
    return Rect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace vardel::win32
