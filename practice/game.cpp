/*
 * Drives the game as a state machine over screen_, moved on by clicks and by time. A click first
 * lets time catch up, then goes to the current screen's rule, which may switch screens. In the
 * living pace, time runs in fixed steps that move the Battle and turn its events into score and
 * log lines; in the still pace the clicks take that part. Score, tokens and chosen packets carry
 * over from the day level to the night level and start afresh at the menu.
 */
#include "practice/game.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "practice/layout.h"
#include "practice/sprites.h"

namespace vardel::practice {
namespace {

// All four edges count as inside, which is why the box functions below subtract 1 from width and
// height.
bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

constexpr int32_t kSunValue = 25;
constexpr int32_t kStartingSuns = 150;
// Score for play: a sun, a plant, an enemy stopped, a level won, the award.
constexpr int32_t kSunScore = 5;
constexpr int32_t kPlantScore = 25;
constexpr int32_t kStopScore = 20;
constexpr int32_t kWinScore = 150;
constexpr int32_t kAwardScore = 100;
// Living lawn: when the gift and the pause dialog come, in level time.
constexpr uint32_t kGiftMs = 9000;
constexpr uint32_t kDayDialogMs = 24000;
constexpr uint32_t kNightDialogMs = 16000;

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

const char* ScreenName(Screen screen) {
    switch (screen) {
        case Screen::Title: return "title";
        case Screen::Menu: return "menu";
        case Screen::ChooseSeeds: return "choose-seeds";
        case Screen::Lawn: return "lawn";
        case Screen::LevelEnd: return "level-end";
        case Screen::BarButton: return "bar-button";
        case Screen::Note: return "note";
        case Screen::WoodSign: return "wood-sign";
        case Screen::Notice: return "notice";
        case Screen::Scatter: return "scatter";
        case Screen::GameEnd: return "game-end";
        case Screen::LevelLost: return "level-lost";
    }
    return "?";
}

// The kind alone does not tell every screen apart: ChooseSeeds shares 1 with Lawn, and LevelEnd
// shares 2 with GameEnd. LevelLost has no anchor and gives 0.
int AnchorKind(Screen screen) {
    switch (screen) {
        case Screen::Title: return 3;
        case Screen::Menu: return 6;
        case Screen::ChooseSeeds: case Screen::Lawn: return 1;
        case Screen::LevelEnd: case Screen::GameEnd: return 2;
        case Screen::BarButton: return 4;
        case Screen::Note: return 7;
        case Screen::WoodSign: return 5;
        case Screen::Notice: return 8;
        case Screen::Scatter: return 9;
        case Screen::LevelLost: return 0;
    }
    return 0;
}

std::optional<uint32_t> ParseSeed(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, so "12x" fails although 12 was read; "4294967296"
    // fails with a range error, and a sign or leading space is not accepted either.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Packets lie six to a row: look 8 is in column 2 (8 % 6) of row 1 (8 / 6), both counted from 0.
Rect PanelPacketBox(int32_t look) {
    const int32_t x = kLawnAnchor.x + kPanelPacketLeft + (look % 6) * kPanelPitchX;
    const int32_t y = kLawnAnchor.y + kPanelPacketTop + (look / 6) * kPanelPitchY;
    return Rect{x, y, x + kPacketWidth - 1, y + kPacketHeight - 1};
}

Rect BarSlotBox(int32_t slot) {
    const int32_t x = kLawnAnchor.x + kBarSlotLeft + slot * kBarSlotPitch;
    const int32_t y = kLawnAnchor.y + kBarSlotTop;
    return Rect{x, y, x + kPacketWidth - 1, y + kPacketHeight - 1};
}

Rect CellBox(int32_t column, int32_t row) {
    const int32_t x = kLawnAnchor.x + kLawnLeft + column * kCellWidth;
    const int32_t y = kLawnAnchor.y + kLawnTop + row * kCellHeight;
    return Rect{x, y, x + kCellWidth - 1, y + kCellHeight - 1};
}

Rect GiftBox(Point c) { return Rect{c.x - 13, c.y - 11, c.x + 12, c.y + 10}; }

Point GiftTagCentre(Point giftCentre) { return Point{giftCentre.x, giftCentre.y - 40}; }

Point SlotTagCentre(int32_t slot) {
    const Rect box = BarSlotBox(slot);
    return Point{(box.left + box.right) / 2, kLawnAnchor.y + 67};
}

Game::Game(uint32_t seed, LogSink log, Pace pace, ArtHand hand)
    : random_(seed), log_(std::move(log)), pace_(pace), hand_(hand), battle_(seed) {}

// A slot outside the vector, -1 included, reads as ready instead of being indexed.
uint32_t Game::RechargeLeft(int32_t slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < rechargeLeft_.size() ? rechargeLeft_[static_cast<size_t>(slot)] : 0;
}

// `fields` is pasted into the still open JSON object, so when it is not empty it must begin with a
// comma. The time is nowMs_, which Tick's caller and Click set beforehand.
void Game::LogEvent(const char* event, const std::string& fields) {
    char head[80];
    std::snprintf(head, sizeof head, "{\"t\":%u,\"event\":\"%s\"", nowMs_, event);
    LogChange(head + fields + "}");
}

void Game::AdvanceTo(uint32_t timeMs) {
    if (pace_ == Pace::Still) return;
    // Time is used up in whole steps and the rest stays for the next call: a call two and a half
    // steps ahead runs two ticks. How often the front end calls therefore does not change the
    // play.
    while (timeMs >= clockMs_ + Battle::kStepMs) {
        clockMs_ += Battle::kStepMs;
        nowMs_ = clockMs_;
        Tick();
    }
}

void Game::Tick() {
    if (screen_ == Screen::LevelLost && clockMs_ - lostAtMs_ >= kLostScreenMs) {
        EndPanel(Screen::GameEnd, tokens_ + score_ / 100, clockMs_);
        return;
    }
    // An open dialog pauses the level, because neither the battle nor the recharge times move
    // until it is closed.
    if (screen_ == Screen::Lawn && !dialog_) LivingLawnTick();
}

void Game::LivingLawnTick() {
    ++revision_;
    // The times are unsigned, so the last part of a step is cut to 0 rather than wrapping round to
    // a huge wait.
    for (uint32_t& left : rechargeLeft_) left = left > Battle::kStepMs ? left - Battle::kStepMs : 0;
    std::vector<BattleEvent> events;
    battle_.Step(events);
    for (const BattleEvent& e : events) {
        switch (e.kind) {
            case BattleEvent::Kind::SunFaded: LogEvent("sun-faded"); break;
            case BattleEvent::Kind::PlantEaten:
                LogEvent("plant-eaten", ",\"column\":" + std::to_string(e.column) + ",\"row\":" + std::to_string(e.row));
                break;
            case BattleEvent::Kind::EnemyStopped:
                score_ += kStopScore;
                ++stoppedInLevel_;
                LogEvent("enemy-stopped", ",\"row\":" + std::to_string(e.row) + ",\"score\":" + std::to_string(score_));
                break;
            // Handled after the loop, so that the other events of this step are still scored and
            // logged before the level is lost, and several arrivals in one step lose it just once.
            case BattleEvent::Kind::HouseReached: break;
        }
    }
    const bool reached = std::any_of(events.begin(), events.end(),
                                     [](const BattleEvent& e) { return e.kind == BattleEvent::Kind::HouseReached; });
    if (reached) {
        LoseLevel();
        return;
    }
    const uint32_t t = battle_.TimeMs();
    // The gift and the dialog are tested for equality with the battle's time, so their constants
    // must be times that a step lands on exactly.
    if (!night_ && t == kGiftMs && !gift_) {
        ShowRandomGift();
    }
    if (!dialogSeen_ && t == (night_ ? kNightDialogMs : kDayDialogMs)) {
        dialog_ = true;
        dialogSeen_ = true;
    }
    // The win is scored when the award appears; award_ then keeps later ticks from scoring it
    // again. The level goes on until the award is clicked, which adds its own score.
    if (!award_ && battle_.Cleared()) {
        award_ = true;
        score_ += kWinScore;
        LogEvent("level-won", ",\"level\":" + std::to_string(Level()) + ",\"score\":" + std::to_string(score_));
    }
}

void Game::LoseLevel() {
    LogEvent("level-lost", ",\"level\":" + std::to_string(Level()) + ",\"score\":" + std::to_string(score_));
    award_ = false;
    dialog_ = false;
    // Tick measures the wait on the lost screen from here, then moves to the end panel.
    lostAtMs_ = nowMs_;
    GoTo(Screen::LevelLost, nowMs_);
}

void Game::GoTo(Screen screen, uint32_t timeMs) {
    ++revision_;
    screen_ = screen;
    char line[96];
    std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"screen\",\"screen\":\"%s\"}", timeMs, ScreenName(screen));
    LogChange(line);
}

void Game::LogChange(const std::string& line) {
    // During a click the change is logged after the click that caused it.
    if (inClick_) pending_.push_back(line);
    else Log(line);
}

void Game::Click(Point p, uint32_t timeMs) {
    // The steps up to the click run before inClick_ is set, so their log lines come out directly,
    // ahead of the click's line.
    AdvanceTo(timeMs);
    // AdvanceTo leaves nowMs_ at the last whole step, or untouched in the still pace; events
    // caused by the click must carry the click's own time.
    nowMs_ = timeMs;
    ++revision_;
    // Kept because ClickOn may switch screens, and the log names the screen that was clicked.
    const Screen before = screen_;
    inClick_ = true;
    const std::string hit = ClickOn(p, timeMs);
    inClick_ = false;
    char line[160];
    std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"click\",\"x\":%d,\"y\":%d,\"screen\":\"%s\",\"hit\":%s}",
                  timeMs, static_cast<int>(p.x), static_cast<int>(p.y), ScreenName(before), Quote(hit).c_str());
    Log(line);
    for (const std::string& change : pending_) Log(change);
    pending_.clear();
}

namespace {

// The screens that are left by one button, and where the button is.
struct OneButton {
    Screen screen;
    Point anchor;
    Offsets box;
    const char* hit;
};
// ClickOn searches this table before its own switch. A screen listed here also needs a case in
// LeaveByButton, or its button would report a hit and lead nowhere.
constexpr OneButton kOneButtonScreens[] = {
    {Screen::Title, kTitleAnchor, kCaptionBox, "start"},
    {Screen::LevelEnd, kLevelEndAnchor, kPlayAgainBox, "continue"},
    {Screen::BarButton, kBarButtonAnchor, kBarButtonBox, "button"},
    {Screen::Note, kNoteAnchor, kNoteButtonBox, "button"},
    {Screen::WoodSign, kWoodSignAnchor, kWoodButtonBox, "button"},
    {Screen::Notice, kNoticeAnchor, kNoticeLineBox, "text-line"},
    {Screen::GameEnd, kGameEndAnchor, kPlayAgainBox, "play-again"},
};

}  // namespace

// Day leads from LevelEnd over BarButton and Note to the night lawn, which keeps the packets
// already in the bar; night leads from WoodSign over Notice to Scatter.
void Game::LeaveByButton(uint32_t timeMs) {
    switch (screen_) {
        case Screen::Title: GoTo(Screen::Menu, timeMs); break;
        case Screen::LevelEnd: GoTo(Screen::BarButton, timeMs); break;
        case Screen::BarButton: GoTo(Screen::Note, timeMs); break;
        case Screen::Note: StartLawn(true, timeMs); break;
        case Screen::WoodSign: GoTo(Screen::Notice, timeMs); break;
        case Screen::Notice:
            holdingBlade_ = false;
            GoTo(Screen::Scatter, timeMs);
            break;
        case Screen::GameEnd:
            // The new number also switches Variant() between 0 and 1.
            ++gameNumber_;
            GoTo(Screen::Title, timeMs);
            break;
        default: break;
    }
}

std::string Game::ClickOn(Point p, uint32_t timeMs) {
    for (const OneButton& b : kOneButtonScreens) {
        if (b.screen != screen_) continue;
        if (!b.box.Contains(b.anchor, p)) return "none";
        LeaveByButton(timeMs);
        return b.hit;
    }
    switch (screen_) {
        case Screen::Menu:
            if (kAdventureBox.Contains(kMenuAnchor, p) || kSurvivalBox.Contains(kMenuAnchor, p)) {
                adventure_ = kAdventureBox.Contains(kMenuAnchor, p);
                panelTaken_.fill(false);
                bar_.clear();
                score_ = 0;
                tokens_ = 0;
                sunCount_ = kStartingSuns;
                GoTo(Screen::ChooseSeeds, timeMs);
                return adventure_ ? "adventure" : "survival";
            }
            return "none";
        case Screen::ChooseSeeds:
            if (StartButtonShown() && kStartButtonBox.Contains(kLawnAnchor, p)) {
                StartLawn(false, timeMs);
                return "start-button";
            }
            for (int32_t look = 0; look < kPanelLooks; ++look) {
                // A packet already taken is passed over, so clicking its empty place ends in
                // "none".
                if (panelTaken_[static_cast<size_t>(look)] || !Inside(PanelPacketBox(look), p)) continue;
                if (static_cast<int32_t>(bar_.size()) >= kBarSlots) return "bar-full";
                panelTaken_[static_cast<size_t>(look)] = true;
                // The bar keeps the order of the clicks: a packet's position here is its slot
                // number on the lawn.
                bar_.push_back(look);
                return "packet";
            }
            return "none";
        case Screen::Lawn: {
            const std::string hit = LawnClick(p, timeMs);
            // The screen is checked again each time because the click may have taken the award and
            // left the lawn; without that, FinishLawn could run twice.
            if (pace_ == Pace::Still && screen_ == Screen::Lawn) StillLawnTick();
            if (pace_ == Pace::Still && screen_ == Screen::Lawn && levelClicks_ >= kLawnMoveLimit) FinishLawn(timeMs);
            return hit;
        }
        case Screen::Scatter: {
            const Point source = Offset(kScatterAnchor, kScatterSource);
            if (p.x >= source.x - 7 && p.x <= source.x + 7 && p.y >= source.y - 7 && p.y <= source.y + 7) {
                holdingBlade_ = true;
                return "blade";
            }
            for (Point t : kScatterTargets) {
                const Point target = Offset(kScatterAnchor, t);
                // The pot's box is 30 by 24 pixels and counts only with the blade in hand. A click
                // that misses keeps the blade.
                if (holdingBlade_ && p.x >= target.x - 15 && p.x <= target.x + 14 && p.y >= target.y - 10 &&
                    p.y <= target.y + 13) {
                    holdingBlade_ = false;
                    // Added before the tokens are worked out, so it counts towards them: with 2
                    // tokens and a score of 520, the panel shows 2 + 620 / 100 = 8.
                    score_ += kAwardScore;
                    EndPanel(Screen::GameEnd, tokens_ + score_ / 100, timeMs);
                    return "pot";
                }
            }
            return "none";
        }
        default: return "none";
    }
}

void Game::FinishLawn(uint32_t timeMs) {
    award_ = false;
    if (night_) GoTo(Screen::WoodSign, timeMs);
    else EndPanel(Screen::LevelEnd, pace_ == Pace::Still ? planted_ : 1 + stoppedInLevel_ / 3, timeMs);
}

void Game::StartLawn(bool night, uint32_t timeMs) {
    // Set first, because Level() below reads it.
    night_ = night;
    battle_.Start(Level(), night, static_cast<uint32_t>(random_()), pace_ == Pace::Living);
    // Sized to the bar so that LawnClick can index it by slot.
    rechargeLeft_.assign(bar_.size(), 0);
    stoppedInLevel_ = 0;
    gift_.reset();
    // The empty check keeps Next from dividing by zero, as GoTo can bring up screens without any
    // packets chosen.
    markedSlot_ = night && !bar_.empty() ? static_cast<int32_t>(Next(static_cast<uint32_t>(bar_.size()))) : -1;
    dialog_ = false;
    dialogSeen_ = false;
    award_ = false;
    selectedSlot_ = -1;
    levelClicks_ = 0;
    planted_ = 0;
    sunCount_ = kStartingSuns;
    if (pace_ == Pace::Still) {
        battle_.DropSkySun(false);
        battle_.DropSkySun(false);
    }
    GoTo(Screen::Lawn, timeMs);
}

void Game::EndPanel(Screen screen, int32_t tokens, uint32_t timeMs) {
    // tokens_ is the running total that the final panel builds on; the shown copies are separate,
    // so ShowEndNumbers can change the picture without touching the game's totals.
    tokens_ = tokens;
    shownTokens_ = tokens;
    shownScore_ = score_;
    GoTo(screen, timeMs);
    char line[128];
    std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"panel\",\"screen\":\"%s\",\"score\":%d,\"tokens\":%d}", timeMs,
                  ScreenName(screen), static_cast<int>(shownScore_), static_cast<int>(shownTokens_));
    LogChange(line);
}

// The order of the tests decides what a click hits when things overlap: award, sun, gift, packet,
// then cell, with an open dialog blocking them all. Misses count as level clicks too, which the
// still pace relies on.
std::string Game::LawnClick(Point p, uint32_t timeMs) {
    ++levelClicks_;
    if (dialog_) {
        if (!kDialogButtonBox.Contains(kLawnAnchor, p)) return "none";
        dialog_ = false;
        return "dialog-button";
    }
    if (award_ && kAwardBox.Contains(kLawnAnchor, p)) {
        score_ += kAwardScore;
        FinishLawn(timeMs);
        return "award";
    }
    if (battle_.TakeSun(p)) {
        sunCount_ += kSunValue;
        score_ += kSunScore;
        LogEvent("sun-collected", ",\"suns\":" + std::to_string(sunCount_) + ",\"score\":" + std::to_string(score_));
        return "sun";
    }
    if (gift_ && Inside(GiftBox(*gift_), p)) {
        // The gift turns into a sun at the same spot, which has to be clicked in turn to add to
        // the sun count.
        battle_.AddSun(Sun{*gift_, 0});
        gift_.reset();
        score_ += 50;
        return "gift";
    }
    for (int32_t slot = 0; slot < static_cast<int32_t>(bar_.size()); ++slot) {
        if (!Inside(BarSlotBox(slot), p)) continue;
        // The mark goes at the first click on its slot, even if the packet is then refused. A
        // refusal leaves an earlier selection in place.
        if (slot == markedSlot_) markedSlot_ = -1;
        if (RechargeLeft(slot) > 0) return "packet-recharging";
        if (sunCount_ < TraitsOf(bar_[static_cast<size_t>(slot)]).cost) return "packet-too-dear";
        selectedSlot_ = slot;
        return "packet";
    }
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            if (!Inside(CellBox(c, r), p)) continue;
            if (selectedSlot_ < 0 || PlantAt(c, r) >= 0) return "cell";
            const int32_t look = bar_[static_cast<size_t>(selectedSlot_)];
            const PlantTraits traits = TraitsOf(look);
            SetPlant(c, r, look);
            // Recharge times run down only in LivingLawnTick, so in the still pace a packet given
            // one would stay locked for the rest of the level.
            if (pace_ == Pace::Living) rechargeLeft_[static_cast<size_t>(selectedSlot_)] = traits.rechargeMs;
            selectedSlot_ = -1;
            // Paid on planting, not on selection. The count cannot go below zero: the price was
            // checked when the packet was selected, and each payment ends the selection.
            sunCount_ -= traits.cost;
            score_ += kPlantScore;
            ++planted_;
            LogEvent("plant-placed", ",\"look\":" + std::to_string(look) + ",\"column\":" + std::to_string(c) +
                                         ",\"row\":" + std::to_string(r) + ",\"score\":" + std::to_string(score_));
            return "plant";
        }
    }
    return "none";
}

void Game::ShowRandomGift() {
    // Columns 1 to 7 and rows 1 to 4, counted from 0. Two separate statements fix the order of the
    // draws, which keeps a seed's game repeatable.
    const auto column = static_cast<int32_t>(1 + Next(7));
    const auto row = static_cast<int32_t>(1 + Next(4));
    gift_ = CellCentre(kLawnAnchor, column, row);
}

// Still: time on the lawn passes with the clicks: suns come, a gift and a pause now and
// then, and the award once enough is planted.
void Game::StillLawnTick() {
    // Runs after LawnClick has counted the click, so suns come on clicks 3, 6, 9 and so on, unless
    // four already lie there.
    if (levelClicks_ % 3 == 0 && battle_.Suns().size() < 4) battle_.DropSkySun(false);
    if (!night_ && levelClicks_ == 5 && !gift_) {
        ShowRandomGift();
    }
    // The pause comes at click 8 by night and 10 by day. No revision change is needed here, as
    // Click has already made one.
    if (!dialogSeen_ && levelClicks_ == (night_ ? 8 : 10)) {
        dialog_ = true;
        dialogSeen_ = true;
    }
    if (!award_ && (planted_ >= 6 || levelClicks_ >= 30)) award_ = true;
}

}  // namespace vardel::practice
