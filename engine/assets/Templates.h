#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;

// Templates: JSON files under content/Prefabs/ that describe an object tree.
//   {"name": "Dialog", "active": true, "tag": "Untagged",
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], ...},
//    "components": [{"type": "Image", "color": "#ffffff", ...},
//                   {"type": "DialogController", "fields": {"_btnClose": "Wrapper/BtnClose"}}],
//    "children": [ ...nodes..., {"template": "Prefabs/Row", "name": "Row1"} ]}
// Instantiating one builds the tree under parent inside one creation batch
// (Awake sees the bound fields and the whole tree), names the root with the
// "(Clone)" suffix and binds every TemplateBindable component's fields.
class Templates {
public:
    // Null (and a logged error) when the template is missing or malformed.
    // Binding and property problems are logged and appended to errors; the
    // tree is still made.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr,
                                   std::vector<std::string>* errors = nullptr);
    static GameObject* InstantiateJson(const nlohmann::json& node, const std::string& label,
                                       GameObject* parent = nullptr,
                                       std::vector<std::string>* errors = nullptr);
    // A copy of an object that a template made (inside that template or
    // after), as the template describes it, with the original's active flag,
    // named with the "(Clone)" suffix and its fields bound within the copy.
    // Null (and a logged error) for an object no template made.
    static GameObject* Clone(const GameObject& original, GameObject* parent,
                             std::vector<std::string>* errors = nullptr);
    // Builds the template, collects its problems and destroys it again.
    static std::vector<std::string> Validate(const std::string& path);
    // Every template path under the content roots' Prefabs folders.
    static std::vector<std::string> ListAll();
    static void ClearCache();
};

} // namespace engine
