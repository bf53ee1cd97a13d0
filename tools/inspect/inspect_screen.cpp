/*
 * Runs the recognition on a live screen or a given picture and writes what it saw as one JSON
 * object. Both entry points obtain a SeenPicture and pass it to the same Report, so their output
 * has the same form. The located flag is returned beside the text, so a caller need not parse the
 * JSON.
 */
#include "inspect_screen.h"

#include <nlohmann/json.hpp>

#include "app/kit/seen_picture.h"

namespace vardel::inspect {
namespace {

nlohmann::ordered_json PointJson(Point p) { return nlohmann::ordered_json::array({p.x, p.y}); }

nlohmann::ordered_json RecordJson(const mainType& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    const std::pair<const char*, Point> points[] = {
        {"choicePoint", record.choicePoint}, {"liftPoint", record.liftPoint}, {"belowPoint", record.belowPoint},
        {"targetCell", record.targetCell},   {"seedPoint", record.seedPoint}, {"sunPoint", record.sunPoint},
        {"sparePoint", record.sparePoint},
    };
    for (const auto& [name, point] : points) {
        // An absent point gets no key at all, so a record without points becomes {}.
        if (IsPresent(point)) json[name] = PointJson(point);
    }
    return json;
}

ScreenReport Report(const SeenPicture& seen) {
    nlohmann::ordered_json json;
    json["located"] = seen.located;
    json["anchorKind"] = seen.anchorKind;
    json["anchor"] = PointJson(seen.anchor);
    json["screen"] = seen.flags;
    json["records"] = nlohmann::ordered_json::array();
    for (const mainType& record : seen.records) json["records"].push_back(RecordJson(record));
    // tokens and score are written only when they hold a value; a missing key differs from a 0
    // that was read.
    if (seen.tokens) json["tokens"] = *seen.tokens;
    if (seen.score) json["score"] = *seen.score;
    return ScreenReport{seen.located, json.dump()};
}

}  // namespace

ScreenReport InspectScreen(GameScreen& screen) { return Report(SeeScreen(screen)); }

ScreenReport InspectPicture(const CxImage& picture, TemplateSource& templates, uint32_t seed) {
    return Report(SeePicture(picture, templates, seed));
}

}  // namespace vardel::inspect
