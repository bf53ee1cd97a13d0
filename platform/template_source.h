#pragma once
// Port: the program's reference bitmaps, addressed by resource id. Each bitmap is loaded
// once and kept: the pictures never change while the program runs. UI thread only.

#include <cstdint>
#include <map>
#include <span>

#include "image/cx_image.h"

namespace vardel {

class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // The bitmap as an image buffer; an empty image when there is no such resource.
    const CxImage& Get(int resourceId) {
        auto it = cache_.find(resourceId);
        if (it == cache_.end()) it = cache_.emplace(resourceId, LoadUncached(resourceId)).first;
        return it->second;
    }

    // The bitmap loaded afresh, bypassing what is kept.
    CxImage LoadFresh(int resourceId) const { return LoadUncached(resourceId); }

    // The number reader's letters, laid out as the built-in letter table, when they are
    // not the built-in ones; empty: the built-in ones. They outlive the source's use.
    virtual std::span<const int32_t> Letters() const { return {}; }

protected:
    virtual CxImage LoadUncached(int resourceId) const = 0;
    // For sources whose pictures can change (the sim): the next Get loads afresh.
    void ForgetCached(int resourceId) { cache_.erase(resourceId); }

private:
    std::map<int, CxImage> cache_;
};

}  // namespace vardel
