/*
 * Builds the full set of generated art in memory: each picture is drawn, encoded as BMP or ICO
 * bytes and paired with its path, and nothing here touches the disk.
 */
#include "tools/art_catalogue.h"

#include "practice/templates.h"
#include "tools/art_files.h"
#include "tools/ui_art.h"

namespace vardel::art {

std::vector<ArtFile> AllArt() {
    std::vector<ArtFile> files;
    auto bitmap = [&files](int id, const practice::Canvas& picture) {
        files.push_back({"bitmaps/" + std::to_string(id) + ".bmp", EncodeBmp(picture)});
    };
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
        // The piece is cut from the sprite's own picture, so both share the same pixels.
        bitmap(spec.id, practice::SpritePicture(spec.sprite)
                            .Crop(spec.piece.left, spec.piece.top, spec.piece.right, spec.piece.bottom));
    }
    bitmap(kSkinId, Skin());
    for (int id : ButtonFaceIds()) bitmap(id, ButtonFace(id));
    bitmap(kMarkerId, Marker());
    // Pixels of kIconClear become the see-through part of each icon.
    for (int id : {128, 133, 134}) files.push_back({"icons/" + std::to_string(id) + ".ico", EncodeIco(Icon(id), kIconClear)});
    return files;
}

}  // namespace vardel::art
