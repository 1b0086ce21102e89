#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace server {

struct Notice {
    int number;
    const char* title;
    const char* heading;
    std::vector<const char*> lines;
    const char* highlight;  ///< stands in the golden plate
};

std::span<const Notice> notices();

std::string noticeUrl(const std::string& host, const Notice& notice);
std::string portraitUrl(const std::string& host, int person);

struct File {
    std::string bytes;
    const char* type;
};

/// What the content host has under `path`: the configuration file, a portrait or a notice.
std::optional<File> contentAt(const std::string& path, const std::string& host);

}  // namespace server
