#pragma once
// The reference pictures a program runs with, as its log's start line and its diagnostics
// name them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vardel {

// The reference bitmaps the program carries.
inline constexpr int kReferenceBitmapCount = 143;

struct PicturesInUse {
    std::vector<int> replaced;    // ids the bitmaps/ folder replaced
    bool lettersLearned = false;  // its letters.txt replaced the number reader's letters
    std::string setName;          // the name its capture record gives the set; empty: none
};

// "pictureSet" (the set's name, "bitmaps folder" without one, "built-in" when nothing is
// replaced), "bitmapsReplaced", "ownBitmapsInUse" (of the program's own, those still in
// use) and "lettersLearned".
nlohmann::ordered_json PicturesInUseJson(const PicturesInUse& pictures);

}  // namespace vardel
