/*
 * Draws the picture of the game's current screen and lists beside it which sprite was put where.
 * Render picks the screen's function and gives it a Painter, whose Put both draws and records,
 * while plain DrawSprite and pen calls leave no record. Later calls paint over earlier ones, so
 * the order inside a screen function is the stacking order. The game is only read; what stays
 * between calls is the store of lawn backdrops and the decoded letters.
 */
#include "practice/render.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "practice/layout.h"
#include "res/letter_table.h"

namespace vardel::practice {
namespace {

// Joins a pen whose origin is the page's (0, 0) to a scene, so the screen functions work in page
// coordinates. The scene is held by reference and must outlive the painter.
class Painter {
public:
    Painter(Scene& scene, ArtHand hand) : scene_(scene), pen_(scene.page, Point{0, 0}, hand) {}
    const Pen& pen() const { return pen_; }
    Canvas& page() { return scene_.page; }
    // Drawing and recording share one origin, so the placement list agrees with the picture.
    void Put(Sprite sprite, Point origin) {
        DrawSprite(pen_.At(origin.x, origin.y), sprite);
        Record(sprite, origin);
    }
    // A sprite that is already on the page.
    void Record(Sprite sprite, Point origin) { scene_.placed.push_back(Placement{sprite, origin}); }
    void Caption(int32_t centreX, int32_t y, const char* text, ColourRef c, int32_t scale) {
        pen_.Text(centreX - TextWidth(text, scale) / 2, y, text, c, scale);
    }

private:
    Scene& scene_;
    Pen pen_;
};

// A night sky: stars, a moon, a fence and the lawn below.
void NightGarden(Painter& p, uint32_t salt) {
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(34, 24, 64), Rgb(18, 60, 40), salt);
    for (int32_t i = 0; i < 90; ++i) {
        // One hash serves the whole star: its remainder gives x, the bits from 10 up give y within
        // the top 300 rows, and a star whose two highest bits are both zero gets a three pixel
        // wide glow.
        const uint32_t h = Hash(i, 1, p.pen().Hand().Salt(salt));
        const auto x = static_cast<int32_t>(h % kPageWidth);
        const auto y = static_cast<int32_t>((h >> 10) % 300u);
        p.pen().Dot(x, y, Rgb(230, 230, 250));
        if ((h >> 30) == 0) p.pen().Box(x - 1, y, 3, 1, Rgb(170, 170, 210));
    }
    p.pen().Disc(730, 80, 34, Rgb(236, 232, 204));
    // Moved 14 right and 10 up from the moon, it leaves the lit edge at the lower left.
    p.pen().Disc(744, 70, 30, p.pen().Tint(Rgb(34, 24, 64)));  // the sky's top colour: a crescent
    for (int32_t x = 0; x < kPageWidth; x += 26) {
        p.pen().Box(x + 4, 420, 16, 52, Rgb(58, 48, 44));
        p.pen().Box(x + 6, 414, 12, 6, Rgb(58, 48, 44));
    }
    p.pen().Box(0, 436, kPageWidth, 6, Rgb(50, 40, 36));
    // The grass comes after the fence and covers the last two rows of the posts, 470 and 471.
    p.pen().Textured(0, 470, kPageWidth, 130, Rgb(40, 96, 40), 8, salt + 1);
}

void Title(Painter& p, const Game& g) {
    NightGarden(p, 0x711u);
    // The dark copy goes first, two pixels right and down, so that the bright one on top of it
    // seems to cast a shadow.
    p.Caption(kPageWidth / 2 + 2, 92, "LAWN WARDEN", Rgb(20, 40, 16), 6);
    p.Caption(kPageWidth / 2, 90, "LAWN WARDEN", Rgb(120, 210, 80), 6);
    p.Caption(kPageWidth / 2, 150, "A PRACTICE GARDEN FOR VARDEL", Rgb(220, 210, 240), 1);
    // The anchor lies 20 pixels inside the badge on both axes, so the sprite's origin is moved
    // back by as much.
    p.Put(Sprite::TitleBadge, Point{kTitleAnchor.x - 20, kTitleAnchor.y - 20});
    p.Put(g.Variant() == 0 ? Sprite::CaptionYellow : Sprite::CaptionRed, Offset(kTitleAnchor, {79, 22}));
    // Drawn without a record: these plants are decoration. The step of 5, wrapped at kPacketLooks,
    // sets different looks side by side.
    for (int32_t i = 0; i < 6; ++i) DrawSprite(p.pen().At(90 + i * 120, 500), PlantSprite((i * 5) % kPacketLooks));
}

void Menu(Painter& p, const Game& g) {
    NightGarden(p, 0x3E7u);
    p.Caption(kPageWidth / 2, 40, "WHERE WILL YOU PLAY?", Rgb(230, 230, 220), 3);
    // Variant 0 takes the first pair of tablets; any other value takes the second.
    const bool a = g.Variant() == 0;
    p.Put(Sprite::MenuBase, Point{kMenuAnchor.x - 5, kMenuAnchor.y - 5});
    p.Put(a ? Sprite::AdventureTabletA : Sprite::AdventureTabletB, Offset(kMenuAnchor, {-2, -247}));
    p.Put(a ? Sprite::SurvivalTabletA : Sprite::SurvivalTabletB, Offset(kMenuAnchor, {-10, -190}));
}

void LawnBackdrop(Painter& p, bool night) {
    const Point a = kLawnAnchor;
    // With the anchor at (170, 96) the house fills x 0 to 161, the street x 686 to 847 and the
    // hedge everything from y 492 down. The hedge is drawn last and covers the lowest rows of
    // both. The space between them is for the lawn sprite, which the callers draw afterwards.
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, night ? Rgb(20, 24, 56) : Rgb(150, 200, 240),
               night ? Rgb(16, 30, 30) : Rgb(60, 110, 40), night ? 0x1A1u : 0x1A2u);
    // The house on the left, the street on the right, a hedge below.
    p.pen().Textured(0, 40, a.x - 8, 460, night ? Rgb(96, 86, 80) : Rgb(214, 196, 160), 5, 0x40u);
    p.pen().Box(40, 220, 70, 130, night ? Rgb(60, 40, 30) : Rgb(120, 74, 40));
    p.pen().Textured(a.x + 516, 40, kPageWidth - a.x - 516, 460, Rgb(110, 110, 116), 6, 0x41u);
    p.pen().Textured(0, a.y + 396, kPageWidth, kPageHeight - a.y - 396, night ? Rgb(20, 50, 30) : Rgb(44, 100, 40), 10, 0x42u);
}

// Moves each channel of the pixels in rows top..bottom (exclusive) of the box by `delta`.
void Shadow(Canvas& page, const Rect& box, int32_t top, int32_t bottom, int delta) {
    // The box's right edge is inclusive but `bottom` is not, so a whole box needs box.bottom + 1.
    // The change applies to what is already painted: rows covered by two calls are darkened twice.
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = box.left; x <= box.right; ++x) page.Set(x, y, Shade(page.Get(x, y), delta));
}

// Each packet is put down before its shadow, because the shadow alters the pixels it finds on the
// page.
void Bank(Painter& p, const Game& g, Sprite bank, bool onLawn) {
    const Point a = kLawnAnchor;
    p.Put(bank, Offset(a, {-14, -12}));
    const std::string suns = std::to_string(g.SunCount());
    p.pen().Text(a.x + 15 - TextWidth(suns) / 2, a.y + 41, suns, Rgb(60, 40, 20));
    for (size_t slot = 0; slot < g.Bar().size(); ++slot) {
        const Rect box = BarSlotBox(static_cast<int32_t>(slot));
        const int32_t look = g.Bar()[slot];
        p.Put(PacketSprite(look), Point{box.left, box.top});
        if (onLawn && g.GamePace() == Pace::Living) {
            // Too dear or still recharging: dimmed all over; recharging also dark from the
            // top, the dark part shrinking as it recharges. (A still game moves on with
            // clicks on any packet.)
            const uint32_t left = g.RechargeLeft(static_cast<int32_t>(slot));
            // With 3000 ms left of 7500, 3000 * 60 / 7500 = 24 rows are dark. The product is taken
            // in 64 bits, as in 32 it would overflow above some 71 million ms.
            const auto rows = static_cast<int32_t>(static_cast<uint64_t>(left) * kPacketHeight / TraitsOf(look).rechargeMs);
            if (left > 0 || g.SunCount() < TraitsOf(look).cost) Shadow(p.page(), box, box.top, box.bottom + 1, -45);
            // At least one row stays dark until the recharge is over: 100 ms left of 7500 would
            // round down to none. These rows were already dimmed once above, so they come out
            // darker than the rest.
            if (left > 0) Shadow(p.page(), box, box.top, box.top + std::max(rows, 1), -45);
        }
        // The frame comes after the shadows and so keeps its full white. It reaches two pixels
        // beyond the packet, inside the gap of 52 - 46 = 6 pixels between slots, so the next
        // packet does not paint over it.
        if (static_cast<int32_t>(slot) == g.SelectedSlot()) p.pen().Frame(box.left - 2, box.top - 2, kPacketWidth + 4, kPacketHeight + 4, 2, Rgb(255, 255, 255));
    }
}

void ChooseSeeds(Painter& p, const Game& g) {
    LawnBackdrop(p, false);
    p.Put(Sprite::LawnDay, Offset(kLawnAnchor, kLawnSpriteOffset));
    // Passing false for onLawn leaves the packets undimmed while the seeds are being chosen.
    Bank(p, g, g.Adventure() ? Sprite::BankChooseAdventure : Sprite::BankChooseSurvival, false);
    p.Put(Sprite::SeedPanel, Offset(kLawnAnchor, {3, 68}));
    for (int32_t look = 0; look < kPanelLooks; ++look) {
        const Rect box = PanelPacketBox(look);
        // A taken packet keeps its place in the panel and is recorded there as PacketTaken, so the
        // others do not move up.
        p.Put(g.PanelTaken()[static_cast<size_t>(look)] ? Sprite::PacketTaken : PacketSprite(look), Point{box.left, box.top});
    }
    // The origin is one pixel inside the corner of kStartButtonBox, which begins at (105, 355).
    if (g.StartButtonShown()) p.Put(g.Adventure() ? Sprite::StartButtonA : Sprite::StartButtonB, Offset(kLawnAnchor, {106, 356}));
}

// The lawn's backdrop and grass, drawn once for day and once for night in each hand.
const Canvas& LawnBase(bool night, ArtHand hand) {
    static std::mutex guard;
    static std::map<std::pair<uint32_t, bool>, Canvas> bases;
    // The lock is held while a new base is drawn, so a second thread asking for the same one waits
    // for it instead of getting an unfinished canvas.
    const std::lock_guard<std::mutex> lock(guard);
    // A new key first gets an empty canvas, which is filled below. A std::map does not move its
    // entries when others are added, and none is removed here, so the returned reference stays
    // valid after the lock is released.
    auto [it, added] = bases.try_emplace({hand.seed, night});
    if (added) {
        // A scene for this drawing only. Its placement list is dropped with it, which is why Lawn
        // records the lawn sprite itself.
        Scene scene{Canvas(kPageWidth, kPageHeight), {}};
        Painter p(scene, hand);
        LawnBackdrop(p, night);
        DrawSprite(p.pen().At(kLawnAnchor.x + kLawnSpriteOffset.x, kLawnAnchor.y + kLawnSpriteOffset.y),
                   night ? Sprite::LawnNight : Sprite::LawnDay);
        it->second = std::move(scene.page);
    }
    return it->second;
}

Sprite RaiderSprite(const Enemy& e) {
    const bool capped = e.kind == EnemyKind::Capped;
    if (e.eating) return capped ? Sprite::CappedEating : Sprite::WalkerEating;
    // The step changes every 320 ms of age: 400 / 320 = 1 shows the second step, 700 / 320 = 2 the
    // first again. An eating enemy has returned above and does not step.
    const bool second = (e.ageMs / 320) % 2 == 1;
    if (capped) return second ? Sprite::CappedStep1 : Sprite::CappedStep0;
    return second ? Sprite::WalkerStep1 : Sprite::WalkerStep0;
}

// Row 2 begins at 96 + 68 + 2 * 62 = 288.
int32_t RowTop(int32_t row) { return kLawnAnchor.y + kLawnTop + row * kCellHeight; }

// Enemies row by row from the back, so that a lower row stands in front; shots above them.
void Fight(Painter& p, const Game& g) {
    // Going through the list once for each row leaves the game's own order alone; within a row, a
    // later enemy covers an earlier one.
    for (int32_t row = 0; row < kRows; ++row) {
        for (const Enemy& e : g.Enemies())
            if (e.row == row) p.Put(RaiderSprite(e), Point{e.X() - 2, RowTop(row) - 8});
    }
    for (const Shot& shot : g.Shots()) p.Put(Sprite::Shot, Point{shot.X() - 6, RowTop(shot.row) + 18});
}

void Lawn(Painter& p, const Game& g) {
    const Point a = kLawnAnchor;
    // The copy replaces the whole page, so it has to come before anything else is drawn, and it
    // leaves the stored base untouched for the next frame.
    p.page() = LawnBase(g.Night(), g.Hand());
    p.Record(g.Night() ? Sprite::LawnNight : Sprite::LawnDay, Offset(a, kLawnSpriteOffset));
    Bank(p, g, g.Night() ? Sprite::BankNight : Sprite::BankDay, true);
    p.pen().Text(a.x + 400, a.y - 2, g.Night() ? "NIGHT" : "DAY", Rgb(250, 240, 200), 2);
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            // A negative value marks an empty cell.
            if (g.PlantAt(c, r) < 0) continue;
            const Point centre = CellCentre(a, c, r);
            p.Put(PlantSprite(g.PlantAt(c, r)), Point{centre.x - 23, centre.y - 28});
        }
    }
    Fight(p, g);
    if (g.GiftAt()) {
        const Point gift = *g.GiftAt();
        p.Put(Sprite::Gift, Point{gift.x - 13, gift.y - 11});
        const Point tag = GiftTagCentre(gift);
        // The string runs from just below the tag to just above the gift, and is drawn before the
        // tag that hangs on it.
        p.pen().Line(tag.x, tag.y + 7, tag.x, gift.y - 12, Rgb(120, 90, 40));
        p.Put(Sprite::TagPale, Point{tag.x - 5, tag.y - 6});
    }
    // The marked slot may be negative for none, or lie beyond a bar that holds fewer packets;
    // neither gets a tag.
    if (g.MarkedSlot() >= 0 && g.MarkedSlot() < static_cast<int32_t>(g.Bar().size())) {
        const Point tag = SlotTagCentre(g.MarkedSlot());
        p.Put(Sprite::TagYellow, Point{tag.x - 5, tag.y - 6});
    }
    // Indexed by sun.look, which must therefore stay within 0 to 4. SunRadius takes the same
    // number, so the order here has to match the radii it gives.
    static constexpr Sprite kSuns[] = {Sprite::SunLarge0, Sprite::SunLarge1, Sprite::SunLarge2, Sprite::SunSmall0,
                                       Sprite::SunSmall1};
    for (const Sun& sun : g.Suns()) {
        const int32_t r = SunRadius(sun.look);
        // The trail goes first, so that the sun covers it where they meet.
        if (sun.Falling()) p.Put(Sprite::SunTrail, Point{sun.centre.x - 15, sun.centre.y - r - 26});
        p.Put(kSuns[sun.look], Point{sun.centre.x - r, sun.centre.y - r});
    }
    // The lawn's marks stay on top of everything that moves, so that it is always told.
    if (g.Night()) p.Put(Sprite::RedPatch, Offset(a, {171, 85}));
    else p.Put(Sprite::SunGlyph, Offset(a, {221, 304}));
    if (g.AwardShown()) p.Put(Sprite::AwardTile, Offset(a, {130, 375}));
    // The dialog is drawn last and covers whatever lies beneath it, the lawn's marks included.
    if (g.DialogShown()) p.Put(g.Night() ? Sprite::DialogNight : Sprite::DialogDay, Offset(a, {70, 160}));
}

// The end panels: the score on grey and the tokens on black, each where the assistant
// reads it, and the strip with the play-again (or continue) button.
void EndScreen(Painter& p, const Game& g, Point a, Sprite strip, const char* title) {
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(30, 40, 70), Rgb(20, 50, 30), 0xE4Du);
    p.pen().Textured(a.x - 240, a.y - 210, 425, 250, Rgb(96, 62, 34), 10, 0xE4Eu, 6);
    p.pen().Frame(a.x - 240, a.y - 210, 425, 250, 4, Rgb(50, 30, 14));
    // The panel starts at a.x - 240 and is 425 wide, which puts its middle at -240 + 212 = -28.
    p.Caption(a.x - 28, a.y - 198, title, Rgb(250, 236, 190), 2);
    // Both number fields must be filled before DrawTableNumber runs, as it sets only the ink
    // pixels and leaves the ground as it finds it.
    p.pen().Box(a.x - 225, a.y - 175, 122, 25, Rgb(120, 120, 120));
    p.pen().Box(a.x - 225, a.y - 150, 122, 26, Rgb(0, 0, 0));
    p.pen().Text(a.x - 95, a.y - 166, "SCORE", Rgb(250, 236, 190));
    p.pen().Text(a.x - 95, a.y - 141, "TOKENS", Rgb(250, 236, 190));
    // Each number has its own range of table entries, 1 to 10 for the score and 24 to 35 for the
    // tokens, so the two are written in different glyphs.
    DrawTableNumber(p.page(), g.ShownScore(), a.x - 216, a.y - 168, 1, 10, g.Hand());
    DrawTableNumber(p.page(), g.ShownTokens(), a.x - 216, a.y - 144, 24, 35, g.Hand());
    // The first strip sits one pixel lower than the others.
    p.Put(strip, Point{a.x - 3, a.y - (strip == Sprite::EndStripA ? 13 : 14)});
}

// The level is lost: the lawn fades to red under the news and the score so far.
void LevelLost(Painter& p, const Game& g) {
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(70, 16, 20), Rgb(24, 30, 20), 0x105Eu);
    p.Caption(kPageWidth / 2 + 2, 212, "THE RAIDERS REACHED", Rgb(20, 6, 6), 4);
    p.Caption(kPageWidth / 2, 210, "THE RAIDERS REACHED", Rgb(240, 216, 200), 4);
    p.Caption(kPageWidth / 2 + 2, 262, "YOUR HOUSE!", Rgb(20, 6, 6), 4);
    p.Caption(kPageWidth / 2, 260, "YOUR HOUSE!", Rgb(240, 216, 200), 4);
    // The temporary string lives until Caption returns, long enough for the pointer taken from it.
    p.Caption(kPageWidth / 2, 330, ("SCORE " + std::to_string(g.Score())).c_str(), Rgb(220, 220, 200), 2);
    p.Put(Sprite::WalkerEating, Point{kPageWidth / 2 - 20, 380});
}

void BarButton(Painter& p, const Game& g) {
    const Point a = kBarButtonAnchor;
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(70, 120, 60), Rgb(30, 70, 30), 0xBB1u);
    p.pen().Textured(a.x - 140, a.y - 150, 360, 220, Rgb(206, 226, 196), 5, 0xBB2u);
    p.pen().Frame(a.x - 140, a.y - 150, 360, 220, 4, Rgb(110, 80, 40));
    p.Caption(a.x + 40, a.y - 130, "YOU FOUND A NEW SEED!", Rgb(90, 60, 30), 2);
    // The game's number chooses the plant, wrapped at kPacketLooks. It is drawn without a record,
    // so only the button appears in the placement list.
    DrawSprite(p.pen().At(a.x + 17, a.y - 100), PlantSprite(g.GameNumber() % kPacketLooks));
    p.Put(g.Variant() == 0 ? Sprite::BarButtonA : Sprite::BarButtonB, Point{a.x - 6, a.y - 13});
}

void Note(Painter& p, const Game& g) {
    const Point a = kNoteAnchor;
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(40, 50, 90), Rgb(20, 30, 50), 0x0E1u);
    // The card must come before the button, which lies on top of it. The card begins five pixels
    // left of and above the anchor.
    p.Put(Sprite::NoteCard, Point{a.x - 5, a.y - 5});
    p.Put(g.Variant() == 0 ? Sprite::NoteButtonA : Sprite::NoteButtonB, Offset(a, {140, 260}));
}

void WoodSign(Painter& p, const Game& g) {
    const Point a = kWoodSignAnchor;
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(20, 26, 60), Rgb(26, 60, 34), 0x5A3u);
    const bool first = g.Variant() == 0;
    p.Put(first ? Sprite::WoodSignA : Sprite::WoodSignB, Point{a.x - 20, a.y - 20});
    // The origin is one pixel inside the corner of kWoodButtonBox, as with the note's button.
    p.Put(first ? Sprite::WoodButtonA : Sprite::WoodButtonB, Offset(a, {122, 291}));
}

void Notice(Painter& p) {
    const Point a = kNoticeAnchor;
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(90, 110, 130), Rgb(50, 60, 50), 0x0F2u);
    // This screen has a single look, so the game is not asked for its variant.
    p.Put(Sprite::Notice, Offset(a, {-60, -40}));
}

void Scatter(Painter& p, const Game& g) {
    const Point a = kScatterAnchor;
    p.pen().Gradient(0, 0, kPageWidth, kPageHeight, Rgb(60, 80, 60), Rgb(30, 40, 30), 0x5CAu);
    p.Put(g.Variant() == 0 ? Sprite::ScatterBoardA : Sprite::ScatterBoardB, Offset(a, {-30, -385}));
    // The targets are points to drop on, not corners, so each pot's origin is moved back by (15,
    // 10): the first target, (52, -192), puts its pot at (337, 318).
    for (Point t : kScatterTargets) p.Put(Sprite::Pot, Point{a.x + t.x - 15, a.y + t.y - 10});
    p.Put(Sprite::Blade, Offset(a, {135, -348}));
    // While the blade is held a frame surrounds it, starting two pixels outside the sprite's
    // origin.
    if (g.HoldingBlade()) p.pen().Frame(a.x + 133, a.y - 350, 19, 19, 2, Rgb(250, 230, 90));
}

}  // namespace

void DrawTableNumber(Canvas& page, int32_t value, int32_t left, int32_t top, int firstEntry, int lastEntry, ArtHand hand) {
    static const std::vector<LetterGlyph> letters = DecodeLetterTable();
    // Another hand's cut: each stroke one column bolder, to the left or to the right. The
    // bolder column lands in the glyph's own blank column, so letters stay apart.
    const int32_t bold = hand.IsDefault() ? 0 : 2 * hand.Pick(HandChoice::DigitCut, 2) - 1;
    // A negative value is written as 0, so no minus sign has to be found in the table.
    const std::string digits = std::to_string(value < 0 ? 0 : value);
    int32_t x = left;
    for (char d : digits) {
        // Entries count from 1, hence the entry - 1 below, and the range must lie within the
        // table. A digit without an entry in the range is left out and takes up no width.
        for (int entry = firstEntry; entry <= lastEntry; ++entry) {
            const LetterGlyph& glyph = letters[static_cast<size_t>(entry - 1)];
            if (glyph.character != d) continue;
            const auto ink = [&glyph, bold](int32_t i, int32_t y) {
                // With bold at 1, column 3 is also inked where column 2 is. At the glyph's edge
                // `from` can be -1 or the width, which the range test keeps away from Ink.
                const int32_t from = i - bold;
                return glyph.Ink(i, y) || (bold != 0 && from >= 0 && from < glyph.width && glyph.Ink(from, y));
            };
            for (int32_t y = 0; y < glyph.height; ++y)
                for (int32_t i = 0; i < glyph.width; ++i)
                    if (ink(i, y)) page.Set(x + i, top + y, MakeColour(255, 255, 255));
            // One blank column parts the digits, and the first matching entry ends the search.
            x += glyph.width + 1;
            break;
        }
    }
}

Scene Render(const Game& game) {
    Scene scene;
    Render(game, scene);
    return scene;
}

// The comparison has to come before the swap, while `shown` still holds the former frame.
// Afterwards `shown` is the new frame and `next` the old one, whose canvas the next call draws
// over, so a caller should pass the same two scenes each time.
Rect RenderFrame(const Game& game, Scene& shown, Scene& next) {
    Render(game, next);
    const Rect changed = ChangedArea(shown.page, next.page);
    std::swap(shown, next);
    return changed;
}

void Render(const Game& game, Scene& scene) {
    // A canvas of the right size is reused without being cleared. That works because each screen's
    // function begins by covering the whole page, and a new screen must do the same or the former
    // picture shows through.
    if (scene.page.Width() != kPageWidth || scene.page.Height() != kPageHeight) scene.page = Canvas(kPageWidth, kPageHeight);
    // Put and Record only append, so placements of the former frame would otherwise pile up.
    scene.placed.clear();
    Painter p(scene, game.Hand());
    switch (game.CurrentScreen()) {
        case Screen::Title: Title(p, game); break;
        case Screen::Menu: Menu(p, game); break;
        case Screen::ChooseSeeds: ChooseSeeds(p, game); break;
        case Screen::Lawn: Lawn(p, game); break;
        // The end of a level uses one strip whatever the variant; the end of the game chooses
        // between the two others.
        case Screen::LevelEnd: EndScreen(p, game, kLevelEndAnchor, Sprite::EndStripB, "LEVEL DONE"); break;
        case Screen::GameEnd:
            EndScreen(p, game, kGameEndAnchor, game.Variant() == 0 ? Sprite::EndStripA : Sprite::EndStripC, "GAME OVER");
            break;
        case Screen::BarButton: BarButton(p, game); break;
        case Screen::Note: Note(p, game); break;
        case Screen::WoodSign: WoodSign(p, game); break;
        case Screen::Notice: Notice(p); break;
        case Screen::Scatter: Scatter(p, game); break;
        case Screen::LevelLost: LevelLost(p, game); break;
    }
}

}  // namespace vardel::practice
