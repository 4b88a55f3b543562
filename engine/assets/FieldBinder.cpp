/*
 * Fills an object's fields from the JSON of a template, looking each one up by name. Problems are
 * collected in errors_ instead of stopping the work, so one pass can report several. The Value
 * overloads treat a field as optional and leave it as it was when the name is absent.
 */
#include "engine/assets/FieldBinder.h"

#include "engine/assets/JsonValues.h"
#include "engine/core/TypeName.h"

namespace engine {

std::string FieldBinder::ShortTypeNameOf(const std::type_info& type) {
    return ShortTypeName(type);
}

void FieldBinder::Fail(const char* name, const std::string& what) {
    errors_.push_back("Template '" + template_ + "': field '" + name + "' of " + owner_ + " " + what);
}

// The pointer refers into fields_ and is not a copy. Null means the name is absent, which is
// recorded as an error only when required is set.
const nlohmann::json* FieldBinder::Find(const char* name, bool required) {
    if (fields_.is_object()) {
        auto it = fields_.find(name);
        if (it != fields_.end()) {
            return &*it;
        }
    }
    if (required) {
        Fail(name, "is not bound");
    }
    return nullptr;
}

// Paths are looked up from the template's root; "." or an empty path means the root itself. Null
// is returned only after an error has been recorded.
GameObject* FieldBinder::ObjectAt(const char* name, const nlohmann::json& path) {
    if (!path.is_string()) {
        Fail(name, "needs a path");
        return nullptr;
    }
    const std::string text = path.get<std::string>();
    if (text == "." || text.empty()) {
        return &root_;
    }
    GameObject* object = root_.Find(text);
    if (!object) {
        Fail(name, "points at '" + text + "', which is not in the template");
    }
    return object;
}

// A value of the wrong kind is ignored without an error, and the field keeps its default. The
// other number, bool and string overloads do the same.
void FieldBinder::Value(const char* name, float& field) {
    if (const auto* v = Find(name, false); v && v->is_number()) {
        field = v->get<float>();
    }
}
void FieldBinder::Value(const char* name, double& field) {
    if (const auto* v = Find(name, false); v && v->is_number()) {
        field = v->get<double>();
    }
}
// A fraction in the JSON is cut off, not rounded: 2.7 becomes 2.
void FieldBinder::Value(const char* name, int& field) {
    if (const auto* v = Find(name, false); v && v->is_number()) {
        field = v->get<int>();
    }
}
void FieldBinder::Value(const char* name, bool& field) {
    if (const auto* v = Find(name, false); v && v->is_boolean()) {
        field = v->get<bool>();
    }
}
void FieldBinder::Value(const char* name, std::string& field) {
    if (const auto* v = Find(name, false); v && v->is_string()) {
        field = v->get<std::string>();
    }
}
void FieldBinder::Value(const char* name, Color& field) {
    // Unlike the plain values above, a colour that is present but cannot be read is reported.
    if (const auto* v = Find(name, false)) {
        if (!JsonValues::ReadColor(*v, field)) {
            Fail(name, "is not a colour");
        }
    }
}
void FieldBinder::Value(const char* name, Vector2& field) {
    if (const auto* v = Find(name, false)) {
        if (!JsonValues::ReadVector2(*v, field)) {
            Fail(name, "is not a vector");
        }
    }
}
void FieldBinder::Value(const char* name, std::vector<std::string>& field) {
    if (const auto* v = Find(name, false); v && v->is_array()) {
        field.clear();
        for (const auto& item : *v) {
            // An item that is not a string becomes an empty one instead of being left out, so
            // later items keep their index: ["a", 3, "b"] gives "a", "", "b".
            field.push_back(item.is_string() ? item.get<std::string>() : std::string());
        }
    }
}

} // namespace engine
