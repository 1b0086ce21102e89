#pragma once

#include <string>

namespace desktop {

/// What the host needs of the desktop around the game.
class Shell {
public:
    virtual ~Shell() = default;

    virtual void openUrl(const std::string& url) = 0;
    /// Asks the player whether to quit, and waits for the answer.
    virtual bool confirmExit() = 0;
};

/// The real one: the player's browser, mail program and a message box.
class SystemShell : public Shell {
public:
    void openUrl(const std::string& url) override;
    bool confirmExit() override;
};

}  // namespace desktop
