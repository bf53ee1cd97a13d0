#pragma once
// GameScreen: the hub of seeing and acting. It holds the game window, the anchor (the
// centre of the anchor match, window coordinates; (0, 0) = not located) and the 18
// screen regions derived from it, and carries location, recognition and move execution
// (each implemented in its own subsystem's folder). UI thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "locate/location_state.h"
#include "platform/platform.h"
#include "image/cx_image.h"
#include "vision/text_recog.h"

namespace vardel {

inline constexpr int kRegionCount = 18;
// The rectangle of a region the layout leaves unused.
inline constexpr Rect kDefaultRegion{0, 10, 0, 10};

// The regions the layout sets around an anchor (window coordinates); the unused ones
// keep kDefaultRegion.
std::array<Rect, kRegionCount> LayoutRegions(Point anchor);
// Half the side of the box around the anchor that a located pass searches.
inline constexpr int32_t kAnchorBoxHalf = 25;

// The cycle's switches that move execution obeys. They are read before every action: a
// timer or command run during the pauses between actions may turn them.
struct PlaySwitches {
    const bool& autoPlay;  // off: the rest of the list is dropped
    const bool& playHint;  // a Play Hint run: the play-again button is pressed whatever AlwaysPlayAgain says
};

class GameScreen {
public:
    explicit GameScreen(const Platform& platform);
    // Releases the window capture.
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    bool IsWindowKnown() const { return static_cast<bool>(gameWindow); }
    // The part of the game window that recognition read while classifying the screens
    // seen in it (window coordinates, inclusive): where the game shows, as far as Vardel
    // depends on it. Nothing until a screen was classified in this window; forgotten when
    // the window changes or changes size.
    const std::optional<Rect>& SeenArea() const { return seenArea_; }
    // Unlike locationState.areaLocated, false for an anchor on the top row or left column.
    bool IsAreaLocated() const { return IsWindowKnown() && anchorX != 0 && anchorY != 0; }

    // One tick of the main cycle reads the game window from the screen once. While a
    // TickFrame is open, a later location pass of the same tick searches the capture the
    // tick already took, as long as the window keeps its rectangle. A click, a pumping
    // wait or a keystroke to the browser ends that, so what follows them reads afresh;
    // so does ScreenChanged. Frames nest (a handler run inside a wait opens its own); the
    // end of any frame ends the reuse.
    class TickFrame {
    public:
        explicit TickFrame(GameScreen& screen);
        ~TickFrame();
        TickFrame(const TickFrame&) = delete;
        TickFrame& operator=(const TickFrame&) = delete;

    private:
        GameScreen& screen_;
        bool outerOpen_;
    };
    // The screen may have changed since this tick's capture (our own window moved).
    void ScreenChanged() { tickCaptureKept_ = false; }

    // Location (locate/): chooses the game window, captures it, finds the anchor in the
    // current search zone and lays out the regions; true when the anchor is known. Both
    // write locationState (the locked window; the rectangles, zoom tending, search zone,
    // anchor kind, layout points and the window capture).
    bool PickGameWindow();
    bool LocateGameArea();
    void ComputeLayout();
    // The player asked for play (AutoPlay, Play Hint) with no game located: the window
    // that would be searched now may have the browser's zoom tended for a while.
    void AskForGame();
    // Told of each round of zoom keys sent (and whether every chord went out), and once
    // when the rounds ran out without the game.
    std::function<void(const ZoomTending&, bool sent)> onZoomTended;
    std::function<void(const ZoomTending&)> onZoomNeeded;

    // The 18-character screen-state string of the current screen (vision/classifier.cpp):
    // locates, tests the positions of the screen's kind, runs the lawn detectors, grabs
    // the display's pictures. 18 dots when the game area is not located; while the primary
    // button is down, the last result. Writes recognitionState (screenFlags, which it
    // returns, the flag samples, the board picture, the capture reads) and
    // engineState.objectRecords on a classification it makes, and locationState through
    // LocateGameArea.
    std::string ClassifyScreen();

    // Board and object detection on the lawn screen (vision/detectors.cpp); each appends
    // at most one record to objectRecords.
    void FindSeedChoice();
    void FindMarkers();
    void FindSuns();
    // `flags`: the screen-state string built so far (position 15 is read).
    void ChooseSeedAndCell(const std::string& flags);
    // Empty lawn cells: the centre of the first match of every patch of the family.
    void FindEmptyCellsA(std::vector<Point>& candidates, const Rect& rect) const;
    void FindEmptyCellsB(std::vector<Point>& candidates, const Rect& rect) const;
    void FindEmptyCellsC(std::vector<Point>& candidates, const Rect& rect) const;
    void FindEmptyCellsD(std::vector<Point>& candidates, const Rect& rect) const;

    // The numbers of the end-of-game screen (vision/end_numbers.cpp).
    int32_t ReadEndTokens();
    int32_t ReadEndScore();

    // Move execution (input/).
    bool IsGameForeground() const;
    // Makes the game window the foreground window; false when the system refused.
    bool BringGameToFront();
    // Plays an action list with synthetic clicks while `play` lets it; always true. A press
    // that would land on another window than the game is not made: the rest of the list is
    // dropped for this time and `onPressRefused` told. Writes engineState.rethinkRequested
    // and, after a played move, the hand-over's move (ResetMove).
    bool PerformActions(const ActionList& actions, PlaySwitches play);
    // The last PerformActions ended before its list did: a press was not made (refused,
    // won by the user's hand, the cursor not arrived), the game was not in front, or the
    // button was held. Not when auto-play was stopped meanwhile.
    bool ActionsCutShort() const { return actionsCutShort_; }
    // Called with the screen point of a refused press and the top-level window there.
    std::function<void(Point screenPoint, WindowHandle cover)> onPressRefused;
    // Called when the cursor did not reach a press's screen point, with where it was; the
    // rest of the list is dropped as for a refused press.
    std::function<void(Point screenPoint, Point cursor)> onCursorNotArrived;
    // Why the rest of a list was dropped before a press: the page was no longer as the
    // list was planned on. The decided move is dropped with it, and the next step plans
    // from a new frame.
    enum class PageChange { Window, Scale, Anchor, NotAnswering, Minimised };
    std::function<void(PageChange)> onPageChanged;
    // The window that took the last refused press, until a press lands; null when none.
    WindowHandle PressesRefusedBy() const { return refusedBy_; }
    // The page does not answer: its program hangs, or several moves in a row left the
    // frame they were played on as it was. No press goes to it until it changes.
    bool PageNotAnswering() const { return notAnswering_; }

    WindowHandle gameWindow{};
    TextRecog textRecog;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    std::array<Rect, kRegionCount> regions{};

private:
    // The kind-2 frame: a strip (998, else 997, else 996) in `rect`, and beside it a dark
    // bar and orange rim pixels. Both use the matchTolerance in force.
    // The strip found, 0 for none.
    int FindFrameStrip(const Rect& rect, Point& match) const;
    bool FrameConfirmed(Point strip) const;
    // Zoom tending (locate/zoom_tending.cpp), on a pass that did not locate the game.
    void TendZoomIfDue();
    bool MayTendZoom() const;
    // The player's ask for play points at the game window and is still fresh.
    bool AskedForHere() const;
    void BeginZoomTending();
    // The game was located: its window's zoom is right as it is.
    void NoteZoomRight();
    bool Find(int templateId, const Rect& rect, Point& centre) const;
    // Position `position` is set when the first template found in its region at
    // tolerance 25 matches.
    bool TestPosition(std::string& flags, size_t position, std::initializer_list<int> templates, Point& match) const;
    bool TestPosition(std::string& flags, size_t position, std::initializer_list<int> templates) const;
    void TestEndPanel(std::string& flags);
    void GrabBoard(const Rect& rect);
    Point ChooseAtRandom(const std::vector<Point>& candidates) const;
    void FindEmptyCells(const std::vector<int>& family, int tolerance, std::vector<Point>& candidates,
                        const Rect& rect) const;
    // True when the window was resized.
    bool FitPageArea();
    void AddToSeenArea(const Rect& read);
    // False when a press was refused.
    bool PlayDecidedMove();
    // Before the presses of a list: what the page is planned on, and whether the frame
    // answered the last list's presses. False when the page does not answer.
    bool NotePlannedPage();
    // The game window still has the rectangle, scale and anchor the list was planned on;
    // `anchor`: the anchor is looked for on the screen too (before the cursor moves, as a
    // cursor over a button may light it).
    std::optional<PageChange> PageChangedSincePlan(bool anchor) const;
    // A click in the game window; false (and the refusal told) when its press was refused.
    bool Click(const Rect& box, uint32_t beforeMs, uint32_t afterMs);

    // The game window's capture for this pass: the tick's own while it still holds.
    void CaptureForPass();

    const Platform& platform_;
    std::optional<Rect> seenArea_;
    bool tickOpen_ = false;
    bool tickCaptureKept_ = false;  // windowCapture was taken in the open tick, of this window and rectangle:
    WindowHandle tickCaptureWindow_{};
    Rect tickCaptureRect_{};
    bool actionsCutShort_ = false;
    WindowHandle refusedBy_{};
    // What the current list is planned on.
    struct PlannedPage {
        Rect window;  // outer rectangle, screen coordinates
        int dpi = 0;
        Point anchor;  // window coordinates
    } planned_;
    // The last list's planning frame, whether that list pressed something, and how many
    // lists in a row found the frame their presses were played on unchanged.
    uint64_t pressedFrameHash_ = 0;
    bool lastListPressed_ = false;
    int unansweredLists_ = 0;
    bool notAnswering_ = false;
};

// "window", "scale", "anchor", "notAnswering" or "minimised", for the log.
const char* PageChangeName(GameScreen::PageChange change);

}  // namespace vardel
