// placeholders --out DIR [--stamp FILE] MANIFEST.json...
// Paints the atlases, textures and sounds the manifests list into DIR.
#include "tools/placeholders/PlaceholderGenerator.h"
#include "tools/placeholders/PlaceholderManifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string out;
    std::string stamp;
    std::vector<std::string> manifests;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The extra increment consumes the option's value, so the loop does not take it for a
        // manifest.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--stamp" && i + 1 < argc) {
            stamp = argv[++i];
        } else {
            manifests.push_back(arg);
        }
    }
    if (out.empty()) {
        std::cerr << "usage: placeholders --out DIR [--stamp FILE] MANIFEST.json...\n";
        return 2;
    }
    // Sorting makes the load order, and the order of messages, independent of how the caller
    // listed the files.
    std::sort(manifests.begin(), manifests.end());

    tools::PlaceholderManifest manifest;
    // A failed manifest only clears this flag, so one run reports the errors of every bad file.
    bool ok = true;
    for (const auto& file : manifests) {
        std::string error;
        if (!manifest.AddFile(file, &error)) {
            std::cerr << "placeholders: " << error << "\n";
            ok = false;
        }
    }
    // Warnings are printed even when a manifest failed, and they do not affect the exit status.
    for (const auto& warning : manifest.Warnings()) {
        std::cerr << "placeholders: warning: " << warning << "\n";
    }
    // Stopping here means the generator never runs on a partly loaded manifest.
    if (!ok) {
        return 1;
    }
    tools::PlaceholderGenerator generator(out);
    const auto report = generator.Generate(manifest);
    for (const auto& error : report.errors) {
        std::cerr << "placeholders: " << error << "\n";
    }
    std::cout << "placeholders: " << report.written << " written, " << report.unchanged << " unchanged, "
              << report.removed << " removed\n";
    // Returning before the stamp is touched leaves an older stamp as it was, so a build step that
    // depends on it does not count this run as done.
    if (!report.Ok()) {
        return 1;
    }
    // The stamp is rewritten even when nothing changed; it then holds 0, but its modification time
    // still moves forward.
    if (!stamp.empty()) {
        std::filesystem::create_directories(std::filesystem::path(stamp).parent_path());
        std::ofstream(stamp, std::ios::trunc) << report.written << "\n";
    }
    return 0;
}
