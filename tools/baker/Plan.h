#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "baker/Files.h"

namespace baker {

/// The making of one file, or of a few that belong together.
struct Job {
    std::string origin;                ///< File and entry, for messages.
    std::vector<std::string> outputs;  ///< Relative to the output folder.
    std::string recipe;                ///< Everything that the outputs depend on: the job runs when it changes.
    /// Writes the outputs, given their full paths. Runs on any thread, beside other jobs.
    std::function<void(const std::vector<Path>& files)> run;
};

/// All that is to be baked.
class Plan {
public:
    /// Throws if another job already makes one of the outputs.
    void add(Job job);
    /// Adds a file whose content is already known.
    void addText(std::string origin, std::string output, std::string text);
    bool makes(const std::string& output) const { return origins.contains(output); }

    /// Runs the jobs whose recipe or `salt` changed or whose outputs are gone, and deletes what earlier runs made
    /// and this plan does not. Returns the number of jobs run; throws after all have run if any failed.
    size_t bake(const Path& folder, std::string_view salt) const;

private:
    std::vector<Job> jobs;
    std::map<std::string, std::string> origins;  ///< By output.
};

}  // namespace baker
