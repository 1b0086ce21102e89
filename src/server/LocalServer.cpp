#include "server/LocalServer.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "server/Listener.h"
#include "server/SampleWorld.h"
#include "server/api/Api.h"
#include "server/content/Content.h"
#include "server/stages/Catalogue.h"

namespace server {
namespace {

constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kInternalError = 500;
constexpr int kTutorialDone = 4;
constexpr std::size_t kRecordedRequests = 10'000;

struct PathFault {
    std::string path;
    Fault fault;
};

/// Digits without a leading zero that fit an int, as the tokens that registration issues.
bool isGuestToken(const std::string& text) {
    const auto number = numberWritten<int>(text);
    return number && *number > 0;
}

/// A game that holds a guest token while the state has never issued one has outlived that state. It cannot ask for
/// another, and nothing yet is kept under its token, so the token becomes the first. Only this installation's is taken,
/// and before anyone can log in: the first to log in could be a neighbour with a made-up id, and the player would then
/// be refused at every start.
Store openState(const LocalServer::Options& options) {
    Store store(options.dataFolder, options.clock);
    if (!isGuestToken(options.installationGuest)) return store;
    store.transaction([&] {
        store.database.change("INSERT INTO guests SELECT ? WHERE NOT EXISTS (SELECT 1 FROM guests)",
                              {options.installationGuest});
    });
    return store;
}

}  // namespace

struct LocalServer::Parts {
    explicit Parts(Options options)
        : installation(options.installationKey, options.installationIv),
          store(openState(options)),
          keepRequests(options.keepRequests),
          listener([this](const HttpRequest& request) { return serve(request); },
                   {.silence = options.patience, .request = options.longestRequest, .reply = options.longestReply}) {}

    HttpReply serve(const HttpRequest& request) {
        // Only what a request does holds the store. Taking the request out of its cipher needs nothing but the key, and
        // content is made of nothing that the store or other requests hold, so that neither a body as long as the gate
        // takes nor a picture, which takes long to draw, holds up the game's requests.
        const auto sessionCipher = [this] {
            const std::scoped_lock lock(mutex);
            return store.sessionCipher();
        };
        const auto exchange =
            request.post ? Exchange::open(request.path, request.body, installation, sessionCipher) : std::nullopt;
        std::unique_lock storeLock(mutex, std::defer_lock);
        if (exchange) storeLock.lock();

        const auto fault = book(request, exchange);
        if (!fault) return respond(request, exchange);
        switch (fault->kind) {
            case Fault::Kind::DropReply: respond(request, exchange); [[fallthrough]];
            case Fault::Kind::DropRequest: return {HttpReply::kBrokenOff};
            case Fault::Kind::Garbage: return {.body = "<html>Down for maintenance</html>"};
            case Fault::Kind::Reply: return {.body = exchange ? exchange->seal(fault->reply) : fault->reply};
            case Fault::Kind::ServerError: break;
        }
        return {kInternalError};
    }

    HttpReply respond(const HttpRequest& request, const std::optional<Exchange>& exchange) {
        if (!exchange) {
            const auto file = contentAt(request.path, request.host);
            return file ? HttpReply{.body = file->bytes, .contentType = file->type} : HttpReply{kNotFound};
        }
        const auto json = exchange->answer(store, request.host);
        return json ? HttpReply{.body = exchange->seal(*json)} : HttpReply{kBadRequest};
    }

    /// Keeps the request if asked to, and takes the fault that hits it, if any.
    std::optional<Fault> book(const HttpRequest& request, const std::optional<Exchange>& exchange) {
        const std::scoped_lock lock(bookLock);
        if (keepRequests && record.size() < kRecordedRequests)
            record.push_back({request.post, request.path, exchange ? exchange->request() : ""});
        const auto found = std::ranges::find_if(
            faults, [&](const PathFault& queued) { return queued.path == request.path && queued.fault.times != 0; });
        if (found == faults.end()) return {};
        if (found->fault.times != Fault::kAlways) --found->fault.times;
        return found->fault;
    }

    const std::vector<HttpRequest>& kept() const {
        if (!keepRequests) throw std::logic_error("the server keeps no requests unless it is asked to");
        return record;
    }

    /// Runs `work` on the player's account and saves it.
    void withPlayer(const std::function<void(Account&)>& work) {
        const std::scoped_lock lock(mutex);
        store.transaction([&] {
            Account account = store.accountOf(store.lastUserId);
            work(account);
            store.save(account);
        });
    }

    std::mutex mutex;  ///< over the store
    Cipher installation;
    Store store;
    std::mutex bookLock;  ///< over the faults and the record, taken after `mutex` where both are
    std::vector<PathFault> faults;
    bool keepRequests;
    std::vector<HttpRequest> record;
    Listener listener;  ///< last, so that it stops before the rest goes
};

LocalServer::LocalServer(Options options) : parts(std::make_unique<Parts>(std::move(options))) {}

LocalServer::~LocalServer() = default;

int LocalServer::port() const { return parts->listener.port(); }

std::string LocalServer::host() const { return parts->listener.host(); }

SamplePeople LocalServer::samplePeople() const {
    const std::scoped_lock lock(parts->mutex);
    return everybody(host(), parts->store.secret(Secret::KakaoAccessToken));
}

Receipt LocalServer::signPurchase(const std::string& productId) {
    const std::scoped_lock lock(parts->mutex);
    const Json purchase = Json::object({{"orderId", "SANDBOX." + std::to_string(randomToken())},
                                        {"productId", productId},
                                        {"purchaseToken", randomKey()}});
    return {purchase.str(), sign(parts->store.secret(Secret::ReceiptKey), purchase.str())};
}

void LocalServer::injectFault(const std::string& path, Fault fault) {
    const std::scoped_lock lock(parts->bookLock);
    parts->faults.push_back({path, std::move(fault)});
}

void LocalServer::clearFaults() {
    const std::scoped_lock lock(parts->bookLock);
    parts->faults.clear();
}

std::vector<std::string> LocalServer::requests(const std::string& path) const {
    const std::scoped_lock lock(parts->bookLock);
    std::vector<std::string> bodies;
    for (const HttpRequest& request : parts->kept()) {
        if (request.path == path) bodies.push_back(request.body);
    }
    return bodies;
}

int LocalServer::requestCount(const std::string& path) const { return static_cast<int>(requests(path).size()); }

std::vector<std::string> LocalServer::requestedPaths() const {
    const std::scoped_lock lock(parts->bookLock);
    std::vector<std::string> paths;
    for (const HttpRequest& request : parts->kept()) paths.push_back(request.path);
    return paths;
}

Player LocalServer::player() {
    Player copy;
    editPlayer([&](const Player& current) { copy = current; });
    return copy;
}

void LocalServer::editPlayer(const std::function<void(Player&)>& edit) { parts->withPlayer(edit); }

void LocalServer::clearStage(int stage, int stars, int score) {
    parts->withPlayer([&](const Account& account) { parts->store.recordClear(account.number, stage, stars, score); });
}

void LocalServer::clearStagesUpTo(int last, int stars) {
    parts->withPlayer([&](Account& account) {
        for (int stage = 1; stage <= last; ++stage) {
            parts->store.recordClear(account.number, stage, stars,
                                     stars > 0 ? planOf(stage).starScores().at(stars - 1) : 0);
        }
        account.stage = std::max(last, 1);
        account.world = worldOf(account.stage);
        account.tutorial = kTutorialDone;
    });
}

int LocalServer::beginPlay(int stage) {
    int token = 0;
    parts->withPlayer([&](const Account& account) { token = parts->store.beginPlay(account.number, stage); });
    return token;
}

bool LocalServer::hasCleared(int stage) {
    bool cleared = false;
    parts->withPlayer([&](const Account& account) {
        cleared = parts->store.database.number("SELECT count(*) FROM clears WHERE account = ? AND stage = ?",
                                               {account.number, stage}) > 0;
    });
    return cleared;
}

int LocalServer::stars(int stage) {
    int best = 0;
    parts->withPlayer([&](const Account& account) {
        best = parts->store.database.number("SELECT stars FROM clears WHERE account = ? AND stage = ?",
                                            {account.number, stage});
    });
    return best;
}

void LocalServer::rotateSessionKey() {
    const std::scoped_lock lock(parts->mutex);
    parts->store.transaction([this] {
        parts->store.renewSecret(Secret::SessionKey);
        parts->store.renewSecret(Secret::SessionIv);
    });
}

}  // namespace server
