// Windows test of the object gauges: each catches a deliberate leak of its kind, ten
// objects at a time, and falls back when they are released.
// Exit status 0 when every check passed.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "check_win.h"
#include "platform/win32/object_gauge_win.h"

namespace {

using vardel::wine_test::Check;

constexpr int kLeaks = 10;

struct LeakCase {
    const char* what;
    uint32_t (*gauge)();
    std::function<void*()> make;
    std::function<void(void*)> release;
};

HWND MakeWindow() {
    return CreateWindowExW(0, L"STATIC", L"leak", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

HCURSOR MakeCursor() {
    static const std::vector<BYTE> andMask(32 * 4, 0xFF), xorMask(32 * 4, 0x00);
    return CreateCursor(GetModuleHandleW(nullptr), 0, 0, 32, 32, andMask.data(), xorMask.data());
}

}  // namespace

int main() {
    using namespace vardel::win32;
    // A thread's first window brings a helper of the thread's own (its input method
    // window), which lives as long as the thread has a window: one stays throughout.
    const HWND keeper = MakeWindow();

    const LeakCase cases[] = {
        {"a leaked bitmap", GdiObjectGauge, [] { return static_cast<void*>(CreateBitmap(4, 4, 1, 1, nullptr)); },
         [](void* o) { DeleteObject(static_cast<HBITMAP>(o)); }},
        {"a leaked brush", GdiObjectGauge, [] { return static_cast<void*>(CreateSolidBrush(RGB(1, 2, 3))); },
         [](void* o) { DeleteObject(static_cast<HBRUSH>(o)); }},
        {"a leaked menu", UserObjectGauge, [] { return static_cast<void*>(CreateMenu()); },
         [](void* o) { DestroyMenu(static_cast<HMENU>(o)); }},
        {"a leaked window", UserObjectGauge, [] { return static_cast<void*>(MakeWindow()); },
         [](void* o) { DestroyWindow(static_cast<HWND>(o)); }},
        {"a leaked cursor", UserObjectGauge, [] { return static_cast<void*>(MakeCursor()); },
         [](void* o) { DestroyCursor(static_cast<HCURSOR>(o)); }},
    };
    for (const LeakCase& c : cases) {
        const uint32_t before = c.gauge();
        std::vector<void*> objects;
        for (int i = 0; i < kLeaks; ++i) objects.push_back(c.make());
        const uint32_t leaked = c.gauge();
        bool made = true;
        for (void* o : objects) {
            made = made && o != nullptr;
            c.release(o);
        }
        const uint32_t after = c.gauge();
        std::printf("   %s: before %u, with %d leaked %u, released %u\n", c.what, before, kLeaks, leaked, after);
        Check(made, (std::string(c.what) + ": objects made").c_str());
        Check(leaked == before + kLeaks, (std::string(c.what) + ": the gauge rises by one an object").c_str());
        Check(after == before, (std::string(c.what) + ": the gauge falls back when they are released").c_str());
    }
    DestroyWindow(keeper);
    return vardel::wine_test::Finish("object gauge");
}
