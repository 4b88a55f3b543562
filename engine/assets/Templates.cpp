/*
 * Turns JSON documents into trees of game objects and remembers which JSON node made each object,
 * so that the object can be cloned later. Instantiate takes its document from a cache,
 * InstantiateJson wraps a copy of its argument, and Clone looks up a remembered node; they all end
 * in BuildTree. BuildTree opens a creation batch, lets BuildNode recurse through children and
 * nested templates, and binds fields once the tree is complete. Documents are shared and constant,
 * because origins and pending bindings hold raw pointers into them.
 */
#include "engine/assets/Templates.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Resources.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/GameObject.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

// Ends templates that include themselves. Only a step into a nested template raises the depth, so
// plain children can go deeper than this.
constexpr int kMaxNesting = 16;

using Document = std::shared_ptr<const nlohmann::json>;

std::map<std::string, Document>& Cache() {
    static std::map<std::string, Document> cache;
    return cache;
}

// Gives the cached document or loads it. A failed load is not stored, so the next call tries the
// path again.
Document LoadTemplate(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    nlohmann::json json = Resources::LoadJson(path);
    if (!json.is_object()) {
        return nullptr;
    }
    return cache[path] = std::make_shared<const nlohmann::json>(std::move(json));
}

// Which node of which document made an object, for Clone.
struct Origin {
    // Tells whether the object still lives. The map key is a bare address, which a later object
    // may get again.
    LifetimeToken token;
    // Shares ownership of the document that node points into, so node stays valid after
    // ClearCache.
    Document document;
    const nlohmann::json* node;
    std::string label;
};

std::unordered_map<const GameObject*, Origin>& Origins() {
    static std::unordered_map<const GameObject*, Origin> origins;
    return origins;
}

void Remember(const GameObject& object, const Document& document, const nlohmann::json& node,
              const std::string& label) {
    auto& origins = Origins();
    // Sweeps out dead objects now and then instead of at each insert: the first sweep comes at
    // 5120 entries, the first multiple of 1024 above 4096.
    if (origins.size() > 4096 && origins.size() % 1024 == 0) {
        std::erase_if(origins, [](const auto& e) { return e.second.token.expired(); });
    }
    origins[&object] = {object.Token(), document, &node, label};
}

// A component whose fields are bound after the whole tree exists. The fields pointer aims into the
// document and is null when the entry has no "fields".
struct Pending {
    Component* component;
    const nlohmann::json* fields;
    std::string owner;
};

struct BuildContext {
    // The label of the outermost template. It stays the same inside nested ones, so their errors
    // and origins carry it too.
    std::string label;
    std::vector<std::string>& errors;
    std::vector<Pending> bindables;
    // The document that the current node belongs to; BuildNested swaps it while it builds another
    // template.
    Document document;
};

GameObject* BuildNode(const nlohmann::json& node, GameObject* parent, BuildContext& ctx, int depth);

// A text member of a node, or the fallback when it is absent or not a text
// (nlohmann's value() would throw for another type).
std::string TextMember(const nlohmann::json& node, const char* key, const std::string& fallback) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Builds the template that a node refers to, then lays the node's own name, active flag and rect
// over the result. Other members of the referring node are not read.
GameObject* BuildNested(const nlohmann::json& node, GameObject* parent, BuildContext& ctx, int depth) {
    // A "template" that is not a text becomes an empty path and is reported as not found.
    const std::string path = node["template"].is_string() ? node["template"].get<std::string>() : "";
    const Document nested = path.empty() ? nullptr : LoadTemplate(path);
    // With a limit of 16, a reference met at depth 15 is still built, at depth 16, and a reference
    // inside that one is refused.
    if (!nested || depth >= kMaxNesting) {
        ctx.errors.push_back("Template '" + ctx.label + "': nested template '" + path +
                             (nested ? "' nests too deeply" : "' not found"));
        return nullptr;
    }
    const Document outer = ctx.document;
    // Remember stores ctx.document beside the node pointer, so it must be the nested document
    // while its nodes are built. The outer one is put back for the siblings that follow.
    ctx.document = nested;
    GameObject* object = BuildNode(*nested, parent, ctx, depth + 1);
    ctx.document = outer;
    if (object) {
        if (node.contains("name") && node["name"].is_string()) {
            object->SetName(node["name"].get<std::string>());
        }
        // Both values are applied, unlike in BuildNode: the nested root may have switched itself
        // off, and the referring node can switch it on again.
        if (node.contains("active") && node["active"].is_boolean()) {
            object->SetActive(node["active"].get<bool>());
        }
        if (node.contains("rect")) {
            if (Component* rt = ComponentFactory::Make("RectTransform", *object)) {
                ComponentFactory::ApplyProperties("RectTransform", *rt, node["rect"], ctx.errors);
            }
        }
    }
    return object;
}

// Makes one object with its components and then its children, depth first. Problems go to
// ctx.errors and the build carries on, so a bad component or child costs only itself; null comes
// back when the node itself cannot be built.
GameObject* BuildNode(const nlohmann::json& node, GameObject* parent, BuildContext& ctx, int depth) {
    if (!node.is_object()) {
        ctx.errors.push_back("Template '" + ctx.label + "': a node is not an object");
        return nullptr;
    }
    // A reference makes no object of its own; the root of the nested template takes its place
    // under parent.
    if (node.contains("template")) {
        return BuildNested(node, parent, ctx, depth);
    }
    const std::string name = TextMember(node, "name", "GameObject");
    GameObject* object = GameObject::Create(name, parent);
    // Recorded for inner nodes as well as roots, which lets Clone copy a part of a template.
    Remember(*object, ctx.document, node, ctx.label);
    if (node.contains("tag") && node["tag"].is_string()) {
        object->SetTag(node["tag"].get<std::string>());
    }
    if (node.contains("active") && node["active"].is_boolean() && !node["active"].get<bool>()) {
        object->SetActive(false);
    }
    if (node.contains("rect")) {
        if (Component* rt = ComponentFactory::Make("RectTransform", *object)) {
            ComponentFactory::ApplyProperties("RectTransform", *rt, node["rect"], ctx.errors);
        } else {
            ctx.errors.push_back("Template '" + ctx.label + "': no RectTransform type is registered");
        }
    }
    if (node.contains("components")) {
        const nlohmann::json& components = node["components"];
        if (!components.is_array()) {
            ctx.errors.push_back("Template '" + ctx.label + "': 'components' of '" + object->Path() +
                                 "' is not a list");
        } else {
            for (const auto& entry : components) {
                const std::string type = entry.is_object() ? TextMember(entry, "type", "") : std::string();
                Component* component = type.empty() ? nullptr : ComponentFactory::Make(type, *object);
                if (!component) {
                    ctx.errors.push_back("Template '" + ctx.label + "': object '" + object->Path() +
                                         "' has unknown component type '" + type + "'");
                    continue;
                }
                ComponentFactory::ApplyProperties(type, *component, entry, ctx.errors);
                // Binding waits until BuildTree has the full tree, since a field may name an
                // object that is built later, such as a child of this one.
                if (dynamic_cast<TemplateBindable*>(component)) {
                    ctx.bindables.push_back(
                        {component, entry.contains("fields") ? &entry["fields"] : nullptr, type});
                }
            }
        }
    }
    if (node.contains("children")) {
        const nlohmann::json& children = node["children"];
        if (children.is_array()) {
            for (const auto& child : children) {
                // The result is not needed: a child that fails has already added its error, and
                // the next one is still built. The depth is unchanged because this is the same
                // template.
                BuildNode(child, object, ctx, depth);
            }
        }
    }
    return object;
}

// Builds node under parent as one batch, names the root with the suffix,
// applies the active flag (when given) and binds the fields within the root.
GameObject* BuildTree(const Document& document, const nlohmann::json& node, const std::string& label,
                      GameObject* parent, std::vector<std::string>* errors, const bool* active) {
    std::vector<std::string> problems;
    // The context refers to problems, so what the build and the binders report gathers in one
    // list, in order.
    BuildContext ctx{label, problems, {}, document};
    GameObject* root = nullptr;
    {
        CreationBatch batch; // every Awake waits until the tree is bound
        root = BuildNode(node, parent, ctx, 0);
        if (root) {
            root->SetName(root->Name() + "(Clone)");
            // Set inside the batch, so the flag is in place before any Awake runs. It overrides
            // the "active" of the node.
            if (active) {
                root->SetActive(*active);
            }
            // Static because a component without "fields" still gets a binder, which is handed
            // this empty object.
            static const nlohmann::json kNoFields = nlohmann::json::object();
            for (const Pending& p : ctx.bindables) {
                FieldBinder binder(*root, p.fields ? *p.fields : kNoFields, label, p.owner, problems);
                // The cast succeeds because BuildNode queues a component only after the same cast
                // worked.
                dynamic_cast<TemplateBindable*>(p.component)->BindFields(binder);
            }
        }
    }
    for (const auto& problem : problems) {
        Log::Error(problem);
    }
    if (errors) {
        errors->insert(errors->end(), problems.begin(), problems.end());
    }
    return root;
}

// Two tokens are equal when neither orders before the other, which means that they share one
// control block. This compares identity without locking either token.
bool SameOwner(const LifetimeToken& a, const LifetimeToken& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

GameObject* Templates::InstantiateJson(const nlohmann::json& node, const std::string& label,
                                       GameObject* parent, std::vector<std::string>* errors) {
    // The copy gives the recorded node pointers a document that outlives the caller's JSON.
    auto document = std::make_shared<const nlohmann::json>(node);
    return BuildTree(document, *document, label, parent, errors, nullptr);
}

GameObject* Templates::Clone(const GameObject& original, GameObject* parent,
                             std::vector<std::string>* errors) {
    auto it = Origins().find(&original);
    // An entry may be left from a dead object whose address the original now has. The expired
    // check and the owner comparison keep its node from being used for the wrong object.
    if (it == Origins().end() || it->second.token.expired() ||
        !SameOwner(it->second.token, original.Token())) {
        const std::string message = "Clone: '" + original.Path() + "' was not made from a template";
        Log::Error(message);
        if (errors) {
            errors->push_back(message);
        }
        return nullptr;
    }
    const Origin origin = it->second; // the table may grow while building
    const std::string name = original.Name();
    const bool active = original.ActiveSelf();
    // Builds from the recorded node, so changes made to the original since then are not copied,
    // apart from the name and active flag read above.
    GameObject* copy = BuildTree(origin.document, *origin.node, origin.label, parent, errors, &active);
    if (copy) {
        // Replaces the name that BuildTree took from the JSON: a copy of "Dialog(Clone)" is called
        // "Dialog(Clone)(Clone)".
        copy->SetName(name + "(Clone)");
    }
    return copy;
}

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent,
                                   std::vector<std::string>* errors) {
    const Document json = LoadTemplate(path);
    if (!json) {
        const std::string message = "Template '" + path + "' not found or not a JSON object";
        Log::Error(message);
        if (errors) {
            errors->push_back(message);
        }
        return nullptr;
    }
    return BuildTree(json, *json, path, parent, errors, nullptr);
}

// Runs a real build under an inactive holder, so the problems found are those that Instantiate
// would report. They are logged as well, and the document stays in the cache.
std::vector<std::string> Templates::Validate(const std::string& path) {
    std::vector<std::string> errors;
    GameObject* holder = GameObject::Create("TemplateCheck");
    holder->SetActive(false); // nothing of it wakes up
    Templates::Instantiate(path, holder, &errors);
    // Takes the tested tree with it, as that was built under the holder.
    DestroyImmediate(holder);
    return errors;
}

std::vector<std::string> Templates::ListAll() {
    // A set, so a template present under several roots is listed once, and the list comes out
    // sorted.
    std::set<std::string> paths;
    for (const std::string& root : AppPaths::ContentDirs()) {
        const std::filesystem::path prefabs = std::filesystem::path(root) / "Prefabs";
        std::error_code ec;
        if (!std::filesystem::is_directory(prefabs, ec)) {
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(prefabs, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) {
                break;
            }
            if (it->is_regular_file() && it->path().extension() == ".json") {
                // Made relative to the root and not to Prefabs, so "Prefabs/UI/Dialog.json" gives
                // "Prefabs/UI/Dialog", the form that Instantiate takes.
                std::filesystem::path rel = std::filesystem::relative(it->path(), root, ec);
                rel.replace_extension();
                paths.insert(rel.generic_string());
            }
        }
    }
    return {paths.begin(), paths.end()};
}

// Later loads read the files again. Objects already built hold their documents through their
// origins, so cloning them still uses the old content.
void Templates::ClearCache() {
    Cache().clear();
}

} // namespace engine
