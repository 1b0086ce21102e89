#pragma once

#include <jni.h>

#include "game/app/Host.h"

namespace veloria {

/// The app's real Java part.
class JniHost : public Host {
public:
    /// Finds the two classes at once: only the thread that loads the library sees the app's class loader.
    explicit JniHost(JavaVM* vm);

    void call(JavaClass owner, std::string_view method, const std::vector<std::string>& arguments) override;
    std::optional<std::string> ask(JavaClass owner, std::string_view method) override;

private:
    jclass classOf(JavaClass owner) const { return owner == JavaClass::Activity ? activity : kakaoManager; }

    JavaVM* vm;
    jclass kakaoManager = nullptr;  ///< global references for the life of the process; null when the class is missing
    jclass activity = nullptr;
};

}  // namespace veloria
