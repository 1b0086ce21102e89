#pragma once

#include <pugixml.hpp>
#include <string>

namespace baker {

/// A dictionary inside a property list that is being written.
class PlistDict {
public:
    explicit PlistDict(pugi::xml_node dict) : dict(dict) {}

    void addText(const std::string& key, const std::string& text);
    void addNumber(const std::string& key, double number);
    void addFlag(const std::string& key, bool flag);
    PlistDict addDict(const std::string& key);

private:
    pugi::xml_node add(const std::string& key, const char* type);

    pugi::xml_node dict;
};

/// An XML property list whose root is a dictionary.
class Plist {
public:
    Plist();

    PlistDict root() { return PlistDict(document.child("plist").child("dict")); }
    std::string text() const;

private:
    pugi::xml_document document;
};

}  // namespace baker
