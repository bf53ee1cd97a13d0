// practice.html: the practice game as a web page, compiled to WebAssembly. The same game
// and renderer as practice.exe, drawn into the page's 848 x 600 canvas at one canvas
// pixel a page pixel. An interval moves the game on about 30 times a second with the time
// since start; the canvas is drawn again only where the game's picture changed.
//   practice.html?seed=N&art-seed=N&still=1
// The page (practice_shell.html) turns the query into the arguments below, practice.exe's
// own: --seed N, --art-seed N, --still. Log lines go to standard output, which the page
// writes to the browser's console (one line a record) and keeps in the page.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/layout.h"
#include "practice/render.h"

namespace {

using namespace vardel;

constexpr char kCanvasSelector[] = "#game";
constexpr double kFrameMs = 33;  // about 30 frames a second, as practice.exe

// Shows rows top..bottom, columns left..right (inclusive) of the RGBA page in the canvas.
// The pixels are read straight from the module's memory: no copy is kept in JavaScript.
EM_JS(void, PutPagePixels, (const uint8_t* rgba, int width, int height, int left, int top, int right, int bottom), {
    const canvas = document.querySelector('#game');
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0, left, top, right - left + 1, bottom - top + 1);
});

struct App {
    std::unique_ptr<practice::Game> game;
    double startMs = 0;
    // The page shown and the one being drawn, swapped each frame: their memory is kept.
    practice::Scene shownScene;
    practice::Scene nextScene;
    std::vector<uint8_t> rgba;  // the shown page, 4 bytes a pixel, rows top-down
    uint64_t shownRevision = 0;
};
App app;

void LogLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

uint32_t Now() { return static_cast<uint32_t>(emscripten_get_now() - app.startMs); }

void Refresh() {
    const Rect changed = practice::RenderFrame(*app.game, app.shownScene, app.nextScene);
    app.shownRevision = app.game->Revision();
    if (changed.right < changed.left) return;
    const practice::Canvas& page = app.shownScene.page;
    for (int32_t y = changed.top; y <= changed.bottom; ++y) {
        uint8_t* out = app.rgba.data() + (static_cast<size_t>(y) * page.Width() + changed.left) * 4;
        for (int32_t x = changed.left; x <= changed.right; ++x, out += 4) {
            const ColourRef c = page.Get(x, y);
            out[0] = RedOf(c);
            out[1] = GreenOf(c);
            out[2] = BlueOf(c);
            out[3] = 255;
        }
    }
    PutPagePixels(app.rgba.data(), page.Width(), page.Height(), changed.left, changed.top, changed.right, changed.bottom);
}

void NextFrame(void*) {
    app.game->AdvanceTo(Now());
    if (app.game->Revision() != app.shownRevision) Refresh();
}

// A primary-button press on the canvas, in canvas pixels: the canvas is as large in CSS
// pixels as in its own, and has no border or padding, so the point relative to its box is
// the page point.
EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void*) {
    if (event->button != 0) return EM_FALSE;
    app.game->Click(Point{static_cast<int32_t>(event->targetX), static_cast<int32_t>(event->targetY)}, Now());
    Refresh();
    return EM_FALSE;
}

// The zoom keys are logged as practice.exe logs them, and left to the browser, which
// zooms the page.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (!event->ctrlKey) return EM_FALSE;
    const char* name = std::strcmp(event->key, "0") == 0   ? "ctrl+0"
                       : std::strcmp(event->key, "-") == 0 ? "ctrl+minus"
                       : std::strcmp(event->key, "+") == 0 || std::strcmp(event->key, "=") == 0 ? "ctrl+plus"
                                                                                               : nullptr;
    if (!name) return EM_FALSE;
    char line[64];
    std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"key\",\"key\":\"%s\"}", Now(), name);
    LogLine(line);
    return EM_FALSE;
}

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "practice.html: %s\n", problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    uint32_t artSeed = 0;
    bool still = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--still") {
            still = true;
        } else if ((option == "--seed" || option == "--art-seed") && i + 1 < argc) {
            const char* text = argv[++i];
            const std::optional<uint32_t> value = practice::ParseSeed(text);
            if (!value) return UsageError(option.substr(2) + " " + text + ": not a number from 0 to 4294967295");
            (option == "--seed" ? seed : artSeed) = *value;
        } else {
            return UsageError("unknown option " + option);
        }
    }
    app.startMs = emscripten_get_now();
    app.game = std::make_unique<practice::Game>(seed, LogLine, still ? practice::Pace::Still : practice::Pace::Living,
                                                practice::ArtHand{artSeed});
    app.rgba.assign(static_cast<size_t>(practice::kPageWidth) * practice::kPageHeight * 4, 0);
    Refresh();
    if (emscripten_set_mousedown_callback(kCanvasSelector, nullptr, EM_FALSE, OnMouseDown) != EMSCRIPTEN_RESULT_SUCCESS ||
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown) !=
            EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "practice.html: the page has no canvas %s\n", kCanvasSelector);
        return 1;
    }
    if (!still) emscripten_set_interval(NextFrame, kFrameMs, nullptr);
    return 0;
}
