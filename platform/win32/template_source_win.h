#pragma once
// Reference bitmaps from the bitmap resources of a module (the executable by default).

#include <windows.h>

#include "platform/template_source.h"

namespace vardel::win32 {

class Win32TemplateSource final : public TemplateSource {
public:
    explicit Win32TemplateSource(HMODULE module = GetModuleHandleW(nullptr)) : module_(module) {}

protected:
    CxImage LoadUncached(int resourceId) const override;

private:
    HMODULE module_;
};

}  // namespace vardel::win32
