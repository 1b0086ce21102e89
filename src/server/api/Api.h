#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/api/Call.h"

namespace server {

/// A request taken out of its cipher, together with the way to send its answer back.
class Exchange {
public:
    /// Nothing if `path` is no endpoint. Only a request that travels under the session's key asks `sessionCipher`.
    static std::optional<Exchange> open(const std::string& path, const std::string& body, const Cipher& installation,
                                        const std::function<Cipher()>& sessionCipher);

    /// The body in the clear, or as it came if it cannot be decrypted.
    const std::string& request() const { return plain; }
    /// Carries the request out in one transaction and gives the reply's JSON. Nothing if it cannot be read.
    std::optional<std::string> answer(Store& store, const std::string& host) const;
    /// Makes a reply ready to travel.
    std::string seal(const std::string& json) const { return cipher ? cipher->encrypt(json) : json; }

private:
    void decrypt(const Cipher& key, const std::string& body);
    Json carryOut(Store& store, const std::string& host) const;

    const Route* route = nullptr;
    std::optional<Cipher> cipher;
    std::string plain;
    std::optional<Fields> fields;
};

}  // namespace server
