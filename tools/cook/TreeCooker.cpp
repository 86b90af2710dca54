/*
 * Reports what the behaviour-tree rules find wrong in a document, declares the names by which
 * references reach it, and later writes it out as a JSON entry.
 */
#include "tools/cook/TreeCooker.h"

#include "engine/assets/BundleFormat.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/core/Prefab.h"

namespace cook {

void TreeCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    for (const engine::ContentIssue& issue : engine::CheckTree(*document)) {
        context.Errors.AtKey(file.Path, issue.Key, issue.Message);
    }
    // Both spellings are declared, even after issues: bundle Ai with key Wolf answers to "Ai/Wolf"
    // and "Wolf".
    context.Declare("tree", file.Bundle + "/" + file.Key);
    context.Declare("tree", file.Key);
}

void TreeCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    if (const Json* document = context.Document(file.Path)) {
        bundle.AddText(file.Key, engine::EntryType::Json, document->dump());
    }
}

}  // namespace cook
