/*
 * Builds a small JSON object with its keys in fixed order from a PicturesInUse value.
 */
#include "app/pictures_in_use.h"

namespace vardel {

nlohmann::ordered_json PicturesInUseJson(const PicturesInUse& pictures) {
    // Learned letters alone count as a set of their own, even while ownBitmapsInUse stays 143.
    const bool ownSet = !pictures.replaced.empty() || pictures.lettersLearned;
    return nlohmann::ordered_json{
        {"pictureSet", !ownSet ? "built-in" : pictures.setName.empty() ? "bitmaps folder" : pictures.setName},
        {"bitmapsReplaced", pictures.replaced},
        {"ownBitmapsInUse", kReferenceBitmapCount - static_cast<int>(pictures.replaced.size())},
        {"lettersLearned", pictures.lettersLearned}};
}

}  // namespace vardel
