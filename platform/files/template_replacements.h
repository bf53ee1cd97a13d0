#pragma once
// Reference bitmaps a player replaces: a folder of <id>.bmp files, each taking the place
// of the built-in bitmap of that id. The program reads its bitmaps/ folder with it at
// start-up, vardel-inspect its --templates folder, so both accept and refuse alike.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/template_source.h"

namespace vardel::files {

// A file that was not taken, and why, in the user's words.
struct RefusedBitmap {
    std::string file;  // its name inside the folder; empty for the folder itself
    std::string reason;
};

// The number reader's letters learnt for a set, beside its bitmaps.
inline constexpr char kLetterFileName[] = "letters.txt";
// The capture kit's record of a set, beside its bitmaps: what was cut from which
// screenshot, and the set's name ("set").
inline constexpr char kCaptureRecordName[] = "capture-record.json";
inline constexpr uintmax_t kCaptureRecordMaxBytes = 1 << 20;

struct TemplateReplacements {
    std::map<int, CxImage> images;  // by id
    std::vector<int32_t> letters;   // a letter table; empty: the built-in letters
    std::vector<RefusedBitmap> refused;

    std::vector<int> Ids() const;
};

// Reads every <id>.bmp in `folder` (the extension in any case; files of other names are
// left alone). One replaces the built-in bitmap of its id when it is a regular file
// holding a whole readable picture of the built-in one's size; a file for an id without a
// built-in bitmap, or for one of `fixedIds` (pictures that are not searched for), is
// refused too, as are a name with leading zeros ("0171.bmp") and names that differ only in
// the extension's case. The folder's letters.txt, when there is one, replaces the number
// reader's letters; one that is not a sound letter table is refused. A missing folder
// replaces nothing; one that cannot be listed, or a file in its place, is refused as a
// whole (an empty file name).
TemplateReplacements ReadTemplateReplacements(const std::string& folder, TemplateSource& builtIn,
                                              const std::set<int>& fixedIds);

// The built-in bitmaps with the replacements in their places, and the replaced letters.
// `builtIn` must outlive it.
class ReplacedTemplateSource final : public TemplateSource {
public:
    ReplacedTemplateSource(TemplateSource& builtIn, std::map<int, CxImage> images, std::vector<int32_t> letters = {})
        : builtIn_(builtIn), images_(std::move(images)), letters_(std::move(letters)) {}

    std::span<const int32_t> Letters() const override { return letters_.empty() ? builtIn_.Letters() : letters_; }

protected:
    CxImage LoadUncached(int resourceId) const override;

private:
    TemplateSource& builtIn_;
    std::map<int, CxImage> images_;
    std::vector<int32_t> letters_;
};

}  // namespace vardel::files
