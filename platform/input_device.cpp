/*
 * Builds a readable name for a key chord, in the order the keys are given, with a hex code for
 * keys that have no name; an empty chord gives an empty string.
 */
#include "platform/input_device.h"

#include <cstdio>

namespace vardel {
namespace {

const char* KeyName(uint16_t key) {
    switch (key) {
        case vk::kShift: return "shift";
        case vk::kControl: return "ctrl";
        case vk::kAlt: return "alt";
        case vk::kLeftWindows:
        case vk::kRightWindows: return "windows";
        case vk::kDigit0: return "0";
        case vk::kMinus: return "minus";
        case vk::kNumpad0: return "numpad0";
        case vk::kSubtract: return "numpad-";
        default: return nullptr;
    }
}

}  // namespace

std::string ChordName(std::span<const uint16_t> keys) {
    std::string name;
    for (uint16_t key : keys) {
        if (!name.empty()) name += '+';
        if (const char* known = KeyName(key)) {
            name += known;
        } else {
            // The longest code, "0xFFFF", takes seven bytes with its terminator, so eight are
            // enough for any 16-bit key.
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(key));
            name += code;
        }
    }
    return name;
}

}  // namespace vardel
