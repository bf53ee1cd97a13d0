#pragma once
// The reference bitmaps: each is a piece cut from one of the practice game's sprites, so
// the assistant's templates and the game's pictures are the same pixels by construction.

#include <vector>

#include "practice/sprites.h"

namespace vardel::practice {

struct TemplateSpec {
    int id = 0;
    Sprite sprite = Sprite::Count;
    Rect piece;       // left, top, width (in right), height (in bottom), in sprite coordinates
    int tolerance = 0;  // the largest tolerance it is searched with
};

// All 143 reference bitmaps, by id.
const std::vector<TemplateSpec>& TemplateTable();
const TemplateSpec* FindTemplateSpec(int id);
// The reference bitmap cut from packet look `look` (0 to kPacketLooks - 1).
int SeedTemplateId(int32_t look);
// The bitmap of a template (24-bit), cut from its sprite as `hand` draws it (the default
// hand's are the assistant's reference bitmaps); empty for an unknown id.
CxImage MakeTemplate(int id, ArtHand hand = {});
// Where a template's centre lies when its sprite is drawn with its top-left at `origin`.
Point TemplateCentre(const TemplateSpec& spec, Point origin);

}  // namespace vardel::practice
