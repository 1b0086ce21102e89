#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A value of an XML property list: a text or a dictionary of further values.
struct Plist {
    std::string key;
    std::string text;
    std::vector<Plist> entries;

    /// The root dictionary of an asset. Reports a file that is missing or no property list.
    static std::optional<Plist> load(std::string_view asset);

    /// An empty value if there is no such entry.
    const Plist& operator[](std::string_view entryKey) const;
    float number(float fallback = 0) const;
    /// The numbers of a text such as "{{2,4},{80,80}}".
    std::vector<float> numbers() const;
};

}  // namespace engine
