#pragma once
// What the assistant's classifier must read from a practice page, from the game's own
// state.

#include <set>
#include <string>

#include "practice/game.h"

namespace vardel::test {

// The screen positions the game shows now (all others of its kind must be absent).
inline std::set<int> ExpectedPositions(const practice::Game& g) {
    using practice::Screen;
    switch (g.CurrentScreen()) {
        case Screen::Title: return {0};
        case Screen::Menu: return {9, 10};
        case Screen::ChooseSeeds: return g.StartButtonShown() ? std::set<int>{5, 13} : std::set<int>{13};
        case Screen::Lawn: {
            std::set<int> p{g.Night() ? 15 : 14};
            if (g.AwardShown()) p.insert(2);
            if (g.DialogShown()) p.insert(1);
            return p;
        }
        case Screen::LevelEnd: case Screen::GameEnd: return {8};
        case Screen::BarButton: return {7};
        case Screen::Note: return {4};
        case Screen::WoodSign: return {6};
        case Screen::Notice: return {3};
        case Screen::Scatter: return {16};
        case Screen::LevelLost: return {};
    }
    return {};
}

// An 18-character screen-state string with the positions `set` marked.
inline std::string Flags(const std::set<int>& set) {
    std::string flags(18, '.');
    for (int p : set) flags[static_cast<size_t>(p)] = 'X';
    return flags;
}

// The positions the game shows now as a screen-state string.
inline std::string ExpectedFlags(const practice::Game& g) { return Flags(ExpectedPositions(g)); }

}  // namespace vardel::test
