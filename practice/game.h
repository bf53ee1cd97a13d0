#pragma once
// The practice game: a small lawn game that shows every kind of screen the assistant
// knows, at the places where the assistant looks, and answers clicks. It is a model only:
// render.h draws it, and a front end (tests, practice.exe, the sim) feeds it clicks and
// the time; it never reads a clock itself.
//
// Living (the default): on the lawn suns fall and fade, enemies come in waves and plants
// fight them; a level is won when its last wave is stopped and lost when an enemy reaches
// the house. Still: time changes nothing; the lawn moves on with the clicks instead (a
// sun every third click, the award after six plants or 30 clicks, the end after 60).
//
// Deterministic: the same seed, clicks and times give the same game. Every click, hit,
// screen change and event of play is reported as one JSON line to the log sink.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "image/types.h"
#include "practice/art_hand.h"
#include "practice/battle.h"

namespace vardel::practice {

enum class Screen {
    Title,        // anchor kind 3
    Menu,         // kind 6
    ChooseSeeds,  // kind 1 with the seed panel
    Lawn,         // kind 1
    LevelEnd,     // kind 2, panel in the left third
    BarButton,    // kind 4
    Note,         // kind 7
    WoodSign,     // kind 5
    Notice,       // kind 8
    Scatter,      // kind 9
    GameEnd,      // kind 2
    LevelLost,    // no anchor; moves on to GameEnd by itself
};

const char* ScreenName(Screen screen);
// The anchor kind by which the assistant tells the screen.
int AnchorKind(Screen screen);

inline constexpr int32_t kPanelLooks = 12;
inline constexpr int32_t kLawnMoveLimit = 60;  // still: a lawn level ends after this many clicks at most
inline constexpr uint32_t kLostScreenMs = 3000;  // the lost-level screen shows this long

enum class Pace { Living, Still };

class Game {
public:
    using LogSink = std::function<void(const std::string& line)>;

    // `hand`: how the game's pictures are drawn; it changes nothing of the play.
    explicit Game(uint32_t seed, LogSink log = {}, Pace pace = Pace::Living, ArtHand hand = {});

    // A primary-button click at a page point, at `timeMs` since the game started; the
    // game first moves on to that time.
    void Click(Point page, uint32_t timeMs);
    // Moves the game on to `timeMs` since it started (earlier times are ignored).
    void AdvanceTo(uint32_t timeMs);
    // Grows whenever the picture may have changed.
    uint64_t Revision() const { return revision_; }
    Pace GamePace() const { return pace_; }
    const ArtHand& Hand() const { return hand_; }

    Screen CurrentScreen() const { return screen_; }
    int32_t GameNumber() const { return gameNumber_; }
    int32_t Variant() const { return gameNumber_ % 2; }
    bool Adventure() const { return adventure_; }
    bool Night() const { return night_; }
    int32_t Score() const { return score_; }
    int32_t Tokens() const { return tokens_; }
    int32_t SunCount() const { return sunCount_; }
    int32_t LevelClicks() const { return levelClicks_; }
    int32_t Level() const { return night_ ? 2 : 1; }

    const std::array<bool, kPanelLooks>& PanelTaken() const { return panelTaken_; }
    const std::vector<int32_t>& Bar() const { return bar_; }  // packet looks, left to right
    int32_t SelectedSlot() const { return selectedSlot_; }
    // Plant look per cell (column-major index column * 5 + row), -1 when empty.
    int32_t PlantAt(int32_t column, int32_t row) const { return battle_.PlantAt(column, row); }
    const std::vector<Sun>& Suns() const { return battle_.Suns(); }
    const std::vector<Enemy>& Enemies() const { return battle_.Enemies(); }
    const std::vector<Shot>& Shots() const { return battle_.Shots(); }
    // Milliseconds until the packet in a bar slot can be taken again (0: ready).
    uint32_t RechargeLeft(int32_t slot) const;
    const std::optional<Point>& GiftAt() const { return gift_; }
    int32_t MarkedSlot() const { return markedSlot_; }
    bool DialogShown() const { return dialog_; }
    bool AwardShown() const { return award_; }
    bool StartButtonShown() const { return bar_.size() >= 3; }
    bool HoldingBlade() const { return holdingBlade_; }
    // Tokens and score shown on the end panels.
    int32_t ShownTokens() const { return shownTokens_; }
    int32_t ShownScore() const { return shownScore_; }

    // Scene set-up for pictures and tests: puts things on the lawn directly.
    void AddSun(Sun sun) { battle_.AddSun(sun); }
    void ClearSuns() { battle_.ClearSuns(); }
    void AddEnemy(int32_t row, int32_t x, EnemyKind kind) { battle_.AddEnemy(row, x, kind); }
    void AddShot(int32_t row, int32_t x) { battle_.AddShot(row, x); }
    void ShowGift(Point centre) { gift_ = centre; }
    void MarkSlot(int32_t slot) { markedSlot_ = slot; }
    void ShowDialog(bool shown) { dialog_ = shown; }
    void ShowAward(bool shown) { award_ = shown; }
    void GoTo(Screen screen, uint32_t timeMs = 0);
    // The score and tokens the end panels show.
    void ShowEndNumbers(int32_t score, int32_t tokens) {
        shownScore_ = score;
        shownTokens_ = tokens;
    }
    void SetPlant(int32_t column, int32_t row, int32_t look) { battle_.SetPlant(column, row, look); }

private:
    std::string ClickOn(Point p, uint32_t timeMs);
    std::string LawnClick(Point p, uint32_t timeMs);
    void LeaveByButton(uint32_t timeMs);
    void FinishLawn(uint32_t timeMs);
    void StillLawnTick();
    void ShowRandomGift();
    void Tick();
    void LivingLawnTick();
    void LoseLevel();
    void LogEvent(const char* event, const std::string& fields = "");
    void StartLawn(bool night, uint32_t timeMs);
    void EndPanel(Screen screen, int32_t tokens, uint32_t timeMs);
    uint32_t Next(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
    void LogChange(const std::string& line);
    void Log(const std::string& line) const {
        if (log_) log_(line);
    }

    std::mt19937 random_;
    LogSink log_;
    Pace pace_;
    ArtHand hand_;
    uint32_t nowMs_ = 0;    // the time of what is being handled
    uint32_t clockMs_ = 0;  // how far the game has moved on
    uint32_t lostAtMs_ = 0;
    uint64_t revision_ = 0;
    Battle battle_;
    std::vector<uint32_t> rechargeLeft_;  // per bar slot
    int32_t stoppedInLevel_ = 0;
    Screen screen_ = Screen::Title;
    int32_t gameNumber_ = 0;
    bool adventure_ = true;
    bool night_ = false;
    int32_t score_ = 0;
    int32_t tokens_ = 0;
    int32_t sunCount_ = 0;
    int32_t levelClicks_ = 0;
    int32_t planted_ = 0;
    std::array<bool, kPanelLooks> panelTaken_{};
    std::vector<int32_t> bar_;
    int32_t selectedSlot_ = -1;
    std::optional<Point> gift_;
    int32_t markedSlot_ = -1;
    bool dialog_ = false;
    bool dialogSeen_ = false;
    bool award_ = false;
    bool holdingBlade_ = false;
    int32_t shownTokens_ = 0;
    int32_t shownScore_ = 0;
    bool inClick_ = false;
    std::vector<std::string> pending_;
};

// A game's or an art hand's seed as a command line or a page's query writes it: a whole
// decimal number from 0 to 4294967295; nothing for anything else.
std::optional<uint32_t> ParseSeed(std::string_view text);

// Page boxes of the game's clickable things (inclusive rectangles).
Rect PanelPacketBox(int32_t look);
Rect BarSlotBox(int32_t slot);
Rect CellBox(int32_t column, int32_t row);
Rect GiftBox(Point centre);
// The centre of the pale tag above a gift, and of the yellow tag below a bar slot.
Point GiftTagCentre(Point giftCentre);
Point SlotTagCentre(int32_t slot);

}  // namespace vardel::practice
