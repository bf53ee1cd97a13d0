/*
 * Cuts template pictures out of screenshots of known screens and checks how well a set of them
 * works. PlaceAnchors has to run first, because cutting and checking skip a capture that has no
 * anchor. Cutter then goes through the captures in order, keeps the first piece it can cut for
 * each id and finally learns number letters from the typed scores and tokens. Pieces that could be
 * mistaken for something else are chosen against exclusions, which say where on the other captures
 * a match is allowed. CheckSet runs the recogniser and direct searches over the captures with a
 * given set and reports each mismatch as a problem.
 */
#include "app/kit/capture_kit.h"

#include <algorithm>
#include <deque>
#include <set>

#include "app/kit/piece_search.h"
#include "app/kit/seen_picture.h"
#include "locate/game_screen.h"
#include "res/letter_table.h"
#include "vision/board_regions.h"
#include "vision/capture.h"
#include "vision/text_recog.h"

namespace vardel::kit {
namespace {

// The panel and bar tolerances serve both the choice of a seed piece and its later check in
// CheckSeeds, so changing one moves both together.
constexpr int kPositionTolerance = 25;
constexpr int kPanelTolerance = 35;
constexpr int kBarTolerance = 25;
constexpr int kSunTolerance = 50;
constexpr int kMarkerTolerance = 25;
constexpr int kPatchTolerance = 5;
constexpr int32_t kSunReach = 24;   // how far from the pointed spot a sun's disc is followed
constexpr int32_t kMarkerSlack = 3;  // around a marker's piece centred on the pointed spot
// The same value is used for placing and for checking, so both see a capture under the same
// conditions.
constexpr uint32_t kCheckSeed = 1;

std::string File(int id) { return std::to_string(id) + ".bmp"; }
std::string Where(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}
// A negative amount shrinks the box: (10, 10)-(20, 20) by -2 becomes (12, 12)-(18, 18).
Rect Grown(const Rect& r, int32_t by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }
// Right and bottom belong to the box, as everywhere in this code, so a box is right - left + 1
// pixels wide.
bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }
// These ids are interchangeable when matches are judged: a piece cut for one of them may also be
// found at a pointed sun of another id.
bool IsSun(int id) { return id == 176 || id == 177 || id == 212 || id == 258 || id == 259; }

// Where Vardel searches for a sun or marker of `id` around the lawn anchor.
Rect PointedSearchRect(int id, Point anchor) {
    // Must come before the general sun test, which is true for these two ids as well and would
    // give them the whole lawn's rectangle.
    if (id == 258 || id == 259) return SmallSunRect(anchor);
    if (IsSun(id)) return LawnSearchRect(anchor);
    // Any id that is neither a sun nor 207 ends up with the lift marker's rectangle, so callers
    // pass only sun and marker ids.
    return id == 207 ? BelowMarkerRect(anchor) : LiftMarkerRect(anchor);
}
int PointedTolerance(int id) { return IsSun(id) ? kSunTolerance : kMarkerTolerance; }

// The bright disc of a sun around a pointed spot: the pixels of strong red joined to it.
Rect SunBox(const CxImage& picture, Point at) {
    const Size size = BitmapSize(picture);
    // The bounds test comes first, so no pixel outside the picture is read when the pointed spot
    // or the fill reaches an edge.
    const auto bright = [&picture, whole = Rect{0, 0, size.width - 1, size.height - 1}](Point p) {
        if (!Inside(whole, p)) return false;
        const RgbQuad c = TopDownPixel(picture, p.x, p.y);
        // Both limits must be met: (255, 200, 0) is bright, while a pure red (255, 0, 0) is not.
        return c.red >= 200 && c.green >= 60;
    };
    Rect box{at.x, at.y, at.x, at.y};
    // A pointed spot that is not bright itself gives a box of that one pixel.
    if (!bright(at)) return box;
    // A pixel is recorded when it is queued, not when it is taken out, so each one enters the
    // queue at most once and the fill ends.
    std::set<std::pair<int32_t, int32_t>> seen{{at.x, at.y}};
    std::deque<Point> open{at};
    while (!open.empty()) {
        const Point p = open.front();
        open.pop_front();
        box = box.Union(Rect{p.x, p.y, p.x, p.y});
        for (const Point next : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
            // Limits the fill to 24 pixels each way, at most 49 by 49, so that bright things
            // touching the sun cannot pull the box across the picture.
            if (std::abs(next.x - at.x) > kSunReach || std::abs(next.y - at.y) > kSunReach) continue;
            // The brightness test runs first, so only bright pixels enter the set; a failed insert
            // means the pixel has been queued already.
            if (!bright(next) || !seen.insert({next.x, next.y}).second) continue;
            open.push_back(next);
        }
    }
    return box;
}

// Where a pointed piece may lie on a capture: a sun's disc, or the marker's spot.
Rect PointedArea(const Capture& capture, int id, Point at, Size size) {
    // A sun's box comes from the picture alone; the size matters only for markers.
    if (IsSun(id)) return SunBox(capture.picture, at);
    // Centres the piece on the spot with the halves rounded down. A 9 by 9 piece at (100, 50)
    // covers (96, 46)-(104, 54), and growing it by one gives (95, 45)-(105, 55), which leaves a
    // pixel of play on each side.
    const Rect piece{at.x - size.width / 2, at.y - size.height / 2, at.x - size.width / 2 + size.width - 1,
                     at.y - size.height / 2 + size.height - 1};
    return Grown(piece, 1);
}

// The boxes of the slots holding `id` in a list of seed ids by slot.
std::vector<Rect> SlotsOf(const std::vector<int>& slots, int id, Point anchor, Rect (*slotRect)(Point, int)) {
    // The index in the list is the slot number. A seed held in several slots gives several boxes,
    // and one held in none gives an empty list, which callers read as "must not be found here".
    std::vector<Rect> boxes;
    for (size_t slot = 0; slot < slots.size(); ++slot)
        if (slots[slot] == id) boxes.push_back(slotRect(anchor, static_cast<int>(slot)));
    return boxes;
}

// The part of a packet that shows its plant: inside its frame, above its price.
Rect PlantArea(const Rect& packet) { return Rect{packet.left + 3, packet.top + 3, packet.right - 3, packet.top + 42}; }

// A default-valued anchor stands for "not placed", so captures that PlaceAnchors could not locate
// drop out of cutting and checking.
bool Placed(const Capture& capture) { return capture.screen && !(capture.anchor == Point{}); }

// Builds one CapturedSet from all captures. It keeps references to the captures and the built-in
// pictures, so both must outlive it, and it is good for a single Cut.
class Cutter {
public:
    Cutter(const std::vector<Capture>& captures, TemplateSource& builtIn) : captures_(captures), builtIn_(builtIn) {}

    // Earlier captures win, because each step skips an id that already has a piece. An id that
    // could not be cut from one capture is tried again on the next that offers it. The result is
    // moved out, which leaves nothing for a second call.
    CapturedSet Cut() {
        for (const Capture& capture : captures_) {
            if (!Placed(capture)) continue;
            CutAnchors(capture);
            CutPositions(capture);
            if (capture.screen->board == Board::LawnDay || capture.screen->board == Board::LawnNight) CutPatches(capture);
            if (capture.screen->board == Board::SeedPanel) CutSeeds(capture);
            CutPointed(capture);
        }
        // Runs after the loop because it compares the typed numbers of all end panels together.
        LearnLetters();
        return std::move(set_);
    }

private:
    // A new piece takes the size of the built-in picture with the same id.
    Size BuiltInSize(int id) { return BitmapSize(builtIn_.Get(id)); }

    // Stores a piece together with the text that tells where it came from, so pieces and origins
    // have the same keys. An empty cut is reported and not stored, which leaves the id open for a
    // later capture.
    void Keep(int id, const Capture& capture, const Rect& rect) {
        CxImage piece = CutPiece(capture.picture, rect);
        if (piece.IsEmpty()) {
            Problem(id, "its place " + Where(rect) + " lies outside " + capture.plan.file, *capture.screen);
            return;
        }
        set_.pieces[id] = std::move(piece);
        set_.origins[id] = capture.plan.file + " " + Where(rect);
    }

    void Problem(int id, std::string reason, const KitScreen& screen) {
        set_.problems.push_back({File(id), std::move(reason), std::string(screen.name)});
    }

    void CutAnchors(const Capture& capture) {
        for (int id : capture.screen->anchorIds) {
            if (set_.pieces.contains(id)) continue;
            const Size size = BuiltInSize(id);
            // The anchor is the match's centre: left + width / 2, top + height / 2.
            const Point topLeft{capture.anchor.x - size.width / 2, capture.anchor.y - size.height / 2};
            // The box is inclusive, hence the - 1. A 21 by 11 picture with its anchor at (100, 80)
            // is cut from (90, 75)-(110, 85).
            Keep(id, capture, Rect{topLeft.x, topLeft.y, topLeft.x + size.width - 1, topLeft.y + size.height - 1});
        }
    }

    // A position's piece: inside its region, and not found in that region on the captures
    // of the same kind of screen that do not show the position.
    void CutPositions(const Capture& capture) {
        for (const PositionPiece& position : capture.screen->positions) {
            if (set_.pieces.contains(position.id)) continue;
            std::vector<Exclusion> exclusions;
            for (const Capture& other : captures_) {
                // Layout regions are taken relative to the anchor, so only captures with the same
                // kind of anchor can be compared.
                if (!Placed(other) || other.screen->anchorKind != capture.screen->anchorKind) continue;
                // A capture that shows the position is no counterexample, and one that may show it
                // proves nothing either way. The first test also leaves out the capture being cut
                // when it lists the position as shown.
                if (Contains(other.screen->shows, position.position) || Contains(other.screen->mayShow, position.position)) continue;
                // The empty list at the end means no match is allowed: finding the candidate
                // anywhere in this region of the other capture counts against it. The entry points
                // into captures_, which outlives the search.
                exclusions.push_back({&other.picture, LayoutRegions(other.anchor)[static_cast<size_t>(position.position)],
                                      kPositionTolerance, {}});
            }
            const Rect region = LayoutRegions(capture.anchor)[static_cast<size_t>(position.position)];
            const std::optional<Rect> chosen = ChoosePiece(capture.picture, region, BuiltInSize(position.id), exclusions);
            if (chosen) Keep(position.id, capture, *chosen);
            else Problem(position.id, "no piece of its region tells " + std::string(capture.screen->name) +
                                          " from the other screenshots of its kind", *capture.screen);
        }
    }

    // Patches come from fixed places relative to the anchor, so there is no choice among
    // candidates; CheckPatches tests later whether each one is found at its own spot.
    void CutPatches(const Capture& capture) {
        for (int id : LawnPatchIds(capture.screen->board == Board::LawnNight))
            if (!set_.pieces.contains(id)) Keep(id, capture, LawnPatchRect(capture.anchor, id));
    }

    // Where a seed piece may be found on every capture that shows packets: in the slots
    // that hold `id` (for the veto, the taken ones), and nowhere else in the panel or bar.
    std::vector<Exclusion> SeedExclusions(int id) const {
        std::vector<Exclusion> exclusions;
        for (const Capture& other : captures_) {
            if (!Placed(other)) continue;
            if (!other.plan.panel.empty()) {
                // Id 282 is the picture of a taken packet, while a plan marks such a slot with
                // kTakenPacket, so the id has to be translated before the slots are looked up.
                exclusions.push_back({&other.picture, SeedPanelRect(other.anchor), kPanelTolerance,
                                      SlotsOf(other.plan.panel, id == 282 ? kTakenPacket : id, other.anchor, PanelPacketRect)});
            }
            // 282 is left out here because it is looked for on the panel only; CheckSeeds makes
            // the same exception.
            if (!other.plan.bar.empty() && id != 282) {
                exclusions.push_back({&other.picture, SeedBarRect(other.anchor), kBarTolerance,
                                      SlotsOf(other.plan.bar, id, other.anchor, BarPacketRect)});
            }
        }
        return exclusions;
    }

    void CutSeeds(const Capture& capture) {
        for (size_t slot = 0; slot < capture.plan.panel.size(); ++slot) {
            const int seed = capture.plan.panel[slot];
            const int id = seed == kTakenPacket ? 282 : seed;
            // A seed in several slots needs one piece only; a later slot is tried if the earlier
            // one gave none.
            if (set_.pieces.contains(id)) continue;
            const Rect packet = PanelPacketRect(capture.anchor, static_cast<int>(slot));
            const std::vector<Exclusion> exclusions = SeedExclusions(id);
            // The taken picture may come from the whole packet less two pixels on each side, a
            // seed only from the plant. For a packet at (100, 200)-(150, 270) the plant area is
            // (103, 203)-(147, 242).
            const std::optional<Rect> chosen =
                ChoosePiece(capture.picture, id == 282 ? Grown(packet, -2) : PlantArea(packet), BuiltInSize(id), exclusions);
            if (chosen) Keep(id, capture, *chosen);
            else Problem(id, "no piece of its packet tells it from the other packets", *capture.screen);
        }
    }

    // Where a sun or marker piece may be found: on every lawn capture, only where one of
    // its pointed suns (any sun) or markers of that id is.
    std::vector<Exclusion> PointedExclusions(int id, Size size) const {
        std::vector<Exclusion> exclusions;
        for (const Capture& other : captures_) {
            // Leaves the captures with the lawn's kind of anchor, except the seed panel, which
            // shares that kind.
            if (!Placed(other) || other.screen->anchorKind != 1 || other.screen->board == Board::SeedPanel) continue;
            Exclusion exclusion{&other.picture, PointedSearchRect(id, other.anchor), PointedTolerance(id), {}};
            // Any pointed sun is an allowed place for any sun piece, while a marker piece is
            // allowed only at markers of its own id. A lawn without such points keeps an empty
            // list, so the piece must not be found there at all.
            for (const auto& [pointed, at] : other.plan.points)
                if (pointed == id || (IsSun(id) && IsSun(pointed))) exclusion.allowed.push_back(PointedArea(other, pointed, at, size));
            exclusions.push_back(std::move(exclusion));
        }
        return exclusions;
    }

    void CutPointed(const Capture& capture) {
        for (const auto& [id, at] : capture.plan.points) {
            if (set_.pieces.contains(id)) continue;
            const Size size = BuiltInSize(id);
            const std::vector<Exclusion> exclusions = PointedExclusions(id, size);
            // Ids that are flat by nature are passed on as such; CheckSet spares the same ids from
            // its report on flat pieces.
            const std::optional<Rect> chosen =
                ChoosePiece(capture.picture, PointedArea(capture, id, at, size), size, exclusions, IsFlatByNature(id));
            if (chosen) Keep(id, capture, *chosen);
            else Problem(id, "nothing at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                                 " is found there and nowhere else on the lawns", *capture.screen);
        }
    }

    // One number typed in for an end panel, with the place and background colour needed to read it
    // from the picture. The pointer leads into captures_ and is valid as long as that list.
    struct NumberSample {
        const Capture* capture;
        Rect box;
        ColourRef background;
        int32_t typed;
    };

    std::vector<NumberSample> Samples() const {
        std::vector<NumberSample> samples;
        for (const Capture& capture : captures_) {
            if (!Placed(capture) || capture.screen->board != Board::EndPanel) continue;
            // The score and the tokens are optional on their own, so an end panel gives none, one
            // or two samples.
            if (capture.plan.score) samples.push_back({&capture, EndScoreRect(capture.anchor), kEndScoreBackground, *capture.plan.score});
            if (capture.plan.tokens) samples.push_back({&capture, EndTokensRect(capture.anchor), kEndTokensBackground, *capture.plan.tokens});
        }
        return samples;
    }

    // The letters of every typed number, learnt in front of the built-in ones, when the
    // built-in letters misread any of them.
    void LearnLetters() {
        const std::vector<NumberSample> samples = Samples();
        const std::span<const int32_t> builtInLetters = LettersOrBuiltIn(builtIn_.Letters());
        // This is also true when there are no samples, so without typed numbers, or when the
        // built-in letters read all of them, set_.letters is left as it was.
        if (std::all_of(samples.begin(), samples.end(), [&](const NumberSample& s) { return ReadsRight(s, builtInLetters); })) return;
        std::vector<std::vector<int32_t>> learnt;
        std::map<ColourRef, std::set<char>> digitsShown;  // by the number's background
        for (const NumberSample& sample : samples) {
            const CxImage region = CutPiece(sample.capture->picture, sample.box);
            const std::vector<CxImage> letters = TextRecog::CutLetters(region, kEndNumberInk, sample.background, kEndNumberTolerance);
            const std::string digits = std::to_string(sample.typed);
            // Letter i is labelled with digit i, which works only if the counts agree. Otherwise
            // the sample is reported and skipped, and its digits do not count as shown.
            if (letters.size() != digits.size()) {
                set_.problems.push_back({"letters.txt", sample.capture->plan.file + " shows " + std::to_string(letters.size()) +
                                                          " letters where " + digits + " was typed",
                                         std::string(sample.capture->screen->name)});
                continue;
            }
            digitsShown[sample.background].insert(digits.begin(), digits.end());
            for (size_t i = 0; i < letters.size(); ++i) {
                std::vector<int32_t> letter = TextRecog::LetterRuns(letters[i], sample.background);
                // Each letter's runs end with a negative value that carries its digit: 7 ends with
                // -7. Zero needs a value of its own, since -0 is just 0.
                letter.push_back(digits[i] == '0' ? -9999 : -(digits[i] - '0'));
                // Identical shapes are stored once, but a digit drawn in two ways keeps both
                // entries.
                if (std::find(learnt.begin(), learnt.end(), letter) == learnt.end()) learnt.push_back(std::move(letter));
            }
        }
        // A digit the typed numbers never showed would be read with a built-in letter, which
        // misreads this hand.
        for (const auto& [background, what] : {std::pair{kEndScoreBackground, "score's"}, std::pair{kEndTokensBackground, "tokens'"}}) {
            // Score and tokens are looked at separately, because the runs are taken against
            // different backgrounds. If 1250 is the only typed score, the list is "3, 4, 6, 7, 8,
            // 9"; with no usable sample for a background, all ten digits are listed.
            std::string missing;
            for (char digit = '0'; digit <= '9'; ++digit)
                if (!digitsShown[background].contains(digit)) {
                    if (!missing.empty()) missing += ", ";
                    missing += digit;
                }
            if (!missing.empty()) {
                set_.problems.push_back({"letters.txt", std::string("the ") + what + " digits " + missing +
                                                            " are in no end panel's typed numbers: capture one that shows them",
                                         "game-end-a"});
            }
        }
        // Three values open a letter table. The same number is skipped at the front of the
        // built-in table below, so that its opening values do not land among the letters.
        std::vector<int32_t> table{kLetterFontId, kLetterThreshold, 0};
        for (const auto& letter : learnt) table.insert(table.end(), letter.begin(), letter.end());
        // The built-in letters after the learnt ones, for digits no typed number showed.
        table.insert(table.end(), builtInLetters.begin() + 3, builtInLetters.end());
        set_.letters = std::move(table);
    }

    static bool ReadsRight(const NumberSample& sample, std::span<const int32_t> letters) {
        return ReadNumberOn(sample.capture->picture, sample.box, sample.background, letters) == sample.typed;
    }

    const std::vector<Capture>& captures_;
    TemplateSource& builtIn_;
    CapturedSet set_;
};

// The check of one capture by what Vardel sees on it with the set.
class CaptureCheck {
public:
    CaptureCheck(const Capture& capture, const SeenPicture& seen, std::vector<KitProblem>& problems)
        : capture_(capture), seen_(seen), problems_(problems) {}

    void Run() {
        const KitScreen& screen = *capture_.screen;
        // The anchor must match to the pixel. Every later test uses places relative to it, so a
        // wrong kind or anchor is reported once and the rest is skipped instead of adding a string
        // of follow-up problems.
        if (!seen_.located || seen_.anchorKind != screen.anchorKind || !(seen_.anchor == capture_.anchor)) {
            Add(capture_.plan.file,
                seen_.located ? "Vardel takes it for a screen of kind " + std::to_string(seen_.anchorKind) + " at " +
                                    std::to_string(seen_.anchor.x) + "," + std::to_string(seen_.anchor.y) + ", not " +
                                    std::string(screen.name) + " at its anchor"
                              : "Vardel does not locate it");
            return;
        }
        // There is one flag per position, with X for found. A position the screen shows must be
        // found, one it may show can go either way, and any other must not be found.
        for (size_t p = 0; p < seen_.flags.size(); ++p) {
            const bool found = seen_.flags[p] == 'X';
            const bool shown = Contains(screen.shows, static_cast<int>(p));
            if (shown && !found) Add(PositionFiles(static_cast<int>(p)), "not found in its region on " + capture_.plan.file);
            if (found && !shown && !Contains(screen.mayShow, static_cast<int>(p)))
                Add(PositionFiles(static_cast<int>(p)), "found on " + capture_.plan.file + ", which does not show it");
        }
        if (screen.anchorKind == 1 && screen.board != Board::SeedPanel) CheckLawnRecords();
        if (screen.board == Board::SeedPanel) CheckChoice();
        // Compared only when a number was typed. A number that could not be read differs from the
        // typed one too, and is reported as read as "nothing".
        if (capture_.plan.score && seen_.score != capture_.plan.score) Misread("score", *capture_.plan.score, seen_.score);
        if (capture_.plan.tokens && seen_.tokens != capture_.plan.tokens) Misread("tokens", *capture_.plan.tokens, seen_.tokens);
    }

private:
    void Add(std::string piece, std::string reason) {
        problems_.push_back({std::move(piece), std::move(reason), std::string(capture_.screen->name)});
    }

    // The files of the pieces Vardel looks for at a position, on this kind of screen.
    std::string PositionFiles(int position) const {
        // Several screens of one kind can have pieces for the same position, and any of them may
        // be the cause, so all are named, as in "12.bmp or 13.bmp". With no piece known, the
        // position's number is given.
        std::string files;
        for (const KitScreen& screen : KitScreens()) {
            if (screen.anchorKind != capture_.screen->anchorKind) continue;
            for (const PositionPiece& piece : screen.positions)
                if (piece.position == position) {
                    if (!files.empty()) files += " or ";
                    files += File(piece.id);
                }
        }
        return files.empty() ? "position " + std::to_string(position) : files;
    }

    void Misread(const char* what, int32_t typed, std::optional<int32_t> read) {
        Add("letters.txt", std::string("the ") + what + " " + std::to_string(typed) + " on " + capture_.plan.file +
                               " is read as " + (read ? std::to_string(*read) : std::string("nothing")));
    }

    // Markers first, then suns, as the detectors go: the record is the pointed thing's.
    void CheckLawnRecords() {
        const auto pointedArea = [&](auto accept) {
            std::vector<Rect> areas;
            // A nominal 9 by 9 piece stands in for the real size. For a marker at (100, 50) this
            // gives (95, 45)-(105, 55), and the slack widens it to (92, 42)-(108, 58). Suns use
            // their own disc and get the same slack.
            for (const auto& [id, at] : capture_.plan.points)
                if (accept(id)) areas.push_back(Grown(PointedArea(capture_, id, at, Size{9, 9}), kMarkerSlack));
            return areas;
        };
        const std::vector<Rect> below = pointedArea([](int id) { return id == 207; });
        const std::vector<Rect> lift = pointedArea([](int id) { return id == 261; });
        const std::vector<Rect> suns = pointedArea(IsSun);
        const mainType record = seen_.records.empty() ? mainType{} : seen_.records.front();
        const auto within = [](const std::vector<Rect>& areas, Point p) {
            return std::any_of(areas.begin(), areas.end(), [p](const Rect& r) { return Inside(r, p); });
        };
        // The first branch that applies decides and the rest are not looked at. With a 207 marker
        // and a sun both pointed at, only the marker is tested; suns are judged when no marker was
        // pointed at and none was found.
        if (!below.empty()) {
            if (!within(below, record.belowPoint)) Add(File(207), "not found at the marker pointed at on " + capture_.plan.file);
        } else if (IsPresent(record.belowPoint)) {
            Add(File(207), "found on " + capture_.plan.file + " where no marker was pointed at");
        } else if (!lift.empty()) {
            if (!within(lift, record.liftPoint)) Add(File(261), "not found at the marker pointed at on " + capture_.plan.file);
        } else if (IsPresent(record.liftPoint)) {
            Add(File(261), "found on " + capture_.plan.file + " where no marker was pointed at");
        } else if (!suns.empty()) {
            if (!within(suns, record.sunPoint)) Add("the sun pieces", "no sun found at a sun pointed at on " + capture_.plan.file);
        } else if (IsPresent(record.sunPoint)) {
            Add("the sun pieces", "a sun found on " + capture_.plan.file + " where none was pointed at");
        }
    }

    // The seed picked on the panel is one of its packets not yet taken.
    void CheckChoice() {
        if (capture_.plan.panel.empty()) return;
        const Point choice = seen_.records.empty() ? kAbsentPoint : seen_.records.front().choicePoint;
        for (size_t slot = 0; slot < capture_.plan.panel.size(); ++slot) {
            // A taken packet does not count, so a choice that lies on one is reported just like a
            // choice outside all packets.
            if (capture_.plan.panel[slot] != kTakenPacket && Inside(PanelPacketRect(capture_.anchor, static_cast<int>(slot)), choice)) return;
        }
        Add("the seed pieces", "no packet to pick is found on " + capture_.plan.file);
    }

    const Capture& capture_;
    const SeenPicture& seen_;
    std::vector<KitProblem>& problems_;
};

// Each seed piece first found in the slots that hold its seed, or not at all, on the
// panel and in the bar.
void CheckSeeds(const Capture& capture, const std::map<int, CxImage>& pieces, std::vector<KitProblem>& problems) {
    // Covers the given pieces only; a seed without a piece in the map is not tested here.
    for (const auto& [id, piece] : pieces) {
        if (!IsSeedPiece(id)) continue;
        const auto check = [&](const std::vector<int>& slots, const Rect& region, int tolerance, Rect (*slotRect)(Point, int)) {
            // An empty list means this capture says nothing about the panel or bar, which is
            // different from a list that lacks the seed.
            if (slots.empty()) return;
            const std::optional<Point> at = FirstMatch(capture.picture, piece, region, tolerance);
            const std::vector<Rect> boxes = SlotsOf(slots, id == 282 ? kTakenPacket : id, capture.anchor, slotRect);
            // If found, the match point must lie in one of the seed's slots; if not found, that is
            // right only when no slot holds the seed. The match point alone is tested, not the
            // whole piece.
            const bool right = at ? std::any_of(boxes.begin(), boxes.end(), [&](const Rect& r) { return Inside(r, *at); })
                                  : boxes.empty();
            if (!right) {
                problems.push_back({File(id), at ? "found on " + capture.plan.file + " at " + std::to_string(at->x) + "," +
                                                       std::to_string(at->y) + ", in no packet of its seed"
                                                 : "not found in its packet on " + capture.plan.file,
                                    std::string(capture.screen->name)});
            }
        };
        check(capture.plan.panel, SeedPanelRect(capture.anchor), kPanelTolerance, PanelPacketRect);
        if (id != 282) check(capture.plan.bar, SeedBarRect(capture.anchor), kBarTolerance, BarPacketRect);
    }
}

// Each lawn patch first found at its own spot on the bare lawn.
void CheckPatches(const Capture& capture, const std::map<int, CxImage>& pieces, std::vector<KitProblem>& problems) {
    const Point a = capture.anchor;
    // The search area is 497 by 335 pixels, placed relative to the anchor.
    const Rect lawn{a.x + 15, a.y + 57, a.x + 511, a.y + 391};
    for (int id : LawnPatchIds(capture.screen->board == Board::LawnNight)) {
        const auto piece = pieces.find(id);
        if (piece == pieces.end()) continue;
        const Rect own = LawnPatchRect(a, id);
        const std::optional<Point> at = FirstMatch(capture.picture, piece->second, lawn, kPatchTolerance);
        // The first match must be the patch's own top left corner exactly. One pixel off, or an
        // earlier match on a similar bit of lawn, is reported, since the search stops at the first
        // hit.
        if (!at || !(*at == Point{own.left, own.top})) {
            problems.push_back({File(id), at ? "first found at " + std::to_string(at->x) + "," + std::to_string(at->y) +
                                                   ", not at its own spot"
                                             : "not found at its own spot",
                                std::string(capture.screen->name)});
        }
    }
}

}  // namespace

std::vector<KitProblem> PlaceAnchors(std::vector<Capture>& captures, TemplateSource& current) {
    std::vector<KitProblem> problems;
    for (Capture& capture : captures) {
        // A given anchor is taken as it is, without a look at the picture; CheckSet later compares
        // it with what the recogniser finds.
        if (capture.plan.anchor) {
            capture.anchor = *capture.plan.anchor;
            continue;
        }
        const SeenPicture seen = SeePicture(capture.picture, current, kCheckSeed);
        // A located picture of another kind does not count: its anchor would belong to a different
        // layout. The capture then gets a problem and no anchor from here.
        if (seen.located && seen.anchorKind == capture.screen->anchorKind) {
            capture.anchor = seen.anchor;
        } else {
            problems.push_back({capture.plan.file, "no anchor is given, and Vardel's pictures do not locate it: give it",
                                std::string(capture.screen->name)});
        }
    }
    return problems;
}

CapturedSet CutSet(const std::vector<Capture>& captures, TemplateSource& builtIn) { return Cutter(captures, builtIn).Cut(); }

// Judges a set in three passes: each placed capture against its screen, each piece for flatness
// whatever the captures are, and each known screen for being captured at all. `set` and `pieces`
// should describe the same pictures, since the recogniser uses the first and the direct searches
// the second.
std::vector<KitProblem> CheckSet(const std::vector<Capture>& captures, TemplateSource& set, const std::map<int, CxImage>& pieces) {
    std::vector<KitProblem> problems;
    std::set<std::string_view> captured;
    for (const Capture& capture : captures) {
        // An unplaced capture is not entered as captured, so its screen can still be listed as not
        // captured further down.
        if (!Placed(capture)) continue;
        captured.insert(capture.screen->name);
        const SeenPicture seen = SeePicture(capture.picture, set, kCheckSeed);
        CaptureCheck(capture, seen, problems).Run();
        CheckSeeds(capture, pieces, problems);
        if (capture.screen->board == Board::LawnDay || capture.screen->board == Board::LawnNight) CheckPatches(capture, pieces, problems);
    }
    for (const auto& [id, piece] : pieces) {
        // A piece of one colour would match any area of that colour, so it is reported even if it
        // passed on all captures, unless its id is flat by nature.
        if (!IsFlatByNature(id) && IsFlat(piece)) {
            // A piece may belong to no screen; the problem then carries an empty screen name.
            const KitScreen* screen = ScreenOfPiece(id);
            problems.push_back({File(id), "it is flat: it would be found on any area of its colour",
                                screen ? std::string(screen->name) : std::string()});
        }
    }
    for (const KitScreen& screen : KitScreens()) {
        if (captured.contains(screen.name)) continue;
        int missing = 0;
        // ScreenOfPiece names one screen per id, so a missing piece is counted once. The
        // comparison is by address, so it needs KitScreens to hand out the same objects that
        // ScreenOfPiece points to.
        for (int id : KitPieceIds())
            if (ScreenOfPiece(id) == &screen && !pieces.contains(id)) ++missing;
        // An uncaptured screen is no problem when all its pieces are in the set anyway.
        if (missing > 0)
            problems.push_back({std::string(screen.name), "not captured: " + std::to_string(missing) +
                                                              " of its pieces are Vardel's own pictures",
                                std::string(screen.name)});
    }
    return problems;
}

}  // namespace vardel::kit
