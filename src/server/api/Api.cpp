/*
 * Turns a request's path and body into a reply. The path picks a route, the route's carriage
 * decides how the body is deciphered and parsed, and the route's handler runs inside one store
 * transaction. An exchange is opened first, then answered, then sealed with the cipher that
 * opening kept, if there is one. The handler works on a copy of the caller's account, which is
 * saved only after it returns.
 */
#include "server/api/Api.h"

namespace server {
namespace {

const Route* routeOf(const std::string& path) {
    // The spans point into constant tables, so the returned pointer outlives this loop.
    for (const auto topic : {sessionRoutes(), playRoutes(), shopRoutes(), friendRoutes()}) {
        for (const Route& route : topic) {
            if (route.path == path) return &route;
        }
    }
    return nullptr;
}

Account authenticate(Store& store, const Fields& fields) {
    const auto account = store.account(fields.number("accountSeq"));
    // An unknown account and a wrong token get the same complaint.
    require(account && account->sessionToken == fields.number("sessionToken"), "no such session");
    return *account;
}

}  // namespace

std::optional<Exchange> Exchange::open(const std::string& path, const std::string& body, const Cipher& installation,
                                       const std::function<Cipher()>& sessionCipher) {
    Exchange exchange;
    exchange.route = routeOf(path);
    if (!exchange.route) return {};
    exchange.plain = body;
    switch (exchange.route->carriage) {
        case Carriage::Session: exchange.decrypt(sessionCipher(), body); break;
        case Carriage::Installation: exchange.decrypt(installation, body); break;
        case Carriage::Plain: exchange.fields = Fields::parse(body); break;
        // The fields must hold something, since answer gives nothing without them.
        case Carriage::Form: exchange.fields = Fields::parse("{}"); break;
    }
    return exchange;
}

void Exchange::decrypt(const Cipher& key, const std::string& body) {
    // Kept even if decryption fails; the fields then stay empty and answer gives nothing.
    cipher = key;
    if (auto decrypted = key.decrypt(body)) {
        plain = std::move(*decrypted);
        fields = Fields::parse(plain);
    }
}

std::optional<std::string> Exchange::answer(Store& store, const std::string& host) const {
    if (!fields) return {};
    std::string json;
    try {
        // A refusal leaves the transaction before it is caught, so none of the handler's changes
        // stay.
        store.transaction([&] { json = carryOut(store, host).str(); });
    } catch (const Refusal& refusal) {
        json = reply(kFailed).add("resultMessage", refusal.what()).str();
    }
    return json;
}

Json Exchange::carryOut(Store& store, const std::string& host) const {
    Call call{store, store.database, host, route->wrapper ? fields->object(route->wrapper) : *fields};
    if (route->carriage == Carriage::Session) call.caller = authenticate(store, call.fields);
    const Account before = call.caller;
    Json result = route->handler(call);
    // An account that the request left as it was is not written again, so that a store that changes nothing syncs
    // nothing; what time alone has brought, such as hearts, was kept when the account was read.
    if (call.caller.number != 0 && call.caller != before) store.save(call.caller);
    return result;
}

}  // namespace server
