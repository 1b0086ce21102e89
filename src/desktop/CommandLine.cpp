/*
 * Turns the command line, and a file named with --config, into Options or an exit status. The
 * parser writes most values straight into the Options, after validators built by expecting() have
 * passed them. The size is the exception: it is kept as text and converted once parsing has
 * succeeded. Rules that join options are partly declared to the parser and partly checked after
 * it, inside the same try block, so that all complaints leave by one path.
 */
#include "desktop/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include "game/app/Cipher.h"
#include "game/app/Text.h"

namespace desktop {
namespace {

using veloria::isDigits;
using veloria::leadingNumber;

constexpr int kUsageStatus = 2;
constexpr int kSmallestSide = 160;
constexpr int kLargestSide = 8192;
constexpr int kLargestPort = 65535;

// Both ends are included. isDigits() is asked first, so the range is checked only for text that it
// accepts.
bool isNumberIn(const std::string& text, int low, int high) {
    return isDigits(text) && leadingNumber(text) >= low && leadingNumber(text) <= high;
}

// "720x1280" splits at the first x into 720 and 1280. "100x200" is turned down because 100 is
// below the smallest side.
std::optional<engine::Size> parseSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    if (cross == text.npos) return std::nullopt;
    const std::string width = text.substr(0, cross);
    const std::string height = text.substr(cross + 1);
    if (!isNumberIn(width, kSmallestSide, kLargestSide) || !isNumberIn(height, kSmallestSide, kLargestSide)) return {};
    return engine::Size{leadingNumber(width), leadingNumber(height)};
}

bool isHost(const std::string& text) {
    // A closing bracket at the end means an IPv6 address without a port, whose colons separate
    // nothing. Otherwise the last colon starts the port: "[::1]:8080" splits into "[::1]" and
    // "8080".
    const std::size_t colon = text.ends_with(']') ? text.npos : text.rfind(':');
    const std::string name = text.substr(0, colon);
    const bool bracketed = name.starts_with('[') && name.ends_with(']');
    // Colons are allowed in a name only between brackets. A bare "::1" splits into ":" and "1",
    // and is refused for the colon left in its name.
    if (name.empty() || name.find_first_of(bracketed ? " /?#@" : " /?#@:") != name.npos) return false;
    return colon == text.npos || isNumberIn(text.substr(colon + 1), 1, kLargestPort);
}

// Asks only for something on both sides of the first @ and for no space: "a@b" passes, "@b" and
// "a@" do not.
bool isMailAddress(const std::string& text) {
    const std::size_t at = text.find('@');
    return at != text.npos && at > 0 && at + 1 < text.size() && text.find(' ') == text.npos;
}

/// The complaint leaves the value out: it may be a key.
CLI::Validator expecting(std::function<bool(const std::string&)> accepts, const std::string& what) {
    // CLI11 takes an empty string as acceptance and other text as the complaint. The captures are
    // copies because the check runs during the parse, after this function has returned.
    return {[=](std::string& text) { return accepts(text) ? std::string() : "expected " + what; }, ""};
}

std::filesystem::path defaultDataDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as the XDG base directory specification asks. With no HOME
    // either, the folder lies under the working directory.
    if (data && data[0] == '/') return std::filesystem::path(data) / "veloria";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/veloria";
}

void addInstallationOptions(CLI::App& cli, veloria::Installation& installation) {
    // The option keeps a reference to `value`, so the installation must stay in place until the
    // parse is over.
    const auto add = [&](const char* name, const char* type, std::string& value, const char* help,
                         CLI::Validator check) {
        return cli.add_option(name, value, help)->type_name(type)->check(check)->group("Installation");
    };
    const CLI::Validator host = expecting(isHost, "HOST or HOST:PORT");
    const CLI::Validator key = expecting(veloria::isCipherKey, "Base64 text of 16 bytes");
    auto* api = add("--api-host", "HOST", installation.apiHost, "API server (default: a local one is started)", host);
    auto* content = add("--content-host", "HOST", installation.contentHost, "Server of the remote configuration", host);
    // Each host requires the other, so giving just one of them is an error.
    api->needs(content);
    content->needs(api);
    add("--support-mail", "ADDRESS", installation.supportMail, "Where the support mail goes",
        expecting(isMailAddress, "a mail address"));
    add("--community-url", "URL", installation.communityUrl, "The community page",
        expecting(veloria::isWebAddress, "an http or https address"));
    add("--key", "BASE64", installation.key, "Cipher key outside a session, 16 bytes", key);
    add("--iv", "BASE64", installation.iv, "Cipher IV outside a session, 16 bytes", key);
}

}  // namespace

std::variant<Options, int> parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& error) {
    Options options{.dataDir = defaultDataDir()};
    std::string size;

    CLI::App cli("Veloria, a match-3 game. The mouse is your finger, its wheel a pinch, Esc the back key.", "veloria");
    cli.set_version_flag("--version", "veloria " VELORIA_VERSION);
    cli.set_config("--config", "", "Read options from a file of name = \"value\" lines")->type_name("FILE");
    // A misspelt name in the file is then reported instead of being passed over.
    cli.allow_config_extras(CLI::config_extras_mode::error);
    cli.add_option("--size", size, "Frame and window size in pixels (default: 720x1280, shrunk to fit the screen)")
        ->type_name("WxH")
        ->check(expecting(
            [](const std::string& text) { return parseSize(text).has_value(); },
            "WIDTHxHEIGHT, each from " + std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide)));
    cli.add_option("--data-dir", options.dataDir, "Where progress is kept (default: $XDG_DATA_HOME/veloria)")
        ->type_name("DIR");
    cli.add_flag("--kakao", options.kakao, "Log in as the local server's sample Kakao user, who has friends");
    addInstallationOptions(cli, options.installation);

    try {
        cli.parse(argc, argv);
        if (options.dataDir.empty()) throw CLI::ValidationError("--data-dir", "expected a folder");
        if (options.kakao && !options.installation.apiHost.empty()) {
            throw CLI::ValidationError("--kakao", "the sample user is known to the local server only");
        }
    } catch (const CLI::ParseError& problem) {
        // Help and version arrive as exceptions too, and for them exit() returns 0. CLI11's
        // various error codes are all folded into one status.
        return cli.exit(problem, out, error) == 0 ? EXIT_SUCCESS : kUsageStatus;
    }
    // Without --size the text is empty and holds no x, so the size stays unset.
    options.size = parseSize(size);
    return options;
}

}  // namespace desktop
