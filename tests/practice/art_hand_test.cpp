// The practice game in another art hand. The default hand draws exactly what the game
// always drew. Another hand redraws every picture a reference bitmap is cut from but the
// flat ones the assistant keys on, keeps the layout and the keyed colours, and cuts the
// end panels' digits so that the letter table misreads them: the assistant's built-in
// pictures then locate only the screens told by flat pictures, while pictures cut in that
// hand find every screen as before.
#include "practice/art_hand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "practice/layout.h"
#include "practice/render.h"
#include "practice/showcase.h"
#include "practice/templates.h"
#include "res/letter_table.h"
#include "tests/practice/classify_fixture.h"
#include "tests/practice/expected_screen.h"
#include "tests/practice/page_fixture.h"
#include "vision/text_recog.h"

namespace vardel {
namespace {

using practice::ArtHand;
using practice::Canvas;
using practice::Sprite;
using test::Flags;

constexpr ArtHand kOtherHand{7};
constexpr ColourRef kNumberInk = MakeColour(255, 255, 255);
constexpr ColourRef kScoreBox = MakeColour(120, 120, 120);
constexpr ColourRef kTokensBox = MakeColour(0, 0, 0);

// The reference bitmaps cut from flat pictures the assistant keys on: the title badge,
// the yellow bar, the tags, the seed panel's ornament, the note card's corner, the
// notice's two strips, the award, the sun glyph, the home icon and the end strips.
const std::set<int> kKeptIds = {171, 173, 174, 207, 216, 220, 226, 227, 260, 261, 262, 988, 996, 997, 998};
// Sprites that every hand draws alike, whole, and that nothing covers on the showcase.
const std::set<Sprite> kKeptSprites = {Sprite::EndStripA, Sprite::EndStripB, Sprite::EndStripC, Sprite::TagPale,
                                       Sprite::TagYellow, Sprite::AwardTile, Sprite::SunGlyph,  Sprite::TitleBadge,
                                       Sprite::Gift,      Sprite::Pot};

bool Near(ColourRef a, ColourRef b, int tolerance) {
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

// Whether `piece` shows anywhere in `picture` with every channel of every pixel within
// `tolerance`, as the template search compares.
bool Shows(const Canvas& piece, const Canvas& picture, int tolerance) {
    for (int32_t top = 0; top + piece.Height() <= picture.Height(); ++top) {
        for (int32_t left = 0; left + piece.Width() <= picture.Width(); ++left) {
            bool all = true;
            for (int32_t y = 0; y < piece.Height() && all; ++y)
                for (int32_t x = 0; x < piece.Width() && all; ++x)
                    all = Near(piece.Get(x, y), picture.Get(left + x, top + y), tolerance);
            if (all) return true;
        }
    }
    return false;
}

bool SameArea(const Canvas& a, const Canvas& b, const Rect& area) {
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x)
            if (a.Get(x, y) != b.Get(x, y)) return false;
    return true;
}

Canvas Cut(int id, ArtHand hand = {}) { return Canvas::FromImage(practice::MakeTemplate(id, hand)); }

// FNV-1a over a page's pixels, row by row from the top.
uint64_t PageHash(const Canvas& page) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int32_t y = 0; y < page.Height(); ++y)
        for (int32_t x = 0; x < page.Width(); ++x) h = (h ^ page.Get(x, y)) * 0x100000001B3ull;
    return h;
}

// Pinned from the showcase as drawn before the game had hands: the default hand changes
// no pixel of these screens, another hand changes every one (the reference bitmaps are
// checked against the committed ones by the art generator's test).
TEST(ArtHand, TheDefaultHandDrawsTheShowcaseAsBefore) {
    const std::map<std::string, uint64_t> pinned = {
        {"bar-button-a", 0x024c8ae94c6b4657ull},   {"bar-button-b", 0xfedfb0c425957547ull},
        {"choose-seeds-adventure", 0x491fc1b83b983393ull}, {"choose-seeds-survival", 0x3a9708d0eae32c04ull},
        {"game-end-a", 0x24bdc0dba90a1061ull},     {"game-end-b", 0xeaeda0e28fde3578ull},
        {"lawn-day-paused", 0x25311346ccb75b2dull}, {"lawn-day", 0x35d5b7e9cf9cce5cull},
        {"lawn-night-paused", 0x543bb71067c466b4ull}, {"lawn-night", 0x99f26acda06a2edbull},
        {"level-end", 0x9c3a12b4beca9948ull},      {"level-lost", 0x2eeff9598d09311full},
        {"menu-a", 0x8dc1cbaa7dca7ba0ull},         {"menu-b", 0x1edfec6be4236bc8ull},
        {"note-a", 0xa2c35d999a3eda79ull},         {"note-b", 0x82ddcad18b50f191ull},
        {"notice", 0xcf437266898bf1f2ull},         {"scatter-a", 0x569b8c36e1da2712ull},
        {"scatter-b", 0xff19eb13ae7a7773ull},      {"title-a", 0x08608b14f12f5694ull},
        {"title-b", 0x7b3e660088b11d40ull},        {"wood-sign-a", 0x727d431309eaf36full},
        {"wood-sign-b", 0xe5f1583b2586df66ull},
    };
    const std::vector<practice::ShowcaseScreen> own = practice::Showcase(), other = practice::Showcase(kOtherHand);
    ASSERT_EQ(own.size(), other.size());
    size_t checked = 0;
    for (size_t i = 0; i < own.size(); ++i) {
        const auto found = pinned.find(own[i].name);
        if (found == pinned.end()) continue;
        ++checked;
        EXPECT_EQ(PageHash(practice::Render(own[i].game).page), found->second) << own[i].name;
        EXPECT_NE(PageHash(practice::Render(other[i].game).page), found->second) << other[i].name;
    }
    EXPECT_EQ(checked, pinned.size());
}

// Each reference bitmap against its sprite drawn in other hands: the kept ones are cut
// alike; every other one shows nowhere in its sprite at the tolerance it is searched with.
TEST(ArtHand, OtherHandsRedrawEveryReferencePictureButTheKeyedOnes) {
    for (uint32_t seed : {1u, 2u, 7u, 1000u, 0xFFFFFFFFu}) {
        const ArtHand hand{seed};
        std::map<Sprite, Canvas> pictures;
        for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
            if (!pictures.count(spec.sprite)) pictures[spec.sprite] = practice::SpritePicture(spec.sprite, hand);
            const Canvas own = Cut(spec.id);
            if (kKeptIds.count(spec.id)) {
                EXPECT_TRUE(SameArea(own, Cut(spec.id, hand), Rect{0, 0, own.Width() - 1, own.Height() - 1}))
                    << "template " << spec.id << ", seed " << seed;
            } else {
                EXPECT_FALSE(Shows(own, pictures[spec.sprite], spec.tolerance)) << "template " << spec.id << ", seed " << seed;
            }
        }
    }
}

// Not only the piece a reference bitmap is cut from: no 11 x 11 piece of a default packet,
// from anywhere in it, shows in the packet another hand draws.
TEST(ArtHand, NoPieceOfADefaultPacketShowsInAnotherHandsPacket) {
    for (int32_t look = 0; look < practice::kPacketLooks; ++look) {
        const Canvas own = practice::SpritePicture(practice::PacketSprite(look));
        const Canvas other = practice::SpritePicture(practice::PacketSprite(look), kOtherHand);
        for (int32_t y = 0; y + 11 <= own.Height(); ++y)
            for (int32_t x = 0; x + 11 <= own.Width(); ++x)
                ASSERT_FALSE(Shows(own.Crop(x, y, 11, 11), other, 35)) << "look " << look << " at " << x << "," << y;
    }
}

// The buttons' corners keep their black left and orange top edges; their bodies move.
TEST(ArtHand, AButtonsCornerKeepsItsEdges) {
    for (int id : {218, 219, 221, 222, 209, 210}) {
        const Canvas own = Cut(id), other = Cut(id, kOtherHand);
        const int32_t top = id == 209 || id == 210 ? 3 : 2, left = id == 221 || id == 222 ? 3 : 2;
        int moved = 0;
        for (int32_t y = 0; y < own.Height(); ++y) {
            for (int32_t x = 0; x < own.Width(); ++x) {
                if (x < left || y < top) EXPECT_EQ(other.Get(x, y), own.Get(x, y)) << id << " at " << x << "," << y;
                else moved += Near(other.Get(x, y), own.Get(x, y), 25) ? 0 : 1;
            }
        }
        EXPECT_EQ(moved, (own.Width() - left) * (own.Height() - top)) << id;
    }
}

// Every sprite stands where it stood, and the keyed pictures and the end panels' number
// boxes show the same colours in the same places; the seed bar's colours counted by the
// seed choice stay as absent as they were.
TEST(ArtHand, TheLayoutAndTheKeyedColoursAreTheSameInEveryHand) {
    const std::vector<practice::ShowcaseScreen> own = practice::Showcase(), other = practice::Showcase(kOtherHand);
    ASSERT_EQ(own.size(), other.size());
    test::PracticePage page;
    for (size_t i = 0; i < own.size(); ++i) {
        SCOPED_TRACE(own[i].name);
        const practice::Scene a = practice::Render(own[i].game), b = practice::Render(other[i].game);
        ASSERT_EQ(a.placed.size(), b.placed.size());
        for (size_t k = 0; k < a.placed.size(); ++k) {
            const practice::Placement& p = a.placed[k];
            EXPECT_EQ(p.sprite, b.placed[k].sprite);
            EXPECT_EQ(p.origin, b.placed[k].origin);
            const Size size = practice::SpriteSize(p.sprite);
            if (kKeptSprites.count(p.sprite)) {
                EXPECT_TRUE(SameArea(a.page, b.page, Rect{p.origin.x, p.origin.y, p.origin.x + size.width - 1,
                                                         p.origin.y + size.height - 1}))
                    << "sprite " << static_cast<int>(p.sprite) << " at " << p.origin.x << "," << p.origin.y;
            }
            for (int id : kKeptIds) {
                const practice::TemplateSpec& spec = *practice::FindTemplateSpec(id);
                if (spec.sprite != p.sprite) continue;
                const Rect piece{p.origin.x + spec.piece.left, p.origin.y + spec.piece.top,
                                 p.origin.x + spec.piece.left + spec.piece.right - 1,
                                 p.origin.y + spec.piece.top + spec.piece.bottom - 1};
                EXPECT_TRUE(SameArea(a.page, b.page, piece)) << "template " << id;
            }
        }
        const practice::Screen screen = own[i].game.CurrentScreen();
        if (screen == practice::Screen::GameEnd || screen == practice::Screen::LevelEnd) {
            const Point anchor = screen == practice::Screen::GameEnd ? practice::kGameEndAnchor : practice::kLevelEndAnchor;
            // The boxes as EndScreen draws them: the score's grey, the tokens' black, white ink.
            const struct {
                Rect box;
                ColourRef colour;
            } boxes[] = {{Rect{anchor.x - 225, anchor.y - 175, anchor.x - 104, anchor.y - 151}, kScoreBox},
                         {Rect{anchor.x - 225, anchor.y - 150, anchor.x - 104, anchor.y - 125}, kTokensBox}};
            for (const auto& [box, colour] : boxes) {
                for (int32_t y = box.top; y <= box.bottom; ++y)
                    for (int32_t x = box.left; x <= box.right; ++x) {
                        const ColourRef c = b.page.Get(x, y);
                        ASSERT_TRUE(c == colour || c == kNumberInk) << x << "," << y;
                    }
            }
            // The other hand's digits inside the rectangles where they are read, clear of
            // their first and last columns and of their last rows.
            for (const practice::Offsets& read : {practice::kScoreBox, practice::kTokensBox}) {
                const Rect r = read.At(anchor);
                int ink = 0;
                for (int32_t y = r.top - 1; y <= r.bottom + 1; ++y)
                    for (int32_t x = r.left - 1; x <= r.right + 1; ++x) {
                        if (b.page.Get(x, y) != kNumberInk) continue;
                        ++ink;
                        EXPECT_TRUE(x > r.left && x < r.right && y >= r.top && y < r.bottom) << x << "," << y;
                    }
                EXPECT_GT(ink, 0);
            }
        }
        if (screen == practice::Screen::Lawn || screen == practice::Screen::ChooseSeeds) {
            const Point anchor = practice::kLawnAnchor;
            const Rect bar{anchor.x + 60, anchor.y - 7, anchor.x + 383, anchor.y + 59};
            for (ColourRef counted : {ColourRef{0x197962}, ColourRef{0x7F6D28}}) {
                page.Show(own[i].game);
                const int before = page.Count(counted, bar, 5);
                page.Show(other[i].game);
                EXPECT_EQ(page.Count(counted, bar, 5), before);
            }
        }
    }
}

// The showcase in another hand, read with the built-in reference bitmaps: the screens told
// by flat pictures (the end strips, the notice's strip, the yellow bar, the note card's
// corner, the title badge) are still located; of their screen positions only the flat ones
// are found. No other screen is located. On the end panels the numbers are misread.
TEST(ArtHand, TheBuiltInPicturesLocateOnlyTheScreensToldByFlatPictures) {
    using practice::Screen;
    struct Expected {
        int anchorKind;
        std::string flags;
    };
    const Expected none{kNoAnchor, Flags({})};
    const std::map<Screen, Expected> expected = {
        {Screen::Title, {3, Flags({})}},     {Screen::Menu, none},
        {Screen::BarButton, {4, Flags({7})}}, {Screen::Note, {7, Flags({})}},
        {Screen::WoodSign, none},             {Screen::Scatter, none},
        {Screen::GameEnd, {2, Flags({8})}},   {Screen::LevelEnd, {2, Flags({8})}},
        {Screen::Notice, {8, Flags({3})}},    {Screen::LevelLost, none},
        {Screen::ChooseSeeds, none},          {Screen::Lawn, none},
    };
    for (const practice::ShowcaseScreen& shot : practice::Showcase(kOtherHand)) {
        SCOPED_TRACE(shot.name);
        const Expected& want = expected.at(shot.game.CurrentScreen());
        test::PracticeScreen page(shot.game);
        const std::string flags = page.Classify();
        EXPECT_EQ(locationState.anchorKind, want.anchorKind);
        if (want.anchorKind != kNoAnchor) {
            EXPECT_EQ(flags, want.flags);
        }
        if (want.anchorKind == 2) {
            // A misread letter adds no digit, so a 0 is the one number read right.
            EXPECT_NE(page.screen.ReadEndScore(), shot.game.ShownScore());
            if (shot.game.ShownTokens() != 0) {
                EXPECT_NE(page.screen.ReadEndTokens(), shot.game.ShownTokens());
            }
        }
    }
}

// Pictures cut in the other hand find every screen of that hand as the reference bitmaps
// find the default hand's: the hand is a whole, consistent look.
TEST(ArtHand, PicturesCutInAHandLocateEveryScreenOfThatHand) {
    const test::Bitmaps cut = test::CutBitmaps(kOtherHand);
    for (const practice::ShowcaseScreen& shot : practice::Showcase(kOtherHand)) {
        SCOPED_TRACE(shot.name);
        test::PracticeScreen page(shot.game, cut);
        EXPECT_EQ(page.Classify(), test::ExpectedFlags(shot.game));
        EXPECT_EQ(locationState.anchorKind, practice::AnchorKind(shot.game.CurrentScreen()));
    }
}

// Every digit of both cuts the end panels draw, alone in its box as the panel places it:
// the letter table reads the default hand's and misreads every other hand's, one letter
// still cut for one digit.
TEST(ArtHand, TheLetterTableMisreadsEveryDigitOfAnotherHand) {
    test::PracticePage page;
    TextRecog reader(page.Ports(), LetterTable);
    reader.SetSource(test::PracticePage::kWindow, kLetterFontId);
    // The read rectangle's size, and where the panel's digits start in it.
    const struct {
        int first, last;
        Point at;
        ColourRef box;
    } cuts[] = {{1, 10, {5, 4}, kScoreBox}, {24, 35, {5, 7}, kTokensBox}};
    for (const auto& cut : cuts) {
        for (uint32_t seed : {0u, 1u, 2u, 3u, 4u, 7u}) {
            for (int32_t digit = 0; digit <= 9; ++digit) {
                Canvas box(114, 24, cut.box);
                practice::DrawTableNumber(box, digit, cut.at.x, cut.at.y, cut.first, cut.last, ArtHand{seed});
                locationState.windowCapture = box.ToImage();
                const std::string read = reader.ReadText(Rect{0, 0, 113, 23}, kNumberInk, cut.box, 25);
                SCOPED_TRACE("entries " + std::to_string(cut.first) + ", seed " + std::to_string(seed) + ", digit " +
                             std::to_string(digit));
                ASSERT_EQ(read.size(), 1u);
                EXPECT_EQ(read == std::to_string(digit), seed == 0) << read;
            }
        }
    }
}

}  // namespace
}  // namespace vardel
