/*
 * Writes property lists as XML, where a dictionary is a flat row of keys, each followed by its
 * value.
 */
#include "baker/Plist.h"

#include <fmt/core.h>

#include <cmath>
#include <sstream>

namespace baker {

pugi::xml_node PlistDict::add(const std::string& key, const char* type) {
    dict.append_child("key").text() = key.c_str();
    return dict.append_child(type);
}

void PlistDict::addText(const std::string& key, const std::string& text) { add(key, "string").text() = text.c_str(); }

// Whole numbers become integer elements, others real ones with six significant digits: 2.0 is
// written as 2, and 128 / 255 as 0.501961.
void PlistDict::addNumber(const std::string& key, double number) {
    add(key, number == std::floor(number) ? "integer" : "real").text() = fmt::format("{:g}", number).c_str();
}

void PlistDict::addFlag(const std::string& key, bool flag) { add(key, flag ? "true" : "false"); }

PlistDict PlistDict::addDict(const std::string& key) { return PlistDict(add(key, "dict")); }

Plist::Plist() { document.load_string(R"(<plist version="1.0"><dict/></plist>)"); }

std::string Plist::text() const {
    std::ostringstream out;
    document.save(out, " ");
    return out.str();
}

}  // namespace baker
