// Board and object detection on the lawn screen: the seed to pick, the empty cell to
// plant on, suns and markers. Each detector appends at most one record to objectRecords
// and leaves matchTolerance at 0. Random choices draw r mod n from the random port.
#include <algorithm>
#include <initializer_list>

#include "engine/engine_state.h"
#include "locate/game_screen.h"
#include "vision/board_regions.h"
#include "vision/matching.h"

namespace vardel {
namespace {

// Sets matchTolerance for the searches of one scope and puts it back to 0 after them.
struct SeedKind {
    int kind;
    std::initializer_list<int> templates;
};

// In the order ChooseSeedAndCell searches them.
const SeedKind kSeedKinds[] = {
    {1, {178}}, {2, {179}}, {5, {255}}, {3, {180, 279}}, {4, {181}}, {7, {217}},
    {8, {225}}, {9, {211}}, {6, {228}}, {10, {256}},     {11, {257}},
};

void AppendRange(std::vector<int>& ids, int first, int last) {
    for (int id = first; id <= last; ++id) ids.push_back(id);
}

std::vector<int> Ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> ids;
    for (const auto& [first, last] : ranges) AppendRange(ids, first, last);
    return ids;
}

const std::vector<int> kFamilyA = Ids({{182, 186}, {229, 233}, {263, 265}});
const std::vector<int> kFamilyB = Ids({{187, 191}, {234, 238}, {266, 270}, {272, 272}, {271, 271}});
const std::vector<int> kFamilyC = Ids({{202, 206}, {249, 253}, {285, 289}, {295, 299}, {290, 294}, {300, 300},
                                       {304, 304}, {301, 303}, {311, 311}, {307, 310}});
const std::vector<int> kFamilyD = Ids({{192, 196}, {239, 243}, {197, 201}, {244, 248}, {202, 206}, {249, 253},
                                       {187, 191}, {234, 238}});

}  // namespace

bool GameScreen::Find(int templateId, const Rect& rect, Point& centre) const {
    return FindTemplate(platform_, gameWindow, templateId, rect, centre);
}

Point GameScreen::ChooseAtRandom(const std::vector<Point>& candidates) const {
    return candidates[static_cast<size_t>(platform_.random.Next()) % candidates.size()];
}

void GameScreen::FindSeedChoice() {
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    const Rect panel = SeedPanelRect(Point{x, y});
    std::vector<Point> candidates;
    {
        ToleranceScope tolerance(35);
        Point p;
        const auto add = [&](int id) {
            if (Find(id, panel, p)) candidates.push_back(p);
        };
        add(211);
        add(225);
        if (candidates.empty()) add(179);
        for (int id : {217, 255, 256}) add(id);
        if (candidates.empty()) add(181);
        // Later rules override the earlier ones.
        if (Find(228, panel, p)) candidates = {p};
        if (Find(180, panel, p)) candidates = {p};
        Point at257;
        Point at178;
        const bool found257 = Find(257, panel, at257);
        const bool found178 = Find(178, panel, at178);
        if (found257 && found178) {
            candidates = {at257};
        } else if (found178 && !Find(282, panel, p)) {
            candidates = {at178};
        }
    }
    if (candidates.empty()) return;
    mainType record;
    record.choicePoint = ChooseAtRandom(candidates);
    engineState.objectRecords.push_back(record);
}

void GameScreen::FindMarkers() {
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    ToleranceScope tolerance(25);
    mainType record;
    if (Find(207, BelowMarkerRect(Point{x, y}), record.belowPoint)) {
        engineState.objectRecords.push_back(record);
    } else if (Find(261, LiftMarkerRect(Point{x, y}), record.liftPoint)) {
        engineState.objectRecords.push_back(record);
    }
}

void GameScreen::FindSuns() {
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    ToleranceScope tolerance(50);
    mainType record;
    const Rect lawn = LawnSearchRect(Point{x, y});
    const Rect leftStrip = SmallSunRect(Point{x, y});
    for (int id : {176, 177, 212}) {
        if (Find(id, lawn, record.sunPoint)) {
            engineState.objectRecords.push_back(record);
            return;
        }
    }
    for (int id : {258, 259}) {
        if (Find(id, leftStrip, record.sunPoint)) {
            engineState.objectRecords.push_back(record);
            return;
        }
    }
}

void GameScreen::FindEmptyCells(const std::vector<int>& family, int tolerance, std::vector<Point>& candidates,
                                const Rect& rect) const {
    ToleranceScope scope(tolerance);
    for (int id : family) {
        Point p;
        if (Find(id, rect, p)) candidates.push_back(p);
    }
}

void GameScreen::FindEmptyCellsA(std::vector<Point>& candidates, const Rect& rect) const {
    FindEmptyCells(kFamilyA, 5, candidates, rect);
}
void GameScreen::FindEmptyCellsB(std::vector<Point>& candidates, const Rect& rect) const {
    FindEmptyCells(kFamilyB, 5, candidates, rect);
}
void GameScreen::FindEmptyCellsC(std::vector<Point>& candidates, const Rect& rect) const {
    FindEmptyCells(kFamilyC, 1, candidates, rect);
}
void GameScreen::FindEmptyCellsD(std::vector<Point>& candidates, const Rect& rect) const {
    FindEmptyCells(kFamilyD, 1, candidates, rect);
}

void GameScreen::ChooseSeedAndCell(const std::string& flags) {
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    const Rect bar = SeedBarRect(Point{x, y});

    std::vector<int> kinds;
    std::vector<Point> kindCentres;
    {
        ToleranceScope tolerance(25);
        for (const SeedKind& seed : kSeedKinds) {
            for (int id : seed.templates) {
                Point p;
                if (Find(id, bar, p)) {
                    kinds.push_back(seed.kind);
                    kindCentres.push_back(p);
                    break;
                }
            }
        }
    }

    const auto holds = [&kinds](int kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
    bool reserveLeft = holds(2) || holds(8) || holds(9);
    if (!reserveLeft) {
        const int first = CountColourPixels(platform_, gameWindow, 0x197962, bar, 5);
        const int second = first <= 3 ? CountColourPixels(platform_, gameWindow, 0x7F6D28, bar, 5) : 0;
        reserveLeft = first >= 4 || second >= 4;
    }
    if (kinds.empty()) return;
    const size_t chosen = static_cast<size_t>(platform_.random.Next()) % kinds.size();
    const int k = kinds[chosen];

    std::vector<Point> cells;
    const int32_t left74 = reserveLeft ? x + 180 : x + 74;
    switch (k) {
        case 1:
        case 11: FindEmptyCellsA(cells, Rect{x + 15, y + 66, x + 70, y + 388}); break;
        case 2: FindEmptyCellsB(cells, Rect{x + 70, y + 66, x + 180, y + 389}); break;
        case 8:
        case 9:
            FindEmptyCellsD(cells, Rect{x + 122, y + 57, x + 177, y + 378});
            if (cells.empty()) FindEmptyCellsD(cells, Rect{x + 74, y + 68, x + 291, y + 388});
            break;
        case 5:
            FindEmptyCellsD(cells, Rect{x + 122, y + 57, x + 177, y + 378});
            if (cells.empty()) FindEmptyCellsD(cells, Rect{reserveLeft ? x + 131 : x + 74, y + 67, x + 291, y + 389});
            break;
        case 4:
        case 7:
        case 10: FindEmptyCellsD(cells, Rect{left74, y + 67, x + 291, y + 389}); break;
        case 6: FindEmptyCellsD(cells, Rect{x + 180, y + 67, x + 235, y + 389}); break;
        case 3:
            if (flags.size() > 15 && flags[15] == 'X') {
                FindEmptyCellsD(cells, Rect{x + 122, y + 65, x + 175, y + 389});
                break;
            }
            for (const auto& [left, right] : {std::pair{235, 286}, {286, 341}, {341, 393}, {393, 443}}) {
                FindEmptyCellsC(cells, Rect{x + left, y + 67, x + right, y + 389});
                if (!cells.empty()) break;
            }
            break;
        default: break;
    }
    if (cells.empty()) return;
    mainType record;
    record.targetCell = ChooseAtRandom(cells);
    record.seedPoint = kindCentres[chosen];
    engineState.objectRecords.push_back(record);
}

}  // namespace vardel
