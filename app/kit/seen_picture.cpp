#include "app/kit/seen_picture.h"

#include <utility>

#include "engine/engine_state.h"
#include "locate/game_screen.h"
#include "locate/location_state.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_settings.h"
#include "platform/sim/sim_templates.h"
#include "res/letter_table.h"
#include "vision/board_regions.h"
#include "vision/recognition_state.h"
#include "vision/text_recog.h"

namespace vardel {
namespace {

constexpr int kLocationPasses = 6;  // one for each search zone

// A desktop exactly as large as the picture, showing it as its only window, in front.
struct PictureDesktop {
    PictureDesktop(const CxImage& picture, TemplateSource& templates, uint32_t seed)
        : desktop(clock, Size{static_cast<int32_t>(picture.Width()), static_cast<int32_t>(picture.Height())}),
          random(seed),
          ports{desktop, desktop, desktop, clock, clock, settings, templates, random},
          window(desktop.CreateTopLevel({"vardel-inspect", "VardelInspectedWindow",
                                         Rect{0, 0, static_cast<int32_t>(picture.Width()), static_cast<int32_t>(picture.Height())}})) {
        desktop.SetPicture(window, picture);
        desktop.SetForegroundWindow(window);
    }

    sim::SimClock clock;
    sim::SimDesktop desktop;
    sim::SimSettings settings;
    CrtRandom random;
    const Platform ports;
    const WindowHandle window;
};

}  // namespace

SeenPicture SeeScreen(GameScreen& screen) {
    for (int pass = 0; pass < kLocationPasses && !screen.LocateGameArea(); ++pass) {
    }
    SeenPicture seen;
    seen.flags = screen.ClassifyScreen();
    seen.located = screen.IsAreaLocated() && locationState.areaLocated;
    seen.anchorKind = locationState.anchorKind;
    seen.anchor = Point{screen.anchorX, screen.anchorY};
    seen.records = engineState.objectRecords;
    if (seen.flags.size() > 8 && seen.flags[8] == 'X') {
        seen.tokens = screen.ReadEndTokens();
        seen.score = screen.ReadEndScore();
    }
    return seen;
}

SeenPicture SeePicture(const CxImage& picture, TemplateSource& templates, uint32_t seed) {
    PictureDesktop shown(picture, templates, seed);
    // A fresh location, nothing of what was seen before carrying over, and the process's
    // own recognition state as it was afterwards.
    const LocationState location = std::exchange(locationState, LocationState());
    const RecognitionState recognition = recognitionState;
    const EngineState engine = engineState;
    SeenPicture seen;
    {
        GameScreen screen(shown.ports);
        seen = SeeScreen(screen);
    }
    locationState = location;
    recognitionState = recognition;
    engineState = engine;
    return seen;
}

int32_t ReadNumberOn(const CxImage& picture, const Rect& box, ColourRef background, std::span<const int32_t> letters) {
    sim::SimTemplates noPictures;  // the reader is handed its letters and looks for no picture
    PictureDesktop shown(picture, noPictures, 1);
    TextRecog reader(shown.ports, LettersOrBuiltIn(letters));
    // From the screen, where the picture's window lies at the origin: a game window's reads
    // cut the location pass's capture, and none has run here.
    reader.SetSource(shown.desktop.DesktopWindow(), kLetterFontId);
    return TextRecog::ToNumber(reader.ReadText(box, kEndNumberInk, background, kEndNumberTolerance));
}

}  // namespace vardel
