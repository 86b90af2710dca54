#pragma once

#include <string>
#include <vector>

#include "tools/cook/CookContext.h"

namespace cook {

/// What a cook run did.
struct CookResult {
    std::vector<std::string> Errors;   ///< Each as "file:line: message" or "file: key: message".
    std::vector<std::string> Written;  ///< Bundle file names written this run.
    std::vector<std::string> Skipped;  ///< Bundles whose inputs had not changed.
    bool Ok() const { return Errors.empty(); }
};

/// Checks everything under `options.Content` and writes the bundles whose inputs changed into
/// `options.Output`, with a manifest of input hashes beside them. A bundle with any error is not written
/// (its old file, if any, stays as it was); the others are. The classes content names must be registered
/// in ClassRegistry first. Registers the standard cookers if none are.
CookResult Cook(const CookOptions& options);

}  // namespace cook
