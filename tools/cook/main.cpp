// The content cook: build/cook --content DIR --output DIR [--language-table NAME] [--force]
// Prints each problem as "file:line: message" (or "file: key: message") and exits 1 if there is any.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/cook/ContentClasses.h"
#include "tools/cook/Cook.h"

// Exits with 2 when the command line is wrong, 1 when the content has problems, and 0 otherwise.
int main(int argc, char** argv) {
    cook::CookOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. As the last argument, "--output" ends the program here.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "cook: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--content") {
            options.Content = value();
        } else if (arg == "--output") {
            options.Output = value();
        } else if (arg == "--language-table") {
            options.LanguageTable = value();
        } else if (arg == "--force") {
            options.Force = true;
        } else {
            std::fprintf(stderr,
                         "usage: cook --content DIR --output DIR [--language-table NAME] [--force]\n");
            return 2;
        }
    }
    // Both folders are required; the other options may be left out.
    if (options.Content.empty() || options.Output.empty()) {
        std::fprintf(stderr, "usage: cook --content DIR --output DIR [--language-table NAME] [--force]\n");
        return 2;
    }
    cook::RegisterContentClasses();
    const cook::CookResult result = cook::Cook(options);
    // Problems go to stderr and written bundles to stdout. Both lists are printed before the
    // result is judged, since a run with problems may still have written other bundles.
    for (const std::string& error : result.Errors)
        std::fprintf(stderr, "%s\n", error.c_str());
    for (const std::string& name : result.Written)
        std::printf("cook: wrote %s\n", name.c_str());
    if (!result.Ok()) {
        std::fprintf(stderr, "cook: %zu problem(s); the bundles they touch were not written\n",
                     result.Errors.size());
        return 1;
    }
    return 0;
}
