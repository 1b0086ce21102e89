#pragma once

#include <string>
#include <string_view>

namespace veloria {

/// The decimal number at the start of `text` (blanks and a sign allowed), held to the range of int; 0 without one.
int leadingNumber(std::string_view text);

/// Whether `text` is one or more decimal digits and nothing else.
bool isDigits(std::string_view text);

/// `value` with thousands separators: 1234567 gives "1,234,567".
std::string changeReal3PointComa(int value);

/// Whether `text` is an http or https address.
bool isWebAddress(std::string_view text);

/// The text after the last "/", or all of it when it holds none. Downloads are stored under this name.
std::string returnUrlFileName(std::string_view url);

/// A copy of `text` with every `pattern` replaced, from left to right. An empty pattern replaces nothing.
std::string replaceAll(std::string text, const std::string& pattern, const std::string& replacement);

/// A spoken line of a stage document: Base64 of a text in which "<p>" stands for a line break.
std::string decodeMessage(std::string_view base64);

}  // namespace veloria
