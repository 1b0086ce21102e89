#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace veloria {

/// The SQLite files in the writable directory, in the order of their installation.
enum class Store { Notice, Device, Guest, Resource, PlayResult, Spare, Purchase, LikeFriend };

inline constexpr std::array<std::string_view, 8> kStoreFiles = {"notice.dat",   "device_0.dat",   "_guest.dat",
                                                                "resource.dat", "_sdata.dat",     "_mdata.dat",
                                                                "_bdata.dat",   "_likefriend.dat"};

/// How long a reader or writer of a store waits out a lock that another process holds on it: a moment, since the
/// game's statements run on the main thread.
inline constexpr int kStoreLockMomentMilliseconds = 250;

/// Whether `name` is that of a store or of a side file such as its journal, also where the file system ignores case.
inline bool isStoreFileName(std::string_view name) {
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return std::ranges::any_of(kStoreFiles, [&](std::string_view store) {
        return std::ranges::equal(name.substr(0, store.size()), store, {}, lower);
    });
}

}  // namespace veloria
