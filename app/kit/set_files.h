#pragma once
// A captured set on disk: the <id>.bmp files and letters.txt that Vardel's bitmaps/ folder
// takes, with the kit's record of what was cut from which screenshot; and the set packed
// into one zip file to share.

#include <optional>
#include <string>
#include <vector>

#include "app/kit/capture_kit.h"

namespace vardel::kit {

// Writes the set into `folder` (made when missing). A folder that already holds a set's
// files is left alone, with a reason, unless `replace`: then those files (every <id>.bmp,
// letters.txt, the record) go first and nothing else in it is touched. The record names
// the set `setName` and keeps the plan's lines and each piece's origin. Nothing on
// success; otherwise why, in the user's words.
std::optional<std::string> WriteSet(const std::string& folder, const CapturedSet& set, const std::vector<PlannedCapture>& plan,
                                    const std::string& setName, bool replace);

// The set's files of `folder` (as WriteSet writes them) as one zip file at `zipPath`,
// stored uncompressed, in name order, every entry dated 1980-01-01 so the same set packs
// to the same bytes. Nothing on success; otherwise why.
std::optional<std::string> PackSet(const std::string& folder, const std::string& zipPath);

}  // namespace vardel::kit
