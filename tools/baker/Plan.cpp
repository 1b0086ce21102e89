/*
 * Collects jobs and runs those whose results are out of date. A ledger in the output folder holds
 * a fingerprint for each file, and a job is skipped when all its outputs exist with the
 * fingerprint expected now. Baking marks the due files as stale, runs their jobs on several
 * threads, then records those that succeeded. Errors are gathered and thrown together at the end.
 */
#include "baker/Plan.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

namespace baker {
namespace {

/// The fingerprint of the recipe that each file in the output folder was baked from.
using Ledger = std::map<std::string, size_t>;
constexpr auto kLedgerFile = ".baked";

Ledger readLedger(const Path& folder) {
    Ledger ledger;
    std::ifstream in(folder / kLedgerFile);
    size_t fingerprint = 0;
    // Reads to the end of the line, so file names may contain spaces. A missing ledger yields an
    // empty one, which makes all jobs due.
    for (std::string output; in >> fingerprint >> std::ws && std::getline(in, output);) ledger[output] = fingerprint;
    return ledger;
}

void writeLedger(const Path& folder, const Ledger& ledger) {
    std::string text;
    for (const auto& [output, fingerprint] : ledger) text += fmt::format("{} {}\n", fingerprint, output);
    writeFile(folder / kLedgerFile, text);
}

/// Returns what went wrong, or nothing.
std::string runJob(const Job& job, const Path& folder) {
    try {
        std::vector<Path> files;
        for (const std::string& output : job.outputs) {
            files.push_back(folder / output);
            create_directories(files.back().parent_path());
            // The old file goes first, so a job that fails before writing leaves no outdated
            // result behind.
            remove(files.back());
        }
        job.run(files);
        return {};
    } catch (const std::exception& error) {
        return fmt::format("{}: {}\n", job.origin, error.what());
    }
}

std::vector<std::string> runOnAllCores(const std::vector<const Job*>& jobs, const Path& folder) {
    // One slot for each job, made before the threads start: no two workers write the same string,
    // and no lock is needed.
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next = 0;
    // The number of cores may be reported as 0 when unknown.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) errors[i] = runJob(*jobs[i], folder);
        });
    }
    // Joins the threads, which still write to the errors until then.
    workers.clear();
    return errors;
}

}  // namespace

void Plan::add(Job job) {
    for (const std::string& output : job.outputs) {
        if (const auto [other, added] = origins.emplace(output, job.origin); !added) {
            throw std::runtime_error(fmt::format("{}: {} is already made by {}", job.origin, output, other->second));
        }
    }
    jobs.push_back(std::move(job));
}

void Plan::addText(std::string origin, std::string output, std::string text) {
    // The text is its own recipe, so the file is written again when its content changes.
    add({std::move(origin), {std::move(output)}, text, [text](const auto& files) { writeFile(files[0], text); }});
}

size_t Plan::bake(const Path& folder, std::string_view salt) const {
    create_directories(folder);
    const std::hash<std::string_view> hash;
    const size_t saltHash = hash(salt);
    const auto fingerprint = [&](const Job& job) { return hash(job.recipe) ^ saltHash; };

    Ledger ledger = readLedger(folder);
    // The plan is asked first, so files that it still makes are not deleted.
    std::erase_if(ledger, [&](const auto& line) { return !makes(line.first) && remove(folder / line.first); });
    std::vector<const Job*> due;
    for (const Job& job : jobs) {
        const auto current = [&](const auto& file) {
            // An unknown file gets the entry 0, the same mark that stale files carry.
            return ledger[file] == fingerprint(job) && exists(folder / file);
        };
        if (std::ranges::all_of(job.outputs, current)) continue;
        due.push_back(&job);
        for (const std::string& output : job.outputs) ledger[output] = 0;
    }
    writeLedger(folder, ledger);  // an interrupted run must not leave half-written files that count as current

    const std::vector<std::string> errors = runOnAllCores(due, folder);
    std::string report;
    for (size_t i = 0; i < due.size(); ++i) {
        report += errors[i];
        // A failed job keeps its 0 and is due again next time. If one of three fails, the other
        // two are recorded before the error is thrown.
        if (!errors[i].empty()) continue;
        for (const std::string& output : due[i]->outputs) ledger[output] = fingerprint(*due[i]);
    }
    writeLedger(folder, ledger);
    if (!report.empty()) throw std::runtime_error(report);
    return due.size();
}

}  // namespace baker
