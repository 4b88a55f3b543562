#pragma once

#include <map>
#include <set>
#include <string>

#include "tests/content/ContentFiles.h"

namespace content_check {

// The placeholder manifests (content/placeholders/*.json): every sprite of every atlas,
// every loose texture and every sound that the build generates.
class Manifests {
public:
    void Add(const std::string& file, const Json& manifest, Faults& faults);
    // Indexes every manifest; only the files in checkedFiles report their form faults
    // (the others belong to other areas and are checked there).
    void LoadAll(const ContentFiles& files, Faults& faults, const std::set<std::string>& checkedFiles);

    bool HasAtlas(const std::string& atlasPath) const { return _atlases.count(atlasPath) > 0; }
    bool HasSprite(const std::string& atlasPath, const std::string& name) const;
    bool HasTexture(const std::string& path) const { return _textures.count(path) > 0; }
    bool HasSound(const std::string& path) const { return _sounds.count(path) > 0; }

private:
    std::map<std::string, std::set<std::string>> _atlases;
    std::set<std::string> _textures;
    std::set<std::string> _sounds;
};

} // namespace content_check
