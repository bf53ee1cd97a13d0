#pragma once
// Reference bitmaps held in memory, put there by tests or loaded by a headless run.

#include <map>

#include "platform/template_source.h"

namespace vardel::sim {

class SimTemplates final : public TemplateSource {
public:
    void Add(int resourceId, CxImage image) {
        images_[resourceId] = std::move(image);
        ForgetCached(resourceId);
    }

protected:
    CxImage LoadUncached(int resourceId) const override {
        auto it = images_.find(resourceId);
        return it == images_.end() ? CxImage{} : it->second;
    }

private:
    std::map<int, CxImage> images_;
};

}  // namespace vardel::sim
