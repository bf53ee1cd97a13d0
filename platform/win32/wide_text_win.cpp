/*
 * Each conversion asks for the size first, then fills a string of just that size; a failure gives
 * an empty string, as empty input does.
 */
#include "platform/win32/wide_text_win.h"

#include <windows.h>

namespace vardel::win32 {

std::wstring Wide(std::string_view utf8) {
    // The system call treats a zero length as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size) != size) return {};
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    // The length is passed explicitly, so the view needs no terminator and none is counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr) != size) {
        return {};
    }
    return utf8;
}

}  // namespace vardel::win32
