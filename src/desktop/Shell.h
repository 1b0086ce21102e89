#pragma once

#include <string>

namespace desktop {

/// The desktop around the game: it opens web pages and mail.
class Shell {
public:
    virtual ~Shell() = default;

    virtual void openUrl(const std::string& url) = 0;
};

/// The real one: the player's own browser and mail program.
class SystemShell : public Shell {
public:
    void openUrl(const std::string& url) override;
};

}  // namespace desktop
