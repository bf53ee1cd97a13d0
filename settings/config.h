#pragma once
// CConfig: reads and writes single values of the settings file Quorin.ini, which sits
// in the program's own files' folder (beside the executable unless it may not write
// there) whatever the working directory.

#include <functional>
#include <string>

#include "platform/settings_file.h"

namespace vardel {

inline constexpr char kSettingsFileName[] = "Quorin.ini";

class CConfig {
public:
    // The settings file in the folder of the program's own files.
    explicit CConfig(SettingsFile& file);
    // Another settings file, by its full path.
    CConfig(SettingsFile& file, std::string fullPath) : file_(file), path(std::move(fullPath)) {}
    virtual ~CConfig() = default;

    // The value as the platform's GetPrivateProfileInt reads it: the default when the key
    // is missing or its value is empty ("Key:="), else the value's leading integer in
    // 32-bit arithmetic.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // False when the value could not be saved.
    bool SetInt(const std::string& section, const std::string& key, int value);
    bool SetString(const std::string& section, const std::string& key, const std::string& text);
    // Several writes that land together or not at all: `write` writes to a copy of the file
    // beside it (the same name with ".new" after it), which takes the file's place in one
    // step when `write` returns true. False, with the file unchanged and the copy gone,
    // when the copy, `write` or the replacement failed.
    bool WriteTogether(const std::function<bool(CConfig& copy)>& write);

private:
    SettingsFile& file_;

public:
    const std::string path;
};

}  // namespace vardel
