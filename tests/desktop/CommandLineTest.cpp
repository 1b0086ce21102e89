/*
 * Checks how parseCommandLine turns arguments and a config file into either Options or an exit
 * code, 0 after help or version and 2 after a wrong argument. The tests go through the fixture's
 * parse, which puts a program name in front. It empties the error stream before each call but lets
 * the output stream gather text, so one test can read what two calls printed.
 */
#include "desktop/CommandLine.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace desktop {
namespace {

using namespace testing;

constexpr auto kKey = "AAECAwQFBgcICQoLDA0ODw==";

class CommandLineTest : public Test {
protected:
    std::variant<Options, int> parse(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "veloria");
        error.str("");
        return parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, error);
    }

    std::ostringstream out;
    std::ostringstream error;
};

TEST_F(CommandLineTest, DefaultsToTheLocalServerAndTheXdgFolder) {
    // Overwrites any value from the machine, so the expected path is the same everywhere. The
    // variable stays set for the rest of the process.
    setenv("XDG_DATA_HOME", "/data", true);
    const auto options = std::get<Options>(parse({}));
    EXPECT_EQ(options.dataDir, "/data/veloria");
    EXPECT_EQ(options.installation.apiHost, "");
    EXPECT_FALSE(options.size);
    EXPECT_FALSE(options.kakao);
}

TEST_F(CommandLineTest, OptionsHoldOverTheConfigFile) {
    // The process id keeps test programs that run side by side from sharing one file.
    const std::string file = TempDir() + "veloria-" + std::to_string(getpid()) + ".toml";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // parse reads it.
    std::ofstream(file) << "api-host = \"file:1\"\ncontent-host = \"[::1]:80\"\nkey = \"" << kKey << "\"\n";
    const auto options = std::get<Options>(
        parse({"--config", file.c_str(), "--api-host", "api.test", "--size", "360x640", "--data-dir", "my saves"}));
    std::remove(file.c_str());

    // The file and the arguments both give an API host, and the argument wins. The content host
    // and the key stand only in the file and must come through.
    EXPECT_EQ(options.installation.apiHost, "api.test");
    EXPECT_EQ(options.installation.contentHost, "[::1]:80");
    EXPECT_EQ(options.installation.key, kKey);
    EXPECT_EQ(options.size, engine::Size(360, 640));
    EXPECT_EQ(options.dataDir, "my saves");
}

TEST_F(CommandLineTest, NamesTheOptionThatIsWrong) {
    // Each case begins with the option at fault, because the loop looks for arguments[0] in the
    // error text.
    const std::vector<const char*> cases[] = {
        {"--size", "720"},
        {"--size", "0x1280"},
        {"--size", "720x1280x2"},
        {"--key", "c2hvcnQ="},
        {"--iv", "!"},
        {"--api-host", "http://a", "--content-host", "b"},
        {"--content-host", "b:99999", "--api-host", "a"},
        {"--api-host", "alone"},
        {"--kakao", "--api-host", "a", "--content-host", "b"},
        {"--support-mail", "nobody"},
        {"--community-url", "file:///etc"},
        {"--data-dir", ""},
        {"--unknown"},
    };
    for (const auto& arguments : cases) {
        EXPECT_THAT(parse(arguments), VariantWith<int>(2)) << arguments[0];
        EXPECT_THAT(error.str(), HasSubstr(arguments[0]));
    }
    EXPECT_THAT(parse({"--config", "no-such-file"}), VariantWith<int>(2));
}

TEST_F(CommandLineTest, HelpAndVersionEndWithSuccess) {
    EXPECT_THAT(parse({"--help"}), VariantWith<int>(0));
    EXPECT_THAT(parse({"--version"}), VariantWith<int>(0));
    // Both calls wrote to the same stream, so one match covers the help text and the version line.
    EXPECT_THAT(out.str(), AllOf(HasSubstr("--kakao"), ContainsRegex("veloria [0-9]+\\.[0-9]+")));
    EXPECT_THAT(out.str(), Not(HasSubstr(veloria::Installation::configured().key)));
}

}  // namespace
}  // namespace desktop
